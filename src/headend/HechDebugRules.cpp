#include "HechDebugRules.h"

#include "modPublicFunction.h"

namespace HechDebug {

namespace {

QString hexByte(quint32 value) { return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }

std::optional<qint32> whole(const QString& text) {
  bool ok = false;
  const qint32 n = text.trimmed().toInt(&ok);
  return ok ? std::optional<qint32>(n) : std::nullopt;
}

}  // namespace

DecoratedDevice DecorateRow(const RawDeviceCells& raw, const DvcTypeList& types) {
  DecoratedDevice d;
  d.Type = {raw.Type, raw.Type};
  if (const auto number = whole(raw.Type))
    for (const DvcTypeRow& t : types)
      if (t.Index == *number + 1) d.Type.Text = t.TypeInfo;
  d.Port = {raw.Port, raw.Port};
  if (const auto port = whole(raw.Port)) d.Port.Text = *port > 15 ? QString() : QString::number(*port + 1);
  d.Udp = {raw.Udp, raw.Udp};
  d.Ip = {raw.Ip, raw.Ip};
  if (raw.Ip == QLatin1String("0.0.0.0")) d.Ip.Text = d.Udp.Text = QString();
  return d;
}

std::optional<QString> PhysicalAddressField(const QString& text) {
  const QString hex = StringToHex(text);
  if (hex.size() > 2 * kPhysicalAddressBytes) return std::nullopt;
  return hex + QString(2 * kPhysicalAddressBytes - hex.size(), QLatin1Char('0'));
}

std::optional<QString> BuildDeviceEntry(const DeviceEntryFields& f) {
  const auto physical = PhysicalAddressField(f.Physical);
  if (!physical) return std::nullopt;
  const QString com = f.Comport.trimmed();
  QString entry = hexByte(f.Number) + hexByte(f.TypeId) + (com.isEmpty() ? QStringLiteral("FF") : hexByte(com.toUInt() - 1));
  entry += *physical;
  const QString ip = f.Ip.trimmed().isEmpty() ? QStringLiteral("0.0.0.0") : f.Ip.trimmed();
  for (const QString& octet : ip.split(QLatin1Char('.'))) entry += hexByte(octet.toUInt());
  const quint32 port = f.UdpPort.trimmed().toUInt();
  entry += QStringLiteral("%1").arg(port & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
  return entry;
}

TypeCombo FillTypeCombo(const DvcTypeList& types) {
  TypeCombo combo;
  for (const DvcTypeRow& t : types) {
    if (t.Enable != kEnabled) continue;
    combo.Names << t.TypeInfo;
    combo.Tag += t.DvcID + QLatin1Char('|');
  }
  return combo;
}

int SelectTypeById(const QString& tag, qint32 id) {
  const QStringList parts = tag.split(QLatin1Char('|'));
  for (int i = 0; i < parts.size(); ++i)
    if (parts[i] == QString::number(id)) return i;
  return 0;
}

std::optional<qint32> SelectedTypeId(const QString& tag, int i) {
  const QStringList parts = tag.split(QLatin1Char('|'));
  // The last part is the empty text after the final "|".
  if (i < 0 || i >= parts.size() - 1) return std::nullopt;
  return whole(parts[i]);
}

}  // namespace HechDebug
