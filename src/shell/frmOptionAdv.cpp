#include "frmOptionAdv.h"

#include "DialogButtons.h"
#include "DialogHooks.h"
#include "ModFunction.h"
#include "StationMarker.h"
#include "TranslateForm.h"
#include "cStationOptions.h"
#include "frmMarkerEntry.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmOptionAdv")

namespace {

const char* const kCaptions[] = {
    "AddNew Special Trsansponder", "Show Reports", "AddNew Ip Transponder", "Show GIS Map",
    "Show Remote Monitoring Center", "Show Language Option", "Show Property Full Seting",
    "Show HeRemoteDebug", "System UnLock", "AddNew Hec", "Cmts Option",
};

bool isMarker(int index) { return index == 14 || index == 18; }

}  // namespace

frmOptionAdv::frmOptionAdv(cStationOptions& options, QWidget* parent) : QDialog(parent), options_(options) {
  setObjectName(QStringLiteral("frmOptionAdv"));
  setWindowTitle(QStringLiteral("高级设置"));
  auto* top = new QVBoxLayout(this);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->tabBar()->setUsesScrollButtons(false);  // every page's tab in sight
  top->addWidget(SSTab1);
  auto* page = new QWidget(SSTab1);
  auto* boxes = new QVBoxLayout(page);
  SSTab1->addTab(page, QStringLiteral("界面权限"));
  for (int i = cAdvancedValues::kFirst; i <= cAdvancedValues::kLast; ++i) {
    auto* box = new QCheckBox(QLatin1String(kCaptions[i - cAdvancedValues::kFirst]), page);
    box->setObjectName(QStringLiteral("chkInfo"));
    box->setProperty("Index", i);
    box->setChecked(true);
    boxes->addWidget(box);
    chkInfo[i] = box;
    connect(box, &QCheckBox::clicked, this, [this, i] { chkInfo_Click(i); });
  }
  boxes->addStretch();

  auto* passwords = new QWidget(SSTab1);
  auto* passwordPage = new QVBoxLayout(passwords);
  SSTab1->addTab(passwords, QStringLiteral("密码"));
  fraHecPassword = new QGroupBox(QStringLiteral("头端控制器密码"), passwords);
  fraHecPassword->setObjectName(QStringLiteral("fraHecPassword"));
  auto* grid = new QGridLayout(fraHecPassword);
  lblHecState = new QLabel(fraHecPassword);
  lblHecState->setObjectName(QStringLiteral("lblHecState"));
  lblHecState->setWordWrap(true);
  grid->addWidget(lblHecState, 0, 0, 1, 2);
  auto secret = [&](QLabel*& label, QLineEdit*& field, const char* labelName, const char* fieldName,
                    const QString& caption, int row) {
    label = new QLabel(caption, fraHecPassword);
    label->setObjectName(QLatin1String(labelName));
    field = new QLineEdit(fraHecPassword);
    field->setObjectName(QLatin1String(fieldName));
    field->setEchoMode(QLineEdit::Password);
    field->setMinimumWidth(200);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    connect(field, &QLineEdit::textEdited, this, [this] { cmdApply->setEnabled(true); });
  };
  secret(lblHecPassword, txtHecPassword, "lblHecPassword", "txtHecPassword", QStringLiteral("新密码："), 1);
  secret(lblHecConfirm, txtHecConfirm, "lblHecConfirm", "txtHecConfirm", QStringLiteral("再输入一次："), 2);
  grid->setColumnStretch(1, 1);
  passwordPage->addWidget(fraHecPassword);
  passwordPage->addStretch();

  const DialogButtons closing = DialogButtons::OkCancelApply(this, top);
  cmdOK = closing.cmdOK;
  cmdCancel = closing.cmdCancel;
  cmdApply = closing.cmdApply;
  connect(cmdOK, &QPushButton::clicked, this, &frmOptionAdv::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmOptionAdv::reject);
  connect(cmdApply, &QPushButton::clicked, this, &frmOptionAdv::cmdApply_Click);

  TranslateForm(this);
  LoadAdvOptions();
  showHecState();
  cmdApply->setEnabled(false);
}

void frmOptionAdv::showHecState() {
  // LangText numbers: 4-5
  lblHecState->setText(LangText(options_.HasHecPassword() ? 4 : 5));
}

bool frmOptionAdv::saveHecPassword() {
  const QString password = txtHecPassword->text();
  if (password.isEmpty() && txtHecConfirm->text().isEmpty()) return true;  // left as it is
  if (password != txtHecConfirm->text()) {
    // LangText numbers: 6
    MsgBoxEx(LangText(6), MsgBoxStyle::kExclamation, QString());
    txtHecConfirm->clear();
    SSTab1->setCurrentWidget(fraHecPassword->parentWidget());
    txtHecConfirm->setFocus();
    return false;
  }
  options_.SetHecPassword(password);
  txtHecPassword->clear();
  txtHecConfirm->clear();
  showHecState();
  return true;
}

void frmOptionAdv::LoadAdvOptions() {
  values_ = options_.LoadAdvanced();
  for (auto& [index, box] : chkInfo) box->setChecked(values_.Box(index).On);
}

void frmOptionAdv::chkInfo_Click(int index) {
  cAdvancedBox& box = values_.Box(index);
  const bool on = chkInfo[index]->isChecked();
  if (isMarker(index) && on) {
    // The marker is asked for when the switch goes on; only its hash is kept.
    const std::optional<QString> text = AskMarker(index, !options_.HasMarker(index));
    const StationMarker::EntryResult entry = text ? options_.EnterMarker(index, *text) : StationMarker::EntryResult{};
    if (entry.Result == StationMarker::Entry::Refused) {
      chkInfo[index]->setChecked(false);
      if (text) MsgBoxEx(LangText(3), MsgBoxStyle::kExclamation, QString());
      return;
    }
    box.SwitchValue = entry.SwitchValue;
    box.NewReference = entry.NewReference;
  }
  box.Unreadable = false;
  box.On = on;
  cmdApply->setEnabled(true);
}

void frmOptionAdv::SaveAdvOptions() { options_.SaveAdvanced(values_); }

bool frmOptionAdv::cmdApply_Click() {
  if (!saveHecPassword()) return false;
  SaveAdvOptions();
  cmdApply->setEnabled(false);
  return true;
}

void frmOptionAdv::cmdOK_Click() {
  // Two entries that differ keep the dialog open, so the operator can mend them.
  if (cmdApply_Click()) accept();
}

std::optional<QString> frmOptionAdv::AskMarker(int index, bool defining) {
  frmMarkerEntry prompt(this);
  // LangText numbers: 1-2
  return prompt.Ask(chkInfo[index]->text(), LangText(defining ? 2 : 1), defining);
}
