// Channel lists from stored values, finding a device by address and port, and the
// device type of a system object identifier.
#include "ModelFixture.h"
#include "cTrsTypeS.h"
#include "modNmsFunction.h"

namespace {

using modeltest::EmptyModel;

class ChannelRows : public modeltest::ModelDb {
 protected:
  void store(const QString& key, const QString& column, const QString& index, const QString& value) {
    cTrsInfo t;
    t.TrsIndex = key;
    t.SaveNewTrsVariable(column.startsWith('1') ? column : "1.3.6.1.4.1.17409.1.90.9.2.1." + column, index, value);
  }
};

TEST_P(ChannelRows, ChannelsAreBuiltColumnByColumnInStoringOrder) {
  const QString k = "10.0.0.9:161";
  for (const char* i : {"1", "2", "3"}) store(k, "2", i, QString("1%1").arg(i));
  for (const auto& [i, f] : {std::pair{"1", "5525"}, {"2", "86000"}, {"3", "11000"}}) store(k, "3", i, f);
  store(k, "5", "1", "1025");
  store(k, "5", "2", "-25");
  store(k, "6", "2", "CH 'B'");
  store(k, "7", "1", "99");                 // another column: ignored
  store(k, "1.3.6.1.2.1.1.5", "0", "name");  // another object: ignored
  store(k, "5", "4", "1");                   // no channel at that position
  store(k, "5", "x", "1");                   // no position
  store(k, "3", "3", "many");                // no number: the value stays 0... ignored
  store("10.0.0.8", "2", "1", "1");         // another device
  const cRfChannelS list = LoadRfChannelS(k);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Item(1)->ChannelId, 1);
  EXPECT_EQ(list.Item(1)->ChnlType, 11);
  EXPECT_EQ(list.Item(1)->Frequency, 5525);
  EXPECT_EQ(list.Item(1)->RfLevel, 1025);
  EXPECT_EQ(list.Item(2)->RfLevel, -25);
  EXPECT_EQ(list.Item(2)->Description, "CH 'B'");
  EXPECT_EQ(list.Item(3)->Frequency, 11000);
  EXPECT_EQ(list.Item(3)->CompensateLevel, 0);
  EXPECT_EQ(list.Item(3)->RfLevel, 0);
  EXPECT_EQ(list.Item(3)->Description, "");
  EXPECT_EQ(LoadRfChannelS("10.0.0.7").Count(), 0);
}

TEST_P(ChannelRows, ATableStoredTwiceGivesEachChannelOnce) {
  const QString k = "10.0.0.9";
  for (int pass = 1; pass <= 2; ++pass) {
    for (const char* i : {"1", "2"}) store(k, "2", i, QString("%1").arg(pass));
    for (const auto& [i, f] : {std::pair{"1", "5525"}, {"2", "11000"}}) store(k, "3", i, f);
    store(k, "5", "1", "900");
    store(k, "5", "2", QString::number(950 + pass));
  }
  const cRfChannelS list = LoadRfChannelS(k);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Item(1)->ChnlType, 2);
  EXPECT_EQ(list.Item(2)->Frequency, 11000);
  EXPECT_EQ(list.Item(2)->RfLevel, 952);  // the later pass's value
}

VELTRIM_INSTANTIATE_ENGINES(ChannelRows);

TEST_F(EmptyModel, FindTrsByAddressTriesTheKeyThenTheAddress) {
  struct Case {
    std::vector<const char*> Keys;
    const char* Ip;
    qint32 Port;
    const char* Found;
  } cases[] = {
      {{"10.1.1.5"}, "10.1.1.5", 161, "10.1.1.5"},
      {{"10.1.1.5:161"}, "10.1.1.5", 161, "10.1.1.5:161"},
      {{"10.1.1.5", "10.1.1.5:1161"}, "10.1.1.5", 1161, "10.1.1.5:1161"},
      {{"10.1.1.5"}, "10.1.1.5", 1161, "10.1.1.5"},
      {{"10.1.1.5:2000"}, "10.1.1.5", 161, ""},
      {{"10.1.1.5:2000"}, "10.1.1.5", 2000, "10.1.1.5:2000"},
      {{"10.1.1.6"}, "10.1.1.5", 161, ""},
  };
  for (const Case& c : cases) {
    gTrsInfos().Clear();
    for (const char* k : c.Keys) gTrsInfos().Add(k);
    const auto t = FindTrsByAddress(c.Ip, c.Port);
    EXPECT_EQ(t ? t->TrsIndex : QString(), QString(c.Found)) << c.Ip << ":" << c.Port;
  }
  gTrsInfos().Clear();
  auto mac = gTrsInfos().Add("0X0011223344AA");
  mac->SetIpAddress("10.1.1.9");
  EXPECT_EQ(FindTrsByAddress("10.1.1.9", 161), mac);
}

TEST_F(EmptyModel, TypeOfASystemObjectIdentifier) {
  const auto type = [](qint16 id, const char* scte, const char* nscrtv) {
    auto t = gTrsTypeS().Add(id);
    t->mibScteHms = scte;
    t->mibNscrtv = nscrtv;
  };
  // Loading order is ascending TypeID; the generic types never match.
  type(0, "1.3.6.1.4.1.9", "1.3.6.1.4.1.9");
  type(1, "1.3.6.1.4.1.8", "");
  type(5, "1.3.6.1.4.1.5591.1.4", "");
  type(6, "1.3.6.1.4.1.5591.1.4", "");          // a later type with the same base loses
  type(7, "", "1.3.6.1.4.1.17409.1.11");
  type(8, "1.3.6.1.4.1.5591.1.5", "1.3.6.1.4.1.17409.1.12");
  type(9, "1.3.6.1.4.1.5591.1.6", "");
  type(12, "", "1.3.6.1.4.1.17409.1.6");         // an NSCRTV match later in the order
  const struct {
    const char* oid;
    qint16 type;
  } cases[] = {
      {"", 1},
      {"1.3.6.1.4.1.4242", 1},                      // no type lists it
      {"1.3.6.1.4.1.9", 1},                         // type 0
      {"1.3.6.1.4.1.8.1", 1},                       // type 1
      {"1.3.6.1.4.1.5591.1.4", 5},                  // equal to the base
      {"1.3.6.1.4.1.5591.1.4.2", 5},                // the base and a dot at the start
      {"9.1.3.6.1.4.1.5591.1.4.2", 5},              // the base and a dot further inside
      {"1.3.6.1.4.1.5591.1.41", 1},                 // "B1" does not match "B"
      {"1.3.6.1.4.1.5591.1.41.2", 1},
      {"1.3.6.1.4.1.5591.1.4 ", 1},                 // no trimming
      {"1.3.6.1.4.1.17409.1.11.3", 7},
      {"1.3.6.1.4.1.5591.1.5.1", 8},
      {"1.3.6.1.4.1.5591.1.4.1.3.6.1.4.1.17409.1.11.1", 7},  // the NSCRTV match wins
      {"1.3.6.1.4.1.5591.1.6.1.3.6.1.4.1.17409.1.6.1", 12},
  };
  for (const auto& c : cases) EXPECT_EQ(GetTypeIdBySysObjectId(c.oid), c.type) << c.oid;
}

}  // namespace
