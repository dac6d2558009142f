#include "PropertyDialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace TavrelLib {

PropertyDialogButtons BuildPropertyDialog(QDialog* dialog, QTabWidget* tabs,
                                          std::initializer_list<QPushButton*> others) {
  auto make = [dialog](const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, dialog);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
  };
  PropertyDialogButtons out{make(QStringLiteral("确定"), "cmdOK"), make(QStringLiteral("取消"), "cmdCancel"),
                            make(QStringLiteral("应用(&A)"), "cmdApply")};
  for (QPushButton* b : others) b->setAutoDefault(false);
  out.cmdOK->setDefault(true);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(tabs);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(out.cmdOK);
  buttons->addWidget(out.cmdCancel);
  buttons->addWidget(out.cmdApply);
  layout->addLayout(buttons);
  return out;
}

PropertyDialogTabs BuildPropertyTabs(QDialog* dialog, const QString& secondCaption) {
  PropertyDialogTabs out{new QTabWidget(dialog), new QWidget, new QWidget};
  out.SSTab1->setObjectName(QStringLiteral("SSTab1"));
  out.SSTab1->addTab(out.page0, QStringLiteral("常规"));
  out.SSTab1->addTab(out.page1, secondCaption);
  return out;
}

MembershipList BuildMembershipList(QWidget* page, const QString& addCaption, const QString& removeCaption) {
  MembershipList out{new QTreeWidget(page), nullptr, nullptr, new QHBoxLayout};
  out.lvw->setObjectName(QStringLiteral("lvw"));
  out.lvw->setHeaderHidden(true);
  out.lvw->setRootIsDecorated(false);
  out.cmdAddnew = new QPushButton(addCaption, page);
  out.cmdAddnew->setObjectName(QStringLiteral("cmdAddnew"));
  out.cmdRemove = new QPushButton(removeCaption, page);
  out.cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
  out.cmdRemove->setEnabled(false);
  out.buttons->addStretch();
  out.buttons->addWidget(out.cmdAddnew);
  out.buttons->addWidget(out.cmdRemove);
  QTreeWidget* list = out.lvw;
  QPushButton* remove = out.cmdRemove;
  QObject::connect(list, &QTreeWidget::itemSelectionChanged, remove,
                   [list, remove] { remove->setEnabled(!list->selectedItems().isEmpty()); });
  return out;
}

void ClearMemberChoice(QTreeWidget* list, QPushButton* remove) {
  list->setCurrentItem(nullptr);
  remove->setEnabled(false);
}

void RemoveChosenMember(QTreeWidget* list, QPushButton* remove, const std::function<void(int)>& drop) {
  QTreeWidgetItem* item = list->selectedItems().value(0);
  if (!item) return;
  drop(item->data(0, Qt::UserRole).toString().mid(3).toInt());
  delete item;
  ClearMemberChoice(list, remove);
}

}  // namespace TavrelLib
