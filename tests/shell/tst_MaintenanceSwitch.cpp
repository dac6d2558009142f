// The status bar's rules: which click switches the maintenance mode, which status
// texts name a device, the unlock marker asked for on entering, and the system log.
#include "DemoNetwork.h"
#include "MaintenanceSwitch.h"
#include "PasswordHash.h"
#include "IniStore.h"
#include "TestSupport.h"
#include "StationMarker.h"

#include <gtest/gtest.h>

namespace {

TEST(MaintenanceSwitch, CtrlAloneAtTheLeftEnd) {
  struct Case {
    Qt::KeyboardModifiers modifiers;
    int x;
    bool switches;
  };
  const Case cases[] = {
      {Qt::ControlModifier, 0, true},
      {Qt::ControlModifier, 225, true},
      {Qt::ControlModifier, 226, false},
      {Qt::ControlModifier | Qt::ShiftModifier, 10, false},
      {Qt::ControlModifier | Qt::AltModifier, 10, false},
      {Qt::NoModifier, 10, false},
      {Qt::ShiftModifier, 10, false},
      // The keypad flag is not a key the engineer holds.
      {Qt::ControlModifier | Qt::KeypadModifier, 10, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MaintenanceSwitch::IsSwitchClick(c.modifiers, c.x), c.switches)
        << static_cast<int>(c.modifiers) << " at " << c.x;
}

TEST(MaintenanceSwitch, TheDeviceAStatusTextNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"10.2.3.4 time-out", "10.2.3.4"},
      {"10.2.3.4:1161 time-out", "10.2.3.4:1161"},
      {"0X00A0C9100021 off line", "0X00A0C9100021"},
      {"00A0C9100021 off line", "00A0C9100021"},
      {"10.0.0.1 up", ""},             // 11 characters: too short
      {"10.0.0.1 up!", "10.0.0.1"},    // 12
      {"Polling stopped now", ""},      // first word is neither
      {"10.2.3.4,time-out", ""},        // no blank: the whole text is no address
      {"0X00A0C91000ZZ off", ""},
  };
  for (const auto& [text, token] : cases)
    EXPECT_EQ(MaintenanceSwitch::LocateToken(QString::fromLatin1(text)), QString::fromLatin1(token)) << text;
}

class MaintenanceDb : public shelltest::DemoStation {};

TEST_P(MaintenanceDb, TheMarkerIsAskedOnlyWhenTheStationHasOne) {
  int asked = 0;
  QString typed = QStringLiteral("wrong");
  const auto ask = [&] {
    ++asked;
    return typed;
  };
  EXPECT_TRUE(MaintenanceSwitch::MayEnter(gIniFile(), ask));
  EXPECT_EQ(asked, 0);
  // No empty marker key is written by the question.
  EXPECT_EQ(IniStore::GetProfileString(gIniFile().FileName, "SysOption", StationMarker::SystemUnLock().Reference, 1440),
            "");
  const auto defined = StationMarker::Enter(QString(), QStringLiteral("Tide-42"));
  ASSERT_FALSE(defined.NewReference.isEmpty());
  SetIni("SysOption", StationMarker::SystemUnLock().Reference, defined.NewReference);
  EXPECT_FALSE(MaintenanceSwitch::MayEnter(gIniFile(), ask));
  typed = QStringLiteral("tide-42");  // case counts
  EXPECT_FALSE(MaintenanceSwitch::MayEnter(gIniFile(), ask));
  typed = QStringLiteral("Tide-42");
  EXPECT_TRUE(MaintenanceSwitch::MayEnter(gIniFile(), ask));
  EXPECT_EQ(asked, 3);
  EXPECT_FALSE(MaintenanceSwitch::MayEnter(gIniFile(), {}));
}

// A marker an earlier version hashed with PBKDF2 still opens the mode and is then kept
// as Argon2id; the unlock switch that held the old hash stays on.
TEST_P(MaintenanceDb, AnOlderMarkerHashOpensTheModeAndIsRewrittenAsArgon2id) {
  const QString older = testsupport::OlderPasswordHash(QStringLiteral("Tide-42"));
  const StationMarker::Keys& keys = StationMarker::SystemUnLock();
  SetIni("SysOption", keys.Reference, older);
  SetIni("SysOption", keys.Switch, older);
  auto ini = [&](const QString& key) { return IniStore::GetProfileString(gIniFile().FileName, "SysOption", key, 1440); };
  EXPECT_FALSE(MaintenanceSwitch::MayEnter(gIniFile(), [] { return QStringLiteral("tide-42"); }));
  EXPECT_EQ(ini(keys.Reference), older);  // a refused marker rewrites nothing
  EXPECT_TRUE(MaintenanceSwitch::MayEnter(gIniFile(), [] { return QStringLiteral("Tide-42"); }));
  const QString now = ini(keys.Reference);
  EXPECT_TRUE(now.startsWith("$argon2id$")) << now.toStdString();
  EXPECT_TRUE(PasswordHash::Verify("Tide-42", now));
  EXPECT_EQ(ini(keys.Switch), now);
  EXPECT_TRUE(StationMarker::IsSystemUnlocked(gIniFile()));
  EXPECT_FALSE(MaintenanceSwitch::MayEnter(gIniFile(), [] { return QStringLiteral("Tide-41"); }));
  EXPECT_TRUE(MaintenanceSwitch::MayEnter(gIniFile(), [] { return QStringLiteral("Tide-42"); }));
  EXPECT_EQ(ini(keys.Reference), now);  // the current form is kept as it is
}

TEST_P(MaintenanceDb, EverySwitchIsLogged) {
  MaintenanceSwitch::Log(true, QStringLiteral("ana"));
  MaintenanceSwitch::Log(false, QString(30, 'x'));
  const DbRows rows = conn().Select(QStringLiteral("SELECT LogType, LogUser, LogMessage, LogTime FROM LogSystem ORDER BY LogId"));
  ASSERT_EQ(rows.Rows.size(), 2);
  EXPECT_EQ(rows.Rows[0][0].toInt(), MaintenanceSwitch::kLogTypeMaintenance);
  EXPECT_EQ(rows.Rows[0][1].toString(), "ana");
  EXPECT_EQ(rows.Rows[0][2].toString(), "Maintenance mode on");
  EXPECT_EQ(rows.Rows[0][3].toString().size(), 19);  // yyyy-mm-dd HH:nn:ss
  EXPECT_EQ(rows.Rows[1][1].toString(), QString(20, 'x'));  // cut to the column
  EXPECT_EQ(rows.Rows[1][2].toString(), "Maintenance mode off");
}

VELTRIM_INSTANTIATE_ENGINES(MaintenanceDb);

}  // namespace
