#include "PopupMenuState.h"

#include "StationMarker.h"
#include "cDirInfo.h"
#include "cIniFile.h"
#include "cRsDir.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"

namespace {

// "1" or "True" (any case) is true; "0", "False" and anything else false.
bool truth(const QString& text) {
  const QString t = text.trimmed();
  return t == QLatin1String("1") || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

bool read(cIniFile& ini, const char* key, const char* byDefault) {
  return truth(ini.GetString(QStringLiteral("SysOption"), QLatin1String(key), QLatin1String(byDefault)));
}

}  // namespace

PopupMenuState::Options PopupMenuState::Options::Read(cIniFile& ini) {
  Options o;
  o.HecProxyEnable = read(ini, "HecProxyEnable", "False");
  o.IpTrsEneble = read(ini, "IpTrsEneble", "0");
  o.HecEneble = read(ini, "HecEneble", "0");
  o.SpecialTrsansponderEnable = read(ini, "SpecialTrsansponderEnable", "0");
  o.HecDetailAccess = read(ini, "HecDetailAccess", "0");
  o.RemoteCenter = StationMarker::IsOn(ini, StationMarker::RemoteCenter());
  return o;
}

QString PopupMenuState::MenuName() const {
  switch (Kind) {
    case Menu::Dir: return QStringLiteral("mnuDir");
    case Menu::He: return QStringLiteral("mnuHe");
    case Menu::Trs: return QStringLiteral("mnuTrs");
    case Menu::None: break;
  }
  return QString();
}

PopupMenuState PopupMenuState::For(const cDirInfo* node, const Options& options, const Operator& op) {
  PopupMenuState s;
  if (!node) return s;
  const auto trs = node->IncludedTrs();
  if (!trs) {
    if (node->DirType == cDirInfo::kCmtsChannel) return s;
    s.Kind = Menu::Dir;
    s.dirMenu(*node, options, op);
  } else if (trs->IsHe()) {
    s.Kind = Menu::He;
    s.heMenu(*node, op, options);
  } else {
    s.Kind = Menu::Trs;
    s.trsMenu(*node);
  }
  return s;
}

void PopupMenuState::dirMenu(const cDirInfo& node, const Options& o, const Operator& op) {
  const bool root = node.DirType == cDirInfo::kRoot;
  const bool inside = !root && cRsDir::FindHeDirIncludeMe(node) != nullptr;
  const bool outside = !root && !inside;
  set("mnuRootAbout", root);
  set("mnuRootRpt", root);
  set("mnuDirDel", !root);
  set("mnuDirHecSnap", outside && o.RemoteCenter && op.MaintenanceMode && op.ShiftAlone);
  set("mnuDirAddHead", root);
  set("mnuDirAddLine1", false);
  set("mnuDirAddHe", !inside && o.HecEneble);
  set("mnuDirAddHeProxy", !inside && o.HecProxyEnable);
  set("mnuDirAddIpTrs", !inside && o.IpTrsEneble);
  set("mnuDirAddSp", !inside && o.SpecialTrsansponderEnable);
  set("mnuDirHe", !inside);
  set("mnuDirAdd", true);
  set("mnuDirProperty", true);
}

void PopupMenuState::heMenu(const cDirInfo& node, const Operator& op, const Options& o) {
  const bool proxy = node.DirType == cDirInfo::kProxyHeadEnd;
  set("mnuHeUpdate", op.MaintenanceMode);
  set("mnuHeTrsDownReReg", op.MaintenanceMode);
  set("mnuHeAddTrs", proxy);
  set("mnuHeRefresh", true, !proxy);
  set("mnuHeDebug", o.HecDetailAccess);
  set("mnuHeAdd", true);
  set("mnuHeDel", true);
  set("mnuHEProperty", true);
}

void PopupMenuState::trsMenu(const cDirInfo& node) {
  const auto trs = node.IncludedTrs();
  const qint32 s = trs->DownFlag;
  const auto he = trs->HEIP.isEmpty() ? nullptr : gTrsInfos().Item(trs->HEIP);
  const bool behindHe = trs->ParentHEInfo() && he;
  set("mnuTrsRemoteDetect", true, behindHe && he->TypeID == kTypeHech);
  set("mnuTrsLevelSetting", true, behindHe && he->TypeID == kTypeHec);
  set("mnuTrsDownBegin", true, s == 2 || s == 3);
  set("mnuTrsDownPause", true, s == 1 || s == 5);
  const bool open = s == cTrsInfo::kRegistered;
  bool entity = false;
  try {
    entity = trs->IsUseEntity();
  } catch (...) {
    // An unreadable database leaves the meter panel offered; it checks again itself.
  }
  set("mnuTrsPanel", !entity, open);
  set("mnuTrsProperty", true, open);
  set("mnuTrsDelete", true);
}
