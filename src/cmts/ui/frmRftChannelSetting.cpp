#include "frmRftChannelSetting.h"

#include "UiUnits.h"
#include "cTrsInfo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using UiUnits::TwipsRect;
using UiUnits::TwipsToPixels;

frmRftChannelSetting::frmRftChannelSetting(SnmpEngine& engine, QWidget* parent) : RftWindow(engine, parent) {
  setObjectName(QStringLiteral("frmRftChannelSetting"));
  setWindowTitle(QStringLiteral("频道选择"));
  setFixedSize(TwipsToPixels(13005), TwipsToPixels(6690));
  fraChannel = new QGroupBox(QStringLiteral("频道表"), this);
  fraChannel->setObjectName(QStringLiteral("fraChannel"));
  fraChannel->setGeometry(TwipsRect(120, 120, 11415, 6435));
  const auto button = [this](const char* name, const QString& text, int top) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(TwipsRect(11640, top, 1215, 375));
    b->setAutoDefault(false);
    return b;
  };
  OKButton = button("OKButton", QStringLiteral("确定"), 180);
  OKButton->setDefault(true);
  CancelButton = button("CancelButton", QStringLiteral("取消"), 660);
  cmdRead = button("cmdRead", QStringLiteral("读取"), 1140);
  cmdApply = button("cmdApply", QStringLiteral("应用"), 1620);
  cmdApply->setEnabled(false);
  lblNote = new QLabel(QStringLiteral("没有选中的频道，未发送。"), this);
  lblNote->setObjectName(QStringLiteral("lblNote"));
  lblNote->setGeometry(TwipsRect(11640, 2160, 1215, 900));
  lblNote->setWordWrap(true);
  lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblNote->hide();
  connect(OKButton, &QPushButton::clicked, this, &frmRftChannelSetting::accept);
  connect(CancelButton, &QPushButton::clicked, this, &frmRftChannelSetting::reject);
  connect(cmdRead, &QPushButton::clicked, this, [this] { ReadRftSettings(); });
  connect(cmdApply, &QPushButton::clicked, this, [this] { Apply(); });
  chkChannel.resize(kRftPlanChannels + 1);
}

void frmRftChannelSetting::ShowSetting() {
  CreateChannelBoxes();
  channels_ = decode();
  ShowChannelChecks();
  cmdApply->setEnabled(false);
}

void frmRftChannelSetting::CreateChannelBoxes() {
  for (int i = 1; i <= kRftPlanChannels; ++i) delete chkChannel[i];
  for (int i = 1; i <= kRftPlanChannels; ++i) {
    cRftChannel plan;
    plan.FixChannelById(static_cast<qint16>(i));
    auto* box = new QCheckBox(QStringLiteral("%1 %2MHz").arg(plan.ChannelName).arg(qRound(plan.Freq)), fraChannel);
    box->setObjectName(QStringLiteral("chkChannel"));
    box->setProperty("Index", i);
    box->setGeometry(TwipsRect(((i - 1) / 19) * 2000 + 200, ((i - 1) % 19) * 300 + 300, 1695, 255));
    QPalette pal = box->palette();
    pal.setColor(QPalette::WindowText, plan.ChannelName.startsWith(QLatin1Char('Z')) ? QColor(255, 0, 0)
                                                                                      : QColor(0, 0, 255));
    box->setPalette(pal);
    connect(box, &QCheckBox::clicked, cmdApply, [this] { cmdApply->setEnabled(true); });
    box->show();
    chkChannel[i] = box;
  }
}

void frmRftChannelSetting::ShowChannelChecks() {
  for (int i = 1; i <= kRftPlanChannels; ++i) chkChannel[i]->setChecked(false);
  // A name outside the plan has no box; of two records naming one channel the later wins.
  for (const cRftChannel& c : channels_.Channels)
    if (c.ChannelId >= 1 && c.ChannelId <= kRftPlanChannels) chkChannel[c.ChannelId]->setChecked(c.ChannelEnable);
}

void frmRftChannelSetting::Apply() {
  cmdApply->setEnabled(false);
  QStringList checked;
  for (int i = 1; i <= kRftPlanChannels; ++i)
    if (chkChannel[i] && chkChannel[i]->isChecked()) checked << chkChannel[i]->text();
  const QStringList strings = BuildRftSettingStrings(checked, channels_.Channels, mDataWidth);
  // No channel, or a width not known yet: an empty selection is never written.
  lblNote->setVisible(strings.isEmpty());
  if (strings.isEmpty()) return;
  if (strings.size() != mRowCount) sendSet(RftOid::StringCount, QStringLiteral("0"), QString::number(strings.size()));
  for (int i = 0; i < strings.size(); ++i) sendSet(RftOid::SettingString, QString::number(i + 1), strings[i]);
}

void frmRftChannelSetting::accept() {
  if (cmdApply->isEnabled()) Apply();
  lblNote->hide();
  CloseRftWindow();
}

void frmRftChannelSetting::reject() {
  lblNote->hide();
  CloseRftWindow();
}

void frmRftChannelSetting::OnUpDateEvalue(const TrsPtr& myTrs, const QString& MibOid, const QString& MibIndex,
                                          const QString& EValue) {
  if (myTrs->TrsIndex != mTrsIndex || MibOid != RftOid::SettingString) return;
  PutSettingData(EValue, MibIndex);
  ShowSetting();
}
