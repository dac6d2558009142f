#include "frmHechMacInfo.h"

#include "HecDebugOids.h"
#include "ModStringTrans.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "modOid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace HecDebugOids;

namespace {
QRect at(int l, int t, int w, int h) { return UiUnits::TwipsRect(l, t, w, h); }
QString oid(const char* o) { return QString::fromLatin1(o); }
}  // namespace

frmHechMacInfo::frmHechMacInfo(SnmpEngine& engine, QWidget* parent)
    : HecMacInfoBase(engine, QStringLiteral("frmHechMacInfo"), parent) {
  for (int i = 0; i < 2; ++i) {
    lstInfo[i] = new QListWidget(this);
    lstInfo[i]->setObjectName(QStringLiteral("lstInfo"));
    lstInfo[i]->setProperty("Index", i);
    lstInfo[i]->setUniformItemSizes(true);
    connect(lstInfo[i], &QListWidget::itemDoubleClicked, this, [this, i] { lstInfo[i]->clear(); });
  }
  TranslateForm(this);
  layOut();
}

void frmHechMacInfo::layOut() {
  const int w = 4200, gap = 120, listTop = 1080, listH = 4000;
  fraInfo0->setGeometry(at(120, 60, 3000, 900));
  cmdSnmpStop->setGeometry(at(240, 330, 1250, 360));
  imgSnmp->setGeometry(at(1650, 390, 240, 240));
  for (int i = 0; i < 2; ++i) lstInfo[i]->setGeometry(at(120 + i * (w + gap), listTop, w, listH));
  const int barTop = listTop + listH + gap;
  chkShowMessage->setGeometry(at(120, barTop + 150, 2600, 330));
  fraInfo2->setGeometry(at(120 + 2 * w + gap - 1800, barTop, 1800, 600));
  cmdReturn->setGeometry(at(240, 180, 1300, 360));
  setFixedSize(UiUnits::TwipsToPixels(240 + 2 * w + gap), UiUnits::TwipsToPixels(barTop + 720));
}

void frmHechMacInfo::NewDebug(const QString& HEIP, qint16 TrsIndex) {
  startDebug(HEIP);
  sendSet(oid(kHechDebugTrs), QString::number(TrsIndex));
}

QString frmHechMacInfo::debugModeOid() const { return oid(kHechDebugMode); }
QString frmHechMacInfo::snmpMessagesOid() const { return oid(kHechSnmpMessages); }
std::vector<QString> frmHechMacInfo::firstReading() const { return {oid(kHechSnmpMessages)}; }

void frmHechMacInfo::applyAnswer(const QString& fullOid, const QString& value) {
  if (fullOid == oid(kHechSnmpMessages) + QStringLiteral(".0")) showSwitch(cmdSnmpStop, imgSnmp, value, false);
}

void frmHechMacInfo::applyTrap(const QString& fullOid, const QString& value) {
  for (int n = 0; n < 2; ++n)
    if (fullOid == oid(kHechStream) + QStringLiteral(".%1.0").arg(n + 1))
      return addStreamLine(n, EValueToDsp(GetOidParent(fullOid), value));
}

int frmHechMacInfo::streamCount(int n) const { return lstInfo[n]->count(); }
void frmHechMacInfo::clearStream(int n) { lstInfo[n]->clear(); }
void frmHechMacInfo::appendStream(int n, const QString& line) { lstInfo[n]->addItem(line); }
