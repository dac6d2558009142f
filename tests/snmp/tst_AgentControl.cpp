// The agent control on its own: sending the host's answer, what each received datagram
// raises, its log lines and the rotation of "SnmpLog.Log".
#include "CommunityMask.h"
#include "Agent.h"
#include "tst_ManagerKit.h"

#include <QRegularExpression>

namespace {

const QString kLocal = QStringLiteral("127.0.0.1");

struct AgentEvents {
  explicit AgentEvents(Agent& a) {
    QObject::connect(&a, &Agent::Receive, [this] { names.push_back("Receive"); });
    QObject::connect(&a, &Agent::Sent, [this] { names.push_back("Send"); });
    QObject::connect(&a, &Agent::RemotePortFail, [this] { names.push_back("RemotePortFail"); });
    QObject::connect(&a, &Agent::Error, [this](qint32 n, const QString& d, const QString& s) {
      names.push_back("Error");
      number = n;
      description = d;
      where = s;
    });
  }
  std::vector<std::string> names;
  qint32 number = 0;
  QString description, where;
};

class AgentControl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
  }
  void fillAnswer(Agent& a) {
    kit::FillRequest(a.Message, kLocal, peer.localPort(), QStringLiteral("1.3.6.1.2.1.1.5.0"),
                     QStringLiteral("public"), 162);
    a.Message.ID = 11;
  }
  QStringList bodies() {
    QStringList out;
    for (const QString& l : station.Lines(QStringLiteral("SnmpLog.Log"))) out << kit::Body(l);
    return out;
  }

  kit::Station station;
  QUdpSocket peer;
};

// Both cases need port 5161, so they run one after the other in this test.
TEST_F(AgentControl, SendBeforeOpeningBindsPort5161) {
  {
    SCOPED_TRACE("port 5161 taken");
    QUdpSocket holder;
    if (!holder.bind(QHostAddress::AnyIPv4, 5161, QAbstractSocket::DontShareAddress))
      GTEST_SKIP() << "port 5161 is held by another program";
    Agent a;
    AgentEvents ev(a);
    a.SendEnable = true;
    fillAnswer(a);
    a.Send();
    // The bind failure is this Send's failure, reported once.
    EXPECT_EQ(ev.names, std::vector<std::string>{"Error"});
    EXPECT_EQ(ev.where, QStringLiteral("Send Err"));
    EXPECT_NE(ev.number, 0);
    EXPECT_EQ(a.BoundPort(), 0);
  }
  SCOPED_TRACE("port 5161 free");
  Agent a;
  AgentEvents ev(a);
  a.SendEnable = true;
  fillAnswer(a);
  a.Send();
  EXPECT_EQ(ev.names, std::vector<std::string>{"Send"});
  ASSERT_TRUE(peer.waitForReadyRead(2000));
  const QNetworkDatagram d = peer.receiveDatagram();
  EXPECT_EQ(d.senderPort(), 5161);
  EXPECT_EQ(d.data(), EncodeMessage(a.Message));
  EXPECT_EQ(a.LocalPort, 0);  // read when the control started
}

TEST_F(AgentControl, NothingGoesOutWhenSendIsDisabledOrEmpty) {
  Agent a;
  a.SnmpLogEnable = true;
  AgentEvents ev(a);
  a.OpenCommunication(0);
  fillAnswer(a);
  a.Send();  // SendEnable still False
  EXPECT_TRUE(ev.names.empty());

  a.SendEnable = true;
  a.Message.Reset();
  a.Send();
  EXPECT_EQ(ev.names, std::vector<std::string>{"Error"});
  EXPECT_EQ(ev.number, 3000);
  EXPECT_EQ(ev.description, QStringLiteral("The message has no variable to send."));
  EXPECT_EQ(ev.where, QStringLiteral("Send Err"));
  EXPECT_EQ(bodies(), QStringList{"Snmp Control Initialize"});

  // Nothing went out before it: a marker sent now from the same socket is the first
  // datagram the peer receives.
  fillAnswer(a);
  a.Message.ID = 999;
  a.Send();
  ASSERT_TRUE(peer.waitForReadyRead(2000));
  EXPECT_EQ(peer.receiveDatagram().data(), EncodeMessage(a.Message));
}

// A port beyond 16 bits is refused, not cut to the port it would alias; whatever fails
// inside Send, even a host's handler, is "Send Err".
TEST_F(AgentControl, SendRefusesABadPortAndCatchesEveryFailure) {
  Agent a;
  AgentEvents ev(a);
  a.OpenCommunication(0);
  a.SendEnable = true;
  for (qint32 port : {0, 65536 + qint32(peer.localPort())}) {
    ev.names.clear();
    fillAnswer(a);
    a.Message.RemotePort = port;
    a.Send();
    EXPECT_EQ(ev.names, std::vector<std::string>{"Error"}) << port;
    EXPECT_EQ(ev.number, 10022);
    EXPECT_EQ(ev.where, QStringLiteral("Send Err"));
  }
  EXPECT_FALSE(peer.waitForReadyRead(200));
  // A host's failing Sent handler stays the host's: no exception, no "Send Err".
  QObject::connect(&a, &Agent::Sent, [] { throw 7; });
  ev.names.clear();
  fillAnswer(a);
  testsupport::MessageBoxRecorder boxes;
  EXPECT_NO_THROW(a.Send());
  EXPECT_EQ(ev.names, (std::vector<std::string>{"Send"}));
  EXPECT_FALSE(boxes.Boxes.empty()) << "reported through the error handler";
}

TEST_F(AgentControl, OnlyRequestsRaiseReceive) {
  Agent a;
  AgentEvents ev(a);
  struct Case {
    const char* name;
    QByteArray datagram;
    bool raises;
    qint32 tag;
  };
  const Case cases[] = {
      {"GetRequest", kit::Datagram(160, 5, "public", {MakeSnmpVariable("1.3.6.1.2.1.1.5.0")}), true, 160},
      {"GetNextRequest", kit::Datagram(161, 6, "public", {MakeSnmpVariable("1.3.6")}), true, 161},
      {"SetRequest", kit::Datagram(163, 7, "private", {MakeSnmpVariable("1.3.6.1.2.1.1.5.0", 4, "41")}),
       true, 163},
      {"SNMPv2 GetBulk", kit::Datagram(165, 8, "public", {MakeSnmpVariable("1.3.6")}), true, 165},
      {"GetResponse", kit::Answer(9, "1.3.6.1.2.1.1.5.0", "other"), false, 162},
      {"v1 trap", kit::TrapV1("1.3.6.1.4.1.5591.1.0", "10.0.0.1", 6, 1, 5,
                              {MakeSnmpVariable("1.3.6.1.2.1.1.5.0")}, "trapcomm"),
       false, 164},
  };
  quint16 port = 4000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ev.names.clear();
    a.Message.ID = -1;
    a.DataArrival(c.datagram, "127.0.0.5", ++port);
    EXPECT_EQ(ev.names, c.raises ? std::vector<std::string>{"Receive"} : std::vector<std::string>{});
    EXPECT_EQ(a.Message.RemoteIP, QStringLiteral("127.0.0.5"));
    EXPECT_EQ(a.Message.RemotePort, port);
    EXPECT_EQ(a.Message.SnmpCommandType, c.tag);
    if (c.raises) {
      EXPECT_NE(a.Message.ID, -1);
      EXPECT_EQ(a.Message.Variables->Count(), 1);
    } else {
      EXPECT_EQ(a.Message.ID, -1);  // answers and traps fill only the sender fields
      EXPECT_EQ(a.Message.Variables->Count(), 0);
    }
  }
  EXPECT_EQ(a.Message.Community, StringToHex(QStringLiteral("trapcomm")));
  EXPECT_EQ(a.Message.SnmpCommandType, 164);
}

TEST_F(AgentControl, AnUndecodableDatagramRaisesReceiveErr) {
  Agent a;
  AgentEvents ev(a);
  const QByteArray bad = QByteArray::fromHex("3003020100");
  a.DataArrival(bad, "127.0.0.7", 4100);
  EXPECT_EQ(ev.names, std::vector<std::string>{"Error"});
  EXPECT_EQ(ev.where, QStringLiteral("Receive Err: 127.0.0.7,3003020100"));
  // Of a long one, the first 256 bytes and the length.
  QByteArray junk(2000, '\x11');
  a.DataArrival(junk, "127.0.0.7", 4100);
  EXPECT_EQ(ev.where, QStringLiteral("Receive Err: 127.0.0.7,") + BytesToHex(junk.left(256)) + "... (2000 bytes)");
}

TEST_F(AgentControl, LogLinesByteForByte) {
  {
    Agent a;
    a.SnmpLogEnable = true;
    a.SendEnable = true;
    a.OpenCommunication(0);
    const QByteArray get = kit::Datagram(160, 5, "public", {MakeSnmpVariable("1.3.6.1.2.1.1.5.0")});
    a.DataArrival(get, "127.0.0.5", 4001);
    a.Message.SnmpCommandType = 162;
    a.Message.RemoteIP = kLocal;
    a.Message.RemotePort = peer.localPort();
    a.Send();
    // The datagrams with their communities masked.
    const QString sent = CommunityMask::DatagramHex(EncodeMessage(a.Message));
    EXPECT_EQ(bodies(), (QStringList{"Snmp Control Initialize",
                                     "Receive 127.0.0.5|" + CommunityMask::DatagramHex(get),
                                     "Response 127.0.0.5", "Send 127.0.0.1|" + sent}));
  }
  const QStringList lines = station.Lines(QStringLiteral("SnmpLog.Log"));
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(kit::Body(lines.last()), QStringLiteral("Snmp Control Terminate"));
  const QRegularExpression stamp(QStringLiteral("^\\[\\d{6} \\d\\d:\\d\\d:\\d\\d\\] \\S"));
  for (const QString& l : lines) EXPECT_TRUE(stamp.match(l).hasMatch()) << l.toStdString();
}

TEST_F(AgentControl, RotatesOnlySnmpLogOverTenMillionBytes) {
  const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
  for (qint64 size : {10'000'000LL, 10'000'001LL}) {
    SCOPED_TRACE(size);
    for (const char* base : {"SnmpLog", "SnmpErr"}) {
      QFile::remove(station.File(QString::fromLatin1(base) + today + ".Log"));
      QFile f(station.File(QString::fromLatin1(base) + ".Log"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_TRUE(f.resize(size));
    }
    { Agent a; }  // SnmpLogEnable False: the start and end lines are written anyway
    const bool moved = size > 10'000'000;
    EXPECT_EQ(QFile::exists(station.File("SnmpLog" + today + ".Log")), moved);
    EXPECT_FALSE(QFile::exists(station.File("SnmpErr" + today + ".Log")));
    // The live log holds the two lines of this control, after the old content if kept.
    QFile live(station.File("SnmpLog.Log"));
    ASSERT_TRUE(live.open(QIODevice::ReadOnly));
    ASSERT_EQ(live.size() > 10'000'000, !moved);
    live.seek(moved ? 0 : size);
    const QStringList lines = QString::fromUtf8(live.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QRegularExpression line(
        QStringLiteral("^\\[\\d{6} \\d\\d:\\d\\d:\\d\\d\\] Snmp Control (Initialize|Terminate)$"));
    EXPECT_TRUE(line.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_EQ(kit::Body(lines[0]), QStringLiteral("Snmp Control Initialize"));
    EXPECT_EQ(kit::Body(lines[1]), QStringLiteral("Snmp Control Terminate"));
    EXPECT_TRUE(line.match(lines[1]).hasMatch()) << lines[1].toStdString();
  }
}

TEST_F(AgentControl, ATakenPortIsACommErr) {
  Agent a;
  AgentEvents ev(a);
  a.OpenCommunication(peer.localPort());
  EXPECT_EQ(ev.names, std::vector<std::string>{"Error"});
  EXPECT_EQ(ev.where, QStringLiteral("Comm Err"));
}

TEST_F(AgentControl, BindsTheChosenAddressOnly) {
  Agent a;
  AgentEvents ev(a);
  a.BindAddress = QStringLiteral("127.0.0.7");
  a.OpenCommunication(0);
  ASSERT_NE(a.BoundPort(), 0);
  // Another loopback address on the same port is still free.
  QUdpSocket other;
  EXPECT_TRUE(other.bind(QHostAddress("127.0.0.8"), a.BoundPort(), QAbstractSocket::DontShareAddress));
  QUdpSocket same;
  EXPECT_FALSE(same.bind(QHostAddress("127.0.0.7"), a.BoundPort(), QAbstractSocket::DontShareAddress));
  EXPECT_TRUE(ev.names.empty());
  a.BindAddress = QStringLiteral("no address");
  a.OpenCommunication(0);
  EXPECT_EQ(ev.names, std::vector<std::string>{"Error"});
  EXPECT_EQ(ev.where, QStringLiteral("Comm Err"));
}

}  // namespace
