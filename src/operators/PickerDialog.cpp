#include "PickerDialog.h"

#include "modBasic.h"
#include "modMain.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace TavrelLib {

PickerDialog::PickerDialog(QWidget* parent, const QString& name, const QString& title, const QString& listName,
                           const QString& addName, const QString& iconKey)
    : QDialog(parent), iconKey_(iconKey) {
  setObjectName(name);
  setWindowTitle(title);
  choices_ = new QTreeWidget(this);
  choices_->setObjectName(listName);
  lvwSelected = new QTreeWidget(this);
  lvwSelected->setObjectName(QStringLiteral("lvwSelected"));
  for (QTreeWidget* l : {choices_, lvwSelected}) {
    l->setHeaderHidden(true);
    l->setRootIsDecorated(false);
  }
  add_ = new QPushButton(QStringLiteral("添加(&A)"), this);
  add_->setObjectName(addName);
  cmdRemove = new QPushButton(QStringLiteral("移去(&R)"), this);
  cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
  cmdOK = new QPushButton(QStringLiteral("确定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  for (QPushButton* b : {add_, cmdRemove, cmdOK, cmdCancel}) b->setAutoDefault(false);
  cmdOK->setDefault(true);
  add_->setEnabled(false);
  cmdRemove->setEnabled(false);
  auto* grid = new QGridLayout(this);
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(add_);
  middle->addWidget(cmdRemove);
  middle->addStretch();
  grid->addWidget(choices_, 0, 0);
  grid->addLayout(middle, 0, 1);
  grid->addWidget(lvwSelected, 0, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  grid->addLayout(buttons, 1, 0, 1, 3);

  // Choosing an item, by mouse or by keys, enables its move button; the row a list
  // makes current when it merely takes the focus is no choice.
  connect(choices_, &QTreeWidget::itemSelectionChanged, this,
          [this] { add_->setEnabled(!choices_->selectedItems().isEmpty()); });
  connect(lvwSelected, &QTreeWidget::itemSelectionChanged, this,
          [this] { cmdRemove->setEnabled(!lvwSelected->selectedItems().isEmpty()); });
  connect(choices_, &QTreeWidget::itemDoubleClicked, this, [this] { move(choices_, lvwSelected, add_); });
  connect(lvwSelected, &QTreeWidget::itemDoubleClicked, this, [this] { move(lvwSelected, choices_, cmdRemove); });
  connect(add_, &QPushButton::clicked, this, [this] { move(choices_, lvwSelected, add_); });
  connect(cmdRemove, &QPushButton::clicked, this, [this] { move(lvwSelected, choices_, cmdRemove); });
  connect(cmdOK, &QPushButton::clicked, this, &PickerDialog::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    Tag.clear();
    reject();
  });
}

void PickerDialog::move(QTreeWidget* from, QTreeWidget* to, QPushButton* button) {
  QTreeWidgetItem* item = from->selectedItems().value(0);
  if (item) {
    AddListItem(to, item->data(0, Qt::UserRole).toString().mid(3).toLongLong(), item->text(0), iconKey_);
    delete item;
  }
  from->clearSelection();
  from->setCurrentItem(nullptr);
  button->setEnabled(false);
}

QList<qint32> PickerDialog::ChosenIds() const {
  QList<qint32> ids;
  for (int i = 0; i < lvwSelected->topLevelItemCount(); ++i)
    ids << lvwSelected->topLevelItem(i)->data(0, Qt::UserRole).toString().mid(3).toInt();
  return ids;
}

void PickerDialog::cmdOK_Click() {
  try {
    Store();
    Tag = QStringLiteral("Edited");
    accept();
  } catch (...) {
    ShowAndLogCurrentError(objectName(), QStringLiteral("cmdOK"));
  }
}

}  // namespace TavrelLib
