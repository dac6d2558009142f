#include "MenuCommands.h"

#include "DeviceBehaviour.h"
#include "DirectoryBehaviour.h"
#include "NetworkEditor.h"
#include "cRsDir.h"
#include "DialogHooks.h"
#include "EngineTransport.h"
#include "Guarded.h"
#include "HeadEndRefresh.h"
#include "HeadEndWindows.h"
#include "ModFunction.h"
#include "MyResizer.h"
#include "NotAvailable.h"
#include "ParameterWindows.h"
#include "RaisedError.h"
#include "RegistrationSteps.h"
#include "RemoteDetect.h"
#include "ReportWindows.h"
#include "SnmpEngine.h"
#include "StationRights.h"
#include "TranslateForm.h"
#include "ValueSettingWindow.h"
#include "cCrtInfo.h"
#include "cDeviceTree.h"
#include "cDirInfo.h"
#include "cGisMap.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cIniFile.h"
#include "cMapView.h"
#include "cHawkEye.h"
#include "cStationOptions.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "frmMain.h"
#include "frmOptionAdv.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

VELTRIM_LANG_SECTION("frmMain")

namespace {

constexpr int kExclamation = MsgBoxStyle::kExclamation;
constexpr qint32 kTypeHec = 10, kTypeHech = 11;
constexpr char kFirmwareHec[] = "1.3.6.1.4.1.17409.1.88.1.11";
constexpr char kFirmwareHech[] = "1.3.6.1.4.1.17409.1.89.1.10";
constexpr char kLevelSetting[] = "1.3.6.1.4.1.17409.1.3.2.2.3";

QString sysOption(const QString& key, const QString& dflt) {
  return gIniFile().GetString(QStringLiteral("SysOption"), key, dflt);
}
void setSysOption(const QString& key, const QString& value) {
  gIniFile().SetString(QStringLiteral("SysOption"), key, value);
}

void regNextTrs() {
  if (RegistrationSteps* steps = StationContext::Current().Get<RegistrationSteps>()) steps->RegNextTrs();
}
// The head-end service's refresh of a head-end's transponder table; false when no
// service runs.
bool refreshHe(cHeInfo& he) {
  HeadEndRefresh* service = gHeadEndRefresh();
  if (!service) return false;
  service->RefreshHe(he);
  return true;
}

class BusyPointer {
 public:
  BusyPointer() { QApplication::setOverrideCursor(Qt::BusyCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

MenuCommands::MenuCommands(frmMain& main) : QObject(&main), main_(main) {}

MenuCommands::~MenuCommands() = default;

std::shared_ptr<cTrsInfo> MenuCommands::AddIpTransponder(qint32 parentDirId, const QString& key,
                                                         const QString& communityRead,
                                                         const QString& communityWrite) {
  return main_.Editor().AddIpTransponder(parentDirId, key, communityRead, communityWrite);
}

std::shared_ptr<cTrsInfo> MenuCommands::GetOrCreateTrs(const QString& key, const QString& heKey, const QString& mac,
                                                       const QString& address) {
  return main_.Editor().GetOrCreateTrs(key, heKey, mac, address);
}

std::shared_ptr<cDirInfo> MenuCommands::pressed() const { return main_.DirSelected(); }
std::shared_ptr<cTrsInfo> MenuCommands::selected() const { return main_.TrsSelected(); }

void MenuCommands::notAvailable(const QString& window) const { ShowNotAvailable(window); }

QString MenuCommands::AddressKey(const QString& typed) {
  const IpPort at = ParseIpPort(typed);
  return at.Ip.isEmpty() ? QString() : at.Ip + QLatin1Char(':') + QString::number(at.Port);
}

QString MenuCommands::checkedAddressKey(const QString& typed) const {
  const QString key = AddressKey(typed);
  if (key.isEmpty()) MsgBoxEx(LangText(13), kExclamation, QString());
  return key;
}

bool MenuCommands::saidTaken(const QString& key) const {
  if (!KeyExists(key)) return false;
  MsgBoxEx(LangText(14), kExclamation, QString());
  return true;
}

bool MenuCommands::KeyExists(const QString& key) { return gTrsInfos().HoldsKey(key); }

QString MenuCommands::HecSnapAddress(const QString& typed) {
  const IpPort at = ParseIpPort(typed);
  if (at.Ip.isEmpty()) return QString();
  return at.Ip + QLatin1Char(':') + QString::number(at.Port == 161 ? 12345 : at.Port);
}

int MenuCommands::RightOf(const QString& item) {
  using namespace StationRights;
  static const QHash<QString, int> rights = {
      {QStringLiteral("mnuDirAddHe"), kAdd},          {QStringLiteral("mnuDirAddHeProxy"), kAdd},
      {QStringLiteral("mnuDirAddIpTrs"), kAdd},       {QStringLiteral("mnuDirAddIpTrsList"), kAdd},
      {QStringLiteral("mnuDirAddSpHollandOs"), kAdd}, {QStringLiteral("mnuDirAddHead"), kAdd},
      {QStringLiteral("mnuDirAddDir"), kAdd},         {QStringLiteral("mnuHeAddDir"), kAdd},
      {QStringLiteral("mnuHeAddTrs"), kAdd},          {QStringLiteral("mnuHeDebug"), kHeDebug},
      {QStringLiteral("mnuDirProperty"), kProperties}, {QStringLiteral("mnuCfgAlmPrpMdf"), kThresholds},
  };
  return rights.value(item, 0);
}

void MenuCommands::connectItem(const char* name, void (MenuCommands::*handler)()) {
  QAction* a = main_.Item(QLatin1String(name));
  if (!a) return;
  const QString where = QStringLiteral("frmMain.") + QLatin1String(name) + QStringLiteral("_Click");
  // The item is offered whatever the operator's rights; a refused one says what it needs.
  const int right = RightOf(QLatin1String(name));
  connect(a, &QAction::triggered, this, [this, handler, where, right] {
    if (right && !StationRights::HoldsOrSays(right)) return;
    Guarded(where, [&] { (this->*handler)(); });
  });
}

void MenuCommands::Attach() {
  BuildMapMenu();
  const std::pair<const char*, void (MenuCommands::*)()> items[] = {
      {"mnuDirAddHe", &MenuCommands::mnuDirAddHe_Click},
      {"mnuDirAddHeProxy", &MenuCommands::mnuDirAddHeProxy_Click},
      {"mnuDirAddIpTrs", &MenuCommands::mnuDirAddIpTrs_Click},
      {"mnuDirAddIpTrsList", &MenuCommands::mnuDirAddIpTrsList_Click},
      {"mnuDirAddSpHollandOs", &MenuCommands::mnuDirAddSpHollandOs_Click},
      {"mnuDirAddHead", &MenuCommands::mnuDirAddHead_Click},
      {"mnuDirAddDir", &MenuCommands::mnuDirAddDir_Click},
      {"mnuHeAddDir", &MenuCommands::mnuHeAddDir_Click},
      {"mnuHeAddTrs", &MenuCommands::mnuHeAddTrs_Click},
      {"mnuDirHecSnap", &MenuCommands::mnuDirHecSnap_Click},
      {"mnuDirTrsBegin", &MenuCommands::mnuDirTrsBegin_Click},
      {"mnuDirTrsPause", &MenuCommands::mnuDirTrsPause_Click},
      {"mnuDirHeBegin", &MenuCommands::mnuDirHeBegin_Click},
      {"mnuDirHePause", &MenuCommands::mnuDirHePause_Click},
      {"mnuHeTrsDownBegin", &MenuCommands::mnuHeTrsDownBegin_Click},
      {"mnuHeTrsDownPause", &MenuCommands::mnuHeTrsDownPause_Click},
      {"mnuHeRefresh", &MenuCommands::mnuHeRefresh_Click},
      {"mnuTrsDownBegin", &MenuCommands::mnuTrsDownBegin_Click},
      {"mnuTrsDownPause", &MenuCommands::mnuTrsDownPause_Click},
      {"mnuTrsReg", &MenuCommands::mnuTrsReg_Click},
      {"mnuHeDebug", &MenuCommands::mnuHeDebug_Click},
      {"mnuHeUpdate", &MenuCommands::mnuHeUpdate_Click},
      {"mnuTrsLevelSetting", &MenuCommands::mnuTrsLevelSetting_Click},
      {"mnuTrsRemoteDetect", &MenuCommands::mnuTrsRemoteDetect_Click},
      {"mnuTrsCrtAlarm", &MenuCommands::mnuTrsCrtAlarm_Click},
      {"mnuTrsLog", &MenuCommands::mnuTrsLog_Click},
      {"mnuTrsLogDelete", &MenuCommands::mnuTrsLogDelete_Click},
      {"mnuDirProperty", &MenuCommands::mnuDirProperty_Click},
      {"mnuRptHE", &MenuCommands::mnuRptHE_Click},
      {"mnuRootRpt", &MenuCommands::mnuRptHE_Click},
      {"mnuRootAbout", &MenuCommands::mnuRootAbout_Click},
      {"mnuMapZoomUp", &MenuCommands::mnuMapZoomUp_Click},
      {"mnuMapZoomDown", &MenuCommands::mnuMapZoomDown_Click},
      {"mnuMapShowHawk", &MenuCommands::mnuMapShowHawk_Click},
      {"mnuMapLoadMap", &MenuCommands::mnuVLoadMap_Click},
      {"mnuVLoadMap", &MenuCommands::mnuVLoadMap_Click},
      {"mnuMapShowLine", &MenuCommands::mnuVShowLine_Click},
      {"mnuVTrs", &MenuCommands::mnuVTrs_Click},
      {"mnuVQuery", &MenuCommands::mnuVQuery_Click},
      {"mnuVAlarm", &MenuCommands::mnuVAlarm_Click},
      {"mnuToolsLanguageChineseSimple", &MenuCommands::mnuToolsLanguageChineseSimple_Click},
      {"mnuToolsLanguageEnglish", &MenuCommands::mnuToolsLanguageEnglish_Click},
      {"mnuToolReport", &MenuCommands::mnuToolReport_Click},
      {"mnuConfigDb", &MenuCommands::mnuConfigDb_Click},
      {"mnuBackDB", &MenuCommands::mnuBackDB_Click},
      {"mnuCfgOptionAdv", &MenuCommands::mnuCfgOptionAdv_Click},
      {"mnuCfgAlmPrpMdf", &MenuCommands::mnuCfgAlmPrpMdf_Click},
      {"mnuPrint", &MenuCommands::mnuPrint_Click},
      {"mnuLogPrint", &MenuCommands::mnuLogPrint_Click},
      {"mnuLogHistoryCrt", &MenuCommands::mnuLogHistoryCrt_Click},
      {"mnuLogHistory", &MenuCommands::mnuLogHistory_Click},
      {"mnuLogDelete", &MenuCommands::mnuLogDelete_Click},
      {"mnuLogProperty", &MenuCommands::mnuLogProperty_Click},
  };
  for (const auto& [name, handler] : items) connectItem(name, handler);
  // The view menu's line item is a tick the map follows (the window connects it).
  if (QAction* line = main_.Item(QStringLiteral("mnuMapShowLine")))
    if (QAction* v = main_.Item(QStringLiteral("mnuVShowLine"))) {
      line->setChecked(v->isChecked());
      connect(v, &QAction::toggled, line, &QAction::setChecked);
    }
  // Scales: one item a factor.
  const std::pair<const char*, double> scales[] = {{"mnuMapScale20", 0.2},  {"mnuMapScale50", 0.5},
                                                   {"mnuMapScale100", 1},   {"mnuMapScale200", 2},
                                                   {"mnuMapScale500", 5},   {"mnuMapScale1000", 10}};
  for (const auto& [name, scale] : scales)
    if (QAction* a = main_.Item(QLatin1String(name)))
      connect(a, &QAction::triggered, this, [this, s = scale] { SetMapScale(s); });
  if (QAction* fix = main_.Item(QStringLiteral("mnuMapScaleFix")))
    connect(fix, &QAction::triggered, this, [this] { main_.GisMap().mnuMapScaleFix_Click(); });
  if (QAction* refresh = main_.Item(QStringLiteral("mnuMapRefresh")))
    connect(refresh, &QAction::triggered, this, [this] { main_.GisMap().mnuMapRefresh_Click(); });
}

void MenuCommands::BuildMapMenu() {
  QMenu* menu = main_.mnuMap;
  if (!menu || main_.Item(QStringLiteral("mnuMapScale"))) return;
  const auto add = [](QMenu* m, const char* name, const char* caption, bool checkable = false) {
    QAction* a = m->addAction(QString::fromUtf8(caption));
    a->setObjectName(QLatin1String(name));
    a->setCheckable(checkable);
    return a;
  };
  add(menu, "mnuMapShowLine", "Show Topology Lines", true);
  add(menu, "mnuMapShowHawk", "Show Hawk-Eye", true)->setChecked(true);
  add(menu, "mnuMapLoadMap", "Change Map...");
  QMenu* scale = menu->addMenu(QStringLiteral("View Scale"));
  scale->setObjectName(QStringLiteral("mnuMapScale"));
  add(scale, "mnuMapScaleFix", "Whole Map");
  for (const auto& [name, caption] : {std::pair{"mnuMapScale20", "0.2X"}, std::pair{"mnuMapScale50", "0.5X"},
                                      std::pair{"mnuMapScale100", "1X"}, std::pair{"mnuMapScale200", "2X"},
                                      std::pair{"mnuMapScale500", "5X"}, std::pair{"mnuMapScale1000", "10X"}})
    add(scale, name, caption);
  add(menu, "mnuMapZoomUp", "Zoom In-PageUp");
  add(menu, "mnuMapZoomDown", "Zoom Out-PageDown");
  add(menu, "mnuMapRefresh", "Refresh")->setShortcut(Qt::Key_F5);
}

// ---------------------------------------------------------------- adding

void MenuCommands::mnuDirAddHe_Click() {
  const QString last = sysOption(QStringLiteral("LastHeIP"), QStringLiteral("192.168.0.1"));
  const QString typed = InputBoxEx(LangText(8), LangText(9), last);
  // Written at once, whatever it is: an empty answer offers the default next time.
  setSysOption(QStringLiteral("LastHeIP"), typed);
  if (typed.isEmpty()) return;
  const QString key = checkedAddressKey(typed);
  if (key.isEmpty()) return;
  ManualAddHe(key, true);
}

void MenuCommands::ManualAddHe(const QString& HEIP, bool PopupException) {
  if (KeyExists(HEIP)) {
    if (PopupException) MsgBoxEx(QStringLiteral("HE:") + HEIP + QStringLiteral("\r\n") + LangText(10), kExclamation, QString());
    return;
  }
  const auto node = pressed();
  if (!node) return;
  main_.Editor().AddHeadEndDevice(node->DirID, HEIP, kTypeHec);
  if (gStationOptions().AutoRefreshHe()) {
    if (const auto he = gHEInfos().Item(HEIP); he && !refreshHe(*he)) notAvailable(QStringLiteral("frmPrpHEs"));
  } else {
    HeadEndRefresh* service = gHeadEndRefresh();
    if (!service) return notAvailable(QStringLiteral("frmPrpHEs"));
    service->HeDected(HEIP);
  }
}

void MenuCommands::mnuDirAddHeProxy_Click() {
  const auto node = pressed();
  if (!node) return;
  const QString typed = InputBoxEx(LangText(12), LangText(9), QString());
  if (typed.isEmpty()) return;
  const QString key = checkedAddressKey(typed);
  if (key.isEmpty() || saidTaken(key)) return;
  main_.Editor().AddHeProxyDevice(node->DirID, key, kTypeHec);
}

void MenuCommands::mnuDirAddIpTrs_Click() {
  const auto node = pressed();
  if (!node) return;
  HeadEndWindows* windows = gHeadEndWindows();
  if (!windows) return notAvailable(QStringLiteral("frmTrsNew"));
  const auto asked = windows->AskIpTransponder(&main_);
  if (!asked || asked->Address.isEmpty()) return;
  const QString key = checkedAddressKey(asked->Address);
  if (key.isEmpty() || saidTaken(key)) return;
  main_.Editor().AddIpTransponder(node->DirID, key, asked->CommunityRead, asked->CommunityWrite);
}

void MenuCommands::mnuDirAddIpTrsList_Click() {
  const auto node = pressed();
  if (!node) return;
  openWith(gHeadEndWindows(), "frmTrsListNew", [&](HeadEndWindows& w) { w.ShowTrsListNew(node->DirID, &main_); });
}

void MenuCommands::mnuDirAddSpHollandOs_Click() {
  const auto node = pressed();
  if (!node) return;
  const QString last = sysOption(QStringLiteral("LastSpTrsIp"), QStringLiteral("192.168.0.1"));
  const QString typed = InputBoxEx(LangText(8), QStringLiteral("IpDeviceAddNew"), last);
  if (typed.isEmpty()) return;
  const QString key = checkedAddressKey(typed);
  if (key.isEmpty()) return;
  setSysOption(QStringLiteral("LastSpTrsIp"), typed);
  // Refused like any other device that exists already.
  if (saidTaken(key)) return;
  HeadEndWindows* windows = gHeadEndWindows();
  if (!windows) return notAvailable(QStringLiteral("NewTrsSpHaoLandOs"));
  // The station's own communities: none is built in for this kind.
  const cStationOptions& o = gStationOptions();
  windows->NewTrsSpHaoLandOs(static_cast<qint16>(node->DirID), key, o.ReadCommunity(), o.WriteCommunity());
}

void MenuCommands::mnuDirAddHead_Click() {
  QTreeWidgetItem* parent = main_.tvTrs->currentItem();
  if (!parent) return;
  const qint32 parentId = GetDirIdByNode(parent);
  cRsDir::DirAddNew(parentId, cDirInfo::kSubHeadEnd, LangText(11));
  main_.GisMap().RedrawTP(main_.GisMap().GetMyGisDir(main_.DirSelected()));
}

void MenuCommands::mnuDirAddDir_Click() {
  const auto node = pressed();
  if (!node) return;
  cRsDir::DirAddNew(node->DirID, cDirInfo::kArea, LangText(42));
  main_.GisMap().RedrawTP(main_.GisMap().GetMyGisDir(main_.DirSelected()));
}

void MenuCommands::mnuHeAddDir_Click() {
  if (QAction* area = main_.Item(QStringLiteral("mnuDirAddDir"))) area->trigger();
}

void MenuCommands::mnuHeAddTrs_Click() {
  const auto node = pressed();
  if (!node || !node->IsHe()) return;
  const auto trs = node->IncludedTrs();
  const auto he = trs ? trs->ToHEInfo() : nullptr;
  if (!he) return;
  openWith(gHeadEndWindows(), "frmAgentAdd", [&](HeadEndWindows& w) { w.ShowAgentAdd(*he, &main_); });
}

void MenuCommands::mnuDirHecSnap_Click() {
  const QString typed = InputBoxEx(LangText(17), LangText(19), sysOption(QStringLiteral("HecSnap"), QString()));
  if (typed.isEmpty()) return;
  const QString address = HecSnapAddress(typed);
  if (address.isEmpty()) {
    MsgBoxEx(LangText(13), kExclamation, QString());
    return;
  }
  setSysOption(QStringLiteral("HecSnap"), typed);
  openWith(gHeadEndWindows(), "frmHecSnap", [&](HeadEndWindows& w) { w.ShowHecSnap(address, &main_); });
}

// ---------------------------------------------------------------- registration

void MenuCommands::mnuDirTrsBegin_Click() {
  if (const auto dir = main_.DirSelected()) cRsDir::TrsRegGo(*dir);
}
void MenuCommands::mnuDirTrsPause_Click() {
  if (const auto dir = main_.DirSelected()) cRsDir::TrsRegPause(*dir);
}
void MenuCommands::mnuDirHeBegin_Click() {
  if (const auto dir = main_.DirSelected()) cRsDir::HeRefreshGo(*dir);
}
void MenuCommands::mnuDirHePause_Click() {
  if (const auto dir = main_.DirSelected()) cRsDir::HeRefreshPause(*dir);
}

void MenuCommands::mnuHeTrsDownBegin_Click() {
  const auto trs = selected();
  if (const auto he = trs && trs->IsHe() ? trs->ToHEInfo() : nullptr) he->TrsRegGo();
}

void MenuCommands::mnuHeTrsDownPause_Click() {
  const auto trs = selected();
  if (const auto he = trs && trs->IsHe() ? trs->ToHEInfo() : nullptr) he->TrsRegPause();
}

void MenuCommands::mnuHeRefresh_Click() {
  const auto trs = selected();
  const auto he = trs ? trs->ToHEInfo() : nullptr;
  if (!he) return;
  if (!refreshHe(*he)) notAvailable(QStringLiteral("frmPrpHEs"));
}

void MenuCommands::mnuTrsDownBegin_Click() {
  const auto trs = selected();
  if (!trs || trs->DownFlag == cTrsInfo::kRegistered) return;
  trs->DownFlag = cTrsInfo::kRegPending;
  trs->IsSnmpTimerOut = false;
  trs->SaveMe();
  main_.Behaviour().UpdateFace(*trs);
  regNextTrs();
}

void MenuCommands::mnuTrsDownPause_Click() {
  const auto trs = selected();
  if (!trs || trs->DownFlag != cTrsInfo::kRegPending) return;
  DeviceBehaviour::RegPause(*trs);
  trs->SaveMe();
  main_.Behaviour().UpdateFace(*trs);
  regNextTrs();
}

void MenuCommands::mnuTrsReg_Click() {
  const auto node = pressed();
  if (const auto trs = node ? node->IncludedTrs() : nullptr) DeviceBehaviour::Rereg(*trs);
}

// ---------------------------------------------------------------- debugging, firmware

void MenuCommands::mnuHeDebug_Click() {
  const auto trs = selected();
  if (!trs || !trs->IsHe()) return;
  const QString window = trs->TypeID == kTypeHec ? QStringLiteral("frmHecDebug") : QStringLiteral("frmHechDebug");
  // The timer opens the window once the pop-up menu has closed.
  main_.Timers().PopupRequest = window + QLatin1Char('|') + trs->TrsIndex + QLatin1Char('|') + trs->LogicID;
}

void MenuCommands::OpenHeDebug(const QString& window, const QString& HEIP, const QString& name) {
  const bool hec = window == QLatin1String("frmHecDebug");
  openWith(gHeadEndWindows(), hec ? "frmHecDebug" : "frmHechDebug", [&](HeadEndWindows& w) {
    if (hec) w.ShowHecDebug(HEIP, name, &main_);
    else w.ShowHechDebug(HEIP, name, &main_);
  });
}

void MenuCommands::mnuHeUpdate_Click() { UpdateHeFirmware(selected()); }

void MenuCommands::UpdateHeFirmware(const std::shared_ptr<cTrsInfo>& device) {
  if (!device || !device->IsHe()) return;
  const QString typed = InputBoxEx(LangText(1) + device->IpAddress() + LangText(2) + QStringLiteral("\r\n\r\n") + LangText(3), LangText(4),
                                   sysOption(QStringLiteral("HecUpdateAddress"), QString()));
  if (typed.isEmpty()) return;
  const IpPort server = ParseIpPort(typed);
  if (server.Ip.isEmpty()) {
    MsgBoxEx(LangText(5), kExclamation, QString());
    return;
  }
  const QString oid = device->TypeID == kTypeHec    ? QLatin1String(kFirmwareHec)
                      : device->TypeID == kTypeHech ? QLatin1String(kFirmwareHech)
                                                    : QString();
  EngineTransport* transport = engine_ && !oid.isEmpty() ? engine_->GetManagerOfTrs(*device) : nullptr;
  if (transport) {
    // The head-end goes off line (and says so with its link-down alarm) once the
    // request has actually gone out: the update restarts it.
    const QString instance = oid + QStringLiteral(".0");
    auto watch = std::make_shared<QMetaObject::Connection>();
    *watch = connect(transport, &EngineTransport::Sent, this,
                     [this, watch, instance, device, engine = QPointer<SnmpEngine>(engine_)](const cSnmpMessage& m) {
                       const auto v = m.Variables ? m.Variables->Item(1) : nullptr;
                       if (!v || v->OID != instance || m.SnmpCommandType != SnmpPdu::kSet) return;
                       disconnect(*watch);
                       if (engine) engine->UpdateLinkState(device, false);
                     });
    engine_->SendTrsSnmp(device->TrsIndex, oid, QStringLiteral("0"), QString::number(IpStringToLong(server.Ip)),
                         SnmpPdu::kSet, 0, RequestPurpose::Device);
  }
  setSysOption(QStringLiteral("HecUpdateAddress"), typed);
}

// ---------------------------------------------------------------- device commands

void MenuCommands::mnuTrsLevelSetting_Click() {
  const auto trs = selected();
  if (!trs) return;
  openWith(gValueSettingWindow(), "frmSnmpSet", [&](ValueSettingWindow& w) {
    w.Open(*trs, QLatin1String(kLevelSetting), QStringLiteral("0"), QString(), &main_);
  });
}

void MenuCommands::mnuTrsRemoteDetect_Click() {
  const auto trs = selected();
  if (!trs) return;
  if (MsgBoxEx(LangText(22) + QStringLiteral("\r\n") + LangText(23), MsgBoxStyle::kOkCancel | MsgBoxStyle::kQuestion, QString()) ==
      MsgBoxStyle::kCancel)
    return;
  if (engine_) SendRemoteDetect(*engine_, trs);
}

void MenuCommands::mnuTrsCrtAlarm_Click() {
  const auto trs = selected();
  if (!trs) return;
  openWith(gReportWindows(), "frmReport", [&](ReportWindows& r) {
    BusyPointer busy;
    r.ShowCrtAlarm(trs->TrsIndex, &main_);
  });
}

void MenuCommands::mnuTrsLog_Click() {
  const auto trs = selected();
  if (!trs) return;
  openWith(gReportWindows(), "frmReport", [&](ReportWindows& r) {
    BusyPointer busy;
    r.ShowLogTrs(trs->TrsIndex, &main_);
  });
}

void MenuCommands::mnuTrsLogDelete_Click() {
  const auto trs = selected();
  if (!trs) return;
  if (MsgBoxEx(LangText(20) + trs->TrsIndex + LangText(21), MsgBoxStyle::kOkCancel | kExclamation, LangText(18)) == MsgBoxStyle::kCancel)
    return;
  main_.Editor().DeleteTrsAlarms(trs->TrsIndex);
}

// ---------------------------------------------------------------- alarm pop-up

// LangText numbers: 18, 36, 39, 40
void MenuCommands::mnuLogPrint_Click() {
  openWith(gReportWindows(), "LvRpt",
           [&](ReportWindows& r) { r.ShowReport(main_.lvAlarm, QStringLiteral("lvAlarm"), LangText(39), &main_); });
}

void MenuCommands::mnuLogHistoryCrt_Click() {
  const auto alarm = main_.AlarmLists().SelectedAlarm();
  if (!alarm) return;
  openWith(gReportWindows(), "frmReport", [&](ReportWindows& r) {
    BusyPointer busy;
    r.ShowLogVariable(alarm->TrsIndex, alarm->OID, alarm->Index, &main_);
  });
}

void MenuCommands::mnuLogHistory_Click() {
  const auto alarm = main_.AlarmLists().SelectedAlarm();
  if (!alarm) return;
  openWith(gReportWindows(), "frmReport", [&](ReportWindows& r) {
    BusyPointer busy;
    r.ShowLogTrs(alarm->TrsIndex, &main_);
  });
}

void MenuCommands::mnuLogDelete_Click() {
  const auto alarm = main_.AlarmLists().SelectedAlarm();
  if (!alarm) return;
  if (MsgBoxEx(LangText(36), MsgBoxStyle::kOkCancel | MsgBoxStyle::kQuestion, LangText(18)) == MsgBoxStyle::kCancel)
    return;
  main_.Editor().DeleteTrsAlarms(alarm->TrsIndex);
}

void MenuCommands::mnuLogProperty_Click() {
  const auto alarm = main_.AlarmLists().SelectedAlarm();
  if (!alarm) return;
  const auto trs = gTrsInfos().Item(alarm->TrsIndex);
  if (!trs) {
    MsgBoxEx(LangText(40), MsgBoxStyle::kExclamation, QString());
    return;
  }
  main_.Behaviour().ShowProperty(*trs);
}

void MenuCommands::mnuDirProperty_Click() { main_.Directories().ShowProperty(pressed()); }

void MenuCommands::mnuRptHE_Click() {
  openWith(gReportWindows(), "frmReport", [&](ReportWindows& r) { r.ShowTrsContInfo(&main_); });
}

void MenuCommands::mnuRootAbout_Click() {
  if (ShowAbout) ShowAbout();
}

// ---------------------------------------------------------------- map

void MenuCommands::SetMapScale(double scale) { main_.GisMap().SetMapScale(scale); }
void MenuCommands::mnuMapZoomUp_Click() { main_.GisMap().picMap_KeyDown(Qt::Key_PageUp); }
void MenuCommands::mnuMapZoomDown_Click() { main_.GisMap().picMap_KeyDown(Qt::Key_PageDown); }

void MenuCommands::mnuMapShowHawk_Click() {
  QAction* a = main_.Item(QStringLiteral("mnuMapShowHawk"));
  if (!a) return;
  // A checkable item has turned its tick over already.
  main_.picMap->picHawk->setVisible(a->isChecked());
}

void MenuCommands::mnuVLoadMap_Click() {
  if (const auto map = main_.GisMap().GetMyGisDir(main_.DirSelected())) main_.GisMap().LoadDirMap(map, true);
}

void MenuCommands::mnuVShowLine_Click() {
  // The map pop-up's twin turns the view menu's tick over; the lines follow that tick.
  QAction* v = main_.Item(QStringLiteral("mnuVShowLine"));
  QAction* twin = main_.Item(QStringLiteral("mnuMapShowLine"));
  if (!v) return;
  v->setChecked(twin ? twin->isChecked() : !v->isChecked());
}

// ---------------------------------------------------------------- view, language

void MenuCommands::pane(const char* item, const char* other, const QString& button, const QString& otherButton,
                        int tab) {
  QAction* mine = main_.Item(QLatin1String(item));
  QAction* theirs = main_.Item(QLatin1String(other));
  if (!mine) return;
  const auto press = [this](const QString& key, bool down) {
    for (QAction* a : main_.Toolbar1->actions())
      if (a->property("Key").toString() == key) {
        a->setCheckable(true);
        a->setChecked(down);
      }
  };
  // A checkable item has turned its tick over already: it was ticked when it is
  // unticked now.
  if (!mine->isChecked()) {
    press(button, false);
    main_.rsR->SetControl1Visible(false);
    return;
  }
  if (theirs && theirs->isChecked()) {
    theirs->setChecked(false);
    press(otherButton, false);
  }
  press(button, true);
  main_.rsR->SetControl1Visible(true);
  main_.tabLeft->setCurrentIndex(tab);
}

void MenuCommands::mnuVTrs_Click() { pane("mnuVTrs", "mnuVQuery", QStringLiteral("Trs"), QStringLiteral("Query"), 0); }
void MenuCommands::mnuVQuery_Click() { pane("mnuVQuery", "mnuVTrs", QStringLiteral("Query"), QStringLiteral("Trs"), 1); }

void MenuCommands::mnuVAlarm_Click() {
  // Its tick stays as it was.
  if (QAction* a = main_.Item(QStringLiteral("mnuVAlarm"))) a->setChecked(!a->isChecked());
  main_.tabRight->setCurrentIndex(2);
}

void MenuCommands::mnuToolsLanguageChineseSimple_Click() { switchLanguage(1); }
void MenuCommands::mnuToolsLanguageEnglish_Click() { switchLanguage(2); }

void MenuCommands::switchLanguage(int language) {
  if (SetLanguage) {
    SetLanguage(language);
  } else {
    gLanguage = language;
    LoadLanguageTable(QStringLiteral("Common"), gCommonLanguages());
    LoadLanguageTable(QStringLiteral("Veltrim"), gAppLanguages());
  }
  SetLanguageMenuChecks();
  gIniFile().SetString(QStringLiteral("FormFace"), QStringLiteral("Language"), QString::number(gLanguage));
}

void MenuCommands::SetLanguageMenuChecks() {
  QAction* zh = main_.Item(QStringLiteral("mnuToolsLanguageChineseSimple"));
  QAction* en = main_.Item(QStringLiteral("mnuToolsLanguageEnglish"));
  if (zh) zh->setChecked(gLanguage == 1);
  if (en) en->setChecked(gLanguage != 1);
  // Every open window, not only this one, takes the new texts now.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!w->objectName().isEmpty() && !qobject_cast<QMenu*>(w) && (w == &main_ || w->isVisible()))
      TranslateForm(w);
  // The lists' column captions and the device types of their rows are set in code,
  // not by the form's texts.
  main_.DeviceList().RetranslateColumns();
  main_.DeviceList().RetranslateRows();
  main_.AlarmLists().RetranslateColumns();
  main_.AlarmLists().RetranslateRows();
}

// ---------------------------------------------------------------- tools, settings

void MenuCommands::mnuToolReport_Click() {
  openWith(gReportWindows(), "frmReport2", [&](ReportWindows& r) { r.ShowReport2(&main_); });
}

void MenuCommands::mnuConfigDb_Click() {
  openWith(gReportWindows(), "frmConfigDb", [&](ReportWindows& r) { r.ShowConfigDb(&main_); });
}

void MenuCommands::mnuBackDB_Click() {
  openWith(gReportWindows(), "frmBackDB", [&](ReportWindows& r) { r.ShowBackDB(&main_); });
}

void MenuCommands::mnuCfgOptionAdv_Click() {
  frmOptionAdv dialog(gStationOptions(), &main_);
  dialog.exec();
}

void MenuCommands::mnuCfgAlmPrpMdf_Click() {
  openWith(gParameterWindows(), "frmPrpAlarmMdf", [&](ParameterWindows& w) { w.ShowPrpAlarmMdf(&main_); });
}

void MenuCommands::mnuPrint_Click() {
  QTreeWidget* list = nullptr;
  QString title;
  switch (main_.tabRight->currentIndex()) {
    case 0: list = main_.lvTrs, title = main_.lblLV->text(); break;
    case 2: list = main_.lvAlarm, title = QStringLiteral("NewAlarm"); break;
    case 3: list = main_.lvLogAlarm, title = QStringLiteral("AlarmLog"); break;
    default: return;  // the map prints nothing
  }
  ReportWindows* reports = gReportWindows();
  if (!reports) return notAvailable(QStringLiteral("LvRpt"));
  reports->ShowReport(list, list->objectName() + QStringLiteral("Columns") + QString::number(list->columnCount()),
                      title, &main_);
}
