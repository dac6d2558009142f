// The proxy's debugging rules without a window: a device row as the list shows it, the
// 74-byte device entry, the highest device number and the type choice of the dialog.
#include "HecDebugRules.h"
#include "HechDebugRules.h"
#include "modPublicFunction.h"

#include <gtest/gtest.h>

using namespace HechDebug;

namespace {

const DvcTypeList kTypes = {
    {1, "1", "Optical receiver", kEnabled},
    {2, "5", "Amplifier", ""},
    {3, "2", "Power supply", kEnabled},
    {4, "7", "Optical switch", kEnabled},
};

TEST(DecorateRow, TypeNamePortFromOneAndNoAddressForZeros) {
  struct Case {
    const char* What;
    RawDeviceCells Raw;
    DecoratedDevice Shown;
  } cases[] = {
      {"type 2 named by row R3, port 3 shown as 4",
       {"2", "3", "10.1.2.3", "5000"},
       {{"Power supply", "2"}, {"4", "3"}, {"10.1.2.3", "10.1.2.3"}, {"5000", "5000"}}},
      {"port 255 is none", {"0", "255", "10.1.2.3", "161"}, {{"Optical receiver", "0"}, {"", "255"}, {"10.1.2.3", "10.1.2.3"}, {"161", "161"}}},
      {"port 15 is the last", {"0", "15", "10.1.2.3", "161"}, {{"Optical receiver", "0"}, {"16", "15"}, {"10.1.2.3", "10.1.2.3"}, {"161", "161"}}},
      {"IP 0.0.0.0 empties the IP and UDP cells",
       {"3", "0", "0.0.0.0", "5000"},
       {{"Optical switch", "3"}, {"1", "0"}, {"", "0.0.0.0"}, {"", "5000"}}},
      {"a type without a row keeps its number", {"9", "1", "10.1.2.4", "7"}, {{"9", "9"}, {"2", "1"}, {"10.1.2.4", "10.1.2.4"}, {"7", "7"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const DecoratedDevice d = DecorateRow(c.Raw, kTypes);
    for (const auto& [got, want] : {std::pair{d.Type, c.Shown.Type}, std::pair{d.Port, c.Shown.Port},
                                    std::pair{d.Ip, c.Shown.Ip}, std::pair{d.Udp, c.Shown.Udp}}) {
      EXPECT_EQ(got.Text, want.Text);
      EXPECT_EQ(got.Tag, want.Tag);
    }
  }
}

TEST(DeviceEntry, SeventyFourBytesOfNumberTypePortAddressIpAndUdpPort) {
  const QString zeros126(126, '0');
  struct Case {
    const char* What;
    DeviceEntryFields Fields;
    std::optional<QString> Entry;
  } cases[] = {
      {"number 0, type 2, port 1, A1, 10.1.2.3, 5000",
       {0, 2, "1", "A1", "10.1.2.3", "5000"},
       "000200" + QString("4131") + zeros126 + "0A010203" + "1388"},
      {"port 16 without IP", {3, 7, "16", "", "", ""}, "03070F" + QString(130, '0') + "00000000" + "0000"},
      {"no port is FF", {31, 255, " ", "x", "192.168.10.254", "65535"}, "1FFFFF78" + QString(128, '0') + "C0A80AFE" + "FFFF"},
      {"65 ASCII characters fill the field", {0, 1, "1", QString(65, 'a'), "", ""},
       "000100" + QString("61").repeated(65) + "00000000" + "0000"},
      {"66 ASCII characters are refused", {0, 1, "1", QString(66, 'a'), "", ""}, std::nullopt},
      {"a Chinese address in GBK", {1, 2, "2", "机房A", "", ""},
       "010201" + QString("BBFAB7BF41") + QString(120, '0') + "00000000" + "0000"},
      {"33 Chinese characters take 66 bytes: refused", {0, 1, "1", QString(33, QChar(0x673A)), "", ""}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const auto entry = BuildDeviceEntry(c.Fields);
    ASSERT_EQ(entry.has_value(), c.Entry.has_value());
    if (!entry) continue;
    EXPECT_EQ(*entry, *c.Entry);
    EXPECT_EQ(entry->size(), 2 * kDeviceEntryBytes);
  }
  EXPECT_EQ(PhysicalAddressField(QString(33, QChar(0x673A)).left(32)).value_or("").size(), 130);
}

TEST(DeviceNumbers, TheFirstFreeNumberAndThirtyTwoAtMost) {
  EXPECT_EQ(HecDebug::FirstFreeTrsNumber({1, 2, 4}), 2);
  QSet<qint32> full;
  for (qint32 n = 1; n <= 31; ++n) full.insert(n);
  EXPECT_EQ(HecDebug::FirstFreeTrsNumber(full), kLastDeviceNumber) << "R1-R31: the last number, 31";
  full.insert(32);
  EXPECT_GT(HecDebug::FirstFreeTrsNumber(full), kLastDeviceNumber) << "R1-R32: the table is full";
}

TEST(TypeCombo, EnabledTypesInOrderAndTheirNumbersInTheTag) {
  const TypeCombo combo = FillTypeCombo(kTypes);
  EXPECT_EQ(combo.Names, QStringList({"Optical receiver", "Power supply", "Optical switch"}));
  EXPECT_EQ(combo.Tag, "1|2|7|");
  const TypeCombo spec = FillTypeCombo({{1, "2", "a", kEnabled}, {2, "5", "b", kEnabled}, {3, "7", "c", kEnabled}});
  EXPECT_EQ(spec.Tag, "2|5|7|");
  struct Case {
    qint32 Id;
    int Entry;
    qint32 Written;
  } cases[] = {{1, 0, 1}, {2, 1, 2}, {7, 2, 7}, {5, 0, 1} /* disabled: the first */, {9, 0, 1} /* unknown */};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Id);
    const int entry = SelectTypeById(combo.Tag, c.Id);
    EXPECT_EQ(entry, c.Entry);
    EXPECT_EQ(SelectedTypeId(combo.Tag, entry), c.Written);
  }
  // No enabled type: nothing to choose, nothing to write.
  const TypeCombo none = FillTypeCombo({{1, "1", "a", ""}});
  EXPECT_TRUE(none.Names.isEmpty());
  EXPECT_EQ(none.Tag, "");
  EXPECT_EQ(SelectTypeById(none.Tag, 1), 0);
  EXPECT_FALSE(SelectedTypeId(none.Tag, 0));
  EXPECT_FALSE(SelectedTypeId(combo.Tag, 3));
}

}  // namespace
