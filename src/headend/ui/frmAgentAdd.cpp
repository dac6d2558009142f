#include "frmAgentAdd.h"

#include "DialogButtons.h"
#include "DialogHooks.h"
#include "Guarded.h"
#include "ModFunction.h"
#include "NetworkEditing.h"
#include "RegistrationSteps.h"
#include "TranslateForm.h"
#include "cHeInfo.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmAgentAdd")

namespace {
constexpr int kMacChars = 12;
}  // namespace

frmAgentAdd::frmAgentAdd(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAgentAdd"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowTitle(QStringLiteral("新建应答器"));
  auto* top = new QVBoxLayout(this);
  fra1 = new QGroupBox(QStringLiteral("应答器信息"), this);
  fra1->setObjectName(QStringLiteral("fra1"));
  fra2 = new QGroupBox(QStringLiteral("社区串"), this);
  fra2->setObjectName(QStringLiteral("fra2"));
  const char* captions[] = {"应答器IP", "读社区串", "写社区串"};
  QGroupBox* frames[] = {fra1, fra2, fra2};
  auto* grid1 = new QGridLayout(fra1);
  auto* grid2 = new QGridLayout(fra2);
  QGridLayout* grids[] = {grid1, grid2, grid2};
  for (int i = 0; i < 3; ++i) {
    lblInfo[i] = new QLabel(QString::fromUtf8(captions[i]), frames[i]);
    lblInfo[i]->setObjectName(QStringLiteral("lblInfo"));
    lblInfo[i]->setProperty("Index", i);
    txtInfo[i] = new QLineEdit(frames[i]);
    txtInfo[i]->setObjectName(QStringLiteral("txtInfo"));
    txtInfo[i]->setProperty("Index", i);
    txtInfo[i]->setMinimumWidth(180);
    lblInfo[i]->setBuddy(txtInfo[i]);
    const int row = i == 2 ? 2 : 0;
    grids[i]->addWidget(lblInfo[i], row, 0);
    grids[i]->addWidget(txtInfo[i], row, 1);
  }
  txtInfo[1]->setMaxLength(kMacChars);
  txtInfo[2]->setMaxLength(kMacChars);
  chkHex = new QCheckBox(QStringLiteral("使用16进制表示"), fra2);
  chkHex->setObjectName(QStringLiteral("chkHex"));
  grid2->addWidget(chkHex, 1, 1);
  grid1->setColumnStretch(1, 1);
  grid2->setColumnStretch(1, 1);
  top->addWidget(fra1);
  top->addWidget(fra2);
  const DialogButtons closing = DialogButtons::OkCancelRow(this, top);
  cmdOK = closing.cmdOK;
  cmdCancel = closing.cmdCancel;
  connect(cmdOK, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("frmAgentAdd.cmdOK"), [this] { cmdOK_Click(); }); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  for (QLineEdit* box : txtInfo) box->clear();
}

void frmAgentAdd::MacTrsAddNew(const cHeInfo& MyHe) {
  TranslateForm(this);
  heKey_ = MyHe.HEIP;
  txtInfo[0]->setText(MyHe.HEIP);
  txtInfo[0]->setEnabled(false);
  txtInfo[2]->setEnabled(false);
  txtInfo[2]->setVisible(false);
  lblInfo[2]->setVisible(false);
  lblInfo[1]->setText(LangText(4));
  txtInfo[1]->setFocus();
}

QString frmAgentAdd::MacKey(const QString& typed, bool hex) {
  const QString key = typed.toUpper();
  return hex ? QStringLiteral("0X") + key : key;
}

// LangText numbers: 1-3
void frmAgentAdd::refuse(int text) { MsgBoxEx(LangText(text), MsgBoxStyle::kExclamation, QString()); }

void frmAgentAdd::cmdOK_Click() {
  const IpPort at = ParseIpPort(txtInfo[0]->text());
  if (at.Ip.isEmpty()) return refuse(1);
  const QString address = at.Ip + QLatin1Char(':') + QString::number(at.Port);
  txtInfo[0]->setText(address);
  const QString key = MacKey(txtInfo[1]->text(), chkHex->isChecked());
  if (!IsMacHex(key)) return refuse(2);
  if (gTrsInfos().Item(key)) return refuse(3);
  NetworkEditing* editing = gNetworkEditing();
  if (!editing) return;
  // Filed under the head-end it was opened for: its own device holds the key the box
  // showed, which carries no port when the head-end was keyed without one.
  const auto trs = editing->GetOrCreateTrs(key, heKey_, key, address);
  if (RegistrationSteps* steps = StationContext::Current().Get<RegistrationSteps>()) {
    steps->UpdateFace(*trs);
    steps->RegNextTrs();
  }
  accept();
}
