// The tables by directory number: the fixed one a walk fills once, and the map the
// device tree keeps as nodes come and go, whichever way the network is numbered.
#include "DirIdTable.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

const std::vector<std::vector<qint32>> kNumberings = {
    {1, 2, 3, 4, 5, 6},
    {0, 4095, 4096, 4097, 20000, 5},
    {-7, -6, -5, -4, -3, -2},
    {1, 1000, 2000000, 300000000, 2147483647, -2147483647 - 1},
};

}  // namespace

TEST(DirIdTable, HoldsDenseNumbersAndLeavesSparseOnesToTheCaller) {
  int held[3] = {};
  DirIdTable<int> dense(-2, 10, 3);
  ASSERT_FALSE(dense.IsEmpty());
  dense.Set(-2, &held[0]);
  dense.Set(10, &held[1]);
  dense.Set(11, &held[2]);  // outside: ignored
  EXPECT_EQ(dense.Get(-2), &held[0]);
  EXPECT_EQ(dense.Get(10), &held[1]);
  EXPECT_EQ(dense.Get(11), nullptr);
  EXPECT_EQ(dense.Get(-3), nullptr);
  EXPECT_EQ(dense.Get(3), nullptr);
  EXPECT_TRUE(DirIdTable<int>(-2147483647 - 1, 2147483647, 10).IsEmpty());
  EXPECT_TRUE(DirIdTable<int>(5, 4, 10).IsEmpty());
  EXPECT_TRUE(DirIdTable<int>(1, 5, 0).IsEmpty());
}

// Against a plain map: every number inserted, replaced, removed and inserted again,
// in the order given and then backwards, so that numbers met before the table grew
// to them and after are both seen.
TEST(DirIdMap, AnswersAsAPlainMapHoweverNumbered) {
  for (const auto& ids : kNumberings) {
    for (bool backwards : {false, true}) {
      SCOPED_TRACE(testing::Message() << ids.back() << (backwards ? " backwards" : ""));
      std::vector<qint32> order = ids;
      if (backwards) order.assign(ids.rbegin(), ids.rend());
      std::vector<int> elements(order.size() * 2);
      DirIdMap<int> map;
      std::map<qint32, int*> plain;
      const auto same = [&] {
        EXPECT_EQ(map.Count(), static_cast<qsizetype>(plain.size()));
        for (qint32 id : ids) {
          const auto it = plain.find(id);
          EXPECT_EQ(map.Value(id), it == plain.end() ? nullptr : it->second) << id;
        }
        for (qint32 other : {8, 4098, 100000, -1}) {
          if (!plain.count(other)) {
            EXPECT_EQ(map.Value(other), nullptr) << other;
          }
        }
      };
      for (size_t i = 0; i < order.size(); ++i) {
        map.Insert(order[i], &elements[i]);
        plain[order[i]] = &elements[i];
        same();
      }
      map.Insert(order[1], &elements[order.size() + 1]);  // replaced
      plain[order[1]] = &elements[order.size() + 1];
      same();
      map.Remove(order[0]);
      plain.erase(order[0]);
      map.Remove(order[0]);  // twice: nothing more
      same();
      map.Insert(order[2], nullptr);  // a null element removes
      plain.erase(order[2]);
      same();
      map.Insert(order[0], &elements[order.size()]);
      plain[order[0]] = &elements[order.size()];
      same();
      map.Clear();
      plain.clear();
      same();
    }
  }
}

// A number beyond the table's reach is hashed; once the table has grown past it, the
// number inserted again is held once, not in both.
TEST(DirIdMap, ANumberHashedBeforeTheTableGrewIsHeldOnce) {
  std::vector<int> elements(6000);
  DirIdMap<int> map;
  map.Insert(5000, &elements[0]);  // beyond 4096 with nothing held: hashed
  for (qint32 id = 0; id < 1000; ++id) map.Insert(id, &elements[static_cast<size_t>(id) + 1]);
  map.Insert(6000, &elements[1001]);  // the table grows to 6000, past 5000
  EXPECT_EQ(map.Value(5000), &elements[0]);
  map.Insert(5000, &elements[1002]);
  EXPECT_EQ(map.Value(5000), &elements[1002]);
  EXPECT_EQ(map.Count(), 1002);
  map.Remove(5000);
  EXPECT_EQ(map.Value(5000), nullptr);
  EXPECT_EQ(map.Count(), 1001);
  // With few numbers left, one the table holds is still replaced where it is.
  for (qint32 id = 0; id < 1000; ++id) map.Remove(id);
  map.Insert(6000, &elements[1003]);
  EXPECT_EQ(map.Value(6000), &elements[1003]);
  EXPECT_EQ(map.Count(), 1);
  map.Remove(6000);
  EXPECT_EQ(map.Value(6000), nullptr);
  EXPECT_EQ(map.Count(), 0);
}
