#include "frmAlarmHandelMessage.h"

#include "DialogHooks.h"
#include "InputRule.h"
#include "ModFunction.h"
#include "RaisedError.h"
#include "TranslateForm.h"
#include "cAlarmHandelMessages.h"
#include "cIniFile.h"
#include "modDbUpgrade.h"
#include "modlanguage.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmAlarmHandelMessage")

frmAlarmHandelMessage::frmAlarmHandelMessage(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAlarmHandelMessage"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("常用处理意见"));
  auto* top = new QVBoxLayout(this);
  auto* entry = new QHBoxLayout;
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  // A ready-made text becomes an alarm's handling text: no longer than the history's
  // column, refused at the box with the limit named.
  InputRule::Text(Text1, [] { return LangText(2); }, ColumnWidth(QStringLiteral("LogTrap"), QStringLiteral("HndMessage")),
                  false);
  entry->addWidget(Text1, 1);
  cmdUpdate = new QPushButton(QStringLiteral(">"), this);
  cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
  // Enter in the text stores it.
  cmdUpdate->setDefault(true);
  entry->addWidget(cmdUpdate);
  top->addLayout(entry);
  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setSelectionMode(QAbstractItemView::SingleSelection);
  List1->setMinimumSize(360, 200);
  top->addWidget(List1, 1);
  auto* buttons = new QHBoxLayout;
  cmdAddNew = new QPushButton(QStringLiteral("AddNew"), this);
  cmdAddNew->setObjectName(QStringLiteral("cmdAddNew"));
  cmdAddNew->setAutoDefault(false);
  cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
  cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
  cmdDelete->setAutoDefault(false);
  cmdExit = new QPushButton(QStringLiteral("Exit"), this);
  cmdExit->setObjectName(QStringLiteral("cmdExit"));
  cmdExit->setAutoDefault(false);
  buttons->addWidget(cmdAddNew);
  buttons->addWidget(cmdDelete);
  buttons->addStretch(1);
  buttons->addWidget(cmdExit);
  top->addLayout(buttons);
  setTabOrder(Text1, cmdUpdate);
  setTabOrder(cmdUpdate, List1);
  setTabOrder(List1, cmdAddNew);
  setTabOrder(cmdAddNew, cmdDelete);
  setTabOrder(cmdDelete, cmdExit);

  connect(cmdUpdate, &QPushButton::clicked, this, &frmAlarmHandelMessage::cmdUpdate_Click);
  connect(cmdAddNew, &QPushButton::clicked, this, &frmAlarmHandelMessage::cmdAddNew_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frmAlarmHandelMessage::cmdDelete_Click);
  connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
  connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(true); });
  // The keys move the pick without taking the focus out of the list.
  connect(List1, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) List1_Click(false);
  });

  TranslateForm(this);
  LoadMessages();
  SaveMessages();
  cmdAddNew_Click();
}

void frmAlarmHandelMessage::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Text1->setFocus();
}

void frmAlarmHandelMessage::LoadMessages() {
  QScopedValueRollback<bool> filling(filling_, true);
  List1->clear();
  if (const std::optional<QStringList> messages = cAlarmHandelMessages::Load()) List1->addItems(*messages);
}

// LangText numbers: 1, 2
void frmAlarmHandelMessage::SaveMessages() {
  QStringList messages;
  for (int i = 0; i < List1->count(); ++i) messages << List1->item(i)->text();
  if (!cAlarmHandelMessages::Save(messages))
    MsgBoxEx(LangText(1) + QDir::toNativeSeparators(gIniFile().FileName), MsgBoxStyle::kOkOnly | MsgBoxStyle::kExclamation,
             QString());
}

void frmAlarmHandelMessage::SetMode(int mode) {
  mode_ = mode;
  cmdUpdate->setProperty("Tag", QString::number(mode));
}

void frmAlarmHandelMessage::cmdAddNew_Click() {
  SetMode(0);
  {
    // No row stays marked as if Update would replace it.
    QScopedValueRollback<bool> filling(filling_, true);
    List1->setCurrentRow(-1);
    List1->clearSelection();
  }
  if (isVisible()) Text1->setFocus();
  Text1->clear();
}

void frmAlarmHandelMessage::List1_Click(bool moveFocus) {
  QListWidgetItem* row = List1->currentItem();
  SetMode(row ? List1->currentRow() + 1 : 0);
  if (moveFocus) Text1->setFocus();
  Text1->setText(row ? row->text() : QString());
}

void frmAlarmHandelMessage::cmdUpdate_Click() {
  QString text;
  try {
    // A text stored by hand in the settings file may be longer than the box takes.
    text = InputRule::Of(Text1)->Checked();
  } catch (const RaisedError& e) {
    ShowStatusMessage(e.Description, true);
    return;
  }
  if (mode_ > 0 && mode_ <= List1->count()) {
    List1->item(mode_ - 1)->setText(text);
  } else {
    QScopedValueRollback<bool> filling(filling_, true);
    List1->addItem(text);
    List1->scrollToBottom();
  }
  SaveMessages();
}

void frmAlarmHandelMessage::cmdDelete_Click() {
  {
    QScopedValueRollback<bool> filling(filling_, true);
    const int row = List1->currentRow();
    if (row >= 0 && List1->item(row)->isSelected()) delete List1->takeItem(row);
    List1->setCurrentRow(-1);
    List1->clearSelection();
  }
  SaveMessages();
  Text1->clear();
  SetMode(0);
}
