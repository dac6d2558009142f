#include "frmHechTrsPrp.h"

#include "HecDebugOids.h"
#include "HechDebugRules.h"
#include "UiUnits.h"
#include "frmHechDebug.h"
#include "frmHechDvcType.h"
#include "modErr.h"
#include "modlanguage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

VELTRIM_LANG_SECTION("frmHechTrsPrp")

using namespace HecDebugOids;

namespace {
QString oid(const char* o) { return QString::fromLatin1(o); }
QRect at(int l, int t, int w, int h) { return UiUnits::TwipsRect(l, t, w, h); }
}  // namespace

frmHechTrsPrp::frmHechTrsPrp(SnmpEngine& engine, const frmHechDebug& list, QWidget* parent)
    : HeTrsPrpBase(engine, list, QStringLiteral("frmHechTrsPrp"), QStringLiteral("代理应答器属性"), parent),
      debug_(list) {
  QWidget* page = this->page();
  const auto label = [page](QLabel*& l, const char* name, const char* caption) {
    l = new QLabel(QString::fromUtf8(caption), page);
    l->setObjectName(QString::fromLatin1(name));
  };
  const auto box = [page](QLineEdit*& t, const char* name, int maxLength) {
    t = new QLineEdit(page);
    t->setObjectName(QString::fromLatin1(name));
    t->setMaxLength(maxLength);
  };
  label(lblPrp, "lblPrp", "类型");
  cboType = new QComboBox(page);
  cboType->setObjectName(QStringLiteral("cboType"));
  cboType->setProperty("Tag", QString());
  label(Label1, "Label1", "物理地址");
  box(txtPhy, "txtPhy", 100);
  label(lblComport, "lblComport", "通信端口");
  box(txtCom, "txtCom", 3);
  label(lblIp, "lblIp", "设备IP");
  box(txtIP, "txtIP", 15);
  label(lblUdpPort, "lblUdpPort", "UDP端口");
  box(txtUdpPort, "txtUdpPort", 5);

  SSTab1->setGeometry(at(120, 120, 5640, 3300));
  int top = 240;
  for (const auto& [l, field, width] : {std::tuple<QLabel*, QWidget*, int>{lblPrp, cboType, 3400},
                                        {Label1, txtPhy, 3400},
                                        {lblComport, txtCom, 1000},
                                        {lblIp, txtIP, 2000},
                                        {lblUdpPort, txtUdpPort, 1000}}) {
    l->setGeometry(at(180, top + 30, 1740, 300));
    field->setGeometry(at(1980, top, width, 330));
    top += 480;
  }
  addButtons(3120, 3540, 5880, 4100);
}

void frmHechTrsPrp::FillTypeCombo() {
  const HechDebug::TypeCombo combo = HechDebug::FillTypeCombo(debug_.DvcType().Types());
  cboType->clear();
  cboType->addItems(combo.Names);
  cboType->setProperty("Tag", combo.Tag);
  if (cboType->count() > 0) cboType->setCurrentIndex(0);
}

void frmHechTrsPrp::ShowProperty(const QString& HEIP, qint16 MyIndex, qint16 DvcTypeID, const QString& strPhy,
                                 const QString& Comport, const QString& strIp, const QString& UdpPort) {
  setTarget(HEIP, MyIndex);
  FillTypeCombo();
  if (cboType->count() > 0)
    cboType->setCurrentIndex(HechDebug::SelectTypeById(cboType->property("Tag").toString(), DvcTypeID));
  txtPhy->setText(strPhy);
  txtCom->setText(Comport);
  txtIP->setText(strIp);
  txtUdpPort->setText(UdpPort);
  setWindowTitle(LangText(1));
}

void frmHechTrsPrp::ShowNewProperty(const QString& HEIP) {
  setTarget(HEIP, -1);
  FillTypeCombo();
  cmdOK->setText(LangText(2));
  for (QLineEdit* t : {txtPhy, txtCom, txtIP, txtUdpPort}) t->clear();
  setWindowTitle(LangText(3));
}

void frmHechTrsPrp::ValidateInput() {
  const bool com = !txtCom->text().trimmed().isEmpty(), ip = !txtIP->text().trimmed().isEmpty(),
             udp = !txtUdpPort->text().trimmed().isEmpty();
  if (com) {
    CheckPositiveInteger(txtCom->text(), lblComport->text());
    CheckSingleRange(txtCom->text(), lblComport->text(), 1, 16);
  }
  if (ip) CheckIpAddress(txtIP->text().trimmed(), lblIp->text());
  if (udp) {
    CheckPositiveInteger(txtUdpPort->text(), lblUdpPort->text());
    CheckSingleRange(txtUdpPort->text(), lblUdpPort->text(), 1, 65535);
  }
  if (!ip && !com) RaiseUserError(lblIp->text() + QStringLiteral(" 和 ") + lblComport->text() + LangText(5));
  if (ip && !udp) RaiseUserError(LangText(6) + lblUdpPort->text());
}

void frmHechTrsPrp::write() {
  ValidateInput();
  if (myIndex_ != -1) {
    sendEntry(myIndex_ - 1);
    ReadBackRow(kHechTrsTable, myIndex_);
  } else {
    const qint32 k = FreeNumber(HechDebug::kLastDeviceNumber, LangText(4));
    sendEntry(k);
    ReadBackRow(kHechTrsTable, k + 1);
  }
  written_ = true;
}

void frmHechTrsPrp::sendEntry(qint32 number) {
  const auto type = HechDebug::SelectedTypeId(cboType->property("Tag").toString(), cboType->currentIndex());
  if (!type) RaiseUserError(GetLanguageText(QStringLiteral("frmHechDebug"), QStringLiteral("lFunction.1")));
  const auto entry = HechDebug::BuildDeviceEntry({static_cast<quint8>(number), static_cast<quint8>(*type), txtCom->text(),
                                                  txtPhy->text(), txtIP->text(), txtUdpPort->text()});
  if (!entry) RaiseUserError(LangText(7).arg(Label1->text()));
  sendSet(oid(kHechDeviceEntry), QStringLiteral("0"), *entry);
}
