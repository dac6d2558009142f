// The Sets of the routines that take their callers' bindings (to a head-end, to an
// address, at once), sent by the station's own transports to a loopback socket and read
// by tshark: each binding carries its value with the syntax the dictionary gives.
#include "EngineFixture.h"
#include "SnmpCapture.h"
#include "cHEInfos.h"
#include "modPublicFunction.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace enginetest;

namespace {

class SetsOnTheWire : public modeltest::EmptyModel {
 protected:
  void SetUp() override {
    EmptyModel::SetUp();
    gMIBInfos().Clear();
    engine = StationEngine(settings);
  }
  void TearDown() override {
    engine.reset();
    gMIBInfos().Clear();
    EmptyModel::TearDown();
  }
  Settings settings;
  std::unique_ptr<SnmpEngine> engine;
};

TEST_F(SetsOnTheWire, TsharkReadsEachValueWithItsDictionarySyntax) {
  ASSERT_FALSE(testsupport::PeerTool("tshark").isEmpty()) << "tshark is not installed";
  QUdpSocket device;
  ASSERT_TRUE(device.bind(QHostAddress::LocalHost, 0));
  const quint16 port = device.localPort();
  const QString address = QStringLiteral("127.0.0.1:%1").arg(port);
  gHEInfos().Add(address);
  ASSERT_NE(engine->GetManagerByHeIp(address), engine->ManagerAt(0));

  // Object (by its dictionary data type), the value as the caller gives it, and the
  // value as tshark shows it.
  struct Binding {
    qint32 dataType;
    const char* value;
    const char* shown;
  };
  const std::vector<Binding> bindings = {{2, "-35", "int=-35"},
                                         {128, "3", "int=3"},
                                         {63, "24", "int=24"},
                                         {3, "4E4F4445", "octets=4e:4f:44:45"},
                                         {4, "00AABB", "octets=00:aa:bb"},
                                         {402, "07E90C1F173B3B00", "octets=07:e9:0c:1f:17:3b:3b:00"},
                                         {64, "10.1.2.3", "ipv4=10.1.2.3"},
                                         {66, "123456", "g32=123456"},
                                         {67, "100", "timeticks=100"}};
  auto variables = [&] {
    auto vars = std::make_shared<cSnmpVariableS>();
    int n = 0;
    for (const Binding& b : bindings) {
      const QString object = QStringLiteral("1.3.6.1.4.1.17409.1.3.9.%1").arg(++n);
      AddObject(object, b.dataType);
      auto v = std::make_shared<cSnmpVariable>();
      v->OID = object + ".0";
      v->Value = b.value;
      vars->Add(v);
    }
    return vars;
  };
  const std::vector<std::pair<QString, std::function<void()>>> routines = {
      {"SendHeSnmp", [&] { engine->SendHeSnmp(address, variables(), SnmpPdu::kSet, RequestPurpose::HecDebug); }},
      {"SendSnmpToAddress",
       [&] { engine->SendSnmpToAddress("127.0.0.1", port, "private", variables(), SnmpPdu::kSet, RequestPurpose::BatchDiscovery, ""); }},
      {"SendSnmpImmediately",
       [&] { engine->SendSnmpImmediately("127.0.0.1", port, "private", variables(), SnmpPdu::kSet, RequestPurpose::BatchDiscovery, ""); }},
  };

  std::vector<testsupport::Capture> captures;
  for (const auto& [name, send] : routines) {
    send();
    ASSERT_TRUE(QTest::qWaitFor([&] { return device.hasPendingDatagrams(); }, 15000)) << name.toStdString();
    const QNetworkDatagram d = device.receiveDatagram();
    captures.push_back({d.data(), static_cast<quint16>(d.senderPort()), port});
  }
  QTemporaryDir dir;
  const QString pcap = dir.filePath("sets.pcap");
  ASSERT_TRUE(testsupport::WritePcap(pcap, captures));
  const std::vector<testsupport::SnmpFields> packets = testsupport::TsharkDecode(pcap, port);
  ASSERT_EQ(packets.size(), routines.size());
  for (size_t i = 0; i < routines.size(); ++i) {
    SCOPED_TRACE(routines[i].first.toStdString());
    EXPECT_EQ(testsupport::FieldOf(packets[i], "snmp.data"), "3");  // set-request
    EXPECT_EQ(testsupport::FieldOf(packets[i], "snmp.community"), i == 0 ? "public" : "private");
    const auto seen = testsupport::BindingsOf(packets[i]);
    ASSERT_EQ(seen.size(), bindings.size());
    for (size_t k = 0; k < seen.size(); ++k) {
      EXPECT_EQ(seen[k].first, QStringLiteral("1.3.6.1.4.1.17409.1.3.9.%1.0").arg(k + 1));
      EXPECT_EQ(seen[k].second, bindings[k].shown);
    }
  }
}

}  // namespace
