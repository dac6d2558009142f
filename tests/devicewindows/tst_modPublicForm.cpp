// The parameter editing actions: the missing-device check, the parameter captions
// with index or physical position, and where a double click on a value leads by
// access, data type, right, maintenance mode, password and head-end.
#include "DeviceWindowsFixture.h"
#include "PasswordHash.h"
#include "TestSupport.h"
#include "cStationOptions.h"
#include "modPublicForm.h"

#include <gtest/gtest.h>

using namespace dwtest;

namespace {

const QString kAnalog = "1.3.6.1.4.1.17409.1.3.1.13";     // access 2, INTEGER
const QString kTwoState = "1.3.6.1.4.1.17409.1.3.1.14";   // access 2, two-state
const QString kWritable = "1.3.6.1.4.1.17409.1.3.1.15";   // access 1
const QString kDebug = "1.3.6.1.4.1.17409.1.3.1.16";      // access 4
const QString kEntityObj = "1.3.6.1.4.1.5591.1.11.7.1.2";  // under the HMS entity tree

class EditingActions : public Station {
 protected:
  void SetUp() override {
    Station::SetUp();
    ClearDictionary();
    Object(kAnalog, 2, 2, 1, "Temp");
    Object(kTwoState, 128, 2, 1, "Door");
    Object(kWritable, 2, 1, 1, "Level");
    Object(kDebug, 2, 4, 1, "Trim");
    Object(kEntityObj, 2, 2, 1, "Power");
    pages.reset(new AlarmPages);
    setting.reset(new ValueSetting);
    StationContext::Current().Install<AlarmPageWindows>(pages.get());
    StationContext::Current().Install<ValueSettingWindow>(setting.get());
    StationContext::Current().Install<HecPasswordPrompt>(&password);
  }
  void TearDown() override {
    pages.reset();
    setting.reset();
    ClearDictionary();
    Station::TearDown();
  }
  QStringList calls() const { return pages->Calls + setting->Calls; }
  std::unique_ptr<AlarmPages> pages;
  std::unique_ptr<ValueSetting> setting;
  Password password;
};

TEST_P(EditingActions, TrsMissingWarnsOnlyForAnUnknownDevice) {
  AddDevice("10.0.0.5");
  EXPECT_FALSE(TrsMissing("10.0.0.5"));
  EXPECT_TRUE(dialogs.Boxes.isEmpty());
  EXPECT_TRUE(TrsMissing("10.0.0.6"));
  ASSERT_EQ(dialogs.Boxes.size(), 1);
  EXPECT_EQ(dialogs.Boxes[0], "48:The device no longer exists.");
}

TEST_P(EditingActions, GetPhyPosText) {
  AddDevice("10.0.0.5");
  conn().Execute("INSERT INTO EntityPhy (TrsIndex, PhyIndex, PhyPos) VALUES ('10.0.0.5', 7, 3)");
  // A key holding a quote is bound, not spliced into the statement.
  conn().Execute("INSERT INTO EntityPhy (TrsIndex, PhyIndex, PhyPos) VALUES ('it''s', 7, 9)");
  const struct {
    QString key, oid, index, text;
  } cases[] = {
      {"10.0.0.5", kAnalog, "0", "Temp"},
      {"10.0.0.5", kAnalog, "3", "Temp[3]"},
      {"10.0.0.5", kAnalog, "2.5", "Temp[2][5]"},
      {"10.0.0.5", kAnalog, "2.0", "Temp[2]"},
      {"10.0.0.5", kAnalog, "2.5.9", "Temp[2][5]"},
      {"10.0.0.5", kEntityObj, "7", "Power[3]"},
      {"10.0.0.5", kEntityObj, "7.2", "Power[3][2]"},
      {"10.0.0.5", kEntityObj, "8", "Power[8]"},  // no EntityPhy row
      {"it's", kEntityObj, "7", "Power[9]"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetPhyPosText(c.key, c.oid, c.index), c.text) << c.oid.toStdString() << " " << c.index.toStdString();
}

TEST_P(EditingActions, DoubleClickDispatch) {
  AddDevice("10.0.0.5");
  AddDevice("0X00A0C9000021", 2, "127.0.0.20:12346");
  gIniFile().SetString("SysOption", "HecPasswordHash", PasswordHash::Hash("s3cret"));
  const struct {
    const char* what;
    QString key, oidIndex;
    QSet<int> rights;
    bool debug;
    QString answer;
    QStringList expected;
    int asked;
  } cases[] = {
      {"analog thresholds", "10.0.0.5", kAnalog + ".0", {18}, false, "", {"analog 10.0.0.5 " + kAnalog + " 0 v"}, 0},
      {"two-state thresholds", "10.0.0.5", kTwoState + ".0", {18}, false, "",
       {"discrete 10.0.0.5 " + kTwoState + " 0 v"}, 0},
      {"thresholds without right 18", "10.0.0.5", kAnalog + ".0", {17}, false, "", {}, 0},
      {"value, direct device", "10.0.0.5", kWritable + ".0", {17}, false, "",
       {"set 10.0.0.5 " + kWritable + " 0 v"}, 0},
      {"value behind a head-end", "0X00A0C9000021", kWritable + ".0", {17}, false, "",
       {"set 0X00A0C9000021 " + kWritable + " 0 v"}, 0},
      {"value without right 17", "10.0.0.5", kWritable + ".0", {18}, false, "", {}, 0},
      {"debug value, right password", "10.0.0.5", kDebug + ".0", {17}, false, "s3cret",
       {"set 10.0.0.5 " + kDebug + " 0 v"}, 1},
      {"debug value, wrong case", "10.0.0.5", kDebug + ".0", {17}, false, "S3CRET", {}, 1},
      {"debug value, cancelled", "10.0.0.5", kDebug + ".0", {17}, false, "", {}, 1},
      {"debug value in maintenance mode", "10.0.0.5", kDebug + ".0", {17}, true, "",
       {"set 10.0.0.5 " + kDebug + " 0 v"}, 0},
      {"object not in the dictionary", "10.0.0.5", "1.3.6.1.4.1.17409.1.3.1.99.0", {17, 18}, false, "", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pages->Calls.clear();
    setting->Calls.clear();
    password.Asked = 0;
    password.Answer = c.answer;
    hooks.Rights = c.rights;
    gCrtInfo().IsDebug = c.debug;
    PropertyDoubleClick(c.key, c.oidIndex, "v");
    EXPECT_EQ(calls(), c.expected);
    EXPECT_EQ(password.Asked, c.asked);
  }
  EXPECT_TRUE(dialogs.Boxes.isEmpty());
}

TEST_P(EditingActions, RefusedDoubleClicksSayWhatTheyNeed) {
  AddDevice("10.0.0.5");
  const QString unlock = "Needs \"System UnLock\" (advanced settings).";
  const QString unlockCs = "需要打开“System UnLock”开关（高级设置）。";
  const struct {
    const char* what;
    bool unlocked;
    QSet<int> rights;  // as the rights check answers: none of the switch's while it is off
    QString oid;
    int language;
    QString status;
  } cases[] = {
      {"thresholds, switch off", false, {}, kAnalog, 2, unlock},
      {"thresholds, no right 18", true, {17}, kAnalog, 2, "Needs right: Set alarm thresholds"},
      {"two-state thresholds, switch off", false, {}, kTwoState, 1, unlockCs},
      {"value, switch off", false, {}, kWritable, 1, unlockCs},
      {"value, no right 17", true, {18}, kWritable, 1, "需要权限：设置设备参数"},
      {"value, no right 17, English", true, {}, kWritable, 2, "Needs right: Set device values"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hooks.Status.clear();
    hooks.Rights = c.rights;
    gCrtInfo().SystemUnLoacked = c.unlocked;
    gLanguage = c.language;
    PropertyDoubleClick("10.0.0.5", c.oid + ".0", "v");
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_EQ(hooks.Status, QStringList{c.status});
  }
  gLanguage = 2;
  gCrtInfo().SystemUnLoacked = false;
}

TEST_P(EditingActions, NoBuiltInHecPasswordAndMissingWindowsSaySo) {
  AddDevice("10.0.0.5");
  hooks.Rights = {17, 18};
  // A station without a password refuses every answer, even an empty one.
  for (const QString& answer : {QString(), QString("admin"), QString("0")}) {
    password.Answer = answer;
    PropertyDoubleClick("10.0.0.5", kDebug + ".0", "v");
  }
  EXPECT_TRUE(setting->Calls.isEmpty());
  // One written in clear text by an administrator counts once and is then hashed.
  gIniFile().SetString("SysOption", "HecPasswordHash", "Plain-1");
  password.Answer = "plain-1";
  PropertyDoubleClick("10.0.0.5", kDebug + ".0", "v");
  EXPECT_TRUE(setting->Calls.isEmpty());
  password.Answer = "Plain-1";
  PropertyDoubleClick("10.0.0.5", kDebug + ".0", "v");
  EXPECT_EQ(setting->Calls.size(), 1);
  EXPECT_TRUE(PasswordHash::IsHashed(gIniFile().GetString("SysOption", "HecPasswordHash", "")));
  PropertyDoubleClick("10.0.0.5", kDebug + ".0", "v");
  EXPECT_EQ(setting->Calls.size(), 2);
  setting->Calls.clear();

  // A hash an earlier version stored (PBKDF2) counts, and is then kept as Argon2id.
  const QString older = testsupport::OlderPasswordHash("Old-Hec-9");
  gIniFile().SetString("SysOption", "HecPasswordHash", older);
  password.Answer = "old-hec-9";
  PropertyDoubleClick("10.0.0.5", kDebug + ".0", "v");
  EXPECT_TRUE(setting->Calls.isEmpty());
  EXPECT_EQ(gIniFile().GetString("SysOption", "HecPasswordHash", ""), older);
  password.Answer = "Old-Hec-9";
  PropertyDoubleClick("10.0.0.5", kDebug + ".0", "v");
  EXPECT_EQ(setting->Calls.size(), 1);
  const QString renewed = gIniFile().GetString("SysOption", "HecPasswordHash", "");
  EXPECT_TRUE(renewed.startsWith("$argon2id$")) << renewed.toStdString();
  PropertyDoubleClick("10.0.0.5", kDebug + ".0", "v");
  EXPECT_EQ(setting->Calls.size(), 2);
  EXPECT_EQ(gIniFile().GetString("SysOption", "HecPasswordHash", ""), renewed);
  password.Answer = "old-hec-9";
  PropertyDoubleClick("10.0.0.5", kDebug + ".0", "v");
  EXPECT_EQ(setting->Calls.size(), 2);
  setting->Calls.clear();

  // Windows not installed: the status text says so.
  StationContext::Current().Install<AlarmPageWindows>(nullptr);
  StationContext::Current().Install<ValueSettingWindow>(nullptr);
  PropertyDoubleClick("10.0.0.5", kAnalog + ".0", "v");
  PropertyDoubleClick("10.0.0.5", kWritable + ".0", "v");
  EXPECT_EQ(hooks.Status, QStringList({"The alarm threshold windows are not available in this version.",
                                       "The value-setting dialog is not available in this version."}));
  // An unknown device: the message, nothing opens.
  PropertyDoubleClick("10.9.9.9", kWritable + ".0", "v");
  EXPECT_EQ(dialogs.Boxes.size(), 1);
}

// The advanced settings' password page writes what the prompt's check reads.
TEST_P(EditingActions, TheHecPasswordSetInTheAdvancedSettingsIsTheOneAccepted) {
  AddDevice("10.0.0.5");
  hooks.Rights = {17, 18};
  gStationOptions().SetHecPassword("Set-In-Dialog-4");
  EXPECT_TRUE(gStationOptions().HasHecPassword());
  password.Answer = "set-in-dialog-4";
  PropertyDoubleClick("10.0.0.5", kDebug + ".0", "v");
  EXPECT_TRUE(setting->Calls.isEmpty());
  password.Answer = "Set-In-Dialog-4";
  PropertyDoubleClick("10.0.0.5", kDebug + ".0", "v");
  EXPECT_EQ(setting->Calls.size(), 1);
}

VELTRIM_INSTANTIATE_ENGINES(EditingActions);

}  // namespace
