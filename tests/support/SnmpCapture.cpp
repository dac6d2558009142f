#include "SnmpCapture.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

// One pcap record holding IPv4 + UDP + payload (link type 228, raw IPv4).
QByteArray pcapRecord(const Capture& c) {
  QByteArray udp(8, '\0');
  qToBigEndian<quint16>(c.sourcePort, udp.data());
  qToBigEndian<quint16>(c.destPort, udp.data() + 2);
  qToBigEndian<quint16>(static_cast<quint16>(8 + c.bytes.size()), udp.data() + 4);
  udp += c.bytes;
  QByteArray ip(20, '\0');
  ip[0] = 0x45;
  qToBigEndian<quint16>(static_cast<quint16>(20 + udp.size()), ip.data() + 2);
  ip[8] = 64;
  ip[9] = 17;
  const char lo[4] = {127, 0, 0, 1};
  memcpy(ip.data() + 12, lo, 4);
  memcpy(ip.data() + 16, lo, 4);
  quint32 sum = 0;
  for (int i = 0; i < 20; i += 2) sum += qFromBigEndian<quint16>(ip.constData() + i);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  qToBigEndian<quint16>(static_cast<quint16>(~sum), ip.data() + 10);
  const QByteArray packet = ip + udp;
  QByteArray rec(16, '\0');
  qToLittleEndian<quint32>(static_cast<quint32>(packet.size()), rec.data() + 8);
  qToLittleEndian<quint32>(static_cast<quint32>(packet.size()), rec.data() + 12);
  return rec + packet;
}

}  // namespace

QString PeerTool(const char* name) {
  const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name), {"/usr/bin", "/usr/sbin", "/bin"});
  return path.isEmpty() ? QStandardPaths::findExecutable(QString::fromLatin1(name)) : path;
}

bool WritePcap(const QString& path, const std::vector<Capture>& captures) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QByteArray header(24, '\0');
  qToLittleEndian<quint32>(0xA1B2C3D4, header.data());
  qToLittleEndian<quint16>(2, header.data() + 4);
  qToLittleEndian<quint16>(4, header.data() + 6);
  qToLittleEndian<quint32>(65535, header.data() + 16);
  qToLittleEndian<quint32>(228, header.data() + 20);
  f.write(header);
  for (const Capture& c : captures) f.write(pcapRecord(c));
  return f.flush();
}

std::vector<SnmpFields> TsharkDecode(const QString& pcap, quint16 port) {
  QProcess p;
  p.start(PeerTool("tshark"), {"-n", "-r", pcap, "-d", QStringLiteral("udp.port==%1,snmp").arg(port), "-T", "pdml"});
  EXPECT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  std::vector<SnmpFields> packets;
  QXmlStreamReader xml(p.readAllStandardOutput());
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == QLatin1String("packet")) packets.emplace_back();
    if (xml.name() == QLatin1String("field") && !packets.empty()) {
      const QString name = xml.attributes().value("name").toString();
      if (name.startsWith("snmp.")) packets.back().emplace_back(name, xml.attributes().value("show").toString());
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return packets;
}

QString FieldOf(const SnmpFields& fields, const char* name) {
  for (const auto& [n, v] : fields)
    if (n == QLatin1String(name)) return v;
  return QStringLiteral("<absent>");
}

std::vector<std::pair<QString, QString>> BindingsOf(const SnmpFields& f) {
  std::vector<std::pair<QString, QString>> out;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i].first != QLatin1String("snmp.name")) continue;
    QString value = "<none>";
    for (size_t j = i + 1; j < f.size() && f[j].first != QLatin1String("snmp.name"); ++j)
      if (f[j].first.startsWith("snmp.value.")) {
        value = f[j].first.mid(11) + "=" + f[j].second;
        break;
      }
    out.emplace_back(f[i].second, value);
  }
  return out;
}

}  // namespace testsupport
