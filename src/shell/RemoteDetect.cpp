#include "RemoteDetect.h"

#include "SnmpEngine.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "cTrsType.h"
#include "modPublicFunction.h"

namespace {

constexpr char kHechDetectDevice[] = "1.3.6.1.4.1.17409.1.89.3.9";

}  // namespace

std::optional<quint8> LastIpOctet(const QString& address) {
  const IpPort at = ParseIpPort(address);
  const QStringList parts = (at.Ip.isEmpty() ? address : at.Ip).split(QLatin1Char('.'));
  if (parts.size() != 4) return std::nullopt;
  bool ok = false;
  const uint n = parts[3].toUInt(&ok);
  if (!ok || n > 255) return std::nullopt;
  return static_cast<quint8>(n);
}

void SendRemoteDetect(SnmpEngine& engine, const std::shared_ptr<cTrsInfo>& trs) {
  if (!trs) return;
  const auto he = gTrsInfos().Item(trs->HEIP);
  if (!he || he->TypeID != cTrsType::kHech) return;
  const auto last = LastIpOctet(trs->IpAddress());
  if (!last) return;
  engine.SendTrsSnmp(trs->HEIP, QLatin1String(kHechDetectDevice), QStringLiteral("0"),
                     QString::number(static_cast<int>(*last) - 1), SnmpPdu::kSet, 0, RequestPurpose::Device);
}
