#include "PropertyDialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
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

}  // namespace TavrelLib
