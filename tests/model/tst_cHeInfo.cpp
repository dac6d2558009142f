// Head-ends: their links to their own device, the registration commands for the
// devices behind them, their row, and the RF tester's channels.
#include "ModelFixture.h"
#include "cDba.h"

namespace {

using modeltest::RecordingSteps;

class HeadEnd : public modeltest::ModelDb {
 protected:
  std::shared_ptr<cTrsInfo> device(const QString& key, const QString& heip, qint32 downFlag) {
    auto t = gTrsInfos().Add(key);
    t->HEIP = heip;
    t->DownFlag = downFlag;
    gDba().TrsSaveNew(*t);
    return t;
  }
  qint32 storedFlag(const QString& key) {
    return one("SELECT DownFlag FROM TrsInfo WHERE TrsIndex = ?", {key}).toInt();
  }
};

TEST_P(HeadEnd, PauseAndResumeMoveOnlyTheirStatesAndSaveAndRedrawEach) {
  struct Case {
    const char* Command;
    std::vector<qint32> Before, After;
    QStringList Redrawn;
  } cases[] = {
      {"pause", {0, 1, 3, 4}, {0, 3, 3, 3}, {"face 0X000000000002", "face 0X000000000003", "face 0X000000000004"}},
      {"go", {0, 1, 3, 4}, {0, 1, 1, 4}, {"face 0X000000000003"}},
      {"go", {3, 3, 2, 5}, {1, 1, 2, 5}, {"face 0X000000000001", "face 0X000000000002"}},
  };
  for (const Case& c : cases) {
    modeltest::ResetModel();
    RecordingSteps steps;
    auto he = gHEInfos().Add("10.0.0.1");
    std::vector<std::shared_ptr<cTrsInfo>> devs;
    for (size_t i = 0; i < c.Before.size(); ++i)
      devs.push_back(device(QStringLiteral("0X%1").arg(i + 1, 12, 10, QLatin1Char('0')), "10.0.0.1", c.Before[i]));
    // Not behind it: another head-end, and a HEIP differing by a trailing blank.
    auto other = device("0X0000000000AA", "10.0.0.2", 3);
    auto blank = device("0X0000000000BB", "10.0.0.1 ", 3);
    if (QString(c.Command) == "pause") he->TrsRegPause();
    else he->TrsRegGo();
    for (size_t i = 0; i < devs.size(); ++i) {
      EXPECT_EQ(devs[i]->DownFlag, c.After[i]) << c.Command << i;
      EXPECT_EQ(storedFlag(devs[i]->TrsIndex), c.After[i]) << c.Command << i;
    }
    EXPECT_EQ(other->DownFlag, 3);
    EXPECT_EQ(blank->DownFlag, 3);
    EXPECT_EQ(steps.Calls, c.Redrawn + QStringList{"next"}) << c.Command;
  }
}

TEST_P(HeadEnd, ReregistrationAsksForEveryDeviceBehindIt) {
  auto he = gHEInfos().Add("10.0.0.1");
  device("0X000000000001", "10.0.0.1", 0);
  device("0X000000000002", "10.0.0.2", 0);
  device("0X000000000003", "10.0.0.1", 1);
  EXPECT_THROW(he->TrsRegRereg(), RaisedError);  // nothing to register them with
  RecordingSteps steps;
  he->TrsRegRereg();
  EXPECT_EQ(steps.Calls, QStringList({"rereg 0X000000000001", "rereg 0X000000000003"}));
}

TEST_P(HeadEnd, TheRowRoundTripsWithLongTextsApostrophesAndHighPorts) {
  auto he = gHEInfos().Add("10.0.0.1:12345");
  he->HEMask = "255.255.255.0";
  he->Segment = "10.0.0.0";
  he->Version = "HEC v2 'beta'";
  he->LocalMask = QString(120, 'm');
  he->DefaultGateway = "10.0.0.254";
  he->TrapIP = "10.0.0.100";
  he->RfChannelDvcIp = "10.0.0.9" + QString(40, ' ');
  he->RfChannelDvcPort = 50161;
  he->RfChannelDvcCommunity = "o'brien" + QString(60, 'c');
  he->SaveNew();
  const DbRows r = conn().Select(
      "SELECT HEMask, Segment, Version, LocalMask, DefaultGateway, TrapIP, RfChannelDvcIp, RfChannelDvcPort, "
      "RfChannelDvcCommunity FROM HEInfo WHERE HEIP = ?",
      {he->HEIP});
  ASSERT_EQ(r.Rows.size(), 1);
  EXPECT_EQ(r.Rows[0][2].toString(), "HEC v2 'beta'");
  EXPECT_EQ(r.Rows[0][3].toString(), QString(100, 'm'));
  EXPECT_EQ(r.Rows[0][6].toString().size(), 30);
  EXPECT_EQ(r.Rows[0][8].toString(), ("o'brien" + QString(60, 'c')).left(50));
  // The 16-bit column keeps the port's pattern; the loader reads the port back.
  EXPECT_EQ(r.Rows[0][7].toInt(), 50161 - 65536);
  EXPECT_EQ(he->LocalMask.size(), 120);  // the record keeps what it was given
}

TEST_P(HeadEnd, SavingAHeadEndWithoutARowChangesNothing) {
  auto he = gHEInfos().Add("10.0.0.1");
  he->Version = "v";
  EXPECT_NO_THROW(he->SaveMe());
  EXPECT_EQ(one("SELECT COUNT(*) FROM HEInfo").toInt(), 0);
}

TEST_P(HeadEnd, OwnDeviceGivesNodeAndTypeAndSafeAnswersWithoutIt) {
  auto he = gHEInfos().Add("10.0.0.1");
  EXPECT_EQ(he->ToTrsInfo(), nullptr);
  EXPECT_EQ(he->DirID(), 0);
  EXPECT_EQ(he->DirInfo(), nullptr);
  EXPECT_EQ(he->HeType(), 0);
  auto own = gTrsInfos().Add("10.0.0.1");
  own->TypeID = 11;
  own->DirID = 40000;
  auto node = gDirInfos().Add(40000);
  EXPECT_EQ(he->ToTrsInfo(), own);
  EXPECT_EQ(he->DirID(), 40000);
  EXPECT_EQ(he->DirInfo(), node);
  EXPECT_EQ(he->HeType(), 11);
}

TEST_P(HeadEnd, TheTesterIsFoundAsTheTesterWindowsFindIt) {
  const QString channel = "1.3.6.1.4.1.17409.1.90.9.2.1.";
  struct Case {
    const char* Name;
    QString DeviceKey;  // the tester's own key; "" when no tester device is loaded
    QString StoredKey;  // the key its values are stored under
    qint32 Port;
    qint32 Channels;
  } cases[] = {
      {"keyed with :161", "10.0.0.9:161", "10.0.0.9:161", 161, 1},
      {"keyed by address alone", "10.0.0.9", "10.0.0.9", 161, 1},
      {"no device, values under address:161", "", "10.0.0.9:161", 161, 1},
      {"other port", "10.0.0.9:1161", "10.0.0.9:1161", 1161, 1},
      {"other port, found by its address", "10.0.0.9", "10.0.0.9", 1161, 1},
      {"no values", "10.0.0.9", "10.0.0.8", 161, 0},
  };
  for (const Case& c : cases) {
    modeltest::ResetModel();
    conn().Execute("DELETE FROM TrsVariable");
    auto he = gHEInfos().Add("10.0.0.1");
    he->RfChannelDvcIp = "10.0.0.9";
    he->RfChannelDvcPort = c.Port;
    if (!c.DeviceKey.isEmpty()) gTrsInfos().Add(c.DeviceKey);
    cTrsInfo store;
    store.TrsIndex = c.StoredKey;
    store.SaveNewTrsVariable(channel + "2", "1", "3");
    store.SaveNewTrsVariable(channel + "3", "1", "5525");
    EXPECT_EQ(he->UpdateRfChannelS().Count(), c.Channels) << c.Name;
    EXPECT_EQ(he->RfChannelS.Count(), c.Channels) << c.Name;
  }
  // No tester: an empty list.
  gHEInfos().Item("10.0.0.1")->RfChannelDvcIp.clear();
  EXPECT_EQ(gHEInfos().Item("10.0.0.1")->UpdateRfChannelS().Count(), 0);
}

VELTRIM_INSTANTIATE_ENGINES(HeadEnd);

}  // namespace
