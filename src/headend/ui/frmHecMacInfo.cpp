#include "frmHecMacInfo.h"

#include "Guarded.h"
#include "HecDebugOids.h"
#include "HecDebugRules.h"
#include "ModFunction.h"
#include "ModStringTrans.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "ValueSettingWindow.h"
#include "cTrsInfo.h"
#include "modOid.h"
#include "modlanguage.h"
#include "NotAvailable.h"
#include "ucListbox.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

VELTRIM_LANG_SECTION("frmHecMacInfo")

using namespace HecDebugOids;

namespace {

constexpr int kOkCancelQuestion = 33, kOkCancelExclamation = 49, kCancel = 2;
constexpr int kUp = 4, kDown = 5;

int px(int twips) { return UiUnits::TwipsToPixels(twips); }
QRect at(int l, int t, int w, int h) { return UiUnits::TwipsRect(l, t, w, h); }

QString oid(const char* o) { return QString::fromLatin1(o); }

}  // namespace

frmHecMacInfo::frmHecMacInfo(SnmpEngine& engine, QWidget* parent)
    : HecMacInfoBase(engine, QStringLiteral("frmHecMacInfo"), parent) {
  frmMac = new QGroupBox(QStringLiteral("Frequency(Hz)"), this);
  frmMac->setObjectName(QStringLiteral("frmMac"));
  fraInfo1 = new QGroupBox(QStringLiteral("Mac"), this);
  fraInfo1->setObjectName(QStringLiteral("fraInfo"));
  fraInfo1->setProperty("Index", 1);
  const struct {
    QGroupBox* frame;
    const char* caption;
  } places[] = {{fraInfo0, "累计："}, {fraInfo0, "丢包："}, {fraInfo1, "累计："},
                {fraInfo1, "丢包："}, {frmMac, "上行："},   {frmMac, "下行："}};
  for (int i = 0; i < 6; ++i) {
    lblCap[i] = new QLabel(QString::fromUtf8(places[i].caption), places[i].frame);
    lblCap[i]->setObjectName(QStringLiteral("lblCap"));
    lblCap[i]->setProperty("Index", i);
    lblInfo[i] = new QLabel(places[i].frame);
    lblInfo[i]->setObjectName(QStringLiteral("lblInfo"));
    lblInfo[i]->setProperty("Index", i);
    lblInfo[i]->setFrameShape(QFrame::StyledPanel);
    lblInfo[i]->installEventFilter(this);
  }
  cmdMacStop = new QPushButton(QStringLiteral("S&top"), fraInfo1);
  cmdMacStop->setObjectName(QStringLiteral("cmdMacStop"));
  cmdMacStop->setAutoDefault(false);
  imgMac = new QLabel(fraInfo1);
  imgMac->setObjectName(QStringLiteral("imgMac"));
  imgMac->setPixmap(StatePicture(QStringLiteral("Run")));
  cmdMacClear = new QPushButton(QStringLiteral("Count&Clear"), fraInfo2);
  cmdMacClear->setObjectName(QStringLiteral("cmdMacClear"));
  cmdResetall = new QPushButton(QStringLiteral("&ResetAll"), fraInfo2);
  cmdResetall->setObjectName(QStringLiteral("cmdResetall"));
  for (QPushButton* b : {cmdMacClear, cmdResetall}) b->setAutoDefault(false);
  for (int i = 0; i < 3; ++i) {
    lstInfo[i] = new ucListbox(this);
    lstInfo[i]->setObjectName(QStringLiteral("lstInfo"));
    lstInfo[i]->setProperty("Index", i);
    connect(lstInfo[i], &ucListbox::DblClick, this, [this, i] { lstInfo[i]->Clear(); });
  }

  connect(cmdMacStop, &QPushButton::clicked, this, [this] { Guarded("cmdMacStop", [this] { cmdMacStop_Click(); }); });
  connect(cmdMacClear, &QPushButton::clicked, this, [this] { Guarded("cmdMacClear", [this] { cmdMacClear_Click(); }); });
  connect(cmdResetall, &QPushButton::clicked, this, [this] { Guarded("cmdResetall", [this] { cmdResetall_Click(); }); });

  TranslateForm(this);
  for (QLabel* l : lblInfo) l->clear();
  layOut();
}

void frmHecMacInfo::layOut() {
  // Three frames across the top, the three streams below them, the buttons last.
  const int top = 60, frameH = 1000, frameW = 3300, gap = 120;
  frmMac->setGeometry(at(120, top, frameW, frameH));
  fraInfo0->setGeometry(at(120 + frameW + gap, top, frameW, frameH));
  fraInfo1->setGeometry(at(120 + 2 * (frameW + gap), top, frameW, frameH));
  for (int i = 0; i < 6; ++i) {
    const int row = i % 2;
    const bool counter = i < 4;
    lblCap[i]->setGeometry(at(120, 300 + row * 330, 900, 270));
    lblInfo[i]->setGeometry(at(1020, 280 + row * 330, counter ? 840 : 2160, 300));
  }
  for (auto [button, picture] : {std::pair{cmdSnmpStop, imgSnmp}, std::pair{cmdMacStop, imgMac}}) {
    button->setGeometry(at(1950, 260, 1250, 360));
    picture->setGeometry(at(2455, 660, 240, 240));
  }
  const int listTop = top + frameH + gap, listH = 185 * 20 + 60;
  for (int i = 0; i < 3; ++i) lstInfo[i]->setGeometry(at(120 + i * (frameW + gap), listTop, frameW, listH));
  const int barTop = listTop + listH + gap;
  chkShowMessage->setGeometry(at(120, barTop + 150, 2600, 330));
  fraInfo2->setGeometry(at(120 + frameW + gap, barTop, 2 * frameW + gap, 600));
  cmdMacClear->setGeometry(at(240, 180, 1300, 360));
  cmdResetall->setGeometry(at(1680, 180, 1300, 360));
  cmdReturn->setGeometry(at(2 * frameW + gap - 1420, 180, 1300, 360));
  setFixedSize(px(120 * 2 + 3 * frameW + 2 * gap), px(barTop + 600 + 120));
}

void frmHecMacInfo::NewDebug(const QString& HEIP) { startDebug(HEIP); }

QString frmHecMacInfo::debugModeOid() const { return oid(kHecDebugMode); }
QString frmHecMacInfo::snmpMessagesOid() const { return oid(kHecSnmpMessages); }

void frmHecMacInfo::tickReads() {
  sendGet(oid(kHecUpFrequency));
  sendGet(oid(kHecDownFrequency));
}

std::vector<QString> frmHecMacInfo::firstReading() const {
  return {oid(kHecSnmpMessages), oid(kHecMacMessages), oid(kHecSnmpCounted),
          oid(kHecSnmpLost),     oid(kHecMacCounted),  oid(kHecMacLost)};
}

int frmHecMacInfo::counterLabel(const QString& object) {
  const char* const counters[] = {kHecSnmpCounted, kHecSnmpLost, kHecMacCounted, kHecMacLost};
  for (int i = 0; i < 4; ++i)
    if (object == QLatin1String(counters[i])) return i;
  return -1;
}

void frmHecMacInfo::applyAnswer(const QString& fullOid, const QString& value) {
  const QString object = GetOidParent(fullOid);
  if (const int i = counterLabel(object); i >= 0) lblInfo[i]->setText(value);
  else if (object == QLatin1String(kHecUpFrequency)) lblInfo[kUp]->setText(value);
  else if (object == QLatin1String(kHecDownFrequency)) lblInfo[kDown]->setText(value);
  else if (object == QLatin1String(kHecSnmpMessages)) showSwitch(cmdSnmpStop, imgSnmp, value, false);
  else if (object == QLatin1String(kHecMacMessages)) showSwitch(cmdMacStop, imgMac, value, true);
}

void frmHecMacInfo::applyTrap(const QString& fullOid, const QString& value) {
  for (int n = 0; n < 3; ++n)
    if (fullOid == oid(kHecStream) + QStringLiteral(".%1.0").arg(n + 1))
      return addStreamLine(n, EValueToDsp(GetOidParent(fullOid), value));
  if (!fullOid.endsWith(QLatin1String(".0"))) return;
  if (const int i = counterLabel(GetOidParent(fullOid)); i >= 0) lblInfo[i]->setText(value);
}

int frmHecMacInfo::streamCount(int n) const { return lstInfo[n]->ListCount(); }
void frmHecMacInfo::clearStream(int n) { lstInfo[n]->Clear(); }
void frmHecMacInfo::appendStream(int n, const QString& line) { lstInfo[n]->AddItem(line); }

void frmHecMacInfo::cmdMacStop_Click() {
  sendSet(oid(kHecMacMessages), HecDebug::SwitchSetValue(cmdMacStop->property("Tag").toString()));
}

void frmHecMacInfo::cmdMacClear_Click() { sendSet(oid(kHecClearCounters), QStringLiteral("1")); }

void frmHecMacInfo::cmdResetall_Click() {
  if (MsgBoxEx(LangText(1) + QStringLiteral("\r\n") + LangText(2), kOkCancelQuestion, LangText(3)) == kCancel) return;
  sendSet(oid(kHecReset), QStringLiteral("254"));
}

void frmHecMacInfo::lblInfo_DblClick(int index) {
  if (index != kUp && index != kDown) return;
  if (index == kDown &&
      MsgBoxEx(QStringLiteral("Modify The Down Frequency Is Dangerous, Are You Sure?"), kOkCancelExclamation,
               QString()) == kCancel)
    return;
  ValueSettingWindow* setting = gValueSettingWindow();
  if (!setting) {
    ShowNotAvailable(QStringLiteral("frmSnmpSet"));
    return;
  }
  // The frequencies are the controller's own objects: its default community.
  setting->OpenAt(HEIP(), cTrsInfo::DefaultCommunity(), oid(index == kUp ? kHecUpFrequency : kHecDownFrequency),
                  QStringLiteral("0"), lblInfo[index]->text(), this);
}

bool frmHecMacInfo::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick)
    for (int i = 0; i < 6; ++i)
      if (watched == lblInfo[i]) {
        Guarded("lblInfo_DblClick", [this, i] { lblInfo_DblClick(i); });
        return true;
      }
  return HecMacInfoBase::eventFilter(watched, event);
}
