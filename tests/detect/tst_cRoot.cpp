// Start-up of the tool: the registered dictionary, Sondrel.ini and the community pair.
#include "DetectKit.h"
#include "cMibEnums.h"

#include <QTextStream>

using detectkit::Tool;
using namespace sondrel;

class cRootTest : public Tool {};

TEST_F(cRootTest, MissingKeysGiveTheDefaultsAndAreWrittenBack) {
  EXPECT_EQ(gCommunityRead, "KOVRAN");
  EXPECT_EQ(gCommunityWrite, "KOVRAN");
  EXPECT_EQ(gDetectSettings().BroadcastAddress, "255.255.255.255");
  EXPECT_EQ(gDetectSettings().AgentPort, 161);
  const QString ini = Ini();
  EXPECT_TRUE(ini.contains("TransponderCommunity=KOVRAN|KOVRAN")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("BroadcastAddress=255.255.255.255"));
  EXPECT_TRUE(ini.contains("AgentPort=161"));
}

TEST_F(cRootTest, ParseCommunity) {
  struct Case {
    const char* text;
    const char* read;
    const char* write;
  } cases[] = {
      {"abc", "abc", "w0"},      // no "|": the write community keeps its value
      {"a|b|c", "a", "b"},       // parts after the second are ignored
      {"|", "", ""},
      {"r|", "r", ""},
      {"", "", "w0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    gCommunityRead = "r0";
    gCommunityWrite = "w0";
    ParseCommunity(QString::fromLatin1(c.text));
    EXPECT_EQ(gCommunityRead, c.read);
    EXPECT_EQ(gCommunityWrite, c.write);
  }
}

TEST_F(cRootTest, SettingsFromTheFileAndMalformedOnesFallBack) {
  struct Case {
    const char* address;
    const char* port;
    const char* wantAddress;
    int wantPort;
  } cases[] = {
      {"127.255.255.255", "1161", "127.255.255.255", 1161},
      {"10.0.0", "0", "255.255.255.255", 161},
      {"host; rm -rf", "99999", "255.255.255.255", 161},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    sondrel::gIniFile().SetString("SysOption", "BroadcastAddress", c.address);
    sondrel::gIniFile().SetString("SysOption", "AgentPort", c.port);
    sondrel::gIniFile().SetString("CommunitySetting", "TransponderCommunity", "pub|priv");
    LoadSettings(dir.path());
    EXPECT_EQ(gDetectSettings().BroadcastAddress, c.wantAddress);
    EXPECT_EQ(gDetectSettings().AgentPort, c.wantPort);
    EXPECT_EQ(gCommunityRead, "pub");
    EXPECT_EQ(gCommunityWrite, "priv");
  }
}

TEST_F(cRootTest, TheSixObjectsAndTheirEnumerations) {
  const struct {
    const char* oid;
    const char* name;
    int type;
  } objects[] = {
      {"1.3.6.1.4.1.17409.1.3.3.1.7.1.2", "TrapIpAddress", 64},
      {"1.3.6.1.4.1.17409.1.90.7.3.1.1.2", "TrapIpAddress", 64},
      {"1.3.6.1.4.1.33826.3.3.1.1.2", "TrapIpAddress", 64},
      {"1.3.6.1.4.1.17409.1.3.3.1.7.1.4", "TrapEnable", 128},
      {"1.3.6.1.4.1.17409.1.90.7.3.1.1.4", "TrapEnable", 128},
      {"1.3.6.1.4.1.33826.3.3.1.1.4", "TrapEnable", 128},
  };
  for (const auto& o : objects) {
    SCOPED_TRACE(o.oid);
    const cMIBInfo* info = gMIBInfos().Item(o.oid);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->OIDName, o.name);
    EXPECT_EQ(info->DataType, o.type);
    EXPECT_EQ(info->Access, 1);
    EXPECT_EQ(info->DspName(), o.name);
    const cMibEnumItems* items = gMibEnums().Find(o.oid);
    if (o.type != 128) {
      EXPECT_EQ(items, nullptr);
      continue;
    }
    ASSERT_NE(items, nullptr);
    QStringList texts;
    for (const auto& item : *items) texts << QString::number(item->EValue) + "=" + item->DspName();
    EXPECT_EQ(texts.join(","), "1=Enable,2=Disable");
  }
  // The community column has no entry.
  EXPECT_EQ(gMIBInfos().Item("1.3.6.1.4.1.33826.3.3.1.1.3"), nullptr);
}
