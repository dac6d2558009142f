#include "frmHecTrsPrp.h"

#include "HecDebugOids.h"
#include "HecDebugRules.h"
#include "ModFunction.h"
#include "SnmpEngine.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "cIniFile.h"
#include "cSnmpMessage.h"
#include "frmHecDebug.h"
#include "modErr.h"
#include "modPublicFunction.h"
#include "modTone.h"
#include "modlanguage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTreeWidgetItem>

VELTRIM_LANG_SECTION("frmHecTrsPrp")

using namespace HecDebugOids;

namespace {
constexpr qint32 kGet = 160, kSet = 163;
QString oid(const char* o) { return QString::fromLatin1(o); }
QRect at(int l, int t, int w, int h) { return UiUnits::TwipsRect(l, t, w, h); }
}  // namespace

frmHecTrsPrp::frmHecTrsPrp(SnmpEngine& engine, const frmHecDebug& list, QWidget* parent)
    : QDialog(parent), engine_(engine), list_(list) {
  setObjectName(QStringLiteral("frmHecTrsPrp"));
  setWindowTitle(QStringLiteral("应答器属性"));
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  auto* page = new QWidget;
  SSTab1->addTab(page, QString());
  lblPrp = new QLabel(QStringLiteral("MAC地址"), page);
  lblPrp->setObjectName(QStringLiteral("lblPrp"));
  txtMac = new QLineEdit(page);
  txtMac->setObjectName(QStringLiteral("txtMac"));
  txtMac->setMaxLength(12);
  Label1 = new QLabel(QStringLiteral("通信端口"), page);
  Label1->setObjectName(QStringLiteral("Label1"));
  txtRX = new QLineEdit(page);
  txtRX->setObjectName(QStringLiteral("txtRX"));
  txtRX->setMaxLength(3);
  cmdOK = new QPushButton(QStringLiteral("确定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setAutoDefault(false);
  connect(cmdOK, &QPushButton::clicked, this, &frmHecTrsPrp::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

  SSTab1->setGeometry(at(120, 120, 4800, 1500));
  lblPrp->setGeometry(at(240, 300, 1200, 300));
  txtMac->setGeometry(at(1500, 270, 2800, 330));
  Label1->setGeometry(at(240, 780, 1200, 300));
  txtRX->setGeometry(at(1500, 750, 1000, 330));
  cmdOK->setGeometry(at(2280, 1800, 1215, 400));
  cmdCancel->setGeometry(at(3705, 1800, 1215, 400));
  TranslateForm(this);
  setFixedSize(UiUnits::TwipsToPixels(5040), UiUnits::TwipsToPixels(2400));
}

void frmHecTrsPrp::ShowProperty(const QString& HEIP, qint16 MyIndex, const QString& MacAddress,
                                const QString& RxPort) {
  heip_ = HEIP;
  myIndex_ = MyIndex;
  txtMac->setText(MacAddress);
  txtMac->setProperty("Tag", MacAddress);
  txtMac->setCursorPosition(MacAddress.size());
  txtRX->setText(RxPort);
  txtRX->setProperty("Tag", RxPort);
  setWindowTitle(LangText(1));
}

void frmHecTrsPrp::ShowNewProperty(const QString& HEIP) {
  heip_ = HEIP;
  myIndex_ = -1;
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

void frmHecTrsPrp::cmdOK_Click() {
  try {
    written_ = false;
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
    if (list_.SoundOn() && written_) PlayEventTone(QStringLiteral("SetOK"));
    accept();
  } catch (...) {
    ShowErrDescription();
  }
}

void frmHecTrsPrp::AddTransponder(const QString& mac) {
  const std::vector<qint32> rows = list_.RowIndexes();
  const qint32 k = HecDebug::FirstFreeTrsNumber(QSet<qint32>(rows.begin(), rows.end()));
  if (k > HecDebug::kLastTrsNumber) RaiseUserError(LangText(3));
  sendEntry(mac, k);
  if (txtRX->text() != txtRX->property("Tag").toString()) {
    sendPort(k + 1, txtRX->text());
    written_ = true;
  }
  ReadBackRow(k + 1);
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
  ReadBackRow(myIndex_);
}

void frmHecTrsPrp::sendEntry(const QString& mac, qint32 number) {
  engine_.SendTrsSnmp(heip_, oid(kHecTrsEntry), QStringLiteral("0"), HecDebug::TrsEntry(mac, number), kSet, 0,
                      RequestPurpose::HecDebug);
}

void frmHecTrsPrp::sendPort(qint32 index, const QString& port) {
  // The port column is an OCTET STRING: its bytes go as hex text; a cleared port is
  // one blank.
  const QString text = port.isEmpty() ? QStringLiteral(" ") : port;
  engine_.SendTrsSnmp(heip_, oid(kHecTrsTable) + QStringLiteral(".11"), QString::number(index), StringToHex(text),
                      kSet, 0, RequestPurpose::HecDebug);
}

void frmHecTrsPrp::ReadBackRow(qint32 index) {
  auto vars = std::make_shared<cSnmpVariableS>();
  for (int c = 2; c <= 11; ++c) {
    auto v = std::make_shared<cSnmpVariable>();
    v->OID = oid(kHecTrsTable) + QStringLiteral(".%1.%2").arg(c).arg(index);
    v->Syntax = 5;
    vars->Add(v);
  }
  engine_.SendHeSnmp(heip_, vars, kGet, RequestPurpose::HecDebug);
}
