#include "frmHecTrsPrp.h"

#include "HecDebugOids.h"
#include "HecDebugRules.h"
#include "ModFunction.h"
#include "UiUnits.h"
#include "cIniFile.h"
#include "frmHecDebug.h"
#include "modErr.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

VELTRIM_LANG_SECTION("frmHecTrsPrp")

using namespace HecDebugOids;

namespace {
QString oid(const char* o) { return QString::fromLatin1(o); }
QRect at(int l, int t, int w, int h) { return UiUnits::TwipsRect(l, t, w, h); }
}  // namespace

frmHecTrsPrp::frmHecTrsPrp(SnmpEngine& engine, const frmHecDebug& list, QWidget* parent)
    : HeTrsPrpBase(engine, list, QStringLiteral("frmHecTrsPrp"), QStringLiteral("应答器属性"), parent) {
  lblPrp = new QLabel(QStringLiteral("MAC地址"), page());
  lblPrp->setObjectName(QStringLiteral("lblPrp"));
  txtMac = new QLineEdit(page());
  txtMac->setObjectName(QStringLiteral("txtMac"));
  txtMac->setMaxLength(12);
  Label1 = new QLabel(QStringLiteral("通信端口"), page());
  Label1->setObjectName(QStringLiteral("Label1"));
  txtRX = new QLineEdit(page());
  txtRX->setObjectName(QStringLiteral("txtRX"));
  txtRX->setMaxLength(3);

  SSTab1->setGeometry(at(120, 120, 4800, 1500));
  lblPrp->setGeometry(at(240, 300, 1200, 300));
  txtMac->setGeometry(at(1500, 270, 2800, 330));
  Label1->setGeometry(at(240, 780, 1200, 300));
  txtRX->setGeometry(at(1500, 750, 1000, 330));
  addButtons(2280, 1800, 5040, 2400);
}

void frmHecTrsPrp::ShowProperty(const QString& HEIP, qint16 MyIndex, const QString& MacAddress,
                                const QString& RxPort) {
  setTarget(HEIP, MyIndex);
  txtMac->setText(MacAddress);
  txtMac->setProperty("Tag", MacAddress);
  txtMac->setCursorPosition(MacAddress.size());
  txtRX->setText(RxPort);
  txtRX->setProperty("Tag", RxPort);
  setWindowTitle(LangText(1));
}

void frmHecTrsPrp::ShowNewProperty(const QString& HEIP) {
  setTarget(HEIP, -1);
  cmdOK->setText(LangText(6));
  // The operator's vendor prefix, when set, fills the first six digits.
  const QString prefix =
      gIniFile().GetString(QStringLiteral("SysOption"), QStringLiteral("HecTrsMacPrefix"), QString()).trimmed();
  txtMac->setText(prefix.left(6).toUpper());
  txtMac->setProperty("Tag", QString());
  txtMac->setCursorPosition(txtMac->text().size());
  txtRX->clear();
  txtRX->setProperty("Tag", QString());
  setWindowTitle(LangText(2));
}

void frmHecTrsPrp::write() {
  const QString mac = txtMac->text().toUpper();
  if (!IsMacHex(mac)) RaiseUserError(LangText(4));
  // Another row holding the same transponder, whatever form its MAC is shown in.
  const QString key = HecDebug::MacKey(mac);
  for (const qint32 index : list_.RowIndexes()) {
    const QTreeWidgetItem* item = list_.Row(index);
    if (HecDebug::MacKey(list_.Cell(item, QStringLiteral("C3"))) == key && index != myIndex_)
      RaiseUserError(LangText(5));
  }
  if (myIndex_ != -1) UpdateTransponder(mac);
  else AddTransponder(mac);
}

void frmHecTrsPrp::AddTransponder(const QString& mac) {
  const qint32 k = FreeNumber(HecDebug::kLastTrsNumber, LangText(3));
  sendEntry(mac, k);
  if (txtRX->text() != txtRX->property("Tag").toString()) {
    sendPort(k + 1, txtRX->text());
    written_ = true;
  }
  ReadBackRow(kHecTrsTable, k + 1);
}

void frmHecTrsPrp::UpdateTransponder(const QString& mac) {
  if (txtMac->text() != txtMac->property("Tag").toString()) {
    sendEntry(mac, myIndex_ - 1);
    written_ = true;
  }
  if (txtRX->text() != txtRX->property("Tag").toString()) {
    sendPort(myIndex_, txtRX->text());
    written_ = true;
  }
  ReadBackRow(kHecTrsTable, myIndex_);
}

void frmHecTrsPrp::sendEntry(const QString& mac, qint32 number) {
  sendSet(oid(kHecTrsEntry), QStringLiteral("0"), HecDebug::TrsEntry(mac, number));
}

void frmHecTrsPrp::sendPort(qint32 index, const QString& port) {
  // The port column is an OCTET STRING: its bytes go as hex text; a cleared port is
  // one blank.
  const QString text = port.isEmpty() ? QStringLiteral(" ") : port;
  sendSet(oid(kHecTrsTable) + QStringLiteral(".11"), QString::number(index), StringToHex(text));
}
