#include "frmLogin.h"

#include "EnterKeyFilter.h"
#include "RaisedError.h"
#include "TranslateForm.h"
#include "modBasic.h"
#include "modMain.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace TavrelLib {

namespace {
const QString kSection = QStringLiteral("Worker");
const QString kWindow = QStringLiteral("frmLogin");
constexpr int kErrInvalidPropertyValue = 380;
}  // namespace

frmLogin::frmLogin(QWidget* parent) : QDialog(parent) {
  setObjectName(kWindow);
  setWindowTitle(QStringLiteral("登录"));
  txtUserName = new QLineEdit(this);
  txtUserName->setObjectName(QStringLiteral("txtUserName"));
  txtPassWord = new QLineEdit(this);
  txtPassWord->setObjectName(QStringLiteral("txtPassWord"));
  txtPassWord->setEchoMode(QLineEdit::Password);
  chk = new QCheckBox(QStringLiteral("下次登录时显示本次登录名"), this);
  chk->setObjectName(QStringLiteral("chk"));
  cmdOK = new QPushButton(QStringLiteral("确定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  const char* caps[2] = {"登录名(&U):", "密码(&P):"};
  for (int i = 0; i < 2; ++i) {
    lblCap[i] = new QLabel(QString::fromUtf8(caps[i]), this);
    lblCap[i]->setObjectName(QStringLiteral("lblCap"));
    lblCap[i]->setProperty("Index", i);
  }
  lblCap[0]->setBuddy(txtUserName);
  lblCap[1]->setBuddy(txtPassWord);
  // Only an explicit default button takes Enter, as in the dialog's design.
  cmdOK->setAutoDefault(false);
  cmdCancel->setAutoDefault(false);
  cmdOK->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(lblCap[0], 0, 0);
  grid->addWidget(txtUserName, 0, 1);
  grid->addWidget(lblCap[1], 1, 0);
  grid->addWidget(txtPassWord, 1, 1);
  grid->addWidget(chk, 2, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  grid->addLayout(buttons, 3, 0, 1, 2);

  new EnterKeyFilter(txtUserName, txtPassWord, cmdOK, true, kWindow, QStringLiteral("txtUserName_KeyPress"));
  txtUserName->installEventFilter(this);
  connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmLogin::Load() {
  TranslateForm(this);
  iniFile.SetIniFileName(LibraryFolder() + QStringLiteral("/Tavrel.INI"));
  Tag = QStringLiteral("False");
  const QString shown = iniFile.GetIniString(kSection, QStringLiteral("DispLoginName"), QStringLiteral("0"));
  bool ok = false;
  const double value = shown.trimmed().toDouble(&ok);
  if (!ok) throw RaisedError(kErrTypeMismatch, kWindow, QStringLiteral("Type mismatch"));
  const int state = static_cast<int>(value);
  if (state != value || state < 0 || state > 2)
    throw RaisedError(kErrInvalidPropertyValue, kWindow, QStringLiteral("Invalid property value"));
  chk->setTristate(state == 2);
  chk->setCheckState(state == 2 ? Qt::PartiallyChecked : state == 1 ? Qt::Checked : Qt::Unchecked);
  if (chk->checkState() == Qt::Checked) {
    prefilled_ = iniFile.GetIniString(kSection, QStringLiteral("LoginName"), QString());
    txtUserName->setText(prefilled_);
    txtUserName->selectAll();
  }
  connect(chk, &QCheckBox::clicked, this, &frmLogin::chk_Click, Qt::UniqueConnection);
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event) {
  // A click places the cursor where it was clicked; any other way in selects the name.
  if (watched == txtUserName && event->type() == QEvent::FocusIn && !prefilled_.isEmpty() &&
      txtUserName->text() == prefilled_ && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
    txtUserName->selectAll();
  return QDialog::eventFilter(watched, event);
}

void frmLogin::chk_Click() {
  iniFile.SetIniString(kSection, QStringLiteral("DispLoginName"),
                       chk->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmLogin::cmdOK_Click() {
  try {
    if (!ShowLoginRefusal(CheckLogin(txtUserName->text(), txtPassWord->text()), txtUserName, txtPassWord, cmdOK))
      return;
    Tag = QStringLiteral("True");
    // The name as typed, not as stored.
    if (chk->checkState() == Qt::Checked)
      iniFile.SetIniString(kSection, QStringLiteral("LoginName"), txtUserName->text());
    accept();
  } catch (...) {
    ShowAndLogCurrentError(kWindow, QStringLiteral("cmdOK"));
  }
}

}  // namespace TavrelLib
