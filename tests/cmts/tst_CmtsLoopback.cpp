// A whole CMTS walk against a simulated CMTS on loopback (net-snmp snmpd serving the
// DOCSIS channel, signal-quality and modem tables through pass_persist): the CMTS's
// registration ends, its four walks run to their tables' ends, and its channels,
// modems and channel directories are stored, also with interfaces numbered past 16 bits.
#include "CmtsView.h"
#include "EngineFixture.h"
#include "HfcSimNetwork.h"
#include "RegistrationWalk.h"
#include "cCmtsChannelTexts.h"
#include "cDba.h"
#include "cDirInfos.h"
#include "cIniFile.h"
#include "cRsCmts.h"
#include "cRsDir.h"
#include "cTrsInfos.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

class CmtsLoopback : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    // The station's own dictionary, which formats the levels.
    LoadStationDictionary();
    ModelDb::SetUp();
    savedIni_ = gIniFile().FileName;
    gIniFile().FileName = iniDir_.filePath("AppSet.INI");  // RemoteCmReading off

    settings.Keys["LocalPort"] = "0";
    settings.Keys["SnmpTimeOut"] = "1";
    settings.Keys["SnmpRetryTimes"] = "0";
    engine = StationEngine(settings);
    engine->StatusMessage = [this](const QString& text, bool) { status << text; };
    view = std::make_unique<cRsCmts>(*engine);
    installed_ = std::make_unique<ScopedService<CmtsView>>(view.get());
    texts_ = std::make_unique<ScopedService<CmtsChannelTexts>>(&channelTexts_);
  }
  void TearDown() override {
    texts_.reset();
    installed_.reset();
    view.reset();
    engine.reset();
    gIniFile().FileName = savedIni_;
    ReleaseMibs();
    ModelDb::TearDown();
  }

  Settings settings;
  std::unique_ptr<SnmpEngine> engine;
  std::unique_ptr<cRsCmts> view;
  QStringList status;

 private:
  QTemporaryDir iniDir_;
  QString savedIni_;
  cCmtsChannelTexts channelTexts_;
  std::unique_ptr<ScopedService<CmtsView>> installed_;
  std::unique_ptr<ScopedService<CmtsChannelTexts>> texts_;
};

TEST_P(CmtsLoopback, AWholeWalkStoresChannelsModemsAndChannelDirectories) {
  HfcSimNetwork net(QJsonArray{
      QJsonObject{{"name", "cmts1"}, {"kind", "cmts"}, {"address", "127.0.0.43"}, {"mac", "00A0C9000043"}}});
  ASSERT_TRUE(net.Started);

  auto root = gDirInfos().Add(1);
  root->DirType = cDirInfo::kRoot;
  TrsPtr cmts = gTrsInfos().Add(net.Keys.value("cmts1"));
  cmts->TypeID = 29;
  cmts->CommunityRead = "public";
  cmts->DownFlag = cTrsInfo::kRegPending;
  cmts->isOnline = true;
  cmts->DirID = cRsDir::DirAddNew(1, cDirInfo::kDevice, cmts->TrsIndex)->DirID;
  gDba().TrsSaveNew(*cmts);

  engine->Walk().RegNextTrs();
  // Four modems, of which three on line, on two upstreams paired with two downstreams.
  auto done = [&] {
    int modems = 0;
    for (const auto& ch : cmts->CmtsChannelCol) modems += ch->GetCmCountAll();
    return cmts->DownFlag == cTrsInfo::kRegistered && modems == 4 && engine->ManagerAt(0)->BufferCount(2) == 0;
  };
  ASSERT_TRUE(WaitFor(done, 60000)) << cmts->DownFlag << " at " << cmts->LastOID.toStdString() << "; "
                                    << status.join(" | ").toStdString();
  // The walks have ended: nothing more goes out.
  const qint64 sent = engine->Count().Sent;
  WaitFor([] { return false; }, 2500);
  EXPECT_EQ(engine->Count().Sent, sent);
  EXPECT_EQ(engine->Count().TimeOuts, 0);

  struct Expect {
    int ifIndex;
    const char* name;
    int downPower, snr, online, all;
  } expects[] = {{7, "1_3", 550, 352, 2, 3}, {8, "2_4", 548, 341, 1, 1}};
  for (const Expect& e : expects) {
    SCOPED_TRACE(e.ifIndex);
    const auto ch = cmts->CmtsChannelCol.Item(QString::number(e.ifIndex));
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->GetChannelName(), e.name);
    EXPECT_EQ(ch->DownChannelPower, e.downPower);
    EXPECT_EQ(ch->SignalNoise, e.snr);
    EXPECT_EQ(ch->CmCountOnline, e.online);
    EXPECT_EQ(ch->GetCmCountAll(), e.all);
  }
  // The downstream objects hold their own rows.
  ASSERT_TRUE(cmts->CmtsChannelCol.Item("3"));
  EXPECT_EQ(cmts->CmtsChannelCol.Item("3")->ChannelIdDown, 1);
  EXPECT_EQ(cmts->CmtsChannelCol.Item("4")->DownChannelPower, 548);

  const auto cm = cmts->CmtsChannelCol.Item("7")->CmCol.Item("00A0C9100002");
  ASSERT_TRUE(cm);
  EXPECT_EQ(cm->CmtsCmStatusIndex, 2);
  EXPECT_EQ(cm->IpAddress, "127.0.1.12");
  EXPECT_EQ(cm->UpChannelRxPower, -5);
  EXPECT_EQ(cm->UpChannelRxSq, 348);
  EXPECT_EQ(cm->LinkStatus, 6);

  // One directory per upstream that carries modems, below the CMTS's node, its text
  // from the channel.
  QStringList dirs;
  for (const auto& d : gDirInfos())
    if (d->ParentID == cmts->DirID && d->DirType == cDirInfo::kCmtsChannel)
      dirs << d->DirName + "=" + cRsDir::GetDirDspString(*d);
  EXPECT_EQ(dirs, (QStringList{"7=1_3[55.0dBmV]2/3", "8=2_4[54.8dBmV]1/1"}));
}

TEST_P(CmtsLoopback, InterfacesNumberedPast16BitsAreWalkedToTheirTablesEnds) {
  // Real CMTSs number their interfaces freely: a walk must not end at the first index
  // above 32767.
  HfcSimNetwork net(QJsonArray{QJsonObject{
      {"name", "cmts1"},
      {"kind", "cmts"},
      {"address", "127.0.0.44"},
      {"mac", "00A0C9000044"},
      {"downstreams", QJsonArray{QJsonObject{{"ifIndex", 40000}, {"id", 1}, {"frequency", 555000000}, {"power", 550}},
                                 QJsonObject{{"ifIndex", 40001}, {"id", 2}, {"frequency", 563000000}, {"power", 548}}}},
      {"upstreams", QJsonArray{QJsonObject{{"ifIndex", 536870913}, {"id", 3}, {"frequency", 30000000}, {"snr", 352}},
                               QJsonObject{{"ifIndex", 536870914}, {"id", 4}, {"frequency", 36400000}, {"snr", 341}}}},
      {"modems", QJsonArray{QJsonObject{{"index", 1}, {"mac", "00A0C9100001"}, {"ip", "127.0.1.11"}, {"down", 40000},
                                        {"up", 536870913}, {"rxpower", 12}, {"status", 6}, {"snr", 355}},
                            QJsonObject{{"index", 2}, {"mac", "00A0C9100002"}, {"ip", "127.0.1.12"}, {"down", 40001},
                                        {"up", 536870914}, {"rxpower", -5}, {"status", 6}, {"snr", 348}}}}}});
  ASSERT_TRUE(net.Started);

  auto root = gDirInfos().Add(1);
  root->DirType = cDirInfo::kRoot;
  TrsPtr cmts = gTrsInfos().Add(net.Keys.value("cmts1"));
  cmts->TypeID = 29;
  cmts->CommunityRead = "public";
  cmts->DownFlag = cTrsInfo::kRegPending;
  cmts->isOnline = true;
  cmts->DirID = cRsDir::DirAddNew(1, cDirInfo::kDevice, cmts->TrsIndex)->DirID;
  gDba().TrsSaveNew(*cmts);

  engine->Walk().RegNextTrs();
  auto done = [&] {
    int modems = 0;
    for (const auto& ch : cmts->CmtsChannelCol) modems += ch->GetCmCountAll();
    return cmts->DownFlag == cTrsInfo::kRegistered && modems == 2 && engine->ManagerAt(0)->BufferCount(2) == 0;
  };
  ASSERT_TRUE(WaitFor(done, 60000)) << status.join(" | ").toStdString();
  // Each table was walked past its second row, to its end.
  const qint64 sent = engine->Count().Sent;
  WaitFor([] { return false; }, 2500);
  EXPECT_EQ(engine->Count().Sent, sent);
  EXPECT_EQ(engine->Count().TimeOuts, 0);
  const auto down = cmts->CmtsChannelCol.Item("40001");
  ASSERT_TRUE(down);
  EXPECT_EQ(down->IfIndex, 40001);
  EXPECT_EQ(down->ChannelIdDown, 2);
  const auto up = cmts->CmtsChannelCol.Item("536870914");
  ASSERT_TRUE(up);
  EXPECT_EQ(up->IfIndex, 536870914);
  EXPECT_EQ(up->GetChannelName(), "2_4");
  EXPECT_EQ(up->SignalNoise, 341);
  const auto cm = up->CmCol.Item("00A0C9100002");
  ASSERT_TRUE(cm);
  EXPECT_EQ(cm->DownChannelIfIndex, 40001);
  EXPECT_EQ(cm->UpChannelIfIndex, 536870914);
  QStringList dirs;
  for (const auto& d : gDirInfos())
    if (d->ParentID == cmts->DirID && d->DirType == cDirInfo::kCmtsChannel)
      dirs << d->DirName + "=" + cRsDir::GetDirDspString(*d);
  EXPECT_EQ(dirs, (QStringList{"536870913=1_3[55.0dBmV]1/1", "536870914=2_4[54.8dBmV]1/1"}));
}

}  // namespace

VELTRIM_INSTANTIATE_ENGINES(CmtsLoopback);
