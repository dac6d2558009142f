// The equipment-room proxy's remote debugging in the simulated head-end: the device
// columns of its table (5 to 8, 10, 11), its device types with their enable switch,
// the device entry that adds or edits a row, delete and detect, debug mode and the
// debug traps of enterprise .89.4.
#include "HecSimulator.h"
#include "TrapEncoding.h"

#include "AnsiCodec.h"
#include "modPublicFunction.h"

#include <QJsonArray>
#include <algorithm>

namespace {

constexpr qint32 kInteger = 2, kOctets = 4, kIpAddress = 64;
const QString kHech = QStringLiteral("1.3.6.1.4.1.17409.1.89");
const QString kEntry = kHech + ".3.13.0";
const QString kDelete = kHech + ".3.12.0";
const QString kTypeSwitch = kHech + ".5.2.0";
constexpr int kEntryDigits = 148;

QString gbkHex(const QString& text) { return BytesToHex(AnsiCodec::ToAnsi(text)); }

}  // namespace

const QString HecSimulator::kHechDebugMode = kHech + ".4.1.3.0";
const QString HecSimulator::kHechSnmpMessages = kHech + ".4.1.4.0";

void HecSimulator::readHechConfig(const QJsonObject& config) {
  for (const QJsonValue& v : config.value("deviceTypes").toArray()) {
    const QJsonObject o = v.toObject();
    DvcTypes.push_back({o.value("index").toInt(), o.value("id").toInt(), o.value("name").toString(),
                        o.value("enabled").toBool(true)});
  }
  for (const QJsonValue& v : config.value("proxyDevices").toArray()) {
    const QJsonObject o = v.toObject();
    HechDevice d;
    d.Type = o.value("type").toInt();
    d.Port = o.value("comPort").toInt(255);
    d.PhyHex = gbkHex(o.value("phy").toString());
    d.Ip = o.value("ip").toString(QStringLiteral("0.0.0.0"));
    d.Udp = o.value("udp").toInt();
    addProxyRow(o.value("row").toInt(), d);
  }
}

void HecSimulator::addProxyRow(int row, const HechDevice& d) {
  Devices[row] = d;
  if (byRow(row)) return;
  // A device without an agent of its own behind it: never polled.
  Transponder t;
  t.Row = row;
  t.Name = QStringLiteral("dev%1").arg(row);
  t.MacHex = QStringLiteral("000000000000");
  t.Address = d.Ip;
  Transponders.push_back(t);
  std::sort(Transponders.begin(), Transponders.end(),
            [](const Transponder& a, const Transponder& b) { return a.Row < b.Row; });
}

void HecSimulator::putHechDebugObjects(std::map<OidKey, Object>& objs) const {
  const auto put = [&objs](const QString& oid, qint32 syntax, const QString& value, bool writable = false) {
    objs[keyOf(oid)] = {syntax, value, writable};
  };
  for (const Transponder& t : Transponders) {
    const QString col = kHech + ".2.2.1.%1." + QString::number(t.Row);
    const auto it = Devices.find(t.Row);
    const HechDevice d = it == Devices.end() ? HechDevice{} : it->second;
    put(col.arg(5), kOctets, gbkHex(t.Name));
    put(col.arg(6), kOctets, d.PhyHex);
    put(col.arg(7), kInteger, QString::number(d.Port));
    put(col.arg(8), kInteger, QString::number(d.Type));
    put(col.arg(10), kIpAddress, d.Ip);
    put(col.arg(11), kInteger, QString::number(d.Udp));
  }
  for (const HechType& t : DvcTypes) {
    const QString col = kHech + ".5.1.1.%1." + QString::number(t.Index);
    put(col.arg(2), kInteger, QString::number(t.Id));
    put(col.arg(3), kOctets, gbkHex(t.Name));
    put(col.arg(4), kInteger, t.Enabled ? "1" : "2");
  }
  put(kHech + ".3.9.0", kInteger, "-1", true);
  put(kDelete, kInteger, "0", true);
  put(kEntry, kOctets, QString(kEntryDigits, QLatin1Char('0')), true);
  put(kHechDebugMode, kInteger, "0", true);
  put(kHechSnmpMessages, kInteger, "1", true);
  put(kHech + ".4.1.5.0", kInteger, "0", true);
  put(kTypeSwitch, kInteger, "0", true);
}

void HecSimulator::applyHechSet(const QString& oid, const QString& value) {
  if (oid == kHechDebugMode && value.toInt() == 1) DebugSetAge.start();
  if (oid == kTypeSwitch) {
    // The type of that number is switched on or off.
    for (HechType& t : DvcTypes)
      if (t.Id == value.toInt()) t.Enabled = !t.Enabled;
  }
  if (oid == kEntry && value.size() == kEntryDigits) {
    const auto byte = [&value](int i) { return value.mid(2 * i, 2).toUInt(nullptr, 16); };
    HechDevice d;
    d.Type = static_cast<int>(byte(1));
    d.Port = static_cast<int>(byte(2));
    QString phy = value.mid(6, 130);
    while (phy.endsWith(QLatin1String("00"))) phy.chop(2);
    d.PhyHex = phy;
    d.Ip = QStringLiteral("%1.%2.%3.%4").arg(byte(68)).arg(byte(69)).arg(byte(70)).arg(byte(71));
    d.Udp = static_cast<int>(byte(72) * 256 + byte(73));
    const int row = static_cast<int>(byte(0)) + 1;
    addProxyRow(row, d);
    if (Transponder* t = byRow(row)) t->Address = d.Ip;
  }
  if (oid == kDelete) {
    const int row = value.toInt() + 1;
    Devices.erase(row);
    Transponders.erase(std::remove_if(Transponders.begin(), Transponders.end(),
                                      [row](const Transponder& t) { return t.Row == row; }),
                       Transponders.end());
  }
}

void HecSimulator::sendHechDebugTrap() {
  ++DebugSeq;
  cSnmpVariableS list;
  const auto add = [&list](const QString& oid, qint32 syntax, const QString& value) {
    hfcsim::AddBinding(list, oid, syntax, value);
  };
  // Each line names the proxy and the device it debugs.
  const QString seq = Config.value("name").toString() + QStringLiteral(" dev ") +
                      QString::number(intValue(kHech + ".4.1.5.0", 0)) + QLatin1Char(' ') + QString::number(DebugSeq);
  if (intValue(kHechSnmpMessages, 1) != 0) add(kHech + ".4.2.1.0", kOctets, gbkHex("snmp " + seq));
  add(kHech + ".4.2.2.0", kOctets, gbkHex("event " + seq));
  sendTrap(kHech + ".4", list);
}
