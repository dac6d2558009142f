// RF channel lists: positions, the extremes, and copies that stand apart.
#include "RaisedError.h"
#include "cRfChannelS.h"

#include <gtest/gtest.h>

namespace {

cRfChannelS listOf(std::initializer_list<std::pair<qint32, qint32>> frequencyAndLevel) {
  cRfChannelS list;
  for (const auto& [f, l] : frequencyAndLevel) {
    auto c = std::make_shared<cRfChannel>();
    c->Frequency = f;
    c->RfLevel = l;
    list.Add(c);
  }
  return list;
}

TEST(cRfChannelS, ExtremesOverTheList) {
  const struct {
    const char* Name;
    cRfChannelS List;
    qint32 FMin, FMax, LMin, LMax;
  } cases[] = {
      {"empty", listOf({}), 0, 0, 0, 0},
      {"one negative level", listOf({{5525, -25}}), 5525, 5525, -25, -25},
      {"three", listOf({{5525, 1000}, {86000, 1025}, {11000, 990}}), 5525, 86000, 990, 1025},
      {"equal highest", listOf({{100, 7}, {200, 7}, {300, 3}}), 100, 300, 3, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.List.FrequencyMin(), c.FMin) << c.Name;
    EXPECT_EQ(c.List.FrequencyMax(), c.FMax) << c.Name;
    EXPECT_EQ(c.List.RfLevelMin(), c.LMin) << c.Name;
    EXPECT_EQ(c.List.RfLevelMax(), c.LMax) << c.Name;
  }
}

TEST(cRfChannelS, PositionsStartAtOneAndOutsideRaise) {
  cRfChannelS list = listOf({{1, 1}, {2, 2}, {3, 3}});
  EXPECT_EQ(list.Item(1)->Frequency, 1);
  EXPECT_THROW(list.Item(0), RaisedError);
  EXPECT_THROW(list.Item(4), RaisedError);
  list.Remove(2);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Item(2)->Frequency, 3);
  EXPECT_THROW(list.Remove(3), RaisedError);
  list.Item(1)->RfLevel = 99;  // the list holds the record itself
  EXPECT_EQ(list.Item(1)->RfLevel, 99);
}

TEST(cRfChannelS, ACopyStandsApart) {
  cRfChannel c;
  c.ChannelId = 2;
  c.Frequency = 5525;
  c.ChnlType = 1;
  c.CompensateLevel = -3;
  c.RfLevel = 1025;
  c.Description = "CH2";
  auto copy = c.CopyMe();
  EXPECT_EQ(copy->ChannelId, 2);
  EXPECT_EQ(copy->Frequency, 5525);
  EXPECT_EQ(copy->ChnlType, 1);
  EXPECT_EQ(copy->CompensateLevel, -3);
  EXPECT_EQ(copy->Description, "CH2");
  copy->RfLevel = 1;
  EXPECT_EQ(c.RfLevel, 1025);
}

}  // namespace
