// The transport's send side, driven tick by tick: retries and time-outs, the queue
// order, request numbering, the purges and the pump's failure path.
#include "CommunityMask.h"
#include "DefaultCommunitySource.h"
#include "tst_ManagerKit.h"

struct cSnmpMessagesTestPeer {
  static void SetCounter(cSnmpMessages& q, qint32 value) { q.counter_ = value; }
};
struct ManagerTestPeer {
  static cSnmpMessages& Queue(Manager& m, int level) { return m.queue(level); }
};

namespace {

class FixedCommunity : public DefaultCommunitySource {
 public:
  explicit FixedCommunity(QString c) : c_(std::move(c)) {}
  QString DefaultReadCommunity() const override { return c_; }

 private:
  QString c_;
};

class ManagerPump : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sink.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
    m.SetManualTick(true);
    m.OpenCommunication(0);
    m.SetTimeOut(2);
    m.RetryTimes = 2;
    m.SetSendEnable(true);
    rec.events.clear();
  }
  // Queues a request to a loopback port (one port a device).
  void queue(qint16 level, quint16 port, const QString& community = QStringLiteral("public"),
             const QString& ip = QStringLiteral("127.0.0.1")) {
    kit::FillRequest(m.Message, ip, port, QStringLiteral("1.3.6.1.2.1.1.5.0"), community);
    m.Send(level);
  }
  int sinkDatagrams() {
    int n = 0;
    while (sink.hasPendingDatagrams()) {
      sink.receiveDatagram();
      ++n;
    }
    return n;
  }
  // Answers the request that Message shows, as its target would.
  void answerInFlight() {
    m.DataArrival(kit::Answer(m.Message.ID), m.Message.RemoteIP,
                  static_cast<quint16>(m.Message.RemotePort));
  }

  kit::Station station;
  QUdpSocket sink;
  Manager m;
  kit::Recorder rec{m};
};

struct TimingCase {
  qint16 timeOut, retries;
  std::vector<int> transmissions;
  int timeOutTick;
};

TEST_F(ManagerPump, RetriesAndTimeOutFollowTheDrivenTicks) {
  const std::vector<TimingCase> cases = {
      {2, 2, {0, 200, 400}, 600},
      {1, 0, {0}, 100},
      {1, 3, {0, 100, 200, 300}, 400},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "TimeOut " << c.timeOut << " RetryTimes " << c.retries);
    rec.events.clear();
    rec.tick = 0;
    m.SetTimeOut(c.timeOut);
    m.RetryTimes = c.retries;
    queue(1, sink.localPort());
    rec.Run(c.timeOutTick + 100);

    std::vector<int> sent;
    for (const kit::Event& e : rec.events)
      if (e.Name == "SockInfo" && e.Flag) sent.push_back(e.Tick);
    EXPECT_EQ(sent, c.transmissions);
    EXPECT_EQ(rec.Ticks("Send"), std::vector<int>{0});
    EXPECT_EQ(rec.Ticks("Retry"),
              std::vector<int>(c.transmissions.begin() + 1, c.transmissions.end()));
    EXPECT_EQ(rec.Ticks("TimeOut"), std::vector<int>{c.timeOutTick});
    EXPECT_EQ(rec.Last("TimeOut")->Message.RemotePort, sink.localPort());
    EXPECT_EQ(m.RndBufferCount(), 0);
    EXPECT_EQ(sinkDatagrams(), static_cast<int>(c.transmissions.size()));
  }
}

TEST_F(ManagerPump, ZeroTimeOutQueuesButSendsNothingUntilSet) {
  m.SetTimeOut(0);
  queue(1, sink.localPort());
  EXPECT_EQ(m.Message.WaitingInterval, 0);
  EXPECT_EQ(m.RndBufferCount(), 1);
  rec.Run(500);
  EXPECT_TRUE(rec.events.empty());

  // Queued with no ticks to wait: it goes out and times out on the next tick.
  m.SetTimeOut(1);
  rec.Run(2);
  EXPECT_EQ(rec.Names(), (std::vector<std::string>{"Send", "TimeOut"}));
  EXPECT_EQ(rec.Ticks("TimeOut"), std::vector<int>{501});
}

TEST_F(ManagerPump, BudgetOver16BitsRaisesSendErrAndQueuesNothing) {
  struct Case {
    qint16 timeOut, retries;
    bool fits;
  };
  for (const Case& c : {Case{60, 5, false}, Case{1, 327, false}, Case{327, 0, true}}) {
    SCOPED_TRACE(testing::Message() << c.timeOut << "s x " << c.retries);
    rec.events.clear();
    m.Abort();
    m.SetTimeOut(c.timeOut);
    m.RetryTimes = c.retries;
    queue(3, sink.localPort());
    if (c.fits) {
      EXPECT_TRUE(rec.events.empty());
      EXPECT_EQ(m.NomBufferCount(), 1);
      EXPECT_EQ(m.Message.WaitingInterval, 32700);
    } else {
      ASSERT_EQ(rec.Names(), std::vector<std::string>{"Error"});
      EXPECT_EQ(rec.events[0].Text2, QStringLiteral("Send Err"));
      EXPECT_EQ(m.NomBufferCount(), 0);
    }
  }
}

TEST_F(ManagerPump, QueuesGoOutByLevelThenOldestFirst) {
  // Each request its own device (port), so no time-out purge mixes them.
  QUdpSocket devices[5];
  for (auto& d : devices) ASSERT_TRUE(d.bind(QHostAddress::LocalHost, 0));
  const qint16 levels[5] = {3, 1, 0, 7, 1};
  for (int i = 0; i < 5; ++i) queue(levels[i], devices[i].localPort());
  EXPECT_EQ(m.SetBufferCount(), 1);
  EXPECT_EQ(m.RndBufferCount(), 2);
  EXPECT_EQ(m.RegBufferCount(), 0);
  EXPECT_EQ(m.NomBufferCount(), 2);  // any level beyond 2 is background polling

  std::vector<std::pair<qint32, quint16>> order;
  for (int i = 0; i < 5; ++i) {
    m.tick();
    order.emplace_back(m.Message.PollingLevel, m.Message.RemotePort);
    answerInFlight();
  }
  const std::vector<std::pair<qint32, quint16>> expected = {
      {0, devices[2].localPort()}, {1, devices[1].localPort()}, {1, devices[4].localPort()},
      {3, devices[0].localPort()}, {3, devices[3].localPort()}};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(rec.Count("Response"), 5);
  EXPECT_EQ(m.SetBufferCount() + m.RndBufferCount() + m.NomBufferCount(), 0);
}

TEST_F(ManagerPump, EachQueueAndTheImmediateSenderNumberOnTheirOwn) {
  queue(0, sink.localPort());
  EXPECT_EQ(m.Message.ID, 1);
  queue(1, sink.localPort());
  EXPECT_EQ(m.Message.ID, 1);
  queue(1, sink.localPort());
  EXPECT_EQ(m.Message.ID, 2);
  kit::FillRequest(m.Message, "127.0.0.1", sink.localPort());
  m.SendImmediately();
  EXPECT_EQ(m.Message.ID, 1);

  // The registration queue near the end of the range: 16,777,216 is issued, then 1.
  cSnmpMessagesTestPeer::SetCounter(ManagerTestPeer::Queue(m, 2), 0xFFFFFF - 1);
  std::vector<qint32> ids;
  for (int i = 0; i < 3; ++i) {
    queue(2, sink.localPort());
    ids.push_back(m.Message.ID);
  }
  EXPECT_EQ(ids, (std::vector<qint32>{16777215, 16777216, 1}));
  EXPECT_EQ(m.RegBufferCount(), 3);
}

TEST_F(ManagerPump, ADevicesWaitingRequestsAreCountedByLevelTheOneInFlightIncluded) {
  QUdpSocket other;
  ASSERT_TRUE(other.bind(QHostAddress::LocalHost, 0));
  const QString device = QStringLiteral("127.0.0.1:%1").arg(sink.localPort());
  const QString behind = QStringLiteral("0011223344AA");  // behind a head-end, by its MAC
  queue(1, sink.localPort());
  queue(1, sink.localPort());
  queue(1, other.localPort());
  queue(1, other.localPort(), QStringLiteral("0011223344AA"));
  queue(3, sink.localPort());
  EXPECT_EQ(m.BufferCountOf(1, device), 2);
  EXPECT_EQ(m.BufferCountOf(3, device), 1);
  EXPECT_EQ(m.BufferCountOf(0, device), 0);
  EXPECT_EQ(m.BufferCountOf(1, behind), 1);
  rec.Run(1);  // the first read in flight still waits
  ASSERT_EQ(m.Message.RemotePort, sink.localPort());
  EXPECT_EQ(m.BufferCountOf(1, device), 2);
  answerInFlight();
  EXPECT_EQ(m.BufferCountOf(1, device), 1);
}

TEST_F(ManagerPump, ClsRndBufferLetsAnInFlightWalkStepGoAgainWithItsTicksLeft) {
  QUdpSocket other;
  ASSERT_TRUE(other.bind(QHostAddress::LocalHost, 0));
  const QString device = QStringLiteral("127.0.0.1:%1").arg(sink.localPort());
  queue(2, sink.localPort());   // the walk step, in flight below
  rec.Run(1);
  ASSERT_EQ(m.Message.PollingLevel, 2);
  queue(1, sink.localPort());   // the device's own reads: dropped
  queue(1, sink.localPort());
  queue(1, other.localPort());  // another device's read: kept
  rec.Run(50);                  // 550 ticks of the walk step left

  rec.events.clear();
  m.ClsRndBuffer(device);
  // The two reads dropped are said to be withdrawn; the walk step is not dropped.
  ASSERT_EQ(rec.Names(), (std::vector<std::string>{"Withdrawn", "Withdrawn"}));
  for (const kit::Event& e : rec.events) EXPECT_EQ(e.Message.RemotePort, sink.localPort());
  EXPECT_EQ(m.RndBufferCount(), 1);
  EXPECT_EQ(m.RegBufferCount(), 1);

  rec.Run(1);  // the other device's read goes first
  EXPECT_EQ(m.Message.RemotePort, other.localPort());
  answerInFlight();
  const int resent = rec.tick;
  rec.Run(1);
  EXPECT_EQ(m.Message.PollingLevel, 2);
  EXPECT_EQ(m.Message.WaitingInterval, 550);
  rec.Run(600);
  EXPECT_EQ(rec.Ticks("Retry"), (std::vector<int>{resent + 150, resent + 350}));
  EXPECT_EQ(rec.Ticks("TimeOut"), std::vector<int>{resent + 550});
}

TEST_F(ManagerPump, ClsAllBufferByTrsDropsEveryLevelAndTheRequestInFlight) {
  QUdpSocket other;
  ASSERT_TRUE(other.bind(QHostAddress::LocalHost, 0));
  for (qint16 level : {0, 1, 2, 3}) queue(level, sink.localPort());
  queue(3, other.localPort());
  rec.Run(1);
  rec.events.clear();
  m.ClsAllBufferByTrs(QStringLiteral("127.0.0.1:%1").arg(sink.localPort()));
  // Each request dropped, the one in flight first, is said to be withdrawn once the
  // queues are purged; nothing times out.
  ASSERT_EQ(rec.Names(), std::vector<std::string>(4, "Withdrawn"));
  for (const kit::Event& e : rec.events) EXPECT_EQ(e.Message.RemotePort, sink.localPort());
  EXPECT_EQ(m.SetBufferCount() + m.RndBufferCount() + m.RegBufferCount(), 0);
  EXPECT_EQ(m.NomBufferCount(), 1);
  rec.events.clear();
  rec.Run(1);
  EXPECT_EQ(rec.Names(), std::vector<std::string>{"Send"});
  EXPECT_EQ(m.Message.RemotePort, other.localPort());
}

struct PurgeCase {
  const char* name;
  QString defaultCommunity;
  QString communityA, communityB;  // as typed; a MAC is given as its 12 hex digits
  bool sameTarget;                 // B behind the same address and port as A
  bool bKept;
};

TEST_F(ManagerPump, ATimeOutPurgesOnlyTheTimedOutDevice) {
  const std::vector<PurgeCase> cases = {
      {"own address", "public", "public", "public", false, true},
      // Six characters read as a MAC key; another address keeps its requests.
      {"shared six-character community", "public", "abcdef", "abcdef", false, true},
      {"devices behind one head-end", "public", "#001122334455", "#00112233AABB", true, true},
      {"head-end itself on the default community", "public", "public", "#00112233AABB", true,
       false},
      // A community whose text is itself 12 hex digits is that device's MAC key.
      {"community text of 12 hex digits", "public", "00112233AABB", "00112233CCDD", true, true},
      {"same 12-digit text at another address", "public", "00112233AABB", "00112233AABB", false,
       true},
  };
  QUdpSocket other;
  ASSERT_TRUE(other.bind(QHostAddress::LocalHost, 0));
  m.SetTimeOut(1);
  m.RetryTimes = 0;
  for (const PurgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    m.Abort();
    rec.events.clear();
    FixedCommunity source(c.defaultCommunity);
    m.SetDefaultCommunitySource(&source);
    auto put = [&](qint16 level, const QString& community, quint16 port) {
      kit::FillRequest(m.Message, "127.0.0.1", port);
      m.Message.Community = community.startsWith('#') ? community.mid(1) : StringToHex(community);
      m.Send(level);
    };
    const quint16 portB = c.sameTarget ? sink.localPort() : other.localPort();
    put(0, c.communityA, sink.localPort());
    put(1, c.communityA, sink.localPort());
    put(3, c.communityA, sink.localPort());
    put(1, c.communityB, portB);
    rec.Run(101);
    ASSERT_EQ(rec.Count("TimeOut"), 1);
    EXPECT_EQ(m.SetBufferCount() + m.NomBufferCount(), 0);
    EXPECT_EQ(m.RndBufferCount(), c.bKept ? 1 : 0);
    // The requests purged with the one timed out are withdrawn, each once; the timed-out
    // one has its time-out.
    EXPECT_EQ(rec.Count("Withdrawn"), c.bKept ? 2 : 3);
    m.SetDefaultCommunitySource(nullptr);
  }
}

TEST_F(ManagerPump, ATimeOutHandlerMayPurgeAndQueueAgain) {
  QUdpSocket other, third;
  ASSERT_TRUE(other.bind(QHostAddress::LocalHost, 0));
  ASSERT_TRUE(third.bind(QHostAddress::LocalHost, 0));
  m.SetTimeOut(1);
  m.RetryTimes = 0;
  queue(1, sink.localPort());
  queue(1, other.localPort());
  rec.onEvent = [&](kit::Event& e) {
    if (e.Name != "TimeOut" || e.Message.RemotePort != sink.localPort()) return;
    m.ClsAllBufferByTrs(QStringLiteral("127.0.0.1:%1").arg(sink.localPort()));
    queue(0, third.localPort());
  };
  rec.Run(102);
  EXPECT_EQ(rec.Ticks("TimeOut"), std::vector<int>{100});
  // The request that timed out is not withdrawn as well by the handler's purge.
  EXPECT_EQ(rec.Count("Withdrawn"), 0);
  // The set command queued by the handler goes out before the other device's read.
  EXPECT_EQ(rec.Ticks("Send"), (std::vector<int>{0, 101}));
  EXPECT_EQ(m.Message.RemotePort, third.localPort());
  EXPECT_EQ(m.RndBufferCount(), 1);
}

TEST_F(ManagerPump, AnAnswersHandlerThatPurgesItsDeviceWithdrawsOnlyTheOthers) {
  queue(0, sink.localPort());
  queue(3, sink.localPort());
  rec.Run(1);
  rec.onEvent = [&](kit::Event& e) {
    if (e.Name == "Response") m.ClsAllBufferByTrs(QStringLiteral("127.0.0.1:%1").arg(sink.localPort()));
  };
  rec.events.clear();
  answerInFlight();
  EXPECT_EQ(rec.Names(), (std::vector<std::string>{"Response", "Withdrawn"}));
  EXPECT_EQ(m.SetBufferCount() + m.NomBufferCount(), 0);
  rec.Run(1);
  EXPECT_EQ(rec.Count("Send"), 0);
}

TEST_F(ManagerPump, AbortEmptiesEverythingSilently) {
  for (qint16 level : {0, 1, 2, 3}) queue(level, sink.localPort());
  rec.Run(1);
  rec.events.clear();
  m.Abort();
  rec.Run(700);
  EXPECT_TRUE(rec.events.empty());
  EXPECT_EQ(m.SetBufferCount() + m.RndBufferCount() + m.RegBufferCount() + m.NomBufferCount(), 0);
}

TEST_F(ManagerPump, SendImmediatelyRaisesSockInfoThenSendAndNothingLater) {
  kit::FillRequest(m.Message, "127.0.0.1", sink.localPort());
  m.SendImmediately();
  EXPECT_EQ(rec.Names(true), (std::vector<std::string>{"SockInfo", "Send"}));
  EXPECT_EQ(rec.events[0].Text1, QStringLiteral("127.0.0.1:%1").arg(sink.localPort()));
  EXPECT_EQ(rec.events[0].Text2, CommunityMask::DatagramHex(EncodeMessage(m.Message)));
  rec.Run(1000);
  EXPECT_EQ(rec.events.size(), 2u);
  EXPECT_EQ(sinkDatagrams(), 1);
}

// A port beyond 16 bits is refused, not cut: 65536 + p would otherwise reach port p.
TEST_F(ManagerPump, ARemotePortOutside1To65535IsRefused) {
  for (qint32 port : {0, -1, 65536 + qint32(sink.localPort()), -65536 + qint32(sink.localPort())}) {
    SCOPED_TRACE(port);
    rec.events.clear();
    kit::FillRequest(m.Message, "127.0.0.1", port);
    m.SendImmediately();
    ASSERT_EQ(rec.Names(true), std::vector<std::string>{"Error"});
    EXPECT_EQ(rec.events[0].Number, 10022);
    EXPECT_EQ(rec.events[0].Text2, QStringLiteral("Send Err"));

    rec.events.clear();
    kit::FillRequest(m.Message, "127.0.0.1", port);
    m.Send(1);
    rec.Run(2);
    ASSERT_EQ(rec.Names(true), std::vector<std::string>{"Error"});
    EXPECT_EQ(rec.events[0].Number, 10022);
    EXPECT_EQ(rec.events[0].Text2, QString());
    EXPECT_EQ(m.RndBufferCount(), 0);
  }
  EXPECT_EQ(sinkDatagrams(), 0);
}

// Whatever a host's Send handler throws never escapes SendImmediately: it is reported
// through the error handler, and it is no failure of the send ("Send Err").
TEST_F(ManagerPump, SendImmediatelyCatchesEveryFailure) {
  const std::function<void()> failures[] = {[] { throw std::runtime_error("host failed"); },
                                            [] { throw 7; }};
  for (const auto& fail : failures) {
    testsupport::MessageBoxRecorder boxes;
    rec.events.clear();
    rec.onEvent = [&](kit::Event& e) {
      if (e.Name == "Send") fail();
    };
    kit::FillRequest(m.Message, "127.0.0.1", sink.localPort());
    EXPECT_NO_THROW(m.SendImmediately());
    rec.onEvent = nullptr;
    EXPECT_EQ(rec.Count("Send"), 1);
    EXPECT_EQ(rec.Last("Error"), nullptr);
    EXPECT_FALSE(boxes.Boxes.empty()) << "reported through the error handler";
  }
  EXPECT_EQ(sinkDatagrams(), 2) << "both requests left";
}

TEST_F(ManagerPump, SendEnableFalseHoldsTheRequestWhereItStands) {
  queue(1, sink.localPort());
  rec.Run(150);
  m.SetSendEnable(false);
  rec.Run(1000);
  EXPECT_EQ(rec.Count("Retry"), 0);
  m.SetSendEnable(true);
  rec.Run(51);
  EXPECT_EQ(rec.Ticks("Retry"), std::vector<int>{1200});
}

TEST_F(ManagerPump, APumpFailureDropsTheRequestAndGoesOn) {
  kit::FillRequest(m.Message, "127.0.0.1", sink.localPort());
  m.Message.Variables->Item(1)->Syntax = 64;
  m.Message.Variables->Item(1)->Value = QStringLiteral("10.1.1");  // cannot be encoded
  m.Send(0);
  queue(1, sink.localPort());
  rec.Run(2);
  ASSERT_EQ(rec.Names(), (std::vector<std::string>{"Error", "Send"}));
  EXPECT_EQ(rec.events[0].Text2, QString());
  EXPECT_EQ(m.SetBufferCount(), 0);
  EXPECT_EQ(m.Message.PollingLevel, 1);
}

TEST_F(ManagerPump, AnUnboundTransportBindsOnItsFirstTransmission) {
  Manager fresh;
  kit::Recorder r(fresh);
  EXPECT_EQ(fresh.BoundPort(), 0);
  EXPECT_EQ(fresh.LocalPort, 0);
  kit::FillRequest(fresh.Message, "127.0.0.1", sink.localPort());
  fresh.SendImmediately();
  // Port 162 when it is free to us, else the fallback: bound either way, and said so.
  EXPECT_NE(fresh.BoundPort(), 0);
  ASSERT_NE(r.Last("PortBading"), nullptr);
  EXPECT_EQ(r.Last("PortBading")->Number, fresh.BoundPort());
  EXPECT_EQ(fresh.LocalPort, 0);  // read when the control started, not on binding
  EXPECT_EQ(r.Count("Send"), 1);
}

// The default community is read when a request times out: a transport made before the
// shell installs its source still uses it, and a source destroyed first is simply gone.
TEST_F(ManagerPump, TheDefaultCommunityIsReadWhenARequestTimesOut) {
  m.SetTimeOut(1);
  m.RetryTimes = 0;
  // The head-end answers on the default community; the device behind it goes with it
  // only when the transport knows "public" is the default.
  auto headEndTimesOut = [&] {
    m.Abort();
    rec.events.clear();
    queue(0, sink.localPort());
    kit::FillRequest(m.Message, "127.0.0.1", sink.localPort());
    m.Message.Community = QStringLiteral("00112233AABB");
    m.Send(1);
    rec.Run(101);
    EXPECT_EQ(rec.Count("TimeOut"), 1);
    return m.RndBufferCount() == 0;
  };
  {
    FixedCommunity installed(QStringLiteral("public"));
    StationContext::Current().Install<DefaultCommunitySource>(&installed);
    EXPECT_TRUE(headEndTimesOut()) << "the source installed after the transport was made";
    {
      FixedCommunity own(QStringLiteral("private"));
      m.SetDefaultCommunitySource(&own);
      EXPECT_FALSE(headEndTimesOut()) << "the transport's own source comes first";
    }
    EXPECT_TRUE(headEndTimesOut()) << "its own source gone, the installed one again";
  }
  EXPECT_EQ(StationContext::Current().Get<DefaultCommunitySource>(), nullptr);
  EXPECT_FALSE(headEndTimesOut()) << "no source at all";
  m.SetDefaultCommunitySource(nullptr);
}

}  // namespace

namespace {

TEST(ManagerAbout, ShowsTheControlsTextInAnInformationBox) {
  kit::Station station;
  testsupport::MessageBoxRecorder boxes;
  Manager m;
  m.About();
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, QStringLiteral("QV SNMP manager transport control"));
  EXPECT_EQ(boxes.Boxes[0].Icon, SystemMessageBox::Icon::Information);
}

}  // namespace
