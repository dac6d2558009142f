// Answers that belong to no request, sent on loopback to the station's own transports:
// element 0, a head-end's transport and the reachability test's Manager2. Whatever such
// an answer carries (a new value with alarm-table cells, error-status 14, a changed check
// code) and however it comes (from a host nobody asked, naming a device by its MAC as
// community, or from the device after its request timed out), it leaves the device's
// state, its stored values, its alarm rows and its registration alone, and is counted as
// a dropped answer.
#include "EngineFixture.h"
#include "LinkMonitor.h"
#include "ManagerTransport.h"
#include "TestSupport.h"
#include "cDba.h"
#include "cHEInfos.h"
#include "cTrsInfos.h"
#include "modPublicFunction.h"
#include "modSnmpPack.h"
#include "modSnmpUNPack.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

constexpr char kLevel[] = "1.3.6.1.4.1.5591.1.3.1.2";
constexpr char kCheckCode[] = "1.3.6.1.4.1.5591.1.3.1.10";  // commonCheckCode of the HMS tree
constexpr char kHihi[] = "1.3.6.1.4.1.5591.1.1.1.1.4";      // analog alarm columns: HIHI ...
constexpr char kState[] = "1.3.6.1.4.1.5591.1.1.1.1.3";     // ... and the alarm state
const QString kMac = QStringLiteral("00A0C9000052");

// The alarm-table cell of a column for the level parameter's instance.
QString cell(const char* column) {
  const QString p = QString(kLevel) + ".0";
  return QStringLiteral("%1.%2.%3").arg(QLatin1String(column)).arg(p.count('.') + 1).arg(p);
}

enum class Via { Element0, HeadEnd, Manager2 };
enum class Stray { UnaskedHost, MacCommunity, Late };
enum class Payload { Value, LinkDown, CheckCode };

Manager& control(EngineTransport* t) { return static_cast<ManagerTransport*>(t)->Control(); }

void drain(QUdpSocket& s) {
  while (s.hasPendingDatagrams()) s.receiveDatagram();
}

class StrayAnswers : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    gMIBInfos().Clear();
    AddObject(kLevel, 2);
    AddObject(kCheckCode, 4);
    // The direct device's agent, which also sends the answers nobody asked for; the
    // head-end's agent; a sender on the station's own host.
    ASSERT_TRUE(agent.bind(QHostAddress("127.0.0.66"), 0, QAbstractSocket::DontShareAddress));
    ASSERT_TRUE(heAgent.bind(QHostAddress("127.0.0.52"), 0, QAbstractSocket::DontShareAddress));
    ASSERT_TRUE(local.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
    settings.Keys["SnmpTimeOut"] = "1";
    settings.Keys["SnmpRetryTimes"] = "0";
    // A device behind its head-end is asked at the head-end's address, named by its MAC.
    engine = StationEngine(settings, AccessMode::SharedProxy);
    direct = device(QStringLiteral("127.0.0.66:%1").arg(agent.localPort()), {});
    const QString heip = QStringLiteral("127.0.0.52:%1").arg(heAgent.localPort());
    he = gHEInfos().Add(heip);
    heOwn = device(heip, {});
    behind = device(QStringLiteral("0X") + kMac, heip);
    // The pumps go step by step: a time-out comes when the test says, not after seconds.
    for (Via via : {Via::Element0, Via::HeadEnd, Via::Manager2}) {
      ASSERT_NE(transport(via), nullptr);
      control(transport(via)).SetManualTick(true);
    }
  }
  void TearDown() override {
    engine.reset();
    direct.reset();
    heOwn.reset();
    behind.reset();
    he.reset();
    gMIBInfos().Clear();
    ModelDb::TearDown();
  }

  TrsPtr device(const QString& key, const QString& heip) {
    TrsPtr t = gTrsInfos().Add(key);
    t->HEIP = heip;
    t->CommunityRead = QStringLiteral("public");
    t->CommunityWrite = QStringLiteral("private");
    gDba().TrsSaveNew(*t);
    return t;
  }
  EngineTransport* transport(Via via) const {
    switch (via) {
      case Via::Element0: return engine->ManagerAt(0);
      case Via::HeadEnd: return engine->ManagerAt(he->HeID);
      case Via::Manager2: return engine->Manager2();
    }
    return nullptr;
  }

  // Every device registered with a level value, a check code and the level's alarm row;
  // only the target on line, when asked; nothing queued anywhere.
  void reset(const TrsPtr& target, bool online) {
    for (Via via : {Via::Element0, Via::HeadEnd, Via::Manager2}) control(transport(via)).Abort();
    for (const TrsPtr& t : {direct, heOwn, behind}) {
      t->isOnline = t == target && online;
      t->DownFlag = cTrsInfo::kRegistered;
      t->MIBType = 1;
      t->NeStatus = 0;
      t->SaveMe();
      conn().Execute("DELETE FROM TrsVariable WHERE TrsIndex = ?", {t->TrsIndex});
      conn().Execute("DELETE FROM TrsProperty WHERE TrsIndex = ?", {t->TrsIndex});
      t->SaveNewTrsVariable(kLevel, "0", "10");
      t->SaveNewTrsVariable(kCheckCode, "0", "0001");
      gDba().PropertySaveNew(t->TrsIndex, kLevel, "0");
    }
    drain(agent);
    drain(heAgent);
  }

  // What a stray answer must not change, in the database and in the model.
  std::string snapshot() {
    QStringList out;
    for (const char* sql : {"SELECT TrsIndex, UseState, DownFlag FROM TrsInfo ORDER BY TrsIndex",
                            "SELECT TrsIndex, OID, \"Index\", EValue FROM TrsVariable ORDER BY TrsIndex, OID",
                            "SELECT * FROM TrsProperty ORDER BY TrsIndex, OID",
                            "SELECT * FROM LogTrap ORDER BY LogId"}) {
      for (const auto& row : conn().Select(QLatin1String(sql)).Rows) {
        QStringList cols;
        for (const QVariant& v : row) cols << v.toString();
        out << QLatin1String(sql).mid(7, 20) + QLatin1Char('|') + cols.join(QLatin1Char('|'));
      }
    }
    for (const TrsPtr& t : {direct, heOwn, behind})
      out << QStringLiteral("model|%1|%2|%3|%4").arg(t->TrsIndex).arg(t->isOnline).arg(t->DownFlag).arg(t->NeStatus);
    return out.join(QLatin1Char('\n')).toStdString();
  }

  // The target asked for one value through the transport, the agent silent until the
  // request times out. Returns the request's ID as the agent received it.
  qint32 askAndTimeOut(Via via, const TrsPtr& target, QUdpSocket& at) {
    EngineTransport* t = transport(via);
    if (via == Via::Manager2)
      engine->Links().SendIpNeTest(*target);
    else
      engine->SendTrsSnmp(target->TrsIndex, kLevel, "0", QString(), SnmpPdu::kGet, 1, RequestPurpose::Refresh);
    Manager& m = control(t);
    EXPECT_EQ(m.RndBufferCount(), 1);
    int timeOuts = 0;
    const QMetaObject::Connection c = QObject::connect(t, &EngineTransport::TimeOut, [&] { ++timeOuts; });
    m.tick();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return at.hasPendingDatagrams(); }));
    cSnmpMessage asked;
    DecodeRequestPdu(SplitDatagram(at.receiveDatagram().data()).PduContent, asked);
    for (int i = 0; i < 1000 && timeOuts == 0; ++i) m.tick();
    QObject::disconnect(c);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_EQ(m.RndBufferCount(), 0);
    drain(at);  // the retries
    return asked.ID;
  }

  Settings settings;
  std::unique_ptr<SnmpEngine> engine;
  QUdpSocket agent, heAgent, local;
  std::shared_ptr<cHeInfo> he;
  TrsPtr direct, heOwn, behind;
};

TEST_P(StrayAnswers, AnswersToNoRequestChangeNothingAndAreCounted) {
  for (Via via : {Via::Element0, Via::HeadEnd, Via::Manager2})
    for (Stray stray : {Stray::UnaskedHost, Stray::MacCommunity, Stray::Late})
      for (Payload payload : {Payload::Value, Payload::LinkDown, Payload::CheckCode}) {
        SCOPED_TRACE(testing::Message() << "transport " << int(via) << ", stray kind " << int(stray)
                                        << ", payload " << int(payload));
        EngineTransport* t = transport(via);
        // Whom the answer is about, and who sends it: the unasked host and a device's own
        // late answer name the device by its address, the forged MAC names the one behind
        // the head-end.
        const bool aboutBehind = stray == Stray::MacCommunity || (stray == Stray::Late && via == Via::HeadEnd);
        const TrsPtr target = aboutBehind ? behind : direct;
        QUdpSocket& from = stray == Stray::MacCommunity ? local : (aboutBehind ? heAgent : agent);
        // On line where going off line would show (the reachability test only ever sets
        // a device on line), and where a time-out has something to end.
        reset(target, (payload == Payload::LinkDown && via != Via::Manager2) || stray == Stray::Late);
        const qint32 id = stray == Stray::Late ? askAndTimeOut(via, target, from) : 4242;

        cSnmpMessage answer;
        answer.SnmpCommandType = 162;
        answer.ID = id;
        answer.Community = aboutBehind ? kMac : StringToHex(QStringLiteral("public"));
        switch (payload) {
          case Payload::Value:
            answer.Variables->Add(MakeSnmpVariable(QString(kLevel) + ".0", 2, "99"));
            answer.Variables->Add(MakeSnmpVariable(cell(kHihi), 2, "99"));
            answer.Variables->Add(MakeSnmpVariable(cell(kState), 2, "2"));
            break;
          case Payload::LinkDown:
            answer.Exception = 14;
            answer.Variables->Add(MakeSnmpVariable(QString(kLevel) + ".0"));
            break;
          case Payload::CheckCode:
            answer.Variables->Add(MakeSnmpVariable(QString(kCheckCode) + ".0", 4, "0002"));
            break;
        }

        const std::string before = snapshot();
        const qint64 dropped = control(t).DroppedAnswerCount();
        const qint64 shown = engine->CounterOf(SnmpEngine::kDroppedAnswer);
        int received = 0;
        const QMetaObject::Connection c =
            QObject::connect(t, &EngineTransport::SockInfo, [&](bool isSend, const QString&, const QString&) {
              if (!isSend) ++received;
            });
        from.writeDatagram(EncodeMessage(answer), QHostAddress::LocalHost, t->BoundPort());
        EXPECT_TRUE(testsupport::WaitUntil([&] { return received == 1; }));
        QObject::disconnect(c);
        QCoreApplication::processEvents();

        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(control(t).DroppedAnswerCount(), dropped + 1);
        EXPECT_EQ(engine->CounterOf(SnmpEngine::kDroppedAnswer), shown + 1);
      }
}

VELTRIM_INSTANTIATE_ENGINES(StrayAnswers);

}  // namespace
