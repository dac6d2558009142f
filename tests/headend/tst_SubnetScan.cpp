// The hosts of a subnet scan: 1 to 254 after the segment's first three parts, whatever
// its fourth part; nothing for a text that is no address.
#include "SubnetScan.h"

#include <gtest/gtest.h>

TEST(SubnetScan, HostsOneToTwoHundredFiftyFourOfTheSegment) {
  for (const char* segment : {"127.0.0.77", "127.0.0.0", "127.0.0.77:1161"}) {
    SCOPED_TRACE(segment);
    const QStringList t = SubnetScan::Targets(segment);
    ASSERT_EQ(t.size(), 254);
    EXPECT_EQ(t.first(), "127.0.0.1");
    EXPECT_EQ(t[76], "127.0.0.77");
    EXPECT_EQ(t.last(), "127.0.0.254");
    EXPECT_FALSE(t.contains("127.0.0.0"));
    EXPECT_FALSE(t.contains("127.0.0.255"));
  }
  EXPECT_EQ(SubnetScan::Target("10.1.2.77", 5), "10.1.2.5");
  for (const char* bad : {"", "10.1.2", "10.1.2.300", "x"}) {
    EXPECT_TRUE(SubnetScan::Targets(bad).isEmpty()) << bad;
    EXPECT_EQ(SubnetScan::Target(bad, 1), "") << bad;
  }
}
