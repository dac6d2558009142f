#include "frmPrpHE.h"

#include "DeviceWindows.h"
#include "Guarded.h"
#include "HeDetection.h"
#include "HeTrsListView.h"
#include "ModFunction.h"
#include "ModFunctionUi.h"
#include "ModStringTrans.h"
#include "SnmpEngine.h"
#include "TranslateForm.h"
#include "cCrtInfo.h"
#include "cDirInfo.h"
#include "cDirInfos.h"
#include "cHeInfo.h"
#include "cMIBInfos.h"
#include "cSnmpMessage.h"
#include "cTrsInfo.h"
#include "cTrsTypeS.h"
#include "cTrsType.h"
#include "modFrmHE.h"
#include "modHE.h"
#include "modListView.h"
#include "modNmsFunction.h"
#include "modOid.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

constexpr char kSection[] = "frmPrpHE";
constexpr qint32 kProxyNode = 5;
constexpr int kMsgOkCancelQuestion = 33;
constexpr int kMsgCancel = 2;

QString firstOid(const cSnmpMessage& m) { return m.Variables->Count() >= 1 ? m.Variables->Item(1)->OID : QString(); }

}  // namespace

frmPrpHE::frmPrpHE(SnmpEngine& engine, HeDetection& service, QWidget* parent)
    : frmPrpTrs(engine, Kind::Standard, QString::fromLatin1(kSection), kWidth, kDesignHeight, parent),
      service_(service) {
  // What the device window has and a head-end's does not: no power frame, no polling,
  // no advanced pages, no channel plan of its own.
  Fgid[0]->setParent(fraPrp[0]);
  for (QWidget** gone : {reinterpret_cast<QWidget**>(&fraAdv), reinterpret_cast<QWidget**>(&cmdBegin),
                         reinterpret_cast<QWidget**>(&cmdPrpAdvance), reinterpret_cast<QWidget**>(&cmdRfChannel)}) {
    delete *gone;
    *gone = nullptr;
  }

  fraTrsList = new QGroupBox(fraPrp[0]);
  fraTrsList->setObjectName(QStringLiteral("fraTrsList"));
  lvTrs = new QTreeWidget(fraTrsList);
  lvTrs->setObjectName(QStringLiteral("lvTrs"));
  lvTrs->setRootIsDecorated(false);
  lvTrs->setColumnCount(4);
  QTreeWidgetItem* header = lvTrs->headerItem();
  const char* keys[] = {"C1", "C2", "C3", "C4"};
  for (int c = 0; c < 4; ++c) header->setData(c, kColumnKeyRole, QLatin1String(keys[c]));
  header->setData(0, kColumnTagRole, QStringLiteral("Number"));
  header->setData(1, kColumnTagRole, QStringLiteral("IP"));
  connect(lvTrs->header(), &QHeaderView::sectionClicked, this, [this](int c) { SortListView(lvTrs, c); });

  const auto button = [this](const char* name) {
    auto* b = new QPushButton(bottom_);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
  };
  cmdDetect = button("cmdDetect");
  cmdShowRfChannelTester = button("cmdShowRfChannelTester");
  connect(cmdDetect, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("frmPrpHE"), [this] { cmdDetect_Click(); }); });
  connect(cmdShowRfChannelTester, &QPushButton::clicked, this,
          [this] { Guarded(QStringLiteral("frmPrpHE"), [this] { cmdShowRfChannelTester_Click(); }); });

  ShowDeviceProperty = [this](cTrsInfo& device) {
    if (DeviceWindows* w = gDeviceWindows()) w->ShowTrs(DeviceWindows::PropertyKind::Standard, device, this);
  };

  // The texts of the controls made here; then the window's own heights.
  TranslateForm(this);
  he_ = PrpTrsLayout::HeHeights(kDesignHeight);
  heights_ = he_.Base;
  applyHeights();
  keepSubscription(connect(&engine_, &SnmpEngine::UpDateMessage, this, &frmPrpHE::mSnmp_UpDateMessage));
  keepSubscription(connect(&engine_, &SnmpEngine::HETrsListFail, this, &frmPrpHE::mSnmp_HETrsListFail));
}

frmPrpHE::~frmPrpHE() = default;

QString frmPrpHE::HeText(int n) const { return GetLanguageText(QString::fromLatin1(kSection), QStringLiteral("lFunction.%1").arg(n)); }

void frmPrpHE::applyHeights() {
  frmPrpTrs::applyHeights();
  if (!fraTrsList) return;  // the base's constructor: not built yet
  const int tabWidth = kWidth - 120;
  place(fraPrp[0], 0, 0, tabWidth - 60, he_.Base.Tab - 540);
  place(fraTrsList, 120, he_.ListTop, tabWidth - 360, PrpTrsLayout::kHeListAboveTabFoot - 640);
  place(lvTrs, 120, 280, tabWidth - 600, PrpTrsLayout::kHeListAboveTabFoot - 1040);
  // Where the polling button and the advanced button stand in the device window.
  place(cmdDetect, kWidth - 120 - 1260 - 120 - 1260 - 120 - 1260, 80, 1260, 375);
  place(cmdShowRfChannelTester, kWidth - 120 - 1260 - 120 - 1260 - 120 - 1260 - 120 - 1800, 80, 1800, 375);
}

void frmPrpHE::growWindow(int h) {
  he_ = PrpTrsLayout::HeGrowWindow(he_, h);
  heights_ = he_.Base;
  applyHeights();
}

void frmPrpHE::OnConfigChanged(const TrsPtr&) {
  // The head-end's own objects: nothing of this window to rebuild.
}

void frmPrpHE::done(int result) {
  Quietly([&] { SaveListViewColumnWidths(this, lvTrs); });
  frmPrpTrs::done(result);
}

void frmPrpHE::AddHeValue(const QString& oid, const QString& index, const QString& text) {
  const cMIBInfo* entry = gMIBInfos().Item(oid);
  if (!entry || !entry->DspEnable) return;
  addPageBox(oid, index, entry->Access, text);
}

bool frmPrpHE::ShowHE(const TrsPtr& myTrs) {
  if (!myTrs) return false;
  const auto he = myTrs->ToHEInfo();
  if (!he) return false;
  LoadListViewColumnWidths(this, lvTrs);
  // A stored or default width never hides its own caption.
  for (int c = 0; c < lvTrs->columnCount(); ++c)
    lvTrs->setColumnWidth(c, qMax(lvTrs->columnWidth(c), lvTrs->header()->sectionSizeHint(c)));
  lvTrs->clear();
  list_.Clear();
  setWindowTitle(HeText(1) + myTrs->IpAddress() + QStringLiteral("]"));
  trsIndex_ = myTrs->TrsIndex;
  const HeOidTables t = InitHeOidTable(myTrs->TypeID);
  STab->setTabVisible(1, false);
  STab->setCurrentIndex(0);
  const QString stored[HeOid::kCount] = {myTrs->SysName,  myTrs->SerialNo,   he->Version,
                                          he->UpTime,      myTrs->LocalAddress, he->LocalMask,
                                          he->DefaultGateway, he->Segment,    he->HEMask,
                                          he->TrapIP,      myTrs->VerName};
  for (int i = 0; i < HeOid::kCount; ++i) AddHeValue(t.HeOidTable[i], QStringLiteral("0"), stored[i]);
  if (!he->RfChannelDvcIp.isEmpty() && myTrs->TypeID == kHeTypeHec && t.HeRfOidTable.size() == HeOid::kRfCount) {
    AddHeValue(t.HeRfOidTable[HeOid::kRfAddress], QStringLiteral("0"), he->RfChannelDvcIp);
    AddHeValue(t.HeRfOidTable[HeOid::kRfPort], QStringLiteral("0"), QString::number(he->RfChannelDvcPort));
    AddHeValue(t.HeRfOidTable[HeOid::kRfCommunity], QStringLiteral("0"), he->RfChannelDvcCommunity);
  }
  STab->setCurrentIndex(0);
  txtRemark->setPlainText(myTrs->Remark);
  cmdSaveRemark->setEnabled(false);
  OnUpDateTrsState(myTrs);
  const auto node = gDirInfos().Item(myTrs->DirID);
  if (node && node->DirType == kProxyNode) {
    // A proxy head-end answers nothing of its own.
    cmdDetect->setEnabled(false);
  } else {
    service_.SendHeCommInfo(trsIndex_, myTrs->TypeID);
    cmdDetect_Click();
  }
  loadTrsPicture();
  return true;
}

void frmPrpHE::cmdDetect_Click() {
  const TrsPtr trs = device();
  if (!trs) return;
  lvTrs->clear();
  list_.Clear();
  const auto type = gTrsTypeS().Item(static_cast<qint16>(trs->TypeID));
  asked_ = type ? type->mibNscrtv + QStringLiteral(".2.2.1.2") : QString();
  engine_.SendHeTrsListQuery(trsIndex_, trs->TypeID, RequestPurpose::HeCommonInfo);
  if (const auto he = trs->ToHEInfo()) Quietly([&] { he->UpdateRfChannelS(); });
  cmdDetect->setEnabled(false);
}

void frmPrpHE::ShowCommInfoAnswer(const cSnmpMessage& msg) {
  if (msg.Exception != 0) return;
  OnUpDateTrsState(device());
  for (const auto& v : *msg.Variables) {
    const int n = FindTextBoxOf(v->OID);
    if (n <= 0) continue;
    txtPrp[n]->setText(EValueToDsp(GetOidParent(v->OID), v->Value));
    txtPrp[n]->setCursorPosition(0);
  }
}

void frmPrpHE::mSnmp_UpDateMessage(const cSnmpMessage& msg) {
  Quietly([&] {
    if (PurposeOf(msg.Tag) != RequestPurpose::HeCommonInfo) return;
    if (trsIndex_.isEmpty() || !KeyNamesEndpoint(trsIndex_, msg.RemoteIP, msg.RemotePort)) return;
    const TrsPtr trs = device();
    if (!trs) return;
    const qint16 cls = ClassifyHeOid(firstOid(msg));
    ShowCommInfoAnswer(msg);
    if (msg.Exception == 0 && cls == HeOidClass::kFirstColumn) {
      // An agent that answers the row asked for again, or goes back, ends the walk.
      if (!asked_.isEmpty() && !OidComesAfter(firstOid(msg), asked_)) {
        cmdDetect->setEnabled(true);
        return;
      }
      FillHeTrsList(list_, trs->TypeID, msg);
      DrawHeTrsList(lvTrs, list_);
      asked_ = firstOid(msg);
      auto next = std::make_shared<cSnmpVariableS>();
      for (const auto& v : *msg.Variables) next->Add(MakeSnmpVariable(v->OID));
      engine_.SendHeSnmp(trsIndex_, next, SnmpPdu::kGetNext, RequestPurpose::HeCommonInfo);
      return;
    }
    if (msg.Exception != 0 || cls == HeOidClass::kKeyColumn || cls == HeOidClass::kOther) cmdDetect->setEnabled(true);
  });
}

void frmPrpHE::mSnmp_HETrsListFail(const TrsPtr& TrsHe) {
  Quietly([&] {
    if (!TrsHe || !SameDeviceKey(TrsHe->TrsIndex, trsIndex_)) return;
    ShowStatusMessage(HeText(2), false);
    cmdDetect->setEnabled(true);
  });
}

void frmPrpHE::txtPrp_DblClick(int n) {
  if (n <= 0 || n >= static_cast<int>(txtPrp.size())) return;
  const QString tag = txtPrp[n]->property("Tag").toString();
  if (tag == HeMibRoot(kHeTypeHec) + QStringLiteral(".3.1.0") || tag == HeMibRoot(kHeTypeHech) + QStringLiteral(".3.1.0"))
    if (MsgBoxEx(HeText(3), kMsgOkCancelQuestion, QString()) == kMsgCancel) return;
  frmPrpTrs::txtPrp_DblClick(n);
}

void frmPrpHE::cmdShowRfChannelTester_Click() {
  const TrsPtr trs = device();
  const auto he = trs ? trs->ToHEInfo() : nullptr;
  if (!he) return;
  const TrsPtr tester = FindTrsByAddress(he->RfChannelDvcIp, he->RfChannelDvcPort);
  if (tester && ShowDeviceProperty) ShowDeviceProperty(*tester);
}
