// The transports' socket on loopback: a port-unreachable reply to a datagram sent earlier
// reaches the control with the target it was sent to, sends go on after one, and a flood
// is read in bounded batches that let the event loop run, to the last datagram.
#include "Agent.h"
#include "tst_ManagerKit.h"

namespace {

using kit::WaitUntil;

// Runs the loop for a while, whatever happens.
void pause(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

class UdpEndpointTest : public ::testing::Test {
 protected:
  kit::Station station;
};

TEST_F(UdpEndpointTest, ARequestToAClosedPortRaisesRemotePortFailOnceWithItsTarget) {
  Manager m;
  kit::Recorder rec(m);
  m.OpenCommunication(0);
  m.SetManualTick(true);
  m.SetTimeOut(1);
  m.RetryTimes = 2;
  m.SetSendEnable(true);
  const quint16 closed = kit::FreePort();
  kit::FillRequest(m.Message, "127.0.0.1", closed);
  m.Message.Tag = "7";
  m.Send(1);
  rec.Run(1);
  ASSERT_TRUE(WaitUntil([&] { return rec.Count("RemotePortFail") > 0; }));
  const kit::Event* fail = rec.Last("RemotePortFail");
  EXPECT_EQ(fail->Message.RemoteIP, "127.0.0.1");
  EXPECT_EQ(fail->Message.RemotePort, closed);
  EXPECT_EQ(fail->Message.Tag, "7");  // the request it is about
  // The retries of the same request draw the same reply: it is said once.
  rec.Run(200);
  pause(200);
  rec.Run(100);
  EXPECT_EQ(rec.Count("Retry"), 2);
  EXPECT_EQ(rec.Count("TimeOut"), 1);
  EXPECT_EQ(rec.Count("RemotePortFail"), 1);

  // Sends go on: an immediate send to the closed port and at once two to a listener.
  QUdpSocket listener;
  ASSERT_TRUE(listener.bind(QHostAddress::LocalHost, 0));
  kit::FillRequest(m.Message, "127.0.0.1", closed);
  m.SendImmediately();
  kit::FillRequest(m.Message, "127.0.0.1", listener.localPort());
  m.SendImmediately();
  kit::FillRequest(m.Message, "127.0.0.1", listener.localPort());
  m.SendImmediately();
  EXPECT_EQ(rec.Count("Error"), 0) << (rec.Last("Error") ? rec.Last("Error")->Text1.toStdString() : "");
  int arrived = 0;
  ASSERT_TRUE(WaitUntil([&] {
    while (listener.hasPendingDatagrams()) {
      listener.receiveDatagram();
      ++arrived;
    }
    return arrived == 2 && rec.Count("RemotePortFail") == 2;
  })) << arrived << " arrived, " << rec.Count("RemotePortFail") << " port failures";
  EXPECT_EQ(rec.Last("RemotePortFail")->Message.RemotePort, closed);
  // And answers still arrive on the socket.
  listener.writeDatagram(kit::Answer(1), QHostAddress::LocalHost, m.BoundPort());
  EXPECT_TRUE(WaitUntil([&] { return rec.Count("SockInfo") >= 1 && !rec.Last("SockInfo")->Flag; }));
}

TEST_F(UdpEndpointTest, AnAnswerToAClosedPortRaisesTheAgentsRemotePortFail) {
  Agent a;
  std::vector<cSnmpMessage> fails;
  QObject::connect(&a, &Agent::RemotePortFail, [&] { fails.push_back(a.Message); });
  a.OpenCommunication(0);
  a.SendEnable = true;
  const quint16 closed = kit::FreePort();
  kit::FillRequest(a.Message, "127.0.0.1", closed, "1.3.6.1.2.1.1.5.0", "public", 162);
  a.Send();
  ASSERT_TRUE(WaitUntil([&] { return !fails.empty(); }));
  pause(100);
  ASSERT_EQ(fails.size(), 1u);
  EXPECT_EQ(fails[0].RemoteIP, "127.0.0.1");
  EXPECT_EQ(fails[0].RemotePort, closed);
}

// A flood waiting in the kernel is taken a bounded batch per turn of the loop: a timer
// of the same loop runs between batches, and the last datagram is read although nothing
// arrives after the flood to wake the socket again.
TEST_F(UdpEndpointTest, AFloodIsReadInBatchesThatLetTheLoopRun) {
  constexpr int kFlood = 3000;
  Manager m;
  m.OpenCommunication(0);
  int received = 0;
  QObject::connect(&m, &Manager::SockInfo, [&](bool isSend, const QString&, const QString&) {
    if (!isSend) ++received;
  });
  QUdpSocket sender;
  const QByteArray answer = kit::Answer(1);
  for (int i = 0; i < kFlood; ++i)
    ASSERT_EQ(sender.writeDatagram(answer, QHostAddress::LocalHost, m.BoundPort()), answer.size());
  ASSERT_EQ(m.DroppedDatagramCount(), 0);
  int atLastTurn = 0, mostInOneTurn = 0, turns = 0;
  QTimer turn;
  turn.setInterval(0);
  QObject::connect(&turn, &QTimer::timeout, [&] {
    mostInOneTurn = std::max(mostInOneTurn, received - atLastTurn);
    atLastTurn = received;
    ++turns;
  });
  turn.start();
  ASSERT_TRUE(WaitUntil([&] { return received == kFlood; })) << received << " of " << kFlood;
  turn.stop();
  EXPECT_EQ(m.DroppedDatagramCount(), 0);
  EXPECT_LT(mostInOneTurn, kFlood / 4) << turns << " turns";
}

}  // namespace
