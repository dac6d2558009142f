// The protocol log "SnmpLog.Log": its stamps and lines byte for byte, the switches, the
// rotation of it and of "SnmpErr.Log", and the reported fallback of a taken port.
#include "CommunityMask.h"
#include "SnmpLog.h"
#include "StatusTextSink.h"
#include "tst_ManagerKit.h"

#include <QDir>
#include <QRegularExpression>

namespace {

const QString kLocal = QStringLiteral("127.0.0.1");

QByteArray aTrap() {
  return kit::TrapV1(QStringLiteral("1.3.6.1.4.1.5591.1.0"), QStringLiteral("10.1.2.3"), 6, 5, 100,
                     {MakeSnmpVariable(QStringLiteral("1.3.6.1.4.1.5591.1.3.1.1.0"), 2,
                                   QStringLiteral("5"))});
}

TEST(ManagerLogStamp, StampsByteForByte) {
  const QDate day(2026, 12, 26);
  struct Case {
    QTime time;
    const char* manager;
    const char* agent;
    const char* err;
  };
  const Case cases[] = {
      {QTime(0, 0, 0, 500), "[261226 .50] ", "[261226 00:00:00] ", "[20261226 00:00:00],"},
      {QTime(0, 0, 0), "[261226 .00] ", "[261226 00:00:00] ", "[20261226 00:00:00],"},
      {QTime(13, 45, 7, 250), "[261226 49507.25] ", "[261226 13:45:07] ",
       "[20261226 13:45:07],"},
      {QTime(23, 59, 59, 990), "[261226 86399.99] ", "[261226 23:59:59] ",
       "[20261226 23:59:59],"},
  };
  for (const Case& c : cases) {
    const QDateTime when(day, c.time);
    EXPECT_EQ(SnmpLog::ManagerStamp(when), QString::fromLatin1(c.manager));
    EXPECT_EQ(SnmpLog::AgentStamp(when), QString::fromLatin1(c.agent));
    EXPECT_EQ(SnmpLog::ErrStamp(when), QString::fromLatin1(c.err));
  }
}

class ManagerLog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
  }
  void start(Manager& m, bool protocol, bool datagrams) {
    m.SetManualTick(true);
    m.OpenCommunication(0);
    m.SetTimeOut(1);
    m.RetryTimes = 1;
    m.SnmpLogEnable = protocol;
    m.UdpLogEnable = datagrams;
    m.SetSendEnable(true);
  }
  // Everything a transport logs: a request queued, sent, resent and timed out, an answer,
  // both kinds of trap, and a failure in the pump.
  void traffic(Manager& m) {
    kit::FillRequest(m.Message, kLocal, device.localPort(), QStringLiteral("1.3.6.1.2.1.1.5.0"));
    m.Send(1);
    for (int i = 0; i < 201; ++i) m.tick();
    m.DataArrival(kit::Answer(5), kLocal, device.localPort());
    m.DataArrival(aTrap(), kLocal, 5000);
    m.DataArrival(kit::Datagram(167, 3, QStringLiteral("pub"),
                                {MakeSnmpVariable(QStringLiteral("1.3.6.1.2.1.1.3.0"), 67,
                                              QStringLiteral("9"))}),
                  kLocal, 5001);
    kit::FillRequest(m.Message, QStringLiteral("300.1.1.1"), 161);
    m.Send(0);
    m.tick();
  }

  kit::Station station;
  QUdpSocket device;
};

TEST_F(ManagerLog, LinesByteForByte) {
  Manager m;
  start(m, true, true);
  kit::Recorder rec(m);
  traffic(m);

  const QString dev = QStringLiteral("127.0.0.1:%1").arg(device.localPort());
  const QString local = QStringLiteral("0.0.0.0:%1").arg(m.BoundPort());
  cSnmpMessage sent;
  kit::FillRequest(sent, kLocal, device.localPort());
  sent.ID = 1;
  // Communities masked, in the datagrams as in the protocol lines.
  const QString sentHex = CommunityMask::DatagramHex(EncodeMessage(sent));
  const QString answerHex = CommunityMask::DatagramHex(kit::Answer(5));
  const QStringList lines = station.Lines(QStringLiteral("SnmpLog.Log"));
  QStringList bodies;
  const QRegularExpression stamp(QStringLiteral("^\\[\\d{6} \\d*\\.\\d\\d\\] "));
  for (const QString& line : lines) {
    EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
    bodies << kit::Body(line);
  }
  const QStringList expected = {
      "SendRequest " + dev + "|1.3.6.1.2.1.1.5.0",
      "Send " + dev + "|1.3.6.1.2.1.1.5.0",
      "UDP Send [" + local + " => " + dev + "] " + sentHex,
      "Send " + dev + "|1.3.6.1.2.1.1.5.0",
      "UDP Send [" + local + " => " + dev + "] " + sentHex,
      "Retry " + dev,
      "TimerOut " + dev,
      "UDP Rcv  [" + local + " <= " + dev + "] " + answerHex,
      "UDP Rcv  [" + local + " <= 127.0.0.1:5000] " +
          CommunityMask::DatagramHex(aTrap()),
      "Trap 127.0.0.1:5000|pu****",
      "UDP Rcv  [" + local + " <= 127.0.0.1:5001] " +
          CommunityMask::DatagramHex(kit::Datagram(167, 3, "pub", {MakeSnmpVariable("1.3.6.1.2.1.1.3.0", 67, "9")})),
      "Response 127.0.0.1:5001|p**,1.3.6.1.2.1.1.3.0",
      "SendRequest 300.1.1.1:161|1.3.6.1.2.1.1.5.0",
      "Error In Timer 300.1.1.1:161",
  };
  EXPECT_EQ(bodies, expected);
}

TEST_F(ManagerLog, EachSwitchWritesOnlyItsLines) {
  struct Case {
    bool protocol, datagrams;
  };
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    QFile::remove(station.File(QStringLiteral("SnmpLog.Log")));
    {
      Manager m;
      start(m, c.protocol, c.datagrams);
      traffic(m);
    }
    const QStringList lines = station.Lines(QStringLiteral("SnmpLog.Log"));
    int udp = 0;
    for (const QString& l : lines) udp += kit::Body(l).startsWith(QStringLiteral("UDP ")) ? 1 : 0;
    EXPECT_EQ(udp, c.datagrams ? 5 : 0);
    EXPECT_EQ(lines.size() - udp, c.protocol ? 9 : 0);
    if (!c.protocol && !c.datagrams) {
      EXPECT_FALSE(QFile::exists(station.File(QStringLiteral("SnmpLog.Log"))));
    }
  }
}

TEST_F(ManagerLog, AFailedLogWriteFailsNeitherSendNorReceive) {
  // The log's name taken by a folder: no line can be written.
  ASSERT_TRUE(QDir(station.dir.path()).mkdir(QStringLiteral("SnmpLog.Log")));
  Manager m;
  start(m, true, true);
  kit::Recorder rec(m);
  kit::FillRequest(m.Message, kLocal, device.localPort());
  m.Send(1);
  m.tick();
  m.DataArrival(kit::Answer(m.Message.ID), kLocal, device.localPort());
  m.DataArrival(aTrap(), kLocal, 162);
  EXPECT_EQ(rec.Names(), (std::vector<std::string>{"Send", "Response", "Trap"}));
}

void writeSized(const QString& path, qint64 size) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_TRUE(f.resize(size));
}

TEST_F(ManagerLog, LogsOverTenMillionBytesAreRotatedWhenATransportStarts) {
  const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
  struct Case {
    const char* base;
    qint64 size;
    bool moved;
  };
  const Case cases[] = {{"SnmpLog", 10'000'001, true},
                        {"SnmpLog", 10'000'000, false},
                        {"SnmpErr", 10'000'001, true},
                        {"SnmpErr", 10'000'000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base << " " << c.size);
    const QString live = station.File(QString::fromLatin1(c.base) + ".Log");
    const QString dated = station.File(QString::fromLatin1(c.base) + today + ".Log");
    QFile::remove(live);
    QFile::remove(dated);
    writeSized(live, c.size);
    { Manager m; }
    EXPECT_EQ(QFile::exists(dated), c.moved);
    EXPECT_EQ(QFile::exists(live), !c.moved);
    if (c.moved) {
      EXPECT_EQ(QFileInfo(dated).size(), c.size);
    }
  }
  // Rotated earlier the same day: the dated name is kept and the live file stays.
  const QString live = station.File("SnmpLog.Log"), dated = station.File("SnmpLog" + today + ".Log");
  writeSized(dated, 5);
  writeSized(live, 10'000'001);
  { Manager m; }
  EXPECT_EQ(QFileInfo(dated).size(), 5);
  EXPECT_EQ(QFileInfo(live).size(), 10'000'001);
}

class RecordingSink : public StatusTextSink {
 public:
  void ShowStatusMessage(const QString& text) override { shown << text; }
  QStringList shown;
};

TEST_F(ManagerLog, ATakenPortFallsBackAndSaysSo) {
  QUdpSocket holder;
  ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
  const quint16 taken = holder.localPort();
  RecordingSink sink;
  Manager m;
  m.SetStatusTextSink(&sink);
  kit::Recorder rec(m);
  m.OpenCommunication(taken);
  ASSERT_EQ(rec.Names(), std::vector<std::string>{"PortBading"});
  EXPECT_NE(rec.events[0].Number, taken);
  EXPECT_EQ(rec.events[0].Number, m.BoundPort());
  EXPECT_TRUE(rec.events[0].Flag);

  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_TRUE(sink.shown[0].contains(QString::number(taken)));
  EXPECT_TRUE(sink.shown[0].contains(QString::number(m.BoundPort())));
  const QStringList err = station.Lines(QStringLiteral("SnmpErr.Log"));
  ASSERT_EQ(err.size(), 1);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[\\d{8} \\d\\d:\\d\\d:\\d\\d\\],Port %1 in use, "
                                                "bound to port %2 instead")
                                     .arg(taken)
                                     .arg(m.BoundPort()))
                  .match(err[0])
                  .hasMatch())
      << err[0].toStdString();

  // A free port binds as asked, silently.
  holder.close();
  rec.events.clear();
  m.OpenCommunication(taken);
  ASSERT_EQ(rec.Names(), std::vector<std::string>{"PortBading"});
  EXPECT_EQ(rec.events[0].Number, taken);
  EXPECT_EQ(sink.shown.size(), 1);
}

// The status sink is looked up when there is a notice: a transport made before the
// shell installs it still reports, and one destroyed first is no longer called.
TEST_F(ManagerLog, TheInstalledStatusSinkIsReadWhenThereIsANotice) {
  QUdpSocket holder;
  ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
  Manager m;
  {
    RecordingSink installed;
    StationContext::Current().Install<StatusTextSink>(&installed);
    m.OpenCommunication(holder.localPort());
    EXPECT_EQ(installed.shown.size(), 1);
    {
      RecordingSink own;
      m.SetStatusTextSink(&own);
      m.OpenCommunication(holder.localPort());
      EXPECT_EQ(own.shown.size(), 1);
      EXPECT_EQ(installed.shown.size(), 1);
    }
    m.OpenCommunication(holder.localPort());  // its own sink gone: the installed one
    EXPECT_EQ(installed.shown.size(), 2);
  }
  EXPECT_EQ(StationContext::Current().Get<StatusTextSink>(), nullptr);
  m.OpenCommunication(holder.localPort());  // no sink: the notice goes to the log only
  EXPECT_EQ(station.Lines(QStringLiteral("SnmpErr.Log")).size(), 4);
}

}  // namespace
