// The engine's OID helpers: parent, last sub-identifier, the split into object and
// instance by the dictionary's table entries, and the order every walk advances in.
#include "MibDictionaryFixture.h"
#include "RaisedError.h"
#include "modOid.h"

#include <gtest/gtest.h>

using mibfixture::AddObject;

namespace {

TEST(GetOidParent, TextBeforeTheLastDot) {
  EXPECT_EQ(GetOidParent("1.3.6.1.2.1.1.5.0"), "1.3.6.1.2.1.1.5");
  EXPECT_EQ(GetOidParent("1."), "1");
  EXPECT_EQ(GetOidParent(""), "");
  try {
    GetOidParent("12");
    FAIL() << "no error";
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number, kErrInvalidArgument);
  }
}

TEST(GetOidLastIndex, LeadingDigitsOfTheLastPart) {
  const std::pair<const char*, qint32> cases[] = {
      {"1.3.6.1.2.1.1.5.0", 0}, {"1.3.6.17", 17}, {"1.3.12abc", 12}, {"1.3.x", 0},
      {"1.3.", 0},              {"42", 42},       {"abc", 0},        {"", 0},
      {"1.3.99999999999", 0},   {"1.3.2147483647", 2147483647},
  };
  for (const auto& [oid, n] : cases) EXPECT_EQ(GetOidLastIndex(oid), n) << oid;
}

TEST(OidComesAfter, TheOrderOfAGetNextWalk) {
  const struct {
    const char* oid;
    const char* asked;
    bool after;
  } cases[] = {
      {"1.3.6.1.2.1.1.1.0", "1.3.6", true},      // a longer OID after its own prefix
      {"1.3.6.1.2.1.1.2.0", "1.3.6.1.2.1.1.1.0", true},
      {"1.3.6.1.2.1.1.1.0", "1.3.6.1.2.1.1.1.0", false},  // the OID asked, echoed
      {"1.3.6.1.2.1.1", "1.3.6.1.2.1.1.1.0", false},      // its own prefix: back
      {"1.3.6.1.2.1.1.0.9", "1.3.6.1.2.1.1.1.0", false},  // an earlier branch
      {"1.3.6.1.10", "1.3.6.1.9", true},                  // numbers, not text
      {"1.3.6.1.9", "1.3.6.1.10", false},
      {"1.3.6.1.4294967296", "1.3.6.1.4294967295", true},  // beyond 32 bits
      {"1.3.6.1.99999999999999999999", "1.3.6.1.9", true},  // beyond 64 bits
      {"1.3.6.1.010", "1.3.6.1.9", true},                  // a leading zero is still ten
      {"1.3.6.1.010", "1.3.6.1.10", false},
      {"", "1.3.6", false},  // not dotted decimal, on either side
      {"1.3.6", "", false},
      {"1.3.6.1.x", "1.3.6", false},
      {"1.3.6.", "1.3", false},
      {"1.3..6", "1.3", false},
      {"1.3.6.1", "1.3.6.-1", false},
      {" 1.3.6.1", "1.3.6", false},
  };
  for (const auto& c : cases) EXPECT_EQ(OidComesAfter(c.oid, c.asked), c.after) << c.oid << " after " << c.asked;
}

class SplitOidTest : public mibfixture::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    // In the loading order: ascending OID text.
    AddObject("1.3.6.1.4.1.17409.1.10.5.1", 130, 1, "光接收机条目", "Receiver Entry");
    AddObject("1.3.6.1.4.1.5591.1.1.1.1", 130, 1, "属性条目", "Property Entry");
    AddObject("1.3.6.1.4.1.5591.1.3.1.2", 3, 1, "厂商", "Vendor");
  }
};

TEST_F(SplitOidTest, ColumnsOfTableEntriesSplitAfterTheColumn) {
  const OidParts p = SplitOid("1.3.6.1.4.1.5591.1.1.1.1.3.12.1.3.6.1.4.1.5591.1.3.1.13.0");
  EXPECT_TRUE(p.IsTable);
  EXPECT_EQ(p.ObjectOid, "1.3.6.1.4.1.5591.1.1.1.1.3");
  EXPECT_EQ(p.Instance, "12.1.3.6.1.4.1.5591.1.3.1.13.0");
  const OidParts q = SplitOid("1.3.6.1.4.1.17409.1.10.5.1.2.1");
  EXPECT_TRUE(q.IsTable);
  EXPECT_EQ(q.ObjectOid, "1.3.6.1.4.1.17409.1.10.5.1.2");
  EXPECT_EQ(q.Instance, "1");
}

TEST_F(SplitOidTest, AnEntryMatchesOnlyAtADotBoundary) {
  // "…10.5.1" must not claim "…10.5.12.3".
  const OidParts p = SplitOid("1.3.6.1.4.1.17409.1.10.5.12.3");
  EXPECT_FALSE(p.IsTable);
  EXPECT_EQ(p.ObjectOid, "1.3.6.1.4.1.17409.1.10.5.12");
  EXPECT_EQ(p.Instance, "3");
}

TEST_F(SplitOidTest, ScalarsAndUnknownObjects) {
  const struct {
    const char* oid;
    const char* object;
    const char* instance;
  } cases[] = {
      {"1.3.6.1.4.1.5591.1.3.1.2", "1.3.6.1.4.1.5591.1.3.1.2", "0"},
      {"1.3.6.1.4.1.5591.1.3.1.2.0", "1.3.6.1.4.1.5591.1.3.1.2", "0"},
      {"1.3.6.1.2.1.1.5.7", "1.3.6.1.2.1.1.5", "7"},
      // A column without an instance is no table cell.
      {"1.3.6.1.4.1.5591.1.1.1.1.3", "1.3.6.1.4.1.5591.1.1.1.1", "3"},
      {"17", "", "17"},
  };
  for (const auto& c : cases) {
    const OidParts p = SplitOid(c.oid);
    EXPECT_FALSE(p.IsTable) << c.oid;
    EXPECT_EQ(p.ObjectOid, c.object) << c.oid;
    EXPECT_EQ(p.Instance, c.instance) << c.oid;
  }
}

}  // namespace
