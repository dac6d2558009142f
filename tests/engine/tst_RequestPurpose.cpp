// The tag texts of the request purposes, both ways: requests carry the text and
// answers are routed by it, so a purpose and its text must name each other.
#include "RequestPurpose.h"

#include <gtest/gtest.h>

namespace {

TEST(RequestPurpose, EachPurposeHasItsTagTextAndBack) {
  const struct {
    RequestPurpose purpose;
    const char* text;
  } cases[] = {
      {RequestPurpose::Device, "0"},           {RequestPurpose::ValueSetting, "1"},
      {RequestPurpose::Refresh, "2"},          {RequestPurpose::Registration, "3"},
      {RequestPurpose::HeTransponders, "5"},   {RequestPurpose::HeCommonInfo, "6"},
      {RequestPurpose::HecDebug, "7"},         {RequestPurpose::CmtsDownstream, "8"},
      {RequestPurpose::CmtsUpstream, "9"},     {RequestPurpose::CmtsSignalQuality, "10"},
      {RequestPurpose::CmtsModems, "11"},      {RequestPurpose::CmDownstream, "12"},
      {RequestPurpose::CmUpstream, "13"},      {RequestPurpose::CmSignalQuality, "14"},
      {RequestPurpose::CmStatus, "15"},        {RequestPurpose::BatchDiscovery, "16"},
      {RequestPurpose::BackPolling, "BackPolling"}, {RequestPurpose::IpNeTest, "IpNeTest"},
      {RequestPurpose::AlarmCheck, "AlarmCheck"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TagText(c.purpose), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(PurposeOf(QString::fromLatin1(c.text)), c.purpose) << c.text;
  }
}

TEST(RequestPurpose, AnyOtherTextNamesNoPurpose) {
  for (const char* text : {"", "4", "17", " 3", "03", "3 ", "backpolling", "t"})
    EXPECT_EQ(PurposeOf(QString::fromLatin1(text)), RequestPurpose::Other) << '"' << text << '"';
  EXPECT_EQ(TagText(RequestPurpose::Other), QString());
}

}  // namespace
