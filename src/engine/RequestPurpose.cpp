#include "RequestPurpose.h"

#include <iterator>

namespace {

struct Named {
  RequestPurpose Purpose;
  const char* Text;
};

constexpr Named kTags[] = {
    {RequestPurpose::Device, "0"},
    {RequestPurpose::ValueSetting, "1"},
    {RequestPurpose::Refresh, "2"},
    {RequestPurpose::Registration, "3"},
    {RequestPurpose::HeTransponders, "5"},
    {RequestPurpose::HeCommonInfo, "6"},
    {RequestPurpose::HecDebug, "7"},
    {RequestPurpose::CmtsDownstream, "8"},
    {RequestPurpose::CmtsUpstream, "9"},
    {RequestPurpose::CmtsSignalQuality, "10"},
    {RequestPurpose::CmtsModems, "11"},
    {RequestPurpose::CmDownstream, "12"},
    {RequestPurpose::CmUpstream, "13"},
    {RequestPurpose::CmSignalQuality, "14"},
    {RequestPurpose::CmStatus, "15"},
    {RequestPurpose::BatchDiscovery, "16"},
    {RequestPurpose::BackPolling, "BackPolling"},
    {RequestPurpose::IpNeTest, "IpNeTest"},
    {RequestPurpose::AlarmCheck, "AlarmCheck"},
};

}  // namespace

QString TagText(RequestPurpose purpose) {
  for (const Named& n : kTags)
    if (n.Purpose == purpose) return QString::fromLatin1(n.Text);
  return QString();
}

RequestPurpose PurposeOf(const QString& tag) {
  // The exact text: " 3" or "03" is no registration answer.
  for (const Named& n : kTags)
    if (tag == QLatin1String(n.Text)) return n.Purpose;
  return RequestPurpose::Other;
}
