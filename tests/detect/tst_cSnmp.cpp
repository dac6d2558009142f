// The request builders and the OID helpers.
#include "DetectKit.h"
#include "Manager.h"
#include "RaisedError.h"
#include "cSnmp.h"
#include "modPublicFunction.h"

using detectkit::Tool;
using namespace sondrel;

namespace {

class cSnmpTest : public Tool {
 protected:
  void SetUp() override {
    Tool::SetUp();
    gCommunityRead = "pub";
    gCommunityWrite = "priv";
    m.SetProfile(ManagerProfile::Tool());
    m.SetManualTick(true);
    m.SetTimeOut(1);
    m.RetryTimes = 2;
  }
  // The message the builder queued on level 3.
  cSnmpMessage Queued() {
    EXPECT_EQ(m.NomBufferCount(), 1);
    return m.Message;
  }
  Manager m;
};

}  // namespace

TEST_F(cSnmpTest, SetSyntaxComesFromTheParentEntry) {
  struct Case {
    const char* oid;
    int syntax;
  } cases[] = {
      {"1.3.6.1.4.1.17409.1.90.7.3.1.1.4.1", 2},   // enable column: enumerated INTEGER
      {"1.3.6.1.4.1.17409.1.90.7.3.1.1.2.1", 64},  // address column: IpAddress
      {"1.3.6.1.4.1.33826.3.3.1.1.4.7", 2},
      {"1.3.6.1.4.1.17409.1.3.3.1.7.1.2.3", 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oid);
    Manager fresh;
    SnmpSet(fresh, "127.0.0.1", 1161, c.oid, "1", "T1");
    ASSERT_EQ(fresh.NomBufferCount(), 1);
    const cSnmpMessage& sent = fresh.Message;
    EXPECT_EQ(sent.SnmpCommandType, 163);
    EXPECT_EQ(sent.Community, StringToHex("priv"));
    EXPECT_EQ(sent.RemotePort, 1161);
    EXPECT_EQ(sent.Tag, "T1");
    ASSERT_EQ(sent.Variables->Count(), 1);
    EXPECT_EQ(sent.Variables->Item(1)->Syntax, c.syntax);
  }
}

TEST_F(cSnmpTest, SetOfAnObjectWithoutEntryQueuesNothing) {
  EXPECT_THROW(SnmpSet(m, "127.0.0.1", 161, "1.3.6.1.4.1.33826.3.3.1.1.3.1", "x", "T1"), RaisedError);
  EXPECT_EQ(m.NomBufferCount() + m.SetBufferCount(), 0);
}

TEST_F(cSnmpTest, GetAndGetNextUseTheReadCommunityAndNull) {
  SnmpGet(m, "127.0.0.1", 161, kSysNameOid, "T2");
  cSnmpMessage get = Queued();
  EXPECT_EQ(get.SnmpCommandType, 160);
  EXPECT_EQ(get.Community, StringToHex("pub"));
  EXPECT_EQ(get.Variables->Item(1)->Syntax, 5);
  Manager other;
  SnmpGetNext(other, "127.0.0.1", 161, kSysNameOid, "T2");
  EXPECT_EQ(other.Message.SnmpCommandType, 161);
  // "|" alone: requests carry an empty community.
  ParseCommunity("|");
  Manager empty;
  SnmpGet(empty, "127.0.0.1", 161, kSysNameOid, "T2");
  EXPECT_EQ(empty.Message.Community, "");
}

TEST(cSnmpHelpers, OidParentAndLastIndex) {
  EXPECT_EQ(GetOidParent("1.3.6.1.4.1.33826.3.3.1.1.4"), "1.3.6.1.4.1.33826.3.3.1.1");
  EXPECT_EQ(GetOidParent(""), "");
  EXPECT_EQ(GetOidParent("17"), "");
  EXPECT_EQ(GetOidLastIndex("1.3.6.1.2.1.1.5.0"), 0);
  EXPECT_EQ(GetOidLastIndex("1.3.6.1.4.1.33826.3.3.1.1.4.12"), 12);
  EXPECT_EQ(GetOidLastIndex("1.3.x"), 0);
  EXPECT_EQ(GetOidLastIndex("42"), 42);
}

TEST(cSnmpHelpers, TrapEnableTexts) {
  const QString enable = "1.3.6.1.4.1.17409.1.90.7.3.1.1.4";
  const QString address = "1.3.6.1.4.1.17409.1.90.7.3.1.1.2";
  struct Case {
    QString oid, in, toText, fromText;
  } cases[] = {
      {enable, "1", "Enable", "2"},
      {enable, "2", "Disable", "2"},
      {enable, "x", "Disable", "2"},
      {enable, "Enable", "Disable", "1"},
      {enable, "enable", "Disable", "2"},  // the comparison is case-sensitive
      {"1.3.6.1.4.1.33826.3.3.1.1.4", "Enable", "Disable", "1"},
      {"1.3.6.1.4.1.17409.1.3.3.1.7.1.4", "1", "Enable", "2"},
      {address, "10.0.0.9", "10.0.0.9", "10.0.0.9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.oid + " " + c.in).toStdString());
    EXPECT_EQ(TrapEnableToText(c.oid, c.in), c.toText);
    EXPECT_EQ(TrapEnableFromText(c.oid, c.in), c.fromText);
  }
}

TEST(cSnmpHelpers, HexToStringKeepsBlanksForTheTool) {
  EXPECT_EQ(HexToString("4142 43", HexBlanks::Keep), "");
  EXPECT_EQ(HexToString("414243", HexBlanks::Keep), "ABC");
  EXPECT_EQ(HexToString("4142 43"), "ABC");
}
