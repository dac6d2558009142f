#include "cStationOptions.h"

#include "DbConnection.h"
#include "IniStore.h"
#include "ModFunction.h"
#include "PasswordHash.h"
#include "QVADO2.h"
#include "RaisedError.h"
#include "StationMarker.h"
#include "cCrtInfo.h"
#include "cIniFile.h"
#include "modErr.h"
#include "modlanguage.h"

#include <QFileInfo>
#include <algorithm>

// The captions of the checked fields are the settings dialog's texts.
VELTRIM_LANG_SECTION("frmOption")

namespace {

const QString kSysOption = QStringLiteral("SysOption");
const QString kSnmpSetting = QStringLiteral("SNMPSetting");

QString switchText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// A checked field's text when it passes its check, as the plain number.
std::optional<int> passing(const OptionField& f, const QString& text) {
  try {
    CheckRange(text, f.Minimum, f.Maximum, QString());
  } catch (const RaisedError&) {
    return std::nullopt;
  }
  double n = 0;
  ReadNumber(text.trimmed(), &n);
  return static_cast<int>(n);
}

const OptionSwitch& switchAt(int index) {
  const auto& table = cStationOptions::Switches();
  return *std::find_if(table.begin(), table.end(), [index](const OptionSwitch& s) { return s.Index == index; });
}

}  // namespace

cStationOptions::cStationOptions(cIniFile& ini, DbConnection& db, QObject* parent)
    : QObject(parent), ini_(ini), db_(db), common_(db) {}

const std::vector<OptionSwitch>& cStationOptions::Switches() {
  using O = cOptionValues;
  using S = cStationOptions;
  // In the order the dialog loads and saves them.
  static const std::vector<OptionSwitch> table = {
      {11, true, "chkDvcDel", false, &O::chkDvcDel, &S::AskBeforeDeviceDelete},
      {12, false, "FnMwToDbm", true, &O::FnMwToDbm, &S::PowerInDbm},
      {13, false, "chkAlarmMaxForm", true, &O::chkAlarmMaxForm, &S::MaximizeOnAlarm},
      {14, true, "chkTrsDown", false, &O::chkTrsDown, &S::AskBeforeDeviceUnload},
      {21, true, "chkBeep", false, &O::chkBeep, &S::SpeakerTones},
      {22, true, "chkWav", false, &O::chkWav, &S::AlarmSound},
      {23, false, "chkAlarmPopupBox", false, &O::chkAlarmPopupBox, &S::AlarmPopup},
      {61, false, "chkTrsMacAddress", true, &O::chkTrsMacAddress, &S::ShowTrsMacAddress},
      {62, false, "chkTrsIPAddress", false, &O::chkTrsIPAddress, &S::ShowTrsIPAddress},
      {63, false, "chkHEIPAddress", true, &O::chkHEIPAddress, &S::ShowHEIPAddress},
      {71, false, "ReflashHeOnBoot", true, &O::ReflashHeOnBoot, &S::RefreshHeOnBoot},
      {72, false, "chkHeAutoDected", true, &O::chkHeAutoDected, &S::HeAutoDetect},
      {73, false, "chkAutoReflashHE", true, &O::chkAutoReflashHE, &S::AutoRefreshHe},
      {74, false, "TrsDetectByTrap", false, &O::TrsDetectByTrap, &S::TrsDetectByTrap},
      {91, false, "DetectIpNeEnable", true, &O::DetectIpNeEnable, &S::DetectIpNeEnable},
      {92, false, "RemoteCmReading", false, &O::RemoteCmReading, &S::RemoteCmReading},
  };
  return table;
}

const std::vector<OptionField>& cStationOptions::Fields() {
  using O = cOptionValues;
  using S = cStationOptions;
  // In the order a save checks them.
  static const std::vector<OptionField> table = {
      {32, 2, 10, 60, "10", 1, &O::RandPollingInterval, &S::RandPollingInterval},
      {44, 3, 1, 10, "2", 2, &O::SnmpTimeOut, &S::SnmpTimeOut},
      {45, 3, 0, 20, "2", 3, &O::SnmpRetryTimes, &S::SnmpRetryTimes},
      {91, 7, 5, 20, "10", 4, &O::DetectIpNeInteval, &S::DetectIpNeInteval},
  };
  return table;
}

std::optional<bool> cStationOptions::ReadSwitch(const QString& text) {
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  double n = 0;
  if (!ReadNumber(t, &n)) return std::nullopt;
  return n != 0;
}

quint32 cStationOptions::ReadInspectionHours(const QString& text) {
  constexpr quint32 kFallback = (1u << 0) | (1u << 12);
  bool ok = false;
  const qlonglong n = text.toLongLong(&ok);
  // Only the number's own decimal text: no sign, blanks, point or leading zeros.
  if (!ok || QString::number(n) != text) return kFallback;
  if (n < 0) return 0;
  constexpr qlonglong kTop = 1LL << 23;
  // Every value from 2^23 up ticks 23:00; its higher bits are lost.
  return n >= kTop ? static_cast<quint32>(kTop | (n % kTop)) : static_cast<quint32>(n);
}

QString cStationOptions::shared(const QString& name) const {
  // A read the database refuses counts as a missing row: the option shows its
  // default and the rest still loads. Timers read these; nothing is shown.
  try {
    return common_.CommInfo(name);
  } catch (const RaisedError&) {
    return QString();
  }
}

void cStationOptions::Load() {
  cOptionValues v;
  auto readSwitch = [&](const OptionSwitch& s) {
    const QString key = QLatin1String(s.Key);
    const QString text = s.Shared ? shared(key)
                                  : ini_.GetString(kSysOption, key, switchText(s.Default));
    bool& field = v.*s.Field;
    if (text.isEmpty()) {
      field = s.Default;
    } else if (const std::optional<bool> on = ReadSwitch(text)) {
      field = *on;
    } else {
      field = false;
      v.Unreadable.insert(key);
    }
  };
  // The order of the dialog's load, which is the order new INI keys are written in.
  const auto& switches = Switches();
  for (const OptionSwitch& s : switches)
    if (s.Index < 30) readSwitch(s);
  v.AlarmFile = shared(QStringLiteral("AlarmFile"));
  v.PollingInterval = ReadInspectionHours(shared(QStringLiteral("PollingInterval")));
  v.RandPollingInterval = shared(QStringLiteral("RandPollingInterval"));
  v.SnmpCommunity0 = shared(QStringLiteral("SnmpCommunity0"));
  v.SnmpCommunity1 = shared(QStringLiteral("SnmpCommunity1"));
  v.SnmpCommunity2 = shared(QStringLiteral("SnmpCommunity2"));
  v.SnmpTimeOut = ini_.GetString(kSnmpSetting, QStringLiteral("SnmpTimeOut"), QStringLiteral("2"));
  v.SnmpRetryTimes = ini_.GetString(kSnmpSetting, QStringLiteral("SnmpRetryTimes"), QStringLiteral("2"));
  const QString mode = shared(QStringLiteral("SnmpAccessMode"));
  v.SnmpAccessMode = mode == QLatin1String("1")   ? AccessMode::Adaptive
                     : mode == QLatin1String("2") ? AccessMode::OwnAddress
                                                  : AccessMode::SharedProxy;
  for (const OptionSwitch& s : switches)
    if (s.Index > 30 && s.Index < 90) readSwitch(s);
  const QString singleMap = ini_.GetString(kSysOption, QStringLiteral("SingleMap"), QStringLiteral("False"));
  if (const std::optional<bool> on = ReadSwitch(singleMap)) {
    v.SingleMap = *on;
  } else {
    v.SingleMap = false;
    v.Unreadable.insert(QStringLiteral("SingleMap"));
  }
  readSwitch(switchAt(91));
  v.DetectIpNeInteval = ini_.GetString(kSysOption, QStringLiteral("DetectIpNeInteval"), QStringLiteral("5"));
  readSwitch(switchAt(92));
  // A stored text that fails its check is held as the text a save would put in its
  // place, so the dialog shows what the station uses.
  for (const OptionField& f : Fields())
    if (!passing(f, v.*f.Field)) v.*f.Field = QLatin1String(f.Fallback);
  loaded_ = std::move(v);
}

void cStationOptions::Unload() { loaded_.reset(); }

const cOptionValues& cStationOptions::Values() const {
  if (!loaded_) const_cast<cStationOptions*>(this)->Load();
  return *loaded_;
}

std::optional<cOptionRefusal> cStationOptions::Check(const cOptionValues& v) const {
  for (const OptionField& f : Fields()) {
    const QString& text = v.*f.Field;
    try {
      // LangText numbers: 1-4
      CheckRange(text, f.Minimum, f.Maximum, LangText(f.CaptionText));
    } catch (const RaisedError& e) {
      return cOptionRefusal{f.Index, f.Page, QLatin1String(f.Fallback), e.Description};
    }
  }
  return std::nullopt;
}

std::optional<cOptionRefusal> cStationOptions::Save(const cOptionValues& v) {
  if (std::optional<cOptionRefusal> refused = Check(v)) return refused;
  const std::optional<cOptionValues> before = loaded_;
  auto number = [&](QString cOptionValues::*field) {
    for (const OptionField& f : Fields())
      if (f.Field == field) return QString::number(*passing(f, v.*field));
    return v.*field;
  };
  auto writeSwitch = [&](const OptionSwitch& s) {
    const QString key = QLatin1String(s.Key);
    if (v.Unreadable.contains(key)) return;
    const QString text = switchText(v.*s.Field);
    if (s.Shared) common_.SetCommInfo(key, text);
    else ini_.SetString(kSysOption, key, text);
  };
  const auto& switches = Switches();

  // The shared rows first, together: a failing database leaves the file untouched too.
  db_.BeginTrans();
  try {
    for (const OptionSwitch& s : switches)
      if (s.Shared) writeSwitch(s);
    common_.SetCommInfo(QStringLiteral("PollingInterval"), QString::number(v.PollingInterval & 0xFFFFFFu));
    common_.SetCommInfo(QStringLiteral("RandPollingInterval"), number(&cOptionValues::RandPollingInterval));
    common_.SetCommInfo(QStringLiteral("SnmpCommunity0"), v.SnmpCommunity0);
    common_.SetCommInfo(QStringLiteral("SnmpCommunity1"), v.SnmpCommunity1);
    common_.SetCommInfo(QStringLiteral("SnmpCommunity2"), v.SnmpCommunity2);
    common_.SetCommInfo(QStringLiteral("SnmpAccessMode"),
                        QString::number(static_cast<int>(v.SnmpAccessMode)));
    db_.CommitTrans();
  } catch (...) {
    try {
      db_.RollbackTrans();
    } catch (...) {
      // The first failure is the one to report.
    }
    throw;
  }

  for (const OptionSwitch& s : switches)
    if (!s.Shared && s.Index < 30) writeSwitch(s);
  ini_.SetString(kSnmpSetting, QStringLiteral("SnmpTimeOut"), number(&cOptionValues::SnmpTimeOut));
  ini_.SetString(kSnmpSetting, QStringLiteral("SnmpRetryTimes"), number(&cOptionValues::SnmpRetryTimes));
  for (const OptionSwitch& s : switches)
    if (s.Index > 30 && s.Index < 90) writeSwitch(s);
  if (!v.Unreadable.contains(QStringLiteral("SingleMap")))
    ini_.SetString(kSysOption, QStringLiteral("SingleMap"),
                   v.SingleMap ? QStringLiteral("True") : QStringLiteral("False"));
  writeSwitch(switchAt(91));
  ini_.SetString(kSysOption, QStringLiteral("DetectIpNeInteval"), number(&cOptionValues::DetectIpNeInteval));
  writeSwitch(switchAt(92));

  Load();
  const bool facesChanged =
      !before || before->chkTrsMacAddress != loaded_->chkTrsMacAddress ||
      before->chkTrsIPAddress != loaded_->chkTrsIPAddress || before->chkHEIPAddress != loaded_->chkHEIPAddress;
  emit Saved();
  if (facesChanged) emit DeviceFacesChanged();
  return std::nullopt;
}

void cStationOptions::WriteSharedDefaults() {
  const cOptionValues defaults;
  const std::pair<QString, QString> rows[] = {
      {QStringLiteral("chkDvcDel"), switchText(defaults.chkDvcDel)},
      {QStringLiteral("chkTrsDown"), switchText(defaults.chkTrsDown)},
      {QStringLiteral("chkBeep"), switchText(defaults.chkBeep)},
      {QStringLiteral("chkWav"), switchText(defaults.chkWav)},
      {QStringLiteral("PollingInterval"), QString::number(defaults.PollingInterval)},
      {QStringLiteral("RandPollingInterval"), QStringLiteral("10")},
      {QStringLiteral("SnmpAccessMode"), QString::number(static_cast<int>(defaults.SnmpAccessMode))},
  };
  for (const auto& [name, value] : rows)
    if (common_.CommInfo(name).isEmpty()) common_.SetCommInfo(name, value);
  Unload();
}

void cStationOptions::SaveAlarmFile(const QString& path) {
  common_.SetCommInfo(QStringLiteral("AlarmFile"), path);
  if (loaded_) loaded_->AlarmFile = path;
}

void cStationOptions::SetAlarmSound(bool on) {
  common_.SetCommInfo(QStringLiteral("chkWav"), switchText(on));
  Unload();
}

bool cStationOptions::SpeakerTones() const {
  const std::optional<bool> on = ReadSwitch(shared(QStringLiteral("chkBeep")));
  return on.value_or(false);
}

QString cStationOptions::PlayableAlarmFile() const {
  const QString path = AlarmFile();
  if (path.isEmpty()) return QString();
  const QFileInfo info(path);
  if (!info.isFile() || info.suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) != 0)
    return QString();
  return info.absoluteFilePath();
}

bool cStationOptions::IsInspectionHour(int hour) const {
  return hour >= 0 && hour < 24 && (InspectionHours() >> hour) & 1u;
}

int cStationOptions::fieldValue(int index) const {
  for (const OptionField& f : Fields())
    if (f.Index == index) {
      return passing(f, Values().*f.Field).value_or(0);
    }
  return 0;
}

int cStationOptions::RandPollingInterval() const { return fieldValue(32); }
int cStationOptions::SnmpTimeOut() const { return fieldValue(44); }
int cStationOptions::SnmpRetryTimes() const { return fieldValue(45); }
int cStationOptions::DetectIpNeInteval() const { return fieldValue(91); }

// ---- The advanced switches.

namespace {

struct AdvancedSwitch {
  int Index;
  const char* Key;
  const char* Default;
  const StationMarker::Keys* Marker;
};

// In the order the advanced dialog saves them.
const std::vector<AdvancedSwitch>& advancedSwitches() {
  static const std::vector<AdvancedSwitch> table = {
      {10, "SpecialTrsansponderEnable", "0", nullptr},
      {12, "IpTrsEneble", "0", nullptr},
      {11, "chkShowReport", "0", nullptr},
      // The main window reads it with "True" first; one default for every reader.
      {13, "GisEnable", "True", nullptr},
      {14, "RemoteCenterPwd", "", &StationMarker::RemoteCenter()},
      {15, "LanguageOption", "0", nullptr},
      {16, "CfgAlmPrpMdf", "0", nullptr},
      {17, "HecDetailAccess", "0", nullptr},
      {18, "SystemUnLockInfo", "", &StationMarker::SystemUnLock()},
      {19, "HecEneble", "0", nullptr},
      {20, "CmtsOption", "0", nullptr},
  };
  return table;
}

}  // namespace

bool cStationOptions::iniSwitch(const char* key, const char* dflt) const {
  return ReadSwitch(ini_.GetString(kSysOption, QLatin1String(key), QLatin1String(dflt))).value_or(false);
}

bool cStationOptions::SpecialTransponderEnabled() const { return iniSwitch("SpecialTrsansponderEnable", "0"); }
bool cStationOptions::ShowReports() const { return iniSwitch("chkShowReport", "0"); }
bool cStationOptions::IpTransponderEnabled() const { return iniSwitch("IpTrsEneble", "0"); }
bool cStationOptions::GisEnabled() const { return iniSwitch("GisEnable", "True"); }
bool cStationOptions::RemoteCenterShown() const { return StationMarker::IsOn(ini_, StationMarker::RemoteCenter()); }
bool cStationOptions::LanguageOptionShown() const { return iniSwitch("LanguageOption", "0"); }
bool cStationOptions::AlarmPropertyBulkShown() const { return iniSwitch("CfgAlmPrpMdf", "0"); }
bool cStationOptions::HeRemoteDebugShown() const { return iniSwitch("HecDetailAccess", "0"); }
bool cStationOptions::SystemUnlocked() const { return StationMarker::IsSystemUnlocked(ini_); }
bool cStationOptions::HecEnabled() const { return iniSwitch("HecEneble", "0"); }
bool cStationOptions::CmtsOptionShown() const { return iniSwitch("CmtsOption", "0"); }

cAdvancedValues cStationOptions::LoadAdvanced() const {
  cAdvancedValues v;
  std::vector<AdvancedSwitch> byIndex = advancedSwitches();
  std::sort(byIndex.begin(), byIndex.end(), [](const auto& a, const auto& b) { return a.Index < b.Index; });
  for (const AdvancedSwitch& s : byIndex) {
    cAdvancedBox& box = v.Box(s.Index);
    const QString text = ini_.GetString(kSysOption, QLatin1String(s.Key), QLatin1String(s.Default));
    if (s.Marker) {
      const QString reference = ini_.GetString(kSysOption, s.Marker->Reference, QString());
      box.On = StationMarker::Holds(text, reference);
      if (box.On) box.SwitchValue = text;
    } else if (const std::optional<bool> on = ReadSwitch(text)) {
      box.On = *on;
    } else {
      box.Unreadable = true;
    }
  }
  return v;
}

namespace {

const StationMarker::Keys* markerOf(int index) {
  for (const AdvancedSwitch& s : advancedSwitches())
    if (s.Index == index) return s.Marker;
  return nullptr;
}

}  // namespace

bool cStationOptions::HasMarker(int index) const {
  const StationMarker::Keys* keys = markerOf(index);
  return keys && !IniStore::GetProfileString(ini_.FileName, kSysOption, keys->Reference, ini_.BufferSize).isEmpty();
}

StationMarker::EntryResult cStationOptions::EnterMarker(int index, const QString& text) const {
  const StationMarker::Keys* keys = markerOf(index);
  if (!keys) return {};
  return StationMarker::Enter(IniStore::GetProfileString(ini_.FileName, kSysOption, keys->Reference, ini_.BufferSize),
                              text);
}

namespace {

const QString kHecPasswordKey = QStringLiteral("HecPasswordHash");

}  // namespace

bool cStationOptions::HasHecPassword() const {
  return !IniStore::GetProfileString(ini_.FileName, kSysOption, kHecPasswordKey, ini_.BufferSize).isEmpty();
}

void cStationOptions::SetHecPassword(const QString& password) {
  if (password.isEmpty()) return;  // an empty password has no stored form
  ini_.SetString(kSysOption, kHecPasswordKey, PasswordHash::Hash(password));
}

void cStationOptions::SaveAdvanced(const cAdvancedValues& v) {
  for (const AdvancedSwitch& s : advancedSwitches()) {
    const cAdvancedBox& box = v.Box(s.Index);
    const QString key = QLatin1String(s.Key);
    if (s.Marker) {
      const bool on = box.On && !box.SwitchValue.isEmpty();
      if (on && !box.NewReference.isEmpty()) ini_.SetString(kSysOption, s.Marker->Reference, box.NewReference);
      ini_.SetString(kSysOption, key, on ? box.SwitchValue : QStringLiteral(""));
    } else if (!box.Unreadable) {
      ini_.SetString(kSysOption, key, switchText(box.On));
    }
  }
  const cAdvancedMenus menus = AdvancedMenus();
  gCrtInfo().SystemUnLoacked = SystemUnlocked();
  emit AdvancedApplied(menus);
}

cAdvancedMenus cStationOptions::AdvancedMenus() const {
  cAdvancedMenus m;
  m.mnuToolReport = ShowReports();
  m.GisMap = GisEnabled();
  m.mnuToolsLanguage = LanguageOptionShown();
  m.mnuCfgAlmPrpMdf = AlarmPropertyBulkShown();
  m.mnuHeDebug = HeRemoteDebugShown();
  return m;
}

cStationOptions& gStationOptions() {
  static cStationOptions options(gIniFile(), gADO().Connection());
  return options;
}
