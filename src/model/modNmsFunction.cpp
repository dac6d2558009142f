#include "modNmsFunction.h"

#include "DbText.h"
#include "QVADO2.h"
#include "cTrsInfos.h"
#include "cTrsTypeS.h"
#include "modErr.h"

#include <cmath>

namespace {

const QString kChannelColumn = QStringLiteral("1.3.6.1.4.1.17409.1.90.9.2.1.");

// A stored value as a 32-bit whole number (rounded half to even, as stored numbers are
// read elsewhere); false for a text that is no such number.
bool whole32(const QVariant& v, qint32* out) {
  double d = 0;
  if (v.isNull() || !ReadNumber(v.toString(), &d)) return false;
  d = std::nearbyint(d);
  if (!(d >= -2147483648.0 && d <= 2147483647.0)) return false;
  *out = static_cast<qint32>(d);
  return true;
}

}  // namespace

cRfChannelS LoadRfChannelS(const QString& TrsIndex) {
  cRfChannelS list;
  const DbRows rows = gADO().Connection().Select(
      QStringLiteral("SELECT OID, \"Index\", EValue FROM TrsVariable WHERE TrsIndex = ? ORDER BY VarID"),
      {DbText(TrsIndex)});
  for (const auto& row : rows.Rows) {
    const QString oid = row[0].toString();
    if (!oid.startsWith(kChannelColumn)) continue;
    const QString column = oid.mid(kChannelColumn.size());
    if (column == QLatin1String("2")) {
      auto channel = std::make_shared<cRfChannel>();
      if (!whole32(row[1], &channel->ChannelId) || !whole32(row[2], &channel->ChnlType)) continue;
      // The registration walk passes the table twice when the maker's IP subtree
      // (17409.1.90.7.1) lies before it: a channel stored again is the same channel.
      const qint32 id = channel->ChannelId;
      if (id >= 1 && id <= list.Count() && list.Item(id)->ChannelId == id) {
        list.Item(id)->ChnlType = channel->ChnlType;
        continue;
      }
      list.Add(channel);
      continue;
    }
    if (column != QLatin1String("3") && column != QLatin1String("4") && column != QLatin1String("5") &&
        column != QLatin1String("6"))
      continue;
    qint32 position = 0;
    if (!whole32(row[1], &position) || position < 1 || position > list.Count()) continue;
    cRfChannel& channel = *list.Item(position);
    if (column == QLatin1String("6")) {
      channel.Description = row[2].toString();
      continue;
    }
    qint32 value = 0;
    if (!whole32(row[2], &value)) continue;
    if (column == QLatin1String("3")) channel.Frequency = value;
    else if (column == QLatin1String("4")) channel.CompensateLevel = value;
    else channel.RfLevel = value;
  }
  return list;
}

std::shared_ptr<cTrsInfo> FindTrsByAddress(const QString& ip, qint32 port) {
  if (auto trs = gTrsInfos().Item(ip + QLatin1Char(':') + QString::number(port))) return trs;
  for (const auto& trs : gTrsInfos())
    if (trs->IpAddress() == ip) return trs;
  return nullptr;
}

namespace {

bool baseMatches(const QString& base, const QString& oid) {
  return !base.isEmpty() && (oid == base || oid.contains(base + QLatin1Char('.')));
}

}  // namespace

qint16 GetTypeIdBySysObjectId(const QString& SysObjectId) {
  qint16 result = cTrsType::kTransponder;
  if (SysObjectId.isEmpty()) return result;
  for (QString cTrsType::*base : {&cTrsType::mibScteHms, &cTrsType::mibNscrtv})
    for (const auto& type : gTrsTypeS())
      if (type->TypeID >= 2 && baseMatches((*type).*base, SysObjectId)) {
        result = static_cast<qint16>(type->TypeID);
        break;
      }
  return result;
}
