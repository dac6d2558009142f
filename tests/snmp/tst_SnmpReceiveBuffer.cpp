// The transports' receive buffer: the size asked of the kernel from the station setting,
// a shortfall written to "SnmpErr.Log", and datagrams the kernel drops when the buffer
// is full counted and reported on the status text and in the log, also when nothing
// arrives after them.
#include "Agent.h"
#include "cIniFile.h"
#include "tst_ManagerKit.h"

namespace {

class StatusRecorder : public StatusTextSink {
 public:
  void ShowStatusMessage(const QString& text) override { texts << text; }
  QStringList texts;
};

class SnmpReceiveBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedIni_ = gIniFile().FileName;
    gIniFile().FileName = station.File("AppSet.INI");
  }
  void TearDown() override { gIniFile().FileName = savedIni_; }
  void setBufferSize(const QString& bytes) {
    gIniFile().SetString("SNMPSetting", "ReceiveBufferSize", bytes);
  }
  QStringList errLines() {
    QStringList out;
    for (const QString& l : station.Lines("SnmpErr.Log")) out << l.mid(l.indexOf("],") + 2);
    return out;
  }

  kit::Station station;
  QString savedIni_;
};

TEST_F(SnmpReceiveBufferTest, TheStationsSizeIsAskedForAndAShortfallLogged) {
  Manager m;
  m.OpenCommunication(0);
  // The default is written back as the profile rules have it.
  EXPECT_EQ(gIniFile().GetString("SNMPSetting", "ReceiveBufferSize", ""), "8388608");
  const qint64 granted = m.ReceiveBufferBytes();
  EXPECT_GE(granted, 200 * 1024);  // never below the system's default
  EXPECT_EQ(errLines().size(), granted < 8388608 ? 1 : 0);
  const int before = errLines().size();

  // More than any kernel grants a socket: said so, with both figures.
  setBufferSize("1610612736");
  m.OpenCommunication(0);
  ASSERT_LT(m.ReceiveBufferBytes(), 1610612736);
  ASSERT_EQ(errLines().size(), before + 1);
  EXPECT_EQ(errLines().last(), QStringLiteral("Manager port %1: receive buffer of 1610612736 bytes asked for, "
                                              "%2 granted (raise net.core.rmem_max)")
                                   .arg(m.BoundPort())
                                   .arg(m.ReceiveBufferBytes()));

  // A size the kernel grants as asked: nothing to say.
  setBufferSize("65536");
  m.OpenCommunication(0);
  EXPECT_EQ(m.ReceiveBufferBytes(), 65536);
  Agent a;
  a.OpenCommunication(0);
  EXPECT_EQ(a.ReceiveBufferBytes(), 65536);
  EXPECT_EQ(errLines().size(), before + 1);
}

// With a small buffer and nobody reading, a burst overflows it; every datagram the
// transport did not get is counted, once the next datagram brings the kernel's count.
TEST_F(SnmpReceiveBufferTest, DroppedDatagramsAreCountedAndReported) {
  setBufferSize("4096");
  Manager m;
  StatusRecorder status;
  m.SetStatusTextSink(&status);
  m.OpenCommunication(0);
  int received = 0;
  QObject::connect(&m, &Manager::SockInfo, [&](bool isSend, const QString&, const QString&) {
    if (!isSend) ++received;
  });
  QUdpSocket sender;
  int sent = 0;
  auto burst = [&](int n) {
    for (int i = 0; i < n; ++i, ++sent)
      ASSERT_EQ(sender.writeDatagram(kit::Answer(i + 1), QHostAddress::LocalHost, m.BoundPort()),
                kit::Answer(i + 1).size());
  };
  // After a burst, single datagrams until every one is accounted for: the first that
  // finds the queue drained carries the count of those dropped before it.
  auto settle = [&] {
    return kit::WaitUntil([&] {
      if (received + m.DroppedDatagramCount() == sent) return true;
      burst(1);
      kit::WaitUntil([] { return false; }, 50);
      return false;
    });
  };
  burst(300);
  ASSERT_TRUE(settle()) << received << " received, " << m.DroppedDatagramCount() << " dropped of " << sent;
  const qint64 dropped = m.DroppedDatagramCount();
  ASSERT_GT(dropped, 0);
  ASSERT_EQ(status.texts.size(), 1);
  EXPECT_EQ(status.texts[0], QStringLiteral("Receive buffer full: %1 datagrams dropped on port %2 (%1 in all)!")
                                 .arg(dropped)
                                 .arg(m.BoundPort()));
  ASSERT_FALSE(errLines().isEmpty());
  EXPECT_EQ(errLines().last(), QStringLiteral("Manager port %1: receive buffer full, %2 datagrams dropped "
                                              "(%2 since start)")
                                   .arg(m.BoundPort())
                                   .arg(dropped));

  // A second burst within the second is reported when the second is over.
  burst(300);
  ASSERT_TRUE(settle());
  ASSERT_GT(m.DroppedDatagramCount(), dropped);
  ASSERT_TRUE(kit::WaitUntil([&] { return status.texts.size() == 2; }, 3000));
  EXPECT_EQ(status.texts[1], QStringLiteral("Receive buffer full: %1 datagrams dropped on port %2 (%3 in all)!")
                                 .arg(m.DroppedDatagramCount() - dropped)
                                 .arg(m.BoundPort())
                                 .arg(m.DroppedDatagramCount()));
}

// A burst into a full buffer and nothing after it: the drops are counted and reported
// all the same, without a later datagram to bring the count.
TEST_F(SnmpReceiveBufferTest, DropsAreCountedWhenNothingArrivesAfterThem) {
  setBufferSize("4096");
  Manager m;
  StatusRecorder status;
  m.SetStatusTextSink(&status);
  m.OpenCommunication(0);
  int received = 0;
  QObject::connect(&m, &Manager::SockInfo, [&](bool isSend, const QString&, const QString&) {
    if (!isSend) ++received;
  });
  QUdpSocket sender;
  constexpr int kBurst = 300;
  for (int i = 0; i < kBurst; ++i)
    ASSERT_EQ(sender.writeDatagram(kit::Answer(i + 1), QHostAddress::LocalHost, m.BoundPort()),
              kit::Answer(i + 1).size());
  ASSERT_TRUE(kit::WaitUntil([&] { return received + m.DroppedDatagramCount() == kBurst; }))
      << received << " received, " << m.DroppedDatagramCount() << " dropped of " << kBurst;
  ASSERT_GT(m.DroppedDatagramCount(), 0);
  ASSERT_TRUE(kit::WaitUntil([&] { return !status.texts.isEmpty(); }));
  EXPECT_EQ(status.texts.last(), QStringLiteral("Receive buffer full: %1 datagrams dropped on port %2 (%1 in all)!")
                                     .arg(m.DroppedDatagramCount())
                                     .arg(m.BoundPort()));
  ASSERT_FALSE(errLines().isEmpty());
  EXPECT_EQ(errLines().last(), QStringLiteral("Manager port %1: receive buffer full, %2 datagrams dropped "
                                              "(%2 since start)")
                                   .arg(m.BoundPort())
                                   .arg(m.DroppedDatagramCount()));
}

}  // namespace
