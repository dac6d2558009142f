// The remote-detect command: the last number of an address, who gets the Set, and the
// Set itself as tshark reads it off a loopback socket.
#include "EngineFixture.h"
#include "RemoteDetect.h"
#include "SnmpCapture.h"
#include "cTrsInfos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

constexpr char kDetect[] = "1.3.6.1.4.1.17409.1.89.3.9";

// Runs the event loop until a datagram waits on the socket; false after `ms`.
bool waitForDatagram(QUdpSocket& socket, int ms) {
  QElapsedTimer t;
  t.start();
  while (!socket.hasPendingDatagrams()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

TEST(RemoteDetect, LastIpOctet) {
  const struct {
    const char* address;
    int octet;  // -1: none
  } cases[] = {{"10.1.2.20", 20},  {"10.1.2.0", 0},   {"10.1.2.255", 255}, {"10.1.2.20:1161", 20},
               {"10.1.2.256", -1}, {"10.1.2", -1},    {"10.1.2.x", -1},    {"", -1},
               {"1.2.3.4.5", -1},  {"10.1.2.-1", -1}};
  for (const auto& c : cases) {
    const auto got = LastIpOctet(c.address);
    EXPECT_EQ(got ? static_cast<int>(*got) : -1, c.octet) << c.address;
  }
}

class RemoteDetectTest : public modeltest::EmptyModel {
 protected:
  void SetUp() override {
    EmptyModel::SetUp();
    gMIBInfos().Clear();
    AddObject(kDetect, 2, 2);
  }
  void TearDown() override {
    gMIBInfos().Clear();
    EmptyModel::TearDown();
  }
  TrsPtr headEnd(const QString& key, qint32 type) {
    TrsPtr he = gTrsInfos().Add(key);
    he->TypeID = type;
    he->CommunityWrite = "hech-private";
    return he;
  }
  TrsPtr behind(const QString& key, const QString& heip) {
    TrsPtr t = gTrsInfos().Add(key);
    t->HEIP = heip;
    return t;
  }
};

TEST_F(RemoteDetectTest, OnlyAProxyHeadEndIsAskedWithTheNumberBelowTheLastOctet) {
  Settings s;
  s.Mode = AccessMode::OwnAddress;
  std::vector<SentRequest> log;
  auto engine = MakeEngine(s, log);
  headEnd("10.9.0.1", 11);
  headEnd("10.9.0.2", 10);
  const struct {
    const char* key;
    const char* heip;
    const char* value;  // nullptr: nothing sent
  } cases[] = {{"10.20.0.20", "10.9.0.1", "19"}, {"10.20.0.30", "10.9.0.1", "29"},
               {"10.20.0.0", "10.9.0.1", "-1"},  {"10.20.0.40", "10.9.0.2", nullptr},
               {"10.20.0.50", "", nullptr},      {"10.20.0.60", "10.9.0.7", nullptr}};
  for (const auto& c : cases) {
    log.clear();
    SendRemoteDetect(*engine, behind(c.key, c.heip));
    if (!c.value) {
      EXPECT_TRUE(log.empty()) << c.key;
      continue;
    }
    ASSERT_EQ(log.size(), 1u) << c.key;
    const cSnmpMessage& m = log[0].Message;
    EXPECT_EQ(log[0].Level, 0);
    EXPECT_EQ(m.SnmpCommandType, 163);
    EXPECT_EQ(m.Tag, "0");
    EXPECT_EQ(m.RemoteIP, "10.9.0.1");
    ASSERT_EQ(m.Variables->Count(), 1);
    EXPECT_EQ(m.Variables->Item(1)->OID, QString(kDetect) + ".0");
    EXPECT_EQ(m.Variables->Item(1)->Value, c.value);
  }
  log.clear();
  SendRemoteDetect(*engine, nullptr);
  EXPECT_TRUE(log.empty());
}

TEST_F(RemoteDetectTest, TsharkReadsTheSetToTheProxy) {
  ASSERT_FALSE(testsupport::PeerTool("tshark").isEmpty()) << "tshark is not installed";
  QUdpSocket proxy;
  ASSERT_TRUE(proxy.bind(QHostAddress::LocalHost, 0));
  Settings s;
  s.Keys["SnmpTimeOut"] = "1";
  s.Keys["SnmpRetryTimes"] = "0";
  auto engine = StationEngine(s);
  const QString heip = QStringLiteral("127.0.0.1:%1").arg(proxy.localPort());
  headEnd(heip, 11);
  SendRemoteDetect(*engine, behind("10.20.0.20", heip));
  ASSERT_TRUE(waitForDatagram(proxy, 5000));
  testsupport::Capture c;
  QHostAddress from;
  c.bytes.resize(static_cast<int>(proxy.pendingDatagramSize()));
  proxy.readDatagram(c.bytes.data(), c.bytes.size(), &from, &c.sourcePort);
  c.destPort = proxy.localPort();

  QTemporaryDir dir;
  const QString pcap = dir.filePath("detect.pcap");
  ASSERT_TRUE(testsupport::WritePcap(pcap, {c}));
  const auto packets = testsupport::TsharkDecode(pcap, proxy.localPort());
  ASSERT_EQ(packets.size(), 1u);
  const auto& p = packets[0];
  EXPECT_EQ(testsupport::FieldOf(p, "snmp.version"), "0");
  EXPECT_EQ(testsupport::FieldOf(p, "snmp.data"), "3");  // set-request
  EXPECT_EQ(testsupport::FieldOf(p, "snmp.community"), "hech-private");
  const auto bindings = testsupport::BindingsOf(p);
  ASSERT_EQ(bindings.size(), 1u);
  EXPECT_EQ(bindings[0].first, QString(kDetect) + ".0");
  EXPECT_EQ(bindings[0].second, "int=19");
}

}  // namespace
