// The transport events besides answers: what each counts, the status lines, the SNMP
// error log, and what a time-out or an unreachable port does to the device concerned,
// on each database engine.
#include "EngineFixture.h"
#include "StationFolder.h"
#include "cDba.h"
#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cTrsInfos.h"
#include "modPublicFunction.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

class TransportEvents : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    StationFolder::SetAppPath(folder.path());
    gMIBInfos().Clear();
    engine = MakeEngine(settings, log, &made);
    engine->StatusMessage = [this](const QString& text, bool forced) { (forced ? forced_ : lines) << text; };
    engine->SendChkTrsInfo = [this](const TrsPtr& t) { asked << t->TrsIndex; };
    QObject::connect(engine.get(), &SnmpEngine::HETrsListFail, [this](const TrsPtr& t) { failed << t->TrsIndex; });
  }
  void TearDown() override {
    engine.reset();
    gMIBInfos().Clear();
    ModelDb::TearDown();
  }
  TrsPtr device(const QString& key, const QString& heip = {}) {
    TrsPtr t = gTrsInfos().Add(key);
    t->HEIP = heip;
    t->isOnline = true;
    t->CommunityRead = "public";
    gDba().TrsSaveNew(*t);
    return t;
  }
  // A head-end with its own device, whose directory node is of the kind given.
  std::shared_ptr<cHeInfo> headEnd(const QString& heip, qint32 nodeKind, qint32 dirId) {
    auto he = gHEInfos().Add(heip);
    TrsPtr own = device(heip);
    auto node = gDirInfos().Add(dirId);
    node->DirType = nodeKind;
    node->DirName = heip;
    own->DirID = dirId;
    return he;
  }
  static cSnmpMessage request(const TrsPtr& t, const QString& tag) {
    cSnmpMessage m;
    const IpPort ip = ParseIpPort(t->HEIP.isEmpty() ? t->IpAddress() : t->HEIP);
    m.RemoteIP = ip.Ip;
    m.RemotePort = ip.Port;
    m.Community = t->HEIP.isEmpty() ? QStringLiteral("7075626C6963") : t->TrsIndex.mid(2);
    m.Tag = tag;
    auto v = std::make_shared<cSnmpVariable>();
    v->OID = "1.3.6.1.2.1.1.5.0";
    m.Variables->Add(v);
    return m;
  }
  QString errLog() {
    QFile f(folder.filePath("SnmpErr.Log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  QTemporaryDir folder;
  Settings settings;
  std::vector<SentRequest> log;
  std::vector<RecordingTransport*> made;
  std::unique_ptr<SnmpEngine> engine;
  QStringList forced_, lines, asked, failed;
};

TEST_P(TransportEvents, SendsRetriesAndTimeOutsAreCountedAndLightTheirLamps) {
  TrsPtr t = device("127.0.0.5");
  for (int i = 0; i < 3; ++i) emit At(*engine, 0)->Sent(request(t, "2"));
  emit At(*engine, 0)->Retry(request(t, "2"));
  engine->RegIdleTicks = 5;
  emit At(*engine, 0)->TimeOut(request(t, "2"));
  EXPECT_EQ(engine->CounterOf(4), 3);
  EXPECT_EQ(engine->CounterOf(6), 1);
  EXPECT_EQ(engine->CounterOf(3), 1);
  EXPECT_EQ(engine->RegIdleTicks, 0);
  engine->Lamps().tmrState_Timer();
  EXPECT_EQ(engine->Lamps().Colour(4), (LampColour{0, 252, 0}));
  EXPECT_EQ(engine->Lamps().Colour(3), (LampColour{252, 0, 0}));
  EXPECT_EQ(engine->Lamps().Colour(0), (LampColour{0, 0, 0}));
  engine->CountSnmpEvent(5);
  EXPECT_EQ(engine->CounterOf(5), 0);
  EXPECT_TRUE(lines.contains("127.0.0.5 Send: 1.3.6.1.2.1.1.5.0"));
  EXPECT_TRUE(lines.contains("127.0.0.5 Retry"));
  EXPECT_TRUE(lines.contains("127.0.0.5: Request TimeOut "));
}

TEST_P(TransportEvents, AWithdrawnRequestIsAnnouncedButIsNoTimeOutOfItsDevice) {
  auto he = headEnd("127.0.0.20:161", 4, 20);
  for (const TrsPtr& t : {device("127.0.0.5"), gTrsInfos().Item("127.0.0.20:161"),
                          device("0X00A0C9000021", he->HEIP)}) {
    SCOPED_TRACE(t->TrsIndex.toStdString());
    QStringList withdrawn;
    const auto link = QObject::connect(engine.get(), &SnmpEngine::SNMPWithdrawn,
                                       [&](const TrsPtr& d, const QString& oid, const QString& index) {
                                         withdrawn << d->TrsIndex + " " + oid + " " + index;
                                       });
    emit At(*engine, 0)->Withdrawn(request(t, "3"));
    QObject::disconnect(link);
    EXPECT_EQ(withdrawn, QStringList{t->TrsIndex + " 1.3.6.1.2.1.1.5 0"});
    EXPECT_EQ(engine->CounterOf(3), 0);
    EXPECT_TRUE(t->isOnline);
    EXPECT_FALSE(t->IsSnmpTimerOut);
    EXPECT_EQ(t->DownFlag, 0);
  }
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_TRUE(failed.isEmpty());
  EXPECT_EQ(one("SELECT COUNT(*) FROM LogTrap").toInt(), 0);
}

TEST_P(TransportEvents, HostUnreachableIsOnlySaidAndOtherErrorsAreCountedAndLogged) {
  settings.SysKeys["SnmpErrLogEnable"] = "True";
  emit At(*engine, 0)->Error(10065, "host unreachable", "Send Err");
  EXPECT_EQ(forced_.size(), 1);
  EXPECT_EQ(engine->CounterOf(2), 0);
  EXPECT_TRUE(errLog().isEmpty());

  emit At(*engine, 0)->Error(10054, "refused", "Receive Err: 127.0.0.5,3026");
  EXPECT_EQ(engine->CounterOf(2), 1);
  EXPECT_TRUE(lines.contains("Manager Error: 10054 ,ErrDescription: refused"));
  const QString logged = errLog();
  EXPECT_TRUE(QRegularExpression(R"(^\[\d{8} \d\d:\d\d:\d\d\],Receive Err: 127\.0\.0\.5,3026\r?\n$)").match(logged).hasMatch())
      << logged.toStdString();

  // Switched off, nothing more is written; a text that is no switch is reported.
  settings.SysKeys["SnmpErrLogEnable"] = "False";
  emit At(*engine, 0)->Error(5, "x", "second");
  settings.SysKeys["SnmpErrLogEnable"] = "perhaps";
  emit At(*engine, 0)->Error(5, "x", "third");
  EXPECT_EQ(errLog(), logged);
  EXPECT_TRUE(lines.last().startsWith("SNMP Response ErrHnd Error :"));
  EXPECT_EQ(engine->CounterOf(2), 3);
}

TEST_P(TransportEvents, PortBindingIsShownForElementZeroOnly) {
  headEnd("127.0.0.20:161", 4, 50);
  emit At(*engine, 1)->PortBading(40000, true);
  EXPECT_TRUE(forced_.isEmpty());
  settings.Keys["LocalPort"] = "abc";  // no number: the port meant is 162
  emit At(*engine, 0)->PortBading(162, true);
  emit At(*engine, 0)->PortBading(40001, true);
  emit At(*engine, 0)->PortBading(162, false);
  ASSERT_EQ(forced_.size(), 3);
  EXPECT_TRUE(forced_[0].endsWith("162"));
  EXPECT_TRUE(forced_[1].contains("162") && forced_[1].endsWith("40001"));
  EXPECT_TRUE(forced_[2].endsWith("162"));
  EXPECT_NE(forced_[0], forced_[2]);
}

TEST_P(TransportEvents, ARegistrationTimeOutBehindAProxyPausesAndSetsTheDeviceOffLine) {
  headEnd("127.0.0.20:161", 5, 50);
  TrsPtr t = device("0X00A0C9000021", "127.0.0.20:161");
  t->DownFlag = cTrsInfo::kRegPending;
  emit At(*engine, 1)->TimeOut(request(t, "3"));
  EXPECT_EQ(t->DownFlag, cTrsInfo::kRegPaused);
  EXPECT_FALSE(t->isOnline);
  EXPECT_TRUE(t->IsSnmpTimerOut);
  EXPECT_TRUE(asked.isEmpty());
}

TEST_P(TransportEvents, ARegistrationTimeOutBehindAControllerPausesAndAsksTheHeadEnd) {
  headEnd("127.0.0.20:161", 4, 50);
  TrsPtr t = device("0X00A0C9000021", "127.0.0.20:161");
  t->DownFlag = cTrsInfo::kRegPending;
  emit At(*engine, 1)->TimeOut(request(t, "3"));
  EXPECT_EQ(t->DownFlag, cTrsInfo::kRegPaused);
  EXPECT_TRUE(t->isOnline);
  EXPECT_EQ(asked, QStringList{"0X00A0C9000021"});
}

TEST_P(TransportEvents, AHeadEndsOwnTimeOutPausesItsDevicesAndFailsItsListOnce) {
  auto he = headEnd("127.0.0.20:161", 4, 50);
  TrsPtr own = gTrsInfos().Item("127.0.0.20:161");
  TrsPtr t = device("0X00A0C9000021", he->HEIP);
  t->DownFlag = cTrsInfo::kRegPending;
  emit At(*engine, 1)->TimeOut(request(own, "5"));
  EXPECT_FALSE(own->isOnline);
  EXPECT_EQ(t->DownFlag, cTrsInfo::kRegPaused);
  EXPECT_EQ(failed, QStringList{"127.0.0.20:161"});
}

TEST_P(TransportEvents, AnUnreachablePortCountsOnlyForADeviceKeyedByItsAddress) {
  auto he = headEnd("127.0.0.20:161", 4, 50);
  TrsPtr behind = device("0X00A0C9000021", he->HEIP);
  emit At(*engine, 1)->RemotePortFail(request(behind, "2"));  // the head-end's address, a MAC key
  // The head-end's own record is keyed by that address: it is the one that failed.
  TrsPtr own = gTrsInfos().Item(he->HEIP);
  EXPECT_FALSE(own->isOnline);
  EXPECT_TRUE(behind->isOnline);
  EXPECT_FALSE(he->ErrInfo.isEmpty());
  EXPECT_EQ(failed, QStringList{he->HEIP});
  EXPECT_EQ(engine->CounterOf(2), 1);
  EXPECT_TRUE(At(*engine, 1)->Cleared.contains("all " + he->HEIP));

  cSnmpMessage stranger;
  stranger.RemoteIP = "127.0.0.99";
  stranger.RemotePort = 161;
  emit At(*engine, 0)->RemotePortFail(stranger);
  EXPECT_EQ(engine->CounterOf(2), 1);
}

VELTRIM_INSTANTIATE_ENGINES(TransportEvents);

}  // namespace
