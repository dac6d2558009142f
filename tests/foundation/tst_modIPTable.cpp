// Prefix lengths and dotted masks.
#include "LanguageFixture.h"
#include "RaisedError.h"
#include "modIPTable.h"

#include <gtest/gtest.h>

namespace {

TEST(ModIPTable, PrefixToMask) {
  struct {
    qint16 prefix;
    const char* mask;
  } cases[] = {{0, "0.0.0.0"},          {1, "128.0.0.0"},        {8, "255.0.0.0"},
               {24, "255.255.255.0"},   {25, "255.255.255.128"}, {31, "255.255.255.254"},
               {32, "255.255.255.255"}, {33, "0.0.0.0"},         {-1, "0.0.0.0"}};
  for (const auto& c : cases) EXPECT_EQ(PrefixToMask(c.prefix), c.mask) << c.prefix;
}

TEST(ModIPTable, MaskToPrefixCountsLeadingOnesAndRefusesTheRest) {
  langfixture::SetTexts({{"modIPTable", "lFunction.2", "掩码不连续", "mask not contiguous"}});
  gLanguage = 2;
  for (qint16 p = 0; p <= 32; ++p) EXPECT_EQ(MaskToPrefix(PrefixToMask(p)), p) << p;
  EXPECT_EQ(MaskToPrefix(" 255.255.255.0"), 24);
  // Parts after the fourth are not examined, whatever they hold.
  const std::pair<const char*, qint16> longer[] = {
      {"255.255.255.0.0", 24}, {"255.255.255.0.255", 24}, {"255.255.0.0.x", 16}, {"255.255.255.255.", 32}};
  for (const auto& [mask, prefix] : longer) EXPECT_EQ(MaskToPrefix(mask), prefix) << mask;
  for (const char* bad : {"255.0.255.0", "255.255", "255.255.255", "255.255.255.1", "255.255.256.0", "255.255.x.0",
                          "", "255.x.255.0.0", "0.0.0.1"}) {
    try {
      MaskToPrefix(bad);
      ADD_FAILURE() << bad << " accepted";
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number, kUserError) << bad;
      EXPECT_EQ(e.Description, "mask not contiguous") << bad;
    }
  }
}

}  // namespace
