// The transport's receive path: what each datagram raises, how an answer is matched to
// the request in flight, trap de-duplication, and receive failures.
#include "CommunityMask.h"
#include "RaisedError.h"
#include "TestSupport.h"
#include "tst_ManagerKit.h"

namespace {

const QString kLocal = QStringLiteral("127.0.0.1");

class ManagerReceive : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
    m.SetManualTick(true);
    m.OpenCommunication(0);
    m.SetTimeOut(2);
    m.RetryTimes = 2;
    m.ChkAgentAddress = true;
    m.SetSendEnable(true);
    rec.events.clear();
  }
  quint16 port() const { return device.localPort(); }
  // Queues one request with a purpose tag and free text and lets the pump send it.
  void inFlight(const QString& tag = QStringLiteral("3"), const QString& logic = {}) {
    kit::FillRequest(m.Message, kLocal, port(), QStringLiteral("1.3.6.1.4.1.5591.1.1.1.0"),
                     QStringLiteral("public"), 161, tag);
    m.Message.LogicInfo = logic;
    m.Send(2);
    rec.Run(1);
    requestId = m.Message.ID;
    rec.events.clear();
  }

  kit::Station station;
  QUdpSocket device;
  Manager m;
  kit::Recorder rec{m};
  qint32 requestId = 0;
};

TEST_F(ManagerReceive, ShortDatagramRaisesOnlySockInfo) {
  inFlight();
  const QByteArray twenty = kit::Answer(requestId).left(20);
  m.DataArrival(twenty, kLocal, port());
  ASSERT_EQ(rec.Names(true), std::vector<std::string>{"SockInfo"});
  EXPECT_FALSE(rec.events[0].Flag);
  EXPECT_EQ(rec.events[0].Text1, QStringLiteral("127.0.0.1:%1").arg(port()));
  EXPECT_EQ(rec.events[0].Text2, CommunityMask::DatagramHex(twenty));
  EXPECT_EQ(m.RegBufferCount(), 1);
}

TEST_F(ManagerReceive, MatchedAnswerCarriesTheRequestsRouting) {
  inFlight(QStringLiteral("3"), QStringLiteral("cm-17"));
  // A caller fills Message for the next request while this one is in flight.
  kit::FillRequest(m.Message, QStringLiteral("10.9.9.9"), 161);
  m.Message.Tag = QStringLiteral("1");
  m.Message.LogicInfo = QStringLiteral("other");
  m.Send(1);

  m.DataArrival(kit::Answer(requestId, QStringLiteral("1.3.6.1.4.1.5591.1.1.2.0")), kLocal,
                port());
  ASSERT_EQ(rec.Count("Response"), 1);
  const cSnmpMessage& got = rec.Last("Response")->Message;
  EXPECT_EQ(got.ID, requestId);
  EXPECT_EQ(got.Tag, QStringLiteral("3"));
  EXPECT_EQ(got.LogicInfo, QStringLiteral("cm-17"));
  EXPECT_EQ(got.PollingLevel, 2);
  EXPECT_EQ(got.SnmpCommandType, 161);  // the request's type
  EXPECT_EQ(got.RemoteIP, kLocal);
  EXPECT_EQ(got.RemotePort, port());
  EXPECT_EQ(got.Community, StringToHex(QStringLiteral("public")));
  ASSERT_EQ(got.Variables->Count(), 1);
  EXPECT_EQ(got.Variables->Item(1)->OID, QStringLiteral("1.3.6.1.4.1.5591.1.1.2.0"));
  EXPECT_EQ(got.Variables->Item(1)->Value, StringToHex(QStringLiteral("node")));
  EXPECT_EQ(m.RegBufferCount(), 0);
  // Nothing in flight any more: the next request goes on the next tick.
  rec.Run(1);
  EXPECT_EQ(m.Message.RemoteIP, QStringLiteral("10.9.9.9"));
}

TEST_F(ManagerReceive, AnswersThatAreNotTheRequestsAreIgnored) {
  struct Case {
    const char* name;
    qint32 idDelta;
    bool otherPort;
    bool chkAgentAddress;
  };
  const Case cases[] = {
      {"wrong identifier", 1, false, true},
      {"right identifier from another port", 0, true, true},
      // Another host's datagram is never the request's answer, whatever the switch says.
      {"another port, address check off", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m.Abort();
    m.ChkAgentAddress = c.chkAgentAddress;
    inFlight();
    m.DataArrival(kit::Answer(requestId + c.idDelta), kLocal,
                  c.otherPort ? port() + 1 : port());
    EXPECT_EQ(rec.Count("Response"), 0);
    // Still in flight: resent and timed out as usual.
    rec.Run(600);
    EXPECT_EQ(rec.Count("Retry"), 2);
    EXPECT_EQ(rec.Count("TimeOut"), 1);
    rec.events.clear();
  }
}

TEST_F(ManagerReceive, AddressCheckOffShowsTheRequestsTarget) {
  m.ChkAgentAddress = false;
  inFlight();
  m.DataArrival(kit::Answer(requestId), QStringLiteral("::ffff:127.0.0.1"), port());
  ASSERT_EQ(rec.Count("Response"), 1);
  EXPECT_EQ(rec.Last("Response")->Message.RemoteIP, kLocal);
  EXPECT_EQ(rec.Last("Response")->Message.RemotePort, port());
}

TEST_F(ManagerReceive, AnswerWithNothingInFlight) {
  // The answer to a SendImmediately message is routed by that message's tag, even when
  // other messages went through Message since.
  kit::FillRequest(m.Message, kLocal, port());
  m.Message.Tag = QStringLiteral("16");
  m.Message.LogicInfo = QStringLiteral("scan");
  m.SendImmediately();
  const qint32 immediateId = m.Message.ID;
  kit::FillRequest(m.Message, kLocal, port() + 1, QStringLiteral("1.3.6.1.2.1.1.1.0"),
                   QStringLiteral("public"), 160, QStringLiteral("2"));
  m.Send(1);
  m.Abort();
  rec.events.clear();

  m.DataArrival(kit::Answer(immediateId), kLocal, port());
  ASSERT_EQ(rec.Count("Response"), 1);
  EXPECT_EQ(rec.Last("Response")->Message.Tag, QStringLiteral("16"));
  EXPECT_EQ(rec.Last("Response")->Message.LogicInfo, QStringLiteral("scan"));
  EXPECT_EQ(rec.Last("Response")->Message.ID, immediateId);
  EXPECT_EQ(m.DroppedAnswerCount(), 0);
}

// An answer is raised only as the answer of the request in flight or of a message sent
// at once; any other is dropped and counted, whatever it carries.
TEST_F(ManagerReceive, AnswersToNoRequestAreDroppedAndCounted) {
  struct Case {
    const char* name;
    bool immediate;       // a SendImmediately message to the device first
    bool timedOut;        // a queued request to the device timed out
    bool inFlight;        // a queued request to the device is in flight
    int answerIdDelta;    // the answer's ID against the message's (immediate or queued)
    bool fromOtherHost;   // the answer comes from 127.0.0.66, the device's port
    int answersBefore;    // the message's own answers that came first
  };
  const Case cases[] = {
      {"nothing was ever sent", false, false, false, 0, false, 0},
      {"a late answer to a request that timed out", false, true, false, 0, false, 0},
      {"an answer to an immediate message from another host", true, false, false, 0, true, 0},
      {"an answer to an immediate message, the request of another ID in flight", true, false, true, 0, true, 0},
      {"an immediate message's second answer", true, false, false, 0, false, 1},
      {"the in-flight request's ID from another host", false, false, true, 0, true, 0},
      {"another ID while a request is in flight", false, false, true, 5, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager fresh;
    kit::Recorder r(fresh);
    fresh.SetManualTick(true);
    fresh.OpenCommunication(0);
    fresh.SetTimeOut(1);
    fresh.RetryTimes = 0;
    fresh.ChkAgentAddress = true;
    fresh.SetSendEnable(true);
    qint32 id = 0;
    if (c.immediate) {
      kit::FillRequest(fresh.Message, kLocal, port(), QStringLiteral("1.3.6.1.2.1.1.5.0"),
                       QStringLiteral("public"), 160, QStringLiteral("16"));
      fresh.SendImmediately();
      id = fresh.Message.ID;
    }
    if (c.timedOut || c.inFlight) {
      // The queue numbers 1, 2 and then 3 for the request that goes out: its ID is not
      // the immediate message's 1.
      kit::FillRequest(fresh.Message, kLocal, port(), QStringLiteral("1.3.6.1.2.1.1.5.0"),
                       QStringLiteral("public"), 160, QStringLiteral("2"));
      fresh.Send(1);
      fresh.Send(1);
      fresh.Abort();
      fresh.Send(1);
      if (!c.immediate) id = fresh.Message.ID;
      r.Run(c.timedOut ? 101 : 1);
      ASSERT_EQ(r.Count("TimeOut"), c.timedOut ? 1 : 0);
    }
    for (int i = 0; i < c.answersBefore; ++i) fresh.DataArrival(kit::Answer(id), kLocal, port());
    const int raisedBefore = r.Count("Response");
    ASSERT_EQ(raisedBefore, c.answersBefore);
    fresh.DataArrival(kit::Answer(id + c.answerIdDelta), c.fromOtherHost ? QStringLiteral("127.0.0.66") : kLocal,
                      port());
    EXPECT_EQ(r.Count("Response"), raisedBefore);
    EXPECT_EQ(fresh.DroppedAnswerCount(), 1);
    EXPECT_EQ(fresh.RndBufferCount(), c.inFlight ? 1 : 0) << "a request in flight stays in flight";
  }
}

// A message sent at once is answered whether or not a queued request waits for its own
// answer: a read to a host that never answers does not hide the immediate one's answer.
TEST_F(ManagerReceive, AnImmediateGetIsAnsweredWhetherOrNotARequestIsInFlight) {
  QUdpSocket silent;
  ASSERT_TRUE(silent.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
  kit::FillRequest(m.Message, kLocal, silent.localPort(), QStringLiteral("1.3.6.1.2.1.1.1.0"),
                   QStringLiteral("public"), 160, QStringLiteral("2"));
  m.Send(1);
  rec.Run(1);
  ASSERT_EQ(rec.Count("Send"), 1);
  for (bool readInFlight : {true, false}) {
    SCOPED_TRACE(readInFlight ? "a read to a silent host in flight" : "nothing in flight");
    if (!readInFlight) m.Abort();
    rec.events.clear();
    kit::FillRequest(m.Message, kLocal, port(), QStringLiteral("1.3.6.1.2.1.1.5.0"),
                     QStringLiteral("public"), 160, QStringLiteral("16"));
    m.Message.LogicInfo = QStringLiteral("scan");
    m.SendImmediately();
    // The device answers what it was asked.
    ASSERT_TRUE(kit::WaitUntil([&] { return device.hasPendingDatagrams(); }));
    const QNetworkDatagram asked = device.receiveDatagram();
    cSnmpMessage request;
    DecodeRequestPdu(SplitDatagram(asked.data()).PduContent, request);
    ASSERT_EQ(request.ID, m.Message.ID);
    device.writeDatagram(kit::Answer(request.ID), QHostAddress::LocalHost, m.BoundPort());
    ASSERT_TRUE(kit::WaitUntil([&] { return rec.Count("Response") == 1; }));
    const cSnmpMessage& got = rec.Last("Response")->Message;
    EXPECT_EQ(got.ID, request.ID);
    EXPECT_EQ(got.Tag, QStringLiteral("16"));
    EXPECT_EQ(got.LogicInfo, QStringLiteral("scan"));
    EXPECT_EQ(got.RemotePort, port());
    EXPECT_EQ(m.DroppedAnswerCount(), 0);
    EXPECT_EQ(m.RndBufferCount(), readInFlight ? 1 : 0) << "the read still waits for its own answer";
  }
}

TEST_F(ManagerReceive, RepeatedV1TrapsAreDroppedV2TrapsNever) {
  const auto trap = [](qint32 specific) {
    return kit::TrapV1(QStringLiteral("1.3.6.1.4.1.5591.1.0"), QStringLiteral("10.1.2.3"), 6,
                       specific, 4242,
                       {MakeSnmpVariable(QStringLiteral("1.3.6.1.4.1.5591.1.3.1.1.0"), 2,
                                     QStringLiteral("5"))});
  };
  const QByteArray a = trap(5), b = trap(1);
  struct Case {
    std::vector<QByteArray> sent;
    int traps;
  };
  for (const Case& c : {Case{{a, a}, 1}, Case{{a, b, a}, 3}, Case{{b, a, a, b}, 3}}) {
    Manager fresh;
    kit::Recorder r(fresh);
    for (const QByteArray& d : c.sent) fresh.DataArrival(d, kLocal, 162);
    EXPECT_EQ(r.Count("Trap"), c.traps);
  }

  m.DataArrival(a, kLocal, 3000);
  ASSERT_EQ(rec.Count("Trap"), 1);
  const cSnmpMessage& t = rec.Last("Trap")->Message;
  EXPECT_EQ(t.Enterprise, QStringLiteral("1.3.6.1.4.1.5591.1.0"));
  EXPECT_EQ(t.IpInTrap, QStringLiteral("10.1.2.3"));
  EXPECT_EQ(t.GenericTrap, 6);
  EXPECT_EQ(t.SpecificTrap, 5);
  EXPECT_EQ(t.UpTime, 4242u);
  EXPECT_EQ(t.RemotePort, 3000);
  EXPECT_EQ(t.SnmpCommandType, 164);

  const QByteArray v2 = kit::Datagram(
      167, 77, QStringLiteral("public"),
      {MakeSnmpVariable(QStringLiteral("1.3.6.1.2.1.1.3.0"), 67, QStringLiteral("100")),
       MakeSnmpVariable(QStringLiteral("1.3.6.1.6.3.1.1.4.1.0"), 6,
                    QStringLiteral("1.3.6.1.4.1.5591.1.0.5"))});
  m.DataArrival(v2, kLocal, 3000);
  m.DataArrival(v2, kLocal, 3000);
  EXPECT_EQ(rec.Count("TrapV2"), 2);
  EXPECT_EQ(rec.Last("TrapV2")->Message.ID, 77);
  EXPECT_EQ(rec.Last("TrapV2")->Message.Variables->Count(), 2);
}

TEST_F(ManagerReceive, ARequestPduOnlyResetsMessage) {
  m.Message.Tag = QStringLiteral("keep");
  m.Message.Variables->Add(MakeSnmpVariable(QStringLiteral("1.3.6.1.2.1.1.1.0")));
  const QByteArray get =
      kit::Datagram(160, 9, QStringLiteral("private"), {MakeSnmpVariable(QStringLiteral("1.3.6.1.2.1.1.5.0"))});
  m.DataArrival(get, QStringLiteral("127.0.0.9"), 4000);
  EXPECT_EQ(rec.Names(true), std::vector<std::string>{"SockInfo"});
  EXPECT_EQ(m.Message.RemoteIP, QStringLiteral("127.0.0.9"));
  EXPECT_EQ(m.Message.RemotePort, 4000);
  EXPECT_EQ(m.Message.Community, StringToHex(QStringLiteral("private")));
  EXPECT_EQ(m.Message.SnmpCommandType, 160);
  EXPECT_EQ(m.Message.Variables->Count(), 0);
  EXPECT_EQ(m.Message.Tag, QStringLiteral("keep"));
}

TEST_F(ManagerReceive, AMalformedDatagramRaisesReceiveErrAndKeepsTheRequest) {
  inFlight();
  QByteArray bad = kit::Answer(requestId);
  bad[1] = char(0x84);  // a long-form length that runs past the data
  bad[2] = char(0x7F);
  m.DataArrival(bad, kLocal, port());
  ASSERT_EQ(rec.Names(), std::vector<std::string>{"Error"});
  EXPECT_EQ(rec.events.back().Text2,
            QStringLiteral("Receive Err: 127.0.0.1,") + BytesToHex(bad));
  m.DataArrival(kit::Answer(requestId), kLocal, port());
  EXPECT_EQ(rec.Count("Response"), 1);
}

// Junk of any size is cheap to refuse: the error text carries the sender, the first 256
// bytes and the length, not the whole datagram as hex.
TEST_F(ManagerReceive, AReceiveErrorCarriesTheFirst256BytesAndTheLength) {
  QByteArray junk(65000, '\x5A');
  junk[0] = '\x30';
  junk[1] = '\x84';  // a length field that runs past the data
  m.DataArrival(junk, kLocal, port());
  ASSERT_NE(rec.Last("Error"), nullptr);
  EXPECT_EQ(rec.Last("Error")->Text2,
            QStringLiteral("Receive Err: 127.0.0.1,") + BytesToHex(junk.left(256)) + QStringLiteral("... (65000 bytes)"));
  // Up to 256 bytes it is the whole datagram, as ever.
  const QByteArray exact = junk.left(256);
  m.DataArrival(exact, kLocal, port());
  EXPECT_EQ(rec.Last("Error")->Text2, QStringLiteral("Receive Err: 127.0.0.1,") + BytesToHex(exact));
  EXPECT_EQ(m.ReceiveErrorCount(), 2);
}

// A trap whose fixed fields are out of place is refused and counted, not raised as an
// alarm with a made-up agent address.
TEST_F(ManagerReceive, AMisshapenTrapIsACountedReceiveError) {
  const QByteArray good = kit::TrapV1(QStringLiteral("1.3.6.1.4.1.5591.1.0"), QStringLiteral("10.1.2.3"),
                                      6, 5, 4242, {MakeSnmpVariable(QStringLiteral("1.3.6.1.2.1.1.5.0"), 2, "1")});
  // Two bytes slipped in before the agent address.
  const qsizetype agentAt = good.indexOf(QByteArray::fromHex("40040A010203"));
  ASSERT_GT(agentAt, 0);
  QByteArray bad = good;
  bad.insert(agentAt, QByteArray::fromHex("8100"));
  bad[1] = static_cast<char>(bad[1] + 2);
  bad[bad.indexOf('\xA4') + 1] = static_cast<char>(bad[bad.indexOf('\xA4') + 1] + 2);
  m.DataArrival(bad, kLocal, 162);
  EXPECT_EQ(rec.Count("Trap"), 0);
  ASSERT_NE(rec.Last("Error"), nullptr);
  EXPECT_EQ(rec.Last("Error")->Text2, QStringLiteral("Receive Err: 127.0.0.1,") + CommunityMask::DatagramHex(bad));
  EXPECT_EQ(m.ReceiveErrorCount(), 1);
  m.DataArrival(good, kLocal, 162);
  EXPECT_EQ(rec.Count("Trap"), 1);
  EXPECT_EQ(m.ReceiveErrorCount(), 1);
}

// A subscriber's failure is its own: it does not unwind through the signal into the
// caller, it is reported through the error handler, and it is neither counted nor
// reported as a receive error of the datagram, which was good. The answer still ends
// the request.
TEST_F(ManagerReceive, ASubscribersFailureNeitherEscapesNorCountsAgainstTheDatagram) {
  inFlight();
  testsupport::MessageBoxRecorder boxes;
  rec.onEvent = [](kit::Event& e) {
    if (e.Name == "Response") throw RaisedError(3000, "host", "handler failed");
  };
  EXPECT_NO_THROW(m.DataArrival(kit::Answer(requestId), kLocal, port()));
  rec.onEvent = nullptr;
  EXPECT_EQ(rec.Count("Response"), 1);
  EXPECT_EQ(rec.Count("Error"), 0);
  EXPECT_EQ(m.ReceiveErrorCount(), 0);
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, QStringLiteral("handler failed"));
  EXPECT_EQ(m.RegBufferCount(), 0) << "the answered request left its queue";
  // A failure that is no std::exception is caught as well.
  inFlight();
  rec.onEvent = [](kit::Event& e) {
    if (e.Name == "Response") throw 7;
  };
  EXPECT_NO_THROW(m.DataArrival(kit::Answer(requestId), kLocal, port()));
  rec.onEvent = nullptr;
  EXPECT_EQ(rec.Count("Error"), 0);
  EXPECT_EQ(m.ReceiveErrorCount(), 0);
}

// Every subscriber reads the answer the event carries, whatever an earlier one did to
// the shared Message; Message itself is set before the event.
TEST_F(ManagerReceive, EverySubscriberReadsTheAnswerTheEventCarries) {
  inFlight(QStringLiteral("3"), QStringLiteral("cm-17"));
  QString sharedFirst;
  QObject::connect(&m, &Manager::Response, [&](const cSnmpMessage&) {
    sharedFirst = m.Message.LogicInfo;
    kit::FillRequest(m.Message, QStringLiteral("10.9.9.9"), 161);  // the next request
    m.Message.LogicInfo = QStringLiteral("other");
  });
  cSnmpMessage seen;
  QObject::connect(&m, &Manager::Response, [&](const cSnmpMessage& answer) { seen = answer; });
  m.DataArrival(kit::Answer(requestId), kLocal, port());
  EXPECT_EQ(sharedFirst, QStringLiteral("cm-17"));
  EXPECT_EQ(seen.ID, requestId);
  EXPECT_EQ(seen.RemoteIP, kLocal);
  EXPECT_EQ(seen.LogicInfo, QStringLiteral("cm-17"));
  EXPECT_EQ(seen.Tag, QStringLiteral("3"));
}

TEST_F(ManagerReceive, DatagramsArriveThroughTheSocket) {
  inFlight();
  const quint16 bound = m.BoundPort();
  ASSERT_NE(bound, 0);
  device.writeDatagram(kit::Answer(requestId), QHostAddress::LocalHost, bound);
  ASSERT_TRUE(kit::WaitUntil([&] { return rec.Count("Response") == 1; }));
  EXPECT_EQ(rec.Last("Response")->Message.RemotePort, port());
  // What the pump sent reached the device too.
  EXPECT_TRUE(device.hasPendingDatagrams());
}

// Queue identifiers and immediate identifiers both count from 1, so an answer's ID alone
// does not say which message it answers: a late answer of a timed-out poll must not come
// back with the routing of an immediate message that happens to share its ID.
TEST_F(ManagerReceive, ALateAnswerTakesAnImmediatesRoutingOnlyWhenItIsItsAnswer) {
  const QString x = QStringLiteral("1.3.6.1.2.1.1.1.0"), y = QStringLiteral("1.3.6.1.2.1.1.5.0");
  struct Case {
    const char* name;
    bool pollFirst;       // the poll times out before the immediate message goes out
    QString pollOid;      // empty: no poll
    bool pollElsewhere;   // the poll went to another device
    qint32 immediatePdu;
    QString answerOid;
    bool routed;          // raised with the immediate message's routing
  };
  const Case cases[] = {
      {"the immediate message's own answer", false, {}, false, 160, x, true},
      {"a poll of the same ID to the same host timed out since", false, x, false, 160, x, false},
      {"a poll of the same ID to another host timed out since", false, x, true, 160, x, true},
      {"a poll timed out before, answering its own object", true, y, false, 160, y, false},
      {"an answer naming another object", false, {}, false, 160, y, false},
      {"a GetNext answer names the next object", false, {}, false, 161, y, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager fresh;
    kit::Recorder r(fresh);
    fresh.SetManualTick(true);
    fresh.OpenCommunication(0);
    fresh.SetTimeOut(1);
    fresh.RetryTimes = 0;
    fresh.SetSendEnable(true);
    auto poll = [&] {
      if (c.pollOid.isEmpty()) return;
      kit::FillRequest(fresh.Message, kLocal, c.pollElsewhere ? port() + 1 : port(), c.pollOid,
                       QStringLiteral("public"), 160, QStringLiteral("2"));
      fresh.Message.LogicInfo = QStringLiteral("poll");
      fresh.Send(1);
      ASSERT_EQ(fresh.Message.ID, 1);
      r.Run(101);
      ASSERT_EQ(r.Count("TimeOut"), 1);
      ASSERT_EQ(fresh.Message.PollingLevel, 1);
    };
    if (c.pollFirst) poll();
    kit::FillRequest(fresh.Message, kLocal, port(), x, QStringLiteral("public"), c.immediatePdu,
                     QStringLiteral("16"));
    fresh.Message.LogicInfo = QStringLiteral("scan");
    fresh.Message.PollingLevel = 3;
    fresh.SendImmediately();
    ASSERT_EQ(fresh.Message.ID, 1);
    if (!c.pollFirst) poll();

    fresh.DataArrival(kit::Answer(1, c.answerOid), kLocal, port());
    // Not the immediate message's answer: no request's, so dropped.
    ASSERT_EQ(r.Count("Response"), c.routed ? 1 : 0);
    EXPECT_EQ(fresh.DroppedAnswerCount(), c.routed ? 0 : 1);
    if (!c.routed) continue;
    const cSnmpMessage& got = r.Last("Response")->Message;
    EXPECT_EQ(got.ID, 1);
    EXPECT_EQ(got.Tag, QStringLiteral("16"));
    EXPECT_EQ(got.LogicInfo, QStringLiteral("scan"));
    EXPECT_EQ(got.PollingLevel, 3);
  }
}

}  // namespace
