// Byte, hex and address conversions.
#include "LanguageFixture.h"
#include "RaisedError.h"
#include "modPublicFunction.h"

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char* digits) { return QByteArray::fromHex(digits); }

class ModPublicFunction : public ::testing::Test {
 protected:
  void SetUp() override {
    langfixture::SetTexts({{"modPublicFunction", "lFunction.1", "坏地址", "bad address"},
                           {"modErr", "lFunction.16", "用户错误", "user error"}});
    gLanguage = 2;
  }
};

TEST_F(ModPublicFunction, HexToBytesReadsPairsAndRaisesOnBadDigits) {
  EXPECT_EQ(HexToBytes("0aFf"), Hex("0AFF"));
  EXPECT_EQ(HexToBytes("ABC"), Hex("AB"));  // the odd digit is ignored
  struct {
    const char* text;
    int number;
  } bad[] = {{"0G", kErrTypeMismatch}, {"A", kErrSubscriptRange}, {"", kErrSubscriptRange}, {"0 1", kErrTypeMismatch}};
  for (const auto& c : bad) {
    try {
      HexToBytes(c.text);
      ADD_FAILURE() << c.text << " accepted";
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number, c.number) << c.text;
    }
  }
}

TEST_F(ModPublicFunction, HexAndTextConversions) {
  EXPECT_EQ(BytesToHex(Hex("0AFF00")), "0AFF00");
  EXPECT_EQ(BytesToHex(QByteArray()), "");
  EXPECT_EQ(HexToString("41 42 43"), "ABC");
  EXPECT_EQ(HexToString("414"), "");
  EXPECT_EQ(HexToString("4G"), "");
  EXPECT_EQ(HexToString(""), "");
  EXPECT_EQ(StringToHex("ABC"), "414243");
  EXPECT_EQ(StringToHex(""), "");
  // A Chinese text goes out in GBK, two bytes a character, and comes back whole.
  EXPECT_EQ(StringToHex("中"), "D6D0");
  const QString chinese = QStringLiteral("光接收机 A1");
  EXPECT_EQ(StringToHex(chinese), "B9E2BDD3CAD5BBFA204131");
  EXPECT_EQ(HexToString(StringToHex(chinese)), chinese);
}

TEST_F(ModPublicFunction, JoinBytes) {
  EXPECT_EQ(JoinBytes(QByteArray(), Hex("0102")), Hex("0102"));
  EXPECT_EQ(JoinBytes(Hex("0102"), QByteArray()), Hex("0102"));
  EXPECT_EQ(JoinBytes(Hex("01"), Hex("0203")), Hex("010203"));
}

TEST_F(ModPublicFunction, LongToBerIntBytesGivesTheShortestTwosComplement) {
  struct {
    qint32 n;
    const char* bytes;
  } cases[] = {{0, "00"},           {127, "7F"},       {128, "0080"},         {255, "00FF"},
               {256, "0100"},       {-1, "FF"},        {-128, "80"},          {-129, "FF7F"},
               {32767, "7FFF"},     {32768, "008000"}, {-32768, "8000"},      {-32769, "FF7FFF"},
               {8388608, "00800000"}, {2147483647, "7FFFFFFF"}, {-2147483647 - 1, "80000000"}};
  for (const auto& c : cases) EXPECT_EQ(LongToBerIntBytes(c.n), Hex(c.bytes)) << c.n;
}

TEST_F(ModPublicFunction, ParseIpPortSplitsAndRefusesWithoutRaising) {
  struct {
    const char* text;
    const char* ip;
    qint32 port;
  } cases[] = {
      {"10.0.0.1", "10.0.0.1", 161},
      {"10.0.0.1:16100", "10.0.0.1", 16100},
      {"10.0.0.1:65535", "10.0.0.1", 65535},
      {"10.0.0.1:1", "10.0.0.1", 1},
      {"10.0.0.1:162.5", "10.0.0.1", 162},  // halves round to the even one
      {"10.0.0.1:163.5", "10.0.0.1", 164},
      {"10.0.0.1:161:9", "10.0.0.1", 161},  // parts after the second are ignored
      {"10.0.0.1:", "", 0},
      {"10.0.0:161", "", 0},
      {"10.0.0.300", "", 0},
      {"10.0.0.1.5:161", "", 0},
      {"", "", 0},
      {"10.0.0.1:abc", "", 0},
      {"10.0.0.1:0", "", 0},  // no datagram can go to port 0
      {"10.0.0.1:65536", "", 0},
      {"10.0.0.1:-161", "", 0},
  };
  for (const auto& c : cases) {
    const IpPort r = ParseIpPort(c.text);
    EXPECT_EQ(r.Ip, c.ip) << c.text;
    EXPECT_EQ(r.Port, c.port) << c.text;
  }
}

TEST_F(ModPublicFunction, KeysNameTheirPeerWithPort161WhenNoneIsTyped) {
  struct Case {
    const char* key;
    const char* ip;
    qint32 port;
    bool names;
  } cases[] = {
      {"10.0.0.1", "10.0.0.1", 161, true},
      {"10.0.0.1:161", "10.0.0.1", 161, true},
      {"10.0.0.1:1161", "10.0.0.1", 1161, true},
      {"10.0.0.1", "10.0.0.1", 1161, false},
      {"10.0.0.1:1161", "10.0.0.1", 161, false},
      {"10.0.0.1", "10.0.0.2", 161, false},
      {"10.0.0.01", "10.0.0.1", 161, true},
      {"0X00112233AABB", "10.0.0.1", 161, false},
      {"", "10.0.0.1", 161, false},
      {"10.0.0.1", "", 161, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyNamesEndpoint(QString::fromLatin1(c.key), QString::fromLatin1(c.ip), c.port), c.names)
        << c.key << " from " << c.ip << ":" << c.port;
}

TEST_F(ModPublicFunction, SameDeviceKeyComparesAddressesByPeerAndOtherKeysByText) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"10.0.0.1", "10.0.0.1:161", true},
      {"10.0.0.1:161", "10.0.0.1", true},
      {"10.0.0.1", "10.0.0.1:1161", false},
      {"10.0.0.1:1161", "10.0.0.1:1161", true},
      {"0X00112233AABB", "0x00112233aabb", true},
      {"0X00112233AABB", "10.0.0.1", false},
      {"", "", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SameDeviceKey(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.same) << c.a << " / " << c.b;
}

TEST_F(ModPublicFunction, IpToLongCheckedNeedsExactlyFourBytes) {
  EXPECT_EQ(IpToLongChecked("192.168.0.1"), -1062731775);
  EXPECT_EQ(IpToLongChecked(" 10. 0.0.1 "), 167772161);
  for (const char* bad : {"10.0.0.1.5", "10.0.0", "10.0.0.256", "a.b.c.d", ""}) {
    try {
      IpToLongChecked(bad);
      ADD_FAILURE() << bad << " accepted";
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number, kUserError) << bad;
      EXPECT_EQ(e.Source, "user error");
      EXPECT_EQ(e.Description, "bad address");
    }
  }
}

TEST_F(ModPublicFunction, IsMacHexTakesTwelveUpperCaseDigits) {
  struct {
    const char* text;
    bool mac;
  } cases[] = {{"00A0C9123456", true},  {"0X00A0C9123456", true}, {"0x00A0C9123456", false},
               {"00a0c9123456", false}, {"00A0C912345:", false},  {"00A0C912345", false},
               {"", false},             {"0X00A0C912345G", false}, {"XX00A0C9123456", false}};
  for (const auto& c : cases) EXPECT_EQ(IsMacHex(c.text), c.mac) << c.text;
}

TEST_F(ModPublicFunction, IpStringToLongKeepsTheWrittenOrderInMemory) {
  struct {
    const char* text;
    qint32 value;
  } cases[] = {{"1.2.3.4", 67305985},       {"10.0.0.200", -939524086}, {"0.0.0.0", 0},
               {"255.255.255.255", -1},     {"1.x.3.4", 0x04030001},    {"1.2.300.4", 0x04000201},
               {"1.2", 0x0201},             {"", 0},                    {"1.2.3.4.5", 67305985}};
  for (const auto& c : cases) EXPECT_EQ(IpStringToLong(c.text), c.value) << c.text;
}

TEST_F(ModPublicFunction, CleanStringDropsNulsAndOuterBlanks) {
  EXPECT_EQ(CleanString(QString::fromUtf16(u"  ab\0 cd  ", 10)), "ab cd");
  EXPECT_EQ(CleanString(QString::fromUtf16(u"\0 x", 3)), "x");
  EXPECT_EQ(CleanString("\tx\t"), "\tx\t");  // only spaces are blanks
  EXPECT_EQ(CleanString(""), "");
}

TEST_F(ModPublicFunction, Crc8IsMaxim) {
  EXPECT_EQ(Crc8("123456789"), 0xA1);
  EXPECT_EQ(Crc8("abc"), 0x42);
  EXPECT_EQ(Crc8(QByteArray("abc") + char(0x42)), 0);
  EXPECT_EQ(Crc8(QByteArray()), 0);
  const int firstEntries[] = {0x00, 0x5E, 0xBC, 0xE2, 0x61};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Crc8TableEntry(i), firstEntries[i]) << i;
  EXPECT_EQ(Crc8TableEntry(255), 0x35);
}

}  // namespace
