// The live station options: what a fresh station reads, the hour masks, the field
// checks, saving all or nothing, the reload rule, and two stations on one database.
#include "OptionsFixture.h"
#include "StationMarker.h"
#include "PasswordHash.h"
#include "cCrtInfo.h"

#include <QSignalSpy>

namespace {

using Getter = bool (cStationOptions::*)() const;

TEST(StationOptionsMask, InspectionHoursOfStoredMasks) {
  constexpr quint32 kFallback = (1u << 0) | (1u << 12);
  const struct {
    const char* stored;
    quint32 hours;
  } cases[] = {
      {"4097", kFallback},            // bits 0 and 12 themselves
      {"16777215", 0xFFFFFFu},        // every hour
      {"16777216", 1u << 23},         // 2^24: 23:00 alone, the higher bit is lost
      {"16777217", (1u << 23) | 1u},  // 23:00 and the bits below 2^23
      {"8388608", 1u << 23},
      {"0", 0u},
      {"-5", 0u},                     // a negative number ticks nothing
      {"", kFallback},
      {"abc", kFallback},
      {"007", kFallback},             // leading zeros
      {"12.0", kFallback},            // a point
      {"+5", kFallback},
      {" 5", kFallback},
      {"99999999999999999999", kFallback},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cStationOptions::ReadInspectionHours(QString::fromLatin1(c.stored)), c.hours) << c.stored;
}

TEST(StationOptionsSwitch, StoredTextsAsSwitches) {
  const struct {
    const char* text;
    std::optional<bool> on;
  } cases[] = {{"1", true}, {"0", false}, {"-1", true}, {"2", true}, {"True", true}, {"false", false},
               {" 1 ", true}, {"", std::nullopt}, {"yes", std::nullopt}, {"1x", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(cStationOptions::ReadSwitch(QString::fromLatin1(c.text)), c.on) << c.text;
}

class StationOptions : public OptionsDb {};

TEST_P(StationOptions, FreshStationReadsTheDefaultsAndWritesOnlyItsIniFile) {
  const struct {
    Getter get;
    bool expected;
    const char* name;
  } switches[] = {
      {&cStationOptions::AskBeforeDeviceDelete, false, "chkDvcDel"},
      {&cStationOptions::PowerInDbm, true, "FnMwToDbm"},
      {&cStationOptions::MaximizeOnAlarm, true, "chkAlarmMaxForm"},
      {&cStationOptions::AskBeforeDeviceUnload, false, "chkTrsDown"},
      {&cStationOptions::SpeakerTones, false, "chkBeep"},
      {&cStationOptions::AlarmSound, false, "chkWav"},
      {&cStationOptions::AlarmPopup, false, "chkAlarmPopupBox"},
      {&cStationOptions::ShowTrsMacAddress, true, "chkTrsMacAddress"},
      {&cStationOptions::ShowTrsIPAddress, false, "chkTrsIPAddress"},
      {&cStationOptions::ShowHEIPAddress, true, "chkHEIPAddress"},
      {&cStationOptions::RefreshHeOnBoot, true, "ReflashHeOnBoot"},
      {&cStationOptions::HeAutoDetect, true, "chkHeAutoDected"},
      {&cStationOptions::AutoRefreshHe, true, "chkAutoReflashHE"},
      {&cStationOptions::TrsDetectByTrap, false, "TrsDetectByTrap"},
      {&cStationOptions::DetectIpNeEnable, true, "DetectIpNeEnable"},
      {&cStationOptions::RemoteCmReading, false, "RemoteCmReading"},
      {&cStationOptions::SingleMap, false, "SingleMap"},
      {&cStationOptions::GisEnabled, true, "GisEnable"},
      {&cStationOptions::CmtsOptionShown, false, "CmtsOption"},
      {&cStationOptions::SystemUnlocked, false, "SystemUnLockInfo"},
      {&cStationOptions::RemoteCenterShown, false, "RemoteCenterPwd"},
  };
  cStationOptions& o = options();
  for (const auto& s : switches) EXPECT_EQ((o.*s.get)(), s.expected) << s.name;
  EXPECT_EQ(o.InspectionHours(), 4097u);
  EXPECT_TRUE(o.IsInspectionHour(0));
  EXPECT_TRUE(o.IsInspectionHour(12));
  EXPECT_FALSE(o.IsInspectionHour(13));
  EXPECT_FALSE(o.IsInspectionHour(24));
  EXPECT_EQ(o.RandPollingInterval(), 10);  // empty row: the value a save would store
  EXPECT_EQ(o.SnmpTimeOut(), 2);
  EXPECT_EQ(o.SnmpRetryTimes(), 2);
  EXPECT_EQ(o.DetectIpNeInteval(), 5);
  EXPECT_EQ(o.ReadCommunity(), "");
  EXPECT_EQ(o.AlarmFile(), "");
  EXPECT_EQ(o.AddressingMode(), AccessMode::SharedProxy);
  EXPECT_EQ(o.AdvancedMenus(), cAdvancedMenus{});

  // Reading wrote the station's own defaults, and nothing into the shared table.
  EXPECT_EQ(st().CommonRows(), 0);
  EXPECT_EQ(st().Ini("SysOption", "FnMwToDbm"), "1");
  EXPECT_EQ(st().Ini("SysOption", "chkTrsIPAddress"), "0");
  EXPECT_EQ(st().Ini("SysOption", "SingleMap"), "False");
  EXPECT_EQ(st().Ini("SysOption", "DetectIpNeInteval"), "5");
  EXPECT_EQ(st().Ini("SNMPSetting", "SnmpTimeOut"), "2");
  EXPECT_EQ(st().Ini("SysOption", "GisEnable"), "True");
}

TEST_P(StationOptions, EverySwitchIsSavedToItsStoreAndReadBackByItsGetter) {
  for (const OptionSwitch& s : cStationOptions::Switches()) {
    SCOPED_TRACE(s.Key);
    for (bool on : {!s.Default, s.Default}) {
      cOptionValues v = options().Values();
      v.*s.Field = on;
      ASSERT_FALSE(options().Save(v));
      const QString stored = s.Shared ? st().Common(s.Key) : st().Ini("SysOption", s.Key);
      EXPECT_EQ(stored, on ? "1" : "0");
      options().Unload();
      EXPECT_EQ((options().*s.Getter)(), on);
    }
  }
}

TEST_P(StationOptions, FieldChecksRefuseOutsideTheirBounds) {
  const struct {
    int index;
    const char* text;
    bool refused;
  } cases[] = {
      {32, "10", false}, {32, "60", false}, {32, "9", true},  {32, "61", true},
      {32, "15.5", true}, {32, "", true},    {32, "ten", true}, {32, "12.0", false},
      {44, "1", false},  {44, "10", false}, {44, "0", true},  {44, "11", true},
      {45, "0", false},  {45, "20", false}, {45, "-1", true}, {45, "21", true},
      {91, "5", false},  {91, "20", false}, {91, "4", true},  {91, "21", true},
  };
  const std::map<int, std::pair<int, QString>> pageAndFallback = {
      {32, {2, "10"}}, {44, {3, "2"}}, {45, {3, "2"}}, {91, {7, "10"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " " + c.text);
    cOptionValues v = options().Values();
    v.RandPollingInterval = "30";
    for (const OptionField& f : cStationOptions::Fields())
      if (f.Index == c.index) v.*f.Field = QString::fromLatin1(c.text);
    const std::optional<cOptionRefusal> r = options().Check(v);
    ASSERT_EQ(r.has_value(), c.refused);
    if (!r) continue;
    EXPECT_EQ(r->Index, c.index);
    EXPECT_EQ(r->Page, pageAndFallback.at(c.index).first);
    EXPECT_EQ(r->Fallback, pageAndFallback.at(c.index).second);
    EXPECT_FALSE(r->Description.isEmpty());
  }
}

TEST_P(StationOptions, ARefusedFieldLeavesEveryStoredValueUnchanged) {
  cOptionValues v = options().Values();
  const QByteArray iniBefore = st().IniBytes();
  v.chkDvcDel = true;               // saved before the time-out in the old order
  v.RandPollingInterval = "30";
  v.SnmpTimeOut = "11";             // refused
  v.SnmpAccessMode = AccessMode::Adaptive;
  v.chkTrsIPAddress = true;
  QSignalSpy saved(&options(), &cStationOptions::Saved);
  const std::optional<cOptionRefusal> r = options().Save(v);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Index, 44);
  EXPECT_EQ(r->Page, 3);
  EXPECT_EQ(st().CommonRows(), 0);
  EXPECT_EQ(st().IniBytes(), iniBefore);
  EXPECT_EQ(saved.count(), 0);
  EXPECT_FALSE(options().AskBeforeDeviceDelete());

  v.SnmpTimeOut = "3";
  ASSERT_FALSE(options().Save(v));
  EXPECT_EQ(st().Ini("SNMPSetting", "SnmpTimeOut"), "3");
  EXPECT_EQ(st().Common("RandPollingInterval"), "30");
  EXPECT_EQ(st().Common("SnmpAccessMode"), "1");
  EXPECT_EQ(st().Common("PollingInterval"), "4097");
  EXPECT_EQ(saved.count(), 1);
  EXPECT_EQ(options().SnmpTimeOut(), 3);
}

TEST_P(StationOptions, StoredFieldsOutOfBoundsReadAsTheirFallbackWithoutWriting) {
  st().SetCommon("RandPollingInterval", "5");
  st().SetIni("SNMPSetting", "SnmpTimeOut", "30");
  st().SetIni("SNMPSetting", "SnmpRetryTimes", "4");
  st().SetIni("SysOption", "DetectIpNeInteval", "x");
  EXPECT_EQ(options().RandPollingInterval(), 10);
  EXPECT_EQ(options().SnmpTimeOut(), 2);
  EXPECT_EQ(options().SnmpRetryTimes(), 4);
  EXPECT_EQ(options().DetectIpNeInteval(), 10);
  EXPECT_EQ(st().Common("RandPollingInterval"), "5");
  EXPECT_EQ(st().Ini("SNMPSetting", "SnmpTimeOut"), "30");
}

TEST_P(StationOptions, UnreadableSwitchesReadOffAndAreKeptBySaving) {
  st().SetIni("SysOption", "chkAlarmMaxForm", "yes");
  st().SetCommon("chkWav", "on");
  st().SetIni("SysOption", "SingleMap", "maybe");
  cOptionValues v = options().Values();
  EXPECT_FALSE(v.chkAlarmMaxForm);
  EXPECT_FALSE(v.chkWav);
  EXPECT_FALSE(v.SingleMap);
  ASSERT_FALSE(options().Save(v));
  EXPECT_EQ(st().Ini("SysOption", "chkAlarmMaxForm"), "yes");
  EXPECT_EQ(st().Common("chkWav"), "on");
  EXPECT_EQ(st().Ini("SysOption", "SingleMap"), "maybe");

  // Once the operator sets the box, it is written.
  v = options().Values();
  v.Unreadable.remove("chkWav");
  v.chkWav = true;
  ASSERT_FALSE(options().Save(v));
  EXPECT_EQ(st().Common("chkWav"), "1");
}

TEST_P(StationOptions, ValuesStayAsLoadedUntilUnloaded) {
  EXPECT_FALSE(options().AlarmSound());
  st().SetCommon("chkWav", "1");
  st().SetCommon("SnmpCommunity0", "private");
  EXPECT_FALSE(options().AlarmSound());
  EXPECT_EQ(options().ReadCommunity(), "");
  options().Unload();
  EXPECT_TRUE(options().AlarmSound());
  EXPECT_EQ(options().ReadCommunity(), "private");

  // The speaker switch is read at every call.
  st().SetCommon("chkBeep", "1");
  EXPECT_TRUE(options().SpeakerTones());

  // The toolbar's switch stores and lets the next read load afresh.
  options().SetAlarmSound(false);
  EXPECT_EQ(st().Common("chkWav"), "0");
  EXPECT_FALSE(options().AlarmSound());
}

TEST_P(StationOptions, AFailingDatabaseReadLeavesTheDefaultsAndTheStationsOwnOptions) {
  st().SetCommon("chkWav", "1");
  st().SetCommon("RandPollingInterval", "40");
  st().SetIni("SNMPSetting", "SnmpTimeOut", "4");
  st().db.Close();
  EXPECT_NO_THROW(options().Load());
  EXPECT_FALSE(options().AlarmSound());
  EXPECT_FALSE(options().SpeakerTones());
  EXPECT_EQ(options().RandPollingInterval(), 10);
  EXPECT_EQ(options().SnmpTimeOut(), 4);
  // A save does not pretend to succeed.
  EXPECT_ANY_THROW(options().Save(options().Values()));
  EXPECT_EQ(st().Ini("SNMPSetting", "SnmpTimeOut"), "4");
}

TEST_P(StationOptions, SharedDefaultsAreWrittenOnceAndOnlyWhereMissing) {
  st().SetCommon("RandPollingInterval", "45");
  options().WriteSharedDefaults();
  EXPECT_EQ(st().Common("RandPollingInterval"), "45");
  EXPECT_EQ(st().Common("PollingInterval"), "4097");
  EXPECT_EQ(st().Common("SnmpAccessMode"), "3");
  EXPECT_EQ(st().Common("chkWav"), "0");
  EXPECT_EQ(st().Common("AlarmFile"), "<none>");
  st().SetCommon("chkWav", "1");
  options().WriteSharedDefaults();
  EXPECT_EQ(st().Common("chkWav"), "1");
}

TEST_P(StationOptions, TreeViewChangesAskForNewDeviceFaces) {
  QSignalSpy faces(&options(), &cStationOptions::DeviceFacesChanged);
  cOptionValues v = options().Values();
  v.RandPollingInterval = "20";
  ASSERT_FALSE(options().Save(v));
  EXPECT_EQ(faces.count(), 0);
  v.chkHEIPAddress = false;
  ASSERT_FALSE(options().Save(v));
  EXPECT_EQ(faces.count(), 1);
}

TEST_P(StationOptions, OnlyAnExistingWaveFileIsPlayable) {
  QTemporaryDir d;
  auto touch = [&](const QString& name) {
    QFile f(d.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return f.fileName();
  };
  const QString wav = touch("alarm.wav"), upper = touch("ALARM2.WAV"), text = touch("alarm.txt");
  QDir(d.path()).mkdir("folder.wav");
  const struct {
    QString stored;
    QString playable;
  } cases[] = {
      {wav, wav}, {upper, upper}, {text, ""}, {d.filePath("missing.wav"), ""},
      {d.filePath("folder.wav"), ""}, {"", ""}, {"/etc/passwd", ""},
  };
  for (const auto& c : cases) {
    options().SaveAlarmFile(c.stored);
    EXPECT_EQ(st().Common("AlarmFile"), c.stored);
    EXPECT_EQ(options().PlayableAlarmFile(), c.playable) << c.stored.toStdString();
  }
}

TEST_P(StationOptions, AdvancedSwitchesApplyTheMenusAndTheUnlockAtOnce) {
  cAdvancedValues v = options().LoadAdvanced();
  EXPECT_TRUE(v.Box(13).On);
  for (int i : {10, 11, 12, 14, 15, 16, 17, 18, 19, 20}) EXPECT_FALSE(v.Box(i).On) << i;

  QSignalSpy applied(&options(), &cStationOptions::AdvancedApplied);
  gCrtInfo().SystemUnLoacked = false;
  v.Box(11).On = true;
  v.Box(13).On = false;
  v.Box(17).On = true;
  const StationMarker::EntryResult unlock = StationMarker::Enter(QString(), "Maint-2024");
  v.Box(18).On = true;
  v.Box(18).SwitchValue = unlock.SwitchValue;
  v.Box(18).NewReference = unlock.NewReference;
  options().SaveAdvanced(v);

  ASSERT_EQ(applied.count(), 1);
  const auto menus = applied.at(0).at(0).value<cAdvancedMenus>();
  cAdvancedMenus expected;
  expected.mnuToolReport = true;
  expected.GisMap = false;
  expected.mnuHeDebug = true;
  EXPECT_EQ(menus, expected);
  EXPECT_EQ(options().AdvancedMenus(), expected);
  EXPECT_TRUE(gCrtInfo().SystemUnLoacked);
  EXPECT_TRUE(options().SystemUnlocked());
  EXPECT_EQ(st().Ini("SysOption", "GisEnable"), "0");
  EXPECT_EQ(st().Ini("SysOption", "chkShowReport"), "1");
  EXPECT_TRUE(PasswordHash::Verify("Maint-2024", st().Ini("SysOption", "SystemUnLockMarker")));
  EXPECT_FALSE(st().IniBytes().contains("Maint-2024"));

  // Unticked, the key is emptied and the run is locked again; the marker stays.
  v = options().LoadAdvanced();
  EXPECT_TRUE(v.Box(18).On);
  v.Box(18).On = false;
  options().SaveAdvanced(v);
  EXPECT_EQ(st().Ini("SysOption", "SystemUnLockInfo"), "");
  EXPECT_FALSE(gCrtInfo().SystemUnLoacked);
  EXPECT_FALSE(st().Ini("SysOption", "SystemUnLockMarker").isEmpty());
}

TEST_P(StationOptions, UnreadableAdvancedSwitchReadsOffAndIsKept) {
  st().SetIni("SysOption", "HecEneble", "enabled");
  cAdvancedValues v = options().LoadAdvanced();
  EXPECT_FALSE(v.Box(19).On);
  EXPECT_TRUE(v.Box(19).Unreadable);
  options().SaveAdvanced(v);
  EXPECT_EQ(st().Ini("SysOption", "HecEneble"), "enabled");
  EXPECT_EQ(st().Ini("SysOption", "CmtsOption"), "0");
}

// Stations sharing one network database see each other's saved shared options once
// they load again; each keeps its own station options.
TEST_P(StationOptions, TwoStationsOnOneDatabaseShareCommInfo) {
  OptionsStation other(source_);
  EXPECT_EQ(other.options->RandPollingInterval(), 10);
  cOptionValues v = options().Values();
  v.RandPollingInterval = "30";
  v.chkWav = true;
  v.SnmpCommunity0 = "hfc-read";
  v.PollingInterval = (1u << 3) | (1u << 15);
  v.SnmpTimeOut = "5";
  ASSERT_FALSE(options().Save(v));

  EXPECT_EQ(other.options->RandPollingInterval(), 10);  // as loaded
  other.options->Unload();
  EXPECT_EQ(other.options->RandPollingInterval(), 30);
  EXPECT_TRUE(other.options->AlarmSound());
  EXPECT_EQ(other.options->ReadCommunity(), "hfc-read");
  EXPECT_TRUE(other.options->IsInspectionHour(15));
  EXPECT_EQ(other.options->SnmpTimeOut(), 2);  // its own AppSet.INI

  cOptionValues w = other.options->Values();
  w.chkWav = false;
  ASSERT_FALSE(other.options->Save(w));
  options().Unload();
  EXPECT_FALSE(options().AlarmSound());
  EXPECT_EQ(options().SnmpTimeOut(), 5);
}

VELTRIM_INSTANTIATE_ENGINES(StationOptions);

}  // namespace
