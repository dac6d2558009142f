// The status bar's rules: which click switches the maintenance mode, which status
// texts name a device, the unlock marker asked for on entering, and the system log.
#include "DemoNetwork.h"
#include "MaintenanceSwitch.h"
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
