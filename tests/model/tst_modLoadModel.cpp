// Loading the network and the device types: each column's conversion, rows that are
// damaged (logged, then defaulted or skipped), progress, large networks, the one-time
// fill of the directory kinds, and the places of nodes stored without one.
#include "ModelFixture.h"
#include "AnsiCodec.h"
#include "StationFolder.h"
#include "cDba.h"
#include "modErr.h"
#include "modLoadModel.h"

#include <QFile>
#include <QPointF>
#include <QProcess>
#include <cmath>
#include <map>
#include <set>

namespace {

using modeltest::RecordingTransports;

class Loading : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    StationFolder::SetAppPath(dir_.path());
    if (!ErrFilePath().isEmpty()) QFile::remove(ErrFilePath());
  }
  // The lines the loaders wrote to the error file.
  QStringList logged() {
    if (ErrFilePath().isEmpty()) return {};
    QFile f(ErrFilePath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return AnsiCodec::FromAnsi(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
  }
  bool sqlite() const { return GetParam() == "sqlite"; }
};

TEST_P(Loading, DevicesLoadEveryColumnAndSplitTheUseState) {
  conn().Execute(
      "INSERT INTO TrsInfo (TrsIndex, LogicID, SysName, MIBType, TypeID, UseState, VerName, SerialNo, LastOID, "
      "DownFlag, DirID, Remark, MacAddress, IPAddress, CommunityRead, CommunityWrite, LocalAddress, TrsIdInHe, "
      "IsUseSysName, MainFactory, Comport, HEIP) VALUES ('0X0011223344AA', 'L1', '  Node 7 ', 2, 43, 5, 'v1', "
      "'S1', '1.3.6', 3, 40000, 'it''s', '0011223344AA', '10.1.1.9', 'pub', 'priv', '0.0.0.0', 4, 1, 'Maker', "
      "2, '10.0.0.1')");
  LoadTrsInfos();
  const auto t = gTrsInfos().Item("0X0011223344AA");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->LogicID, "L1");
  EXPECT_EQ(t->SysName, "Node 7");
  EXPECT_EQ(t->MIBType, 2);
  EXPECT_EQ(t->TypeID, 43);
  EXPECT_EQ(t->NeStatus, 4);
  EXPECT_TRUE(t->isOnline);
  EXPECT_EQ(t->VerName, "v1");
  EXPECT_EQ(t->SerialNo, "S1");
  EXPECT_EQ(t->LastOID, "1.3.6");
  EXPECT_EQ(t->DownFlag, 3);
  EXPECT_EQ(t->DirID, 40000);
  EXPECT_EQ(t->Remark, "it's");
  EXPECT_EQ(t->MacAddress, "0011223344AA");
  EXPECT_EQ(t->IpAddress(), "10.1.1.9");
  EXPECT_EQ(t->CommunityRead, "pub");
  EXPECT_EQ(t->CommunityWrite, "priv");
  EXPECT_EQ(t->LocalAddress, "0.0.0.0");
  EXPECT_EQ(t->TrsIdInHe, 4);
  EXPECT_TRUE(t->IsUseSysName);
  EXPECT_EQ(t->MainFactory, "Maker");
  EXPECT_EQ(t->Comport, 2);
  EXPECT_EQ(t->HEIP, "10.0.0.1");
  EXPECT_FALSE(t->IsSnmpTimerOut);
  EXPECT_TRUE(logged().isEmpty());

  gTrsInfos().Clear();
  conn().Execute("DELETE FROM TrsInfo");
  const struct {
    int UseState, NeStatus;
    bool Online;
  } cases[] = {{5, 4, true}, {4, 4, false}, {3, 2, true}, {2, 2, false}, {1, 0, true}, {0, 0, false}};
  for (const auto& c : cases)
    conn().Execute("INSERT INTO TrsInfo (TrsIndex, UseState, DirID) VALUES (?, ?, 1)",
                   {QString("10.0.0.%1").arg(c.UseState), c.UseState});
  LoadTrsInfos();
  for (const auto& c : cases) {
    const auto d = gTrsInfos().Item(QString("10.0.0.%1").arg(c.UseState));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->NeStatus, c.NeStatus) << c.UseState;
    EXPECT_EQ(d->isOnline, c.Online) << c.UseState;
  }
}

TEST_P(Loading, DamagedDeviceRowsAreLoggedAndDefaultedOrSkipped) {
  // Columns whose null has a meaning: no note.
  conn().Execute("INSERT INTO TrsInfo (TrsIndex, UseState, DirID, MIBType, TypeID, DownFlag) "
                 "VALUES ('10.0.0.1', 1, 5, 1, 2, 0)");
  // A null DirID and a null number: defaulted and logged.
  conn().Execute("INSERT INTO TrsInfo (TrsIndex, UseState, MIBType, TypeID, DownFlag) "
                 "VALUES ('10.0.0.2', 1, 1, NULL, 0)");
  // An empty key, and a key that repeats another in other letters: skipped.
  conn().Execute("INSERT INTO TrsInfo (TrsIndex, DirID) VALUES ('', 1)");
  for (const char* k : {"0Xab0000000001", "0XAB0000000001"})
    conn().Execute("INSERT INTO TrsInfo (TrsIndex, UseState, DirID, MIBType, TypeID, DownFlag, Remark) "
                   "VALUES (?, 1, 1, 1, 2, 0, ?)",
                   {k, QString(k).mid(2, 2)});
  if (sqlite())  // SQLite keeps any text in a number column: a malformed value
    conn().Execute("INSERT INTO TrsInfo (TrsIndex, UseState, DirID, MIBType, TypeID, DownFlag) "
                   "VALUES ('10.0.0.3', 'five', 5, 1, 2, 0)");
  std::vector<std::pair<int, int>> steps;
  LoadTrsInfos([&](int row, int count) { steps.emplace_back(row, count); });
  const int rows = sqlite() ? 6 : 5;
  ASSERT_EQ(steps.size(), static_cast<size_t>(rows));
  EXPECT_EQ(steps.front(), std::make_pair(1, rows));
  EXPECT_EQ(steps.back(), std::make_pair(rows, rows));

  const auto plain = gTrsInfos().Item("10.0.0.1");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->TrsIdInHe, 0);
  EXPECT_FALSE(plain->IsUseSysName);
  EXPECT_EQ(plain->Comport, 0);
  const auto noDir = gTrsInfos().Item("10.0.0.2");
  ASSERT_NE(noDir, nullptr);
  EXPECT_EQ(noDir->DirID, 0);
  EXPECT_EQ(noDir->TypeID, 1);
  // The first of the two in the table's order is kept.
  EXPECT_EQ(gTrsInfos().Item("0Xab0000000001")->Remark,
            one("SELECT Remark FROM TrsInfo WHERE TrsIndex LIKE '0X%' ORDER BY TrsIndex").toString());
  EXPECT_EQ(gTrsInfos().Count(), sqlite() ? 4 : 3);
  if (sqlite()) {
    EXPECT_EQ(gTrsInfos().Item("10.0.0.3")->NeStatus, 0);
    EXPECT_FALSE(gTrsInfos().Item("10.0.0.3")->isOnline);
  }

  const QStringList lines = logged();
  EXPECT_EQ(lines.size(), sqlite() ? 4 : 3) << lines.join("\n").toStdString();
  const QString all = lines.join("\n");
  EXPECT_TRUE(all.contains("Source：LoadTrsInfos")) << all.toStdString();
  EXPECT_TRUE(all.contains("(10.0.0.2): TypeID is null; DirID is null; the field is defaulted"))
      << all.toStdString();
  EXPECT_TRUE(all.contains("TrsIndex is empty; the row is skipped"));
  EXPECT_TRUE(all.contains("0000000001): TrsIndex is already loaded; the row is skipped"));
  if (sqlite()) {
    EXPECT_TRUE(all.contains("(10.0.0.3): UseState is not a number: five"));
  }
}

TEST_P(Loading, AnEmptyDeviceTableReportsNoProgress) {
  int calls = 0;
  LoadTrsInfos([&](int, int) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(gTrsInfos().Count(), 0);
}

TEST_P(Loading, TensOfThousandsOfDevicesAndNodesLoad) {
  conn().BeginTrans();
  conn().Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                 "INSERT INTO TrsInfo (TrsIndex, UseState, DirID, MIBType, TypeID, DownFlag) "
                 "SELECT 'T' || CAST(i AS VARCHAR(10)), 1, i, 1, 2, 0 FROM n");
  conn().Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                 "INSERT INTO DirInfo (DirID, DirName, ParentID, CoordX, CoordY, DirType) "
                 "SELECT i, 'T' || CAST(i AS VARCHAR(10)), 0, 0, 0, 6 FROM n");
  conn().CommitTrans();
  int last = 0;
  LoadTrsInfos([&](int row, int) { last = row; });
  LoadDirInfos();
  EXPECT_EQ(last, 40000);
  EXPECT_EQ(gTrsInfos().Count(), 40000);
  EXPECT_EQ(gDirInfos().Count(), 40000);
  EXPECT_EQ(gTrsInfos().Item("T39999")->DirID, 39999);
  EXPECT_EQ(gTrsInfos().Item("T39999")->DirInfo()->DirName, "T39999");
  EXPECT_TRUE(logged().isEmpty());
}

// A node keeps its name as stored, whether it names its device's key exactly, in other
// letters, or no device at all; its device is found all the same.
TEST_P(Loading, NodesKeepTheirNamesAsStoredBesideTheirDevices) {
  const struct {
    int dirId;
    const char* dirName;
    const char* device;  // the key of the device the node stands for; "" for none
  } cases[] = {
      {10, "10.0.0.5", "10.0.0.5"},
      {11, "0x0011aabbccdd", "0X0011AABBCCDD"},
      {12, "0X0011AABBCCEE", "0X0011AABBCCEE"},
      {13, "Area 7", ""},
      {14, "10.0.0.6:161", ""},
  };
  for (const auto& c : cases) {
    if (*c.device)
      conn().Execute(QStringLiteral("INSERT INTO TrsInfo (TrsIndex, UseState, DirID, MIBType, TypeID, DownFlag) "
                                    "VALUES ('%1', 1, %2, 2, 2, 0)")
                         .arg(QLatin1String(c.device))
                         .arg(c.dirId));
    conn().Execute(QStringLiteral("INSERT INTO DirInfo (DirID, DirName, ParentID, CoordX, CoordY, DirType) "
                                  "VALUES (%1, '%2', 0, 10, 10, %3)")
                       .arg(c.dirId)
                       .arg(QLatin1String(c.dirName))
                       .arg(*c.device ? cDirInfo::kDevice : cDirInfo::kArea));
  }
  LoadTrsInfos();
  LoadDirInfos();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dirName);
    const auto dir = gDirInfos().Item(c.dirId);
    ASSERT_NE(dir, nullptr);
    EXPECT_EQ(dir->DirName, QLatin1String(c.dirName));
    const auto trs = dir->IncludedTrs();
    EXPECT_EQ(trs ? trs->TrsIndex : QString(), QLatin1String(c.device));
  }
  EXPECT_TRUE(logged().isEmpty()) << logged().join('\n').toStdString();
}

TEST_P(Loading, HeadEndsLoadInKeyOrderEachWithItsTransport) {
  RecordingTransports transports;
  conn().Execute("INSERT INTO HEInfo (HEIP, Segment, HEMask, Version, LocalMask, DefaultGateway, TrapIP, "
                 "RfChannelDvcIp, RfChannelDvcPort, RfChannelDvcCommunity) VALUES "
                 "('10.0.0.2', '10.2.0.0', '255.255.0.0', 'V2', '255.255.255.0', '10.0.0.254', '10.0.0.100', "
                 "'10.2.0.9', 1161, 'rf')");
  conn().Execute("INSERT INTO HEInfo (HEIP, RfChannelDvcPort) VALUES ('10.0.0.1', NULL)");
  conn().Execute("INSERT INTO HEInfo (HEIP, RfChannelDvcPort) VALUES ('10.0.0.3', -15375)");  // port 50161
  conn().Execute("INSERT INTO HEInfo (HEIP) VALUES ('')");
  if (sqlite()) conn().Execute("INSERT INTO HEInfo (HEIP, RfChannelDvcPort) VALUES ('10.0.0.4', 'x')");
  LoadHeInfos();
  QStringList order;
  for (const auto& he : gHEInfos()) order << he->HEIP;
  EXPECT_EQ(order, sqlite() ? QStringList({"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4"})
                            : QStringList({"10.0.0.1", "10.0.0.2", "10.0.0.3"}));
  EXPECT_EQ(transports.Calls.first(), "load 1");
  EXPECT_EQ(transports.Calls.size(), order.size());
  const auto he = gHEInfos().Item("10.0.0.2");
  EXPECT_EQ(he->HeID, 2);
  EXPECT_EQ(he->Segment, "10.2.0.0");
  EXPECT_EQ(he->HEMask, "255.255.0.0");
  EXPECT_EQ(he->Version, "V2");
  EXPECT_EQ(he->LocalMask, "255.255.255.0");
  EXPECT_EQ(he->DefaultGateway, "10.0.0.254");
  EXPECT_EQ(he->TrapIP, "10.0.0.100");
  EXPECT_EQ(he->RfChannelDvcIp, "10.2.0.9");
  EXPECT_EQ(he->RfChannelDvcPort, 1161);
  EXPECT_EQ(he->RfChannelDvcCommunity, "rf");
  EXPECT_EQ(gHEInfos().Item("10.0.0.1")->RfChannelDvcPort, 161);
  EXPECT_EQ(gHEInfos().Item("10.0.0.3")->RfChannelDvcPort, 50161);
  if (sqlite()) {
    EXPECT_EQ(gHEInfos().Item("10.0.0.4")->RfChannelDvcPort, 161);
  }
  EXPECT_EQ(logged().size(), 1);  // the empty key
}

TEST_P(Loading, NodesLoadEveryColumnAndANodeWithoutAPlaceGetsOne) {
  conn().Execute("INSERT INTO DirInfo (DirID, DirName, ParentID, CoordX, CoordY, Map, DirType) "
                 "VALUES (3, 'East', 1, 120.5, 80.25, 'east.png', 3)");
  conn().Execute("INSERT INTO DirInfo (DirID, DirName, ParentID, CoordX, CoordY, Map, DirType) "
                 "VALUES (1, 'Net', 0, NULL, NULL, NULL, 2)");
  int last = 0, total = 0;
  LoadDirInfos([&](int row, int count) { last = row, total = count; });
  EXPECT_EQ(last, 2);
  EXPECT_EQ(total, 2);
  ASSERT_EQ(gDirInfos().Count(), 2);
  EXPECT_EQ(gDirInfos().begin()->get()->DirID, 1);  // in DirID order
  const auto east = gDirInfos().Item(3);
  EXPECT_EQ(east->DirName, "East");
  EXPECT_EQ(east->ParentID, 1);
  EXPECT_FLOAT_EQ(east->CoordX, 120.5f);
  EXPECT_FLOAT_EQ(east->CoordY, 80.25f);
  EXPECT_EQ(east->Map, "east.png");
  EXPECT_EQ(east->DirType, 3);
  // Null coordinates are no fault to log at every start: the node is placed.
  EXPECT_GT(gDirInfos().Item(1)->CoordX, 0);
  EXPECT_TRUE(logged().isEmpty()) << logged().join('\n').toStdString();
}

// A station whose nodes have no places (written without coordinates): every node gets
// its own place on a grid, a depth of the tree to a row, clear of a node that has a
// place; the places are stored, so a second start changes and logs nothing.
TEST_P(Loading, NodesWithoutAPlaceGoOnAGridOnceAndTheNextStartLogsNothing) {
  const struct {
    qint32 id, parent;
  } unplaced[] = {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 3}};
  for (const auto& n : unplaced)
    conn().Execute("INSERT INTO DirInfo (DirID, DirName, ParentID, DirType) VALUES (?, ?, ?, 1)",
                   {n.id, QStringLiteral("Node %1").arg(n.id), n.parent});
  // One node placed where the grid would begin.
  conn().Execute("INSERT INTO DirInfo (DirID, DirName, ParentID, CoordX, CoordY, DirType) "
                 "VALUES (11, 'Placed', 1, 900, 900, 1)");
  const auto places = [&] {
    std::map<qint32, QPointF> m;
    for (const auto& d : gDirInfos()) m[d->DirID] = QPointF(d->CoordX, d->CoordY);
    return m;
  };
  LoadDirInfos();
  const auto first = places();
  ASSERT_EQ(first.size(), 11u);
  EXPECT_EQ(first.at(11), QPointF(900, 900));
  // Each its own place, far enough from every other for its icon and name.
  for (const auto& [a, pa] : first)
    for (const auto& [b, pb] : first)
      if (a < b) {
        EXPECT_TRUE(std::fabs(pa.x() - pb.x()) >= 1500 || std::fabs(pa.y() - pb.y()) >= 1000) << a << " " << b;
      }
  // The root above its areas, the areas above their devices.
  EXPECT_LT(first.at(1).y(), first.at(2).y());
  EXPECT_LT(first.at(2).y(), first.at(4).y());
  EXPECT_TRUE(logged().isEmpty()) << logged().join('\n').toStdString();
  const DbRows stored = conn().Select("SELECT DirID, CoordX, CoordY FROM DirInfo ORDER BY DirID");
  for (const auto& row : stored.Rows) {
    ASSERT_FALSE(row[1].isNull()) << row[0].toInt();
    EXPECT_EQ(QPointF(row[1].toDouble(), row[2].toDouble()), first.at(row[0].toInt())) << row[0].toInt();
  }
  // The next start.
  gDirInfos().Clear();
  LoadDirInfos();
  EXPECT_EQ(places(), first);
  EXPECT_TRUE(logged().isEmpty());
  EXPECT_EQ(conn().Select("SELECT DirID, CoordX, CoordY FROM DirInfo ORDER BY DirID").Rows, stored.Rows);
}

// The demo station as the run command lays it out: every node of the demo network has
// its own place from the start, and loading it logs nothing.
TEST_P(Loading, TheDemoStationGivesEveryNodeItsOwnPlace) {
  QTemporaryDir station;
  ASSERT_TRUE(station.isValid());
  DbSource source = source_;
  {
    QFile ini(station.filePath("AppSet.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    if (source.IsPostgres()) {
      ini.write(QStringLiteral("[DBSource]\nEngine=PostgreSQL\nHost=%1\nPort=%2\nDatabase=%3\nUser=%4\nPassword=%5\n")
                    .arg(source.Host).arg(source.Port).arg(source.Database, source.User, source.Password)
                    .toUtf8());
    } else {
      ini.write(QStringLiteral("[DBSource]\nPath=%1\n").arg(station.path()).toUtf8());
      source.FilePath = station.filePath("Veltrim.db");
    }
  }
  QProcess seed;
  seed.start(HFCSIM_STATION, {station.path(), DEMO_NETWORK});
  ASSERT_TRUE(seed.waitForFinished(60000));
  ASSERT_EQ(seed.exitCode(), 0) << seed.readAllStandardError().toStdString();
  conn().Close();
  conn().Open(source);
  EXPECT_EQ(one("SELECT COUNT(*) FROM DirInfo").toInt(), 14);
  EXPECT_EQ(one("SELECT COUNT(*) FROM DirInfo WHERE CoordX IS NULL OR CoordY IS NULL").toInt(), 0);
  LoadDirInfos();
  EXPECT_TRUE(logged().isEmpty()) << logged().join('\n').toStdString();
  std::set<std::pair<float, float>> seen;
  for (const auto& d : gDirInfos()) EXPECT_TRUE(seen.insert({d->CoordX, d->CoordY}).second) << d->DirName.toStdString();
}

TEST_P(Loading, TheAddedKindIsFilledOnceAndASecondRunChangesNothing) {
  gTrsInfos().Add("10.0.0.1");  // a head-end's own device
  gHEInfos().Add("10.0.0.1");
  gTrsInfos().Add("10.0.0.5");  // a transponder
  const struct {
    qint32 Id, Parent;
    const char* Name;
    qint32 Kind;
  } nodes[] = {
      {1, 0, "Net", cDirInfo::kRoot},           {2, 1, "East", cDirInfo::kSubHeadEnd},
      {3, 2, "Street", cDirInfo::kArea},        {4, 3, "10.0.0.1", cDirInfo::kSmartHeadEnd},
      {5, 4, "10.0.0.5", cDirInfo::kDevice},    {6, 99, "Orphan", cDirInfo::kArea},
      {7, 0, "10.0.0.5", cDirInfo::kDevice},    {8, 6, "Below orphan", cDirInfo::kArea},
  };
  for (const auto& n : nodes)
    conn().Execute("INSERT INTO DirInfo (DirID, DirName, ParentID, CoordX, CoordY, Map, DirType) "
                   "VALUES (?, ?, ?, 10, 20, 'm.png', 0)",
                   {n.Id, n.Name, n.Parent});
  gDirTypeAdded = true;
  LoadDirInfos();
  EXPECT_FALSE(gDirTypeAdded);
  auto stored = [&] {
    return conn().Select("SELECT DirID, DirName, ParentID, CoordX, CoordY, Map, DirType FROM DirInfo ORDER BY DirID");
  };
  const DbRows first = stored();
  for (const auto& n : nodes) {
    EXPECT_EQ(gDirInfos().Item(n.Id)->DirType, n.Kind) << n.Name;
    EXPECT_EQ(first.Rows[n.Id - 1][6].toInt(), n.Kind) << n.Name;
    EXPECT_EQ(first.Rows[n.Id - 1][5].toString(), "m.png");
  }
  FixDirTypes();
  const DbRows second = stored();
  EXPECT_EQ(second.Rows, first.Rows);
  // The next start finds the kinds stored and leaves them.
  gDirInfos().Clear();
  LoadDirInfos();
  for (const auto& n : nodes) EXPECT_EQ(gDirInfos().Item(n.Id)->DirType, n.Kind);
}

VELTRIM_INSTANTIATE_ENGINES(Loading);

// The device types come from the shipped SysInfo.db.
class TypeLoading : public modeltest::EmptyModel {
 protected:
  void SetUp() override {
    EmptyModel::SetUp();
    QSqlDatabase::contains(QString());
    DbSource s;
    s.FilePath = testsupport::BuiltStation() + "/SysInfo.db";
    gADO().Connection().Open(s);
  }
  void TearDown() override {
    gADO().Connection().Close();
    EmptyModel::TearDown();
  }
};

TEST_F(TypeLoading, TheShippedTypesLoadWithTheirFixedMeanings) {
  LoadTrsTypes();
  ASSERT_GT(gTrsTypeS().Count(), 5);
  const auto generic = gTrsTypeS().Item(cTrsType::kTransponder);
  ASSERT_NE(generic, nullptr);
  EXPECT_EQ(generic->TypeNameEn, "Transponder");
  EXPECT_EQ(generic->Icon, "Trs");
  EXPECT_TRUE(generic->IsManaged);
  EXPECT_EQ(generic->Level, 1);
  EXPECT_EQ(generic->Image, "Trs.png");
  for (qint32 id : {cTrsType::kHec, cTrsType::kHech, cTrsType::kCmts, cTrsType::kCamera})
    EXPECT_NE(gTrsTypeS().Item(id), nullptr) << id;
  EXPECT_EQ(gTrsTypeS().Item(2)->mibScteHms, "1.3.6.1.4.1.5591.1.11.1.1");
  EXPECT_EQ(gTrsTypeS().Item(2)->mibNscrtv, "1.3.6.1.4.1.17409.1.6");
}

class DamagedTypes : public Loading {};

TEST_P(DamagedTypes, ATypeWithoutAUsableNumberIsSkippedAndNullNamesDefault) {
  conn().Execute("CREATE TABLE TrsType (TrsTypeID INTEGER, TrsTypeName TEXT, TypeNameEn TEXT, Icon TEXT, "
                 "IsManaged SMALLINT, Level SMALLINT, scteHmsOID TEXT, nscrtvOID TEXT, VerName TEXT, Image TEXT)");
  conn().Execute("INSERT INTO TrsType VALUES (1, '应答器', 'Transponder', 'Trs', 1, 1, '', '', 'v', 'Trs.png')");
  conn().Execute("INSERT INTO TrsType VALUES (NULL, 'x', 'x', 'x', 1, 1, '', '', '', '')");
  conn().Execute("INSERT INTO TrsType VALUES (70000, 'x', 'x', 'x', 1, 1, '', '', '', '')");
  conn().Execute("INSERT INTO TrsType VALUES (2, NULL, 'Amplifier', NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
  LoadTrsTypes();
  EXPECT_EQ(gTrsTypeS().Count(), 2);
  const auto amp = gTrsTypeS().Item(2);
  EXPECT_EQ(amp->TypeNameCn, "");
  EXPECT_EQ(amp->TypeNameEn, "Amplifier");
  EXPECT_FALSE(amp->IsManaged);
  EXPECT_EQ(logged().size(), 3);
}

VELTRIM_INSTANTIATE_ENGINES(DamagedTypes);

}  // namespace
