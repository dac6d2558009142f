// The data-store writer on SQLite and PostgreSQL: every operation's rows and values,
// the refusals of outside input, the device delete cascade, and LogIds of stations
// writing at once.
#include "cDba.h"

#include "../foundation/DbaFixture.h"
#include "RaisedError.h"
#include "cDirInfo.h"
#include "cTrsInfo.h"
#include "cTrsType.h"

#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <latch>
#include <thread>

namespace {

const QString kModuleOid = "1.3.6.1.4.1.5591.1.11.2.1.3";
const QRegularExpression kTime("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$");

class Dba : public NetworkDb {
 protected:
  cDba dba_;
};

TEST_P(Dba, LogTrapRowsAndTheirHandling) {
  struct Case {
    QString Oid;
    int IsHandel;
  } cases[] = {{"1.3.6.1.6.3.1.1.5.2", 1}, {"1.3.6.1.6.3.1.1.5.3", 0}, {"1.3.6.1.4.1.5591.1.3.1.2", 0}};
  qint32 previous = 0;
  for (const Case& c : cases) {
    const qint32 id = dba_.LogTrapSaveNew("10.1.1.5", c.Oid, "0", "2", 7, "O'Neil's trap");
    EXPECT_GT(id, previous);
    previous = id;
    const DbRows r = conn().Select("SELECT TrsIndex, OID, \"Index\", EValue, AlarmState, OccTime, Message, "
                                   "IsHandel, RcvTime FROM LogTrap WHERE LogId = ?",
                                   {id});
    ASSERT_EQ(r.Rows.size(), 1);
    const auto& row = r.Rows[0];
    EXPECT_EQ(row[0].toString(), "10.1.1.5");
    EXPECT_EQ(row[1].toString(), c.Oid);
    EXPECT_EQ(row[2].toString(), "0");
    EXPECT_EQ(row[3].toString(), "2");
    EXPECT_EQ(row[4].toInt(), 7);
    EXPECT_TRUE(kTime.match(row[5].toString()).hasMatch()) << row[5].toString().toStdString();
    EXPECT_EQ(row[6].toString(), "O'Neil's trap");
    EXPECT_EQ(row[7].toInt(), c.IsHandel) << c.Oid.toStdString();
    EXPECT_TRUE(row[8].isNull());
  }
  // The newest row has the largest LogId, as the alarm lists assume.
  EXPECT_EQ(one("SELECT MAX(LogId) FROM LogTrap").toInt(), previous);

  dba_.LogTrapSaveRecover(previous);
  EXPECT_TRUE(kTime.match(one("SELECT RcvTime FROM LogTrap WHERE LogId = ?", {previous}).toString()).hasMatch());

  struct Sure {
    QString Text, Stored;
  } sures[] = {{"", " "}, {"checked the amplifier's fuse", "checked the amplifier's fuse"}};
  for (const Sure& s : sures) {
    dba_.LogTrapSaveSure(previous, s.Text, "op1");
    const DbRows r = conn().Select("SELECT HndMessage, LoginName, TimeHandel, IsHandel FROM LogTrap WHERE LogId = ?",
                                   {previous});
    EXPECT_EQ(r.Rows[0][0].toString(), s.Stored);
    EXPECT_EQ(r.Rows[0][1].toString(), "op1");
    EXPECT_TRUE(kTime.match(r.Rows[0][2].toString()).hasMatch());
    EXPECT_EQ(r.Rows[0][3].toInt(), 1);
  }
}

TEST_P(Dba, CurrentAlarmsAndAFailedInsertIsReported) {
  const qint32 id = dba_.LogTrapSaveNew("10.1.1.5", "1.3.6.1.2", "1", "5", 2, "m");
  dba_.CrtAlarmSaveNew("10.1.1.5", "1.3.6.1.2", "1", "5", 2, "it's high", id);
  dba_.CrtAlarmSaveNew("10.1.1.5", "1.3.6.1.2", "2", "5", 2, "m", id);
  const DbRows r = conn().Select("SELECT EValue, AlarmState, OccTime, Message, LogTrapID FROM CrtAlarm "
                                 "WHERE \"Index\" = '1'");
  ASSERT_EQ(r.Rows.size(), 1);
  EXPECT_EQ(r.Rows[0][1].toInt(), 2);
  EXPECT_TRUE(kTime.match(r.Rows[0][2].toString()).hasMatch());
  EXPECT_EQ(r.Rows[0][3].toString(), "it's high");
  EXPECT_EQ(r.Rows[0][4].toInt(), id);
  dba_.CrtAlarmSaveDel("10.1.1.5", "1.3.6.1.2", "1");
  EXPECT_EQ(count("CrtAlarm"), 1);
  conn().Execute("DROP TABLE CrtAlarm");
  EXPECT_THROW(dba_.CrtAlarmSaveNew("10.1.1.5", "1.3.6.1.2", "1", "5", 2, "m", id), RaisedError);
}

// A slice of traps writes its alarms together, in statements of several rows: each
// row keeps its own values and learns its own LogId, in the order given.
TEST_P(Dba, ManyAlarmsAtOnce) {
  QList<AlarmRow> rows;
  for (int i = 0; i < 130; ++i)
    rows << AlarmRow{QStringLiteral("10.1.1.%1").arg(i % 7), i == 5 ? "1.3.6.1.6.3.1.1.5.2" : "1.3.6.1.2",
                     QString::number(i), QStringLiteral("v%1").arg(i), static_cast<qint16>(2 + i % 5),
                     QStringLiteral("it's %1").arg(i), 0};
  const QList<qint32> ids = dba_.LogTrapSaveNew(rows);
  ASSERT_EQ(ids.size(), rows.size());
  for (qsizetype i = 0; i < rows.size(); ++i) {
    if (i > 0) {
      EXPECT_GT(ids[i], ids[i - 1]);
    }
    const DbRows r = conn().Select("SELECT TrsIndex, \"Index\", EValue, AlarmState, Message, IsHandel FROM LogTrap "
                                   "WHERE LogId = ?",
                                   {ids[i]});
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows[0][0].toString(), rows[i].TrsIndex);
    EXPECT_EQ(r.Rows[0][1].toString(), rows[i].MibIndex);
    EXPECT_EQ(r.Rows[0][2].toString(), rows[i].EValue);
    EXPECT_EQ(r.Rows[0][3].toInt(), rows[i].AlarmState);
    EXPECT_EQ(r.Rows[0][4].toString(), rows[i].Message);
    EXPECT_EQ(r.Rows[0][5].toInt(), i == 5 ? 1 : 0);
    rows[i].LogId = ids[i];
  }
  dba_.CrtAlarmSaveOpen(ids);
  EXPECT_EQ(count("CrtAlarm"), 130);
  const DbRows current = conn().Select("SELECT EValue, AlarmState, Message, OccTime, LogTrapID FROM CrtAlarm "
                                       "WHERE TrsIndex = ? AND OID = ? AND \"Index\" = ?",
                                       {rows[73].TrsIndex, rows[73].MibOid, rows[73].MibIndex});
  ASSERT_EQ(current.Rows.size(), 1);
  EXPECT_EQ(current.Rows[0][0].toString(), rows[73].EValue);
  EXPECT_EQ(current.Rows[0][1].toInt(), rows[73].AlarmState);
  EXPECT_EQ(current.Rows[0][2].toString(), rows[73].Message);
  EXPECT_TRUE(kTime.match(current.Rows[0][3].toString()).hasMatch());
  EXPECT_EQ(current.Rows[0][4].toInt(), ids[73]);
  dba_.LogTrapSaveRecover(ids.mid(0, 70));
  EXPECT_EQ(one("SELECT COUNT(*) FROM LogTrap WHERE RcvTime IS NOT NULL").toInt(), 70);
  dba_.CrtAlarmSaveDel(rows.mid(1, 99));
  EXPECT_EQ(count("CrtAlarm"), 31);
  EXPECT_EQ(one("SELECT COUNT(*) FROM CrtAlarm WHERE \"Index\" IN ('0', '100', '129')").toInt(), 3);
}

TEST_P(Dba, DirectoryRows) {
  cDirInfo d;
  d.DirID = 12;
  d.DirName = QString("  North's hub") + QChar(0) + " ";
  d.Map = " north.png ";
  d.CoordX = 120.5f;
  d.CoordY = 33.25f;
  d.ParentID = 1;
  d.DirType = 3;
  dba_.DirSaveNew(d);
  DbRows r = conn().Select("SELECT DirName, Map, CoordX, CoordY, ParentID, DirType FROM DirInfo WHERE DirID = 12");
  ASSERT_EQ(r.Rows.size(), 1);
  EXPECT_EQ(r.Rows[0][0].toString(), "North's hub");
  EXPECT_EQ(r.Rows[0][1].toString(), "north.png");
  EXPECT_DOUBLE_EQ(r.Rows[0][2].toDouble(), 120.5);
  EXPECT_DOUBLE_EQ(r.Rows[0][3].toDouble(), 33.25);
  EXPECT_EQ(r.Rows[0][4].toInt(), 1);
  EXPECT_EQ(r.Rows[0][5].toInt(), 3);

  // A second DirSaveNew for the same node updates it and raises nothing.
  d.DirName = "South";
  EXPECT_NO_THROW(dba_.DirSaveNew(d));
  EXPECT_EQ(count("DirInfo WHERE DirID = 12"), 1);
  EXPECT_EQ(one("SELECT DirName FROM DirInfo WHERE DirID = 12").toString(), "South");

  cDirInfo channel;
  channel.DirID = 13;
  channel.DirType = cDirInfo::kCmtsChannel;
  dba_.DirSaveNew(channel);
  EXPECT_EQ(count("DirInfo WHERE DirID = 13"), 0);

  dba_.DirSaveDel(12);
  EXPECT_EQ(count("DirInfo"), 0);
}

TEST_P(Dba, TypeDefaults) {
  conn().Execute("INSERT INTO TypeInfo (TypeID) VALUES (10)");
  cTrsType t;
  t.TypeID = 10;
  t.VerName = "HEC-2";
  t.Image = "hec.png";
  dba_.TypeSave(t);
  const DbRows r = conn().Select("SELECT VerName, Image FROM TypeInfo WHERE TypeID = 10");
  EXPECT_EQ(r.Rows[0][0].toString(), "HEC-2");
  EXPECT_EQ(r.Rows[0][1].toString(), "hec.png");
}

TEST_P(Dba, NewDeviceRowTwiceStaysOneRow) {
  cTrsInfo t;
  t.TrsIndex = "10.1.1.9";
  t.SysName = "amp";
  t.DirID = 4;
  dba_.TrsSaveNew(t);
  dba_.TrsSaveNew(t);
  EXPECT_EQ(count("TrsInfo"), 1);
  EXPECT_EQ(one("SELECT SysName FROM TrsInfo").toString(), "amp");
  EXPECT_EQ(one("SELECT DirID FROM TrsInfo").toInt(), 4);
}

TEST_P(Dba, VersionNameOfOneDevice) {
  for (const char* key : {"10.1.1.9", "10.1.1.10"}) {
    cTrsInfo t;
    t.TrsIndex = key;
    dba_.TrsSaveNew(t);
  }
  dba_.TrsVerNameSave("10.1.1.9", "9214-QK3");
  EXPECT_EQ(one("SELECT VerName FROM TrsInfo WHERE TrsIndex = '10.1.1.9'").toString(), "9214-QK3");
  EXPECT_NE(one("SELECT VerName FROM TrsInfo WHERE TrsIndex = '10.1.1.10'").toString(), "9214-QK3");
}

// Rows of one device in every table it has rows in, plus a neighbour's.
void fillDevice(cDba& dba, const QString& key) {
  DbConnection& c = gADO().Connection();
  cTrsInfo t;
  t.TrsIndex = key;
  dba.TrsSaveNew(t);
  c.Execute("INSERT INTO TrsVariable (TrsIndex, OID, \"Index\", EValue) VALUES (?, '1.3.6.1.2.1.1.5', '0', 'x')", {key});
  dba.PropertySaveNew(key, "1.3.6.1.4.1.5591.1.3.1.2", "1");
  dba.PropertyDstSaveNew(key, "1.3.6.1.4.1.5591.1.3.2.1", "1", 2);
  dba.EntityPhySaveNew(key, 1, "module");
  dba.LogVariableSaveNew(key, "1.3.6.1.4.1.5591.1.3.1.2", "1", 42);
  const qint32 id = dba.LogTrapSaveNew(key, "1.3.6.1.2", "1", "5", 2, "m");
  dba.CrtAlarmSaveNew(key, "1.3.6.1.2", "1", "5", 2, "m", id);
  c.Execute("INSERT INTO HEInfo (HEIP, Segment) VALUES (?, '10.0.0.0')", {key});
}

const QStringList kDeviceTables = {"EntityPhy", "TrsVariable", "TrsProperty", "TrsPropertyDst", "TrsInfo",
                                   "LogVariable", "LogTrap", "CrtAlarm"};

TEST_P(Dba, DeviceDeleteRemovesThatDevicesRowsAndNothingElse) {
  fillDevice(dba_, "10.1.1.1");
  fillDevice(dba_, "10.1.1.2");
  conn().Execute("INSERT INTO DirInfo (DirID, DirName) VALUES (5, '10.1.1.1')");
  dba_.TrsSaveDel("10.1.1.1");
  for (const QString& t : kDeviceTables) {
    EXPECT_EQ(count(t + " WHERE TrsIndex = '10.1.1.1'"), 0) << t.toStdString();
    EXPECT_EQ(count(t + " WHERE TrsIndex = '10.1.1.2'"), 1) << t.toStdString();
  }
  EXPECT_EQ(count("HEInfo WHERE HEIP = '10.1.1.1'"), 0);
  EXPECT_EQ(count("HEInfo WHERE HEIP = '10.1.1.2'"), 1);
  EXPECT_EQ(count("DirInfo"), 1);  // the tree node is the directory logic's

  // Deleted for its re-registration, a head-end's device keeps its head-end.
  dba_.TrsSaveDel("10.1.1.2", true);
  for (const QString& t : kDeviceTables) EXPECT_EQ(count(t + " WHERE TrsIndex = '10.1.1.2'"), 0) << t.toStdString();
  EXPECT_EQ(count("HEInfo WHERE HEIP = '10.1.1.2'"), 1);
}

TEST_P(Dba, FailedDeviceDeleteChangesNothing) {
  fillDevice(dba_, "10.1.1.1");
  conn().Execute("DROP TABLE CrtAlarm");  // the eighth statement fails
  EXPECT_THROW(dba_.TrsSaveDel("10.1.1.1"), RaisedError);
  for (const QString& t : kDeviceTables.mid(0, 7))
    EXPECT_EQ(count(t + " WHERE TrsIndex = '10.1.1.1'"), 1) << t.toStdString();
  EXPECT_EQ(count("HEInfo"), 1);
  // The connection is usable afterwards.
  EXPECT_NO_THROW(dba_.LogVariableSaveNew("10.1.1.1", "1.3", "0", 1));
  EXPECT_EQ(count("LogVariable"), 2);
}

TEST_P(Dba, InspectionHistoryAddsARowEveryCall) {
  dba_.LogVariableSaveNew("10.1.1.1", "1.3.6.1.4.1.5591.1.3.1.2", "1", -15);
  dba_.LogVariableSaveNew("10.1.1.1", "1.3.6.1.4.1.5591.1.3.1.2", "1", 20);
  const DbRows r = conn().Select("SELECT EValue, ReceiveTime FROM LogVariable ORDER BY LogID");
  ASSERT_EQ(r.Rows.size(), 2);
  EXPECT_EQ(r.Rows[0][0].toInt(), -15);
  EXPECT_EQ(r.Rows[1][0].toInt(), 20);
  EXPECT_TRUE(kTime.match(r.Rows[1][1].toString()).hasMatch());
}

TEST_P(Dba, AnalogPropertyRowsAndTheirPhyIndex) {
  struct Case {
    QString Oid, Index;
    int PhyIndex;
  } cases[] = {{kModuleOid, "3.1", 3}, {kModuleOid, "7", 7}, {"1.3.6.1.4.1.5591.1.3.1.2", "3.1", 0},
               {kModuleOid, "99999.1", 0}};
  for (const Case& c : cases) {
    dba_.PropertySaveNew("10.1.1.1", c.Oid, c.Index);
    dba_.PropertySaveNew("10.1.1.1", c.Oid, c.Index);  // the second adds nothing
    const DbRows r = conn().Select("SELECT PhyIndex, ReceiveTime FROM TrsProperty WHERE OID = ? AND \"Index\" = ?",
                                   {c.Oid, c.Index});
    ASSERT_EQ(r.Rows.size(), 1) << c.Index.toStdString();
    EXPECT_EQ(r.Rows[0][0].toInt(), c.PhyIndex) << c.Index.toStdString();
    EXPECT_TRUE(kTime.match(r.Rows[0][1].toString()).hasMatch());
  }
}

TEST_P(Dba, PropertyValuesAndRefusedInput) {
  dba_.PropertySaveNew("10.1.1.1", kModuleOid, "3.1");
  dba_.PropertySave("10.1.1.1", kModuleOid, "3.1", "-120", "AlarmHIHI", true);
  dba_.PropertySave("10.1.1.1", kModuleOid, "3.1", "  45 ", "alarmdeadband", true);
  dba_.PropertySave("10.1.1.1", kModuleOid, "3.1", "enable'd", "AlarmEnable", false);
  DbRows r = conn().Select("SELECT AlarmHIHI, AlarmDeadBand, AlarmEnable FROM TrsProperty");
  EXPECT_EQ(r.Rows[0][0].toInt(), -120);
  EXPECT_EQ(r.Rows[0][1].toInt(), 45);
  EXPECT_EQ(r.Rows[0][2].toString(), "enable'd");

  // A device answer that is not a number, or a column that is not an alarm column,
  // is refused and nothing changes.
  for (const char* bad : {"12abc", "", "1; DROP TABLE TrsInfo", "nan"}) {
    try {
      dba_.PropertySave("10.1.1.1", kModuleOid, "3.1", bad, "AlarmHIHI", true);
      ADD_FAILURE() << bad;
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number, kErrTypeMismatch);
      EXPECT_FALSE(e.Description.isEmpty());
    }
  }
  for (const char* column : {"TrsIndex", "AlarmHIHI = 0, AlarmHI", "PhyIndex"})
    EXPECT_THROW(dba_.PropertySave("10.1.1.1", kModuleOid, "3.1", "1", column, true), RaisedError) << column;
  EXPECT_EQ(one("SELECT AlarmHIHI FROM TrsProperty").toInt(), -120);
  EXPECT_EQ(one("SELECT PhyIndex FROM TrsProperty").toInt(), 3);
  EXPECT_EQ(count("TrsInfo"), 0);
}

// A window walking the shared record set keeps its rows and its place while the writer
// looks rows up on the same connection.
TEST_P(Dba, TheWriterLeavesTheSharedRecordSetWhereItWas) {
  const QString oid = "1.3.6.1.4.1.5591.1.3.1.2";
  dba_.PropertySaveNew("10.1.1.1", oid, "1");
  dba_.PropertySaveNew("10.1.1.2", oid, "1");
  QVRecordSet& rs = gRecordSet();
  rs.OpenRecordSet("SELECT TrsIndex FROM TrsProperty ORDER BY TrsIndex");
  ASSERT_EQ(rs.RecordCount(), 2);
  dba_.PropertySaveNew("10.1.1.3", oid, "1");  // looks its row up before inserting
  dba_.PropertyDstSaveNew("10.1.1.3", oid, "1", 2);
  EXPECT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs.Fields("TrsIndex").toString(), "10.1.1.1");
  rs.MoveNext();
  EXPECT_EQ(rs.Fields("TrsIndex").toString(), "10.1.1.2");
  rs.CloseRS();
}

// A failed look-up of a new-row writer shows the closed-set notice once, inserts
// nothing and raises nothing; the shared record set is not touched.
TEST_P(Dba, FailedLookUpShowsTheClosedSetNoticeAndInsertsNothing) {
  const std::vector<std::pair<QString, std::function<void(cDba&)>>> cases = {
      {"TrsProperty", [](cDba& d) { d.PropertySaveNew("10.1.1.1", kModuleOid, "1"); }},
      {"TrsPropertyDst", [](cDba& d) { d.PropertyDstSaveNew("10.1.1.1", "1.3.6.1.4.1.5591.1.3.2.1", "1", 2); }},
      {"EntityPhy", [](cDba& d) { d.EntityPhySaveNew("10.1.1.1", 3, "module"); }},
  };
  for (const auto& [table, write] : cases) {
    conn().Execute("DROP TABLE " + table);
    testsupport::MessageBoxRecorder boxes;
    EXPECT_NO_THROW(write(dba_)) << table.toStdString();
    ASSERT_EQ(boxes.Boxes.size(), 1u) << table.toStdString();
    EXPECT_EQ(boxes.Boxes[0].Text, "记录集已关闭！");
    EXPECT_EQ(boxes.Boxes[0].Title, "系统提示");
    EXPECT_EQ(gRecordSet().State(), 0);
  }
  // The tables come back empty: nothing was written meanwhile.
  UpgradeDatabase(conn(), AdminSeed{});
  for (const auto& c : cases) EXPECT_EQ(count(c.first), 0);
}

TEST_P(Dba, DiscretePropertyRows) {
  const QString oid = "1.3.6.1.4.1.5591.1.3.2.1";
  dba_.PropertyDstSaveNew("10.1.1.1", oid, "1", 0);
  dba_.PropertyDstSaveNew("10.1.1.1", oid, "1", 2);
  dba_.PropertyDstSaveNew("10.1.1.1", oid, "1", 2);
  DbRows r = conn().Select("SELECT AlarmValue, IsDoubleIndex, ReceiveTime FROM TrsPropertyDst ORDER BY AlarmValue");
  ASSERT_EQ(r.Rows.size(), 2);
  EXPECT_FALSE(r.Rows[0][1].toBool());
  EXPECT_TRUE(r.Rows[1][1].toBool());
  EXPECT_TRUE(kTime.match(r.Rows[1][2].toString()).hasMatch());

  dba_.PropertyDstSave("10.1.1.1", oid, "1", 2, 5, "CrtAlarmState");
  EXPECT_EQ(one("SELECT CrtAlarmState FROM TrsPropertyDst WHERE AlarmValue = 2").toInt(), 5);
  EXPECT_TRUE(one("SELECT CrtAlarmState FROM TrsPropertyDst WHERE AlarmValue = 0").isNull());
  dba_.PropertyDstSaveAllLine("10.1.1.1", oid, "1", 1, "alarmenable");
  EXPECT_EQ(count("TrsPropertyDst WHERE AlarmEnable = 1"), 2);
  dba_.PropertyDstRecoverAlamvalueSave("10.1.1.1", oid, "1");
  EXPECT_EQ(count("TrsPropertyDst WHERE CrtAlarmState = 1"), 2);
  EXPECT_THROW(dba_.PropertyDstSave("10.1.1.1", oid, "1", 2, 5, "AlarmHIHI"), RaisedError);
}

TEST_P(Dba, EntityRows) {
  dba_.EntityPhySaveNew("10.1.1.1", 3, "  Optical receiver's module ");
  dba_.EntityPhySaveNew("10.1.1.1", 3, "other");
  EXPECT_EQ(count("EntityPhy"), 1);
  EXPECT_EQ(one("SELECT PhyDescr FROM EntityPhy").toString(), "Optical receiver's module");
  dba_.EntityPhySave("10.1.1.1", 3, " RX-1 ", "PhylName", false);
  dba_.EntityPhySave("10.1.1.1", 3, "9", "PhyClass", true);
  DbRows r = conn().Select("SELECT PhylName, PhyClass FROM EntityPhy");
  EXPECT_EQ(r.Rows[0][0].toString(), "RX-1");
  EXPECT_EQ(r.Rows[0][1].toInt(), 9);
  EXPECT_THROW(dba_.EntityPhySave("10.1.1.1", 3, "module", "PhyPos", true), RaisedError);
  EXPECT_THROW(dba_.EntityPhySave("10.1.1.1", 3, "x", "PhyDescr", false), RaisedError);
  EXPECT_EQ(one("SELECT PhyClass FROM EntityPhy").toInt(), 9);
}

TEST_P(Dba, AlarmDeletes) {
  for (const char* key : {"10.1.1.1", "10.1.1.2"}) {
    const qint32 id = dba_.LogTrapSaveNew(key, "1.3", "0", "1", 2, "m");
    dba_.CrtAlarmSaveNew(key, "1.3", "0", "1", 2, "m", id);
  }
  dba_.LogTrsSaveDel("10.1.1.1");
  EXPECT_EQ(count("LogTrap"), 1);
  EXPECT_EQ(count("CrtAlarm WHERE TrsIndex = '10.1.1.2'"), 1);
  dba_.LogAllSaveDel();
  EXPECT_EQ(count("LogTrap"), 0);
  EXPECT_EQ(count("CrtAlarm"), 0);
}

// Two stations on one network database record alarms at the same moment: each gets
// the LogId of its own row.
TEST_P(Dba, StationsWritingAtOnceGetTheirOwnLogIds) {
  constexpr int kRows = 40;
  std::latch start(2);
  std::vector<std::pair<QString, qint32>> got[2];
  std::string failure[2];
  auto station = [&](int n) {
    try {
      DbConnection c;
      c.Open(source_);
      cDba dba(c);
      const QString key = QStringLiteral("10.9.9.%1").arg(n);
      start.arrive_and_wait();
      for (int i = 0; i < kRows; ++i) {
        const QString value = QStringLiteral("%1-%2").arg(n).arg(i);
        const qint32 id = dba.LogTrapSaveNew(key, "1.3.6.1.2", QString::number(i), value, 2, "m");
        dba.CrtAlarmSaveNew(key, "1.3.6.1.2", QString::number(i), value, 2, "m", id);
        got[n].push_back({value, id});
      }
    } catch (const std::exception& e) {
      failure[n] = e.what();
    }
  };
  std::thread a(station, 0), b(station, 1);
  a.join();
  b.join();
  ASSERT_EQ(failure[0], "");
  ASSERT_EQ(failure[1], "");
  QSet<qint32> ids;
  for (const auto& list : got)
    for (const auto& [value, id] : list) {
      ids.insert(id);
      EXPECT_EQ(one("SELECT EValue FROM LogTrap WHERE LogId = ?", {id}).toString(), value);
      EXPECT_EQ(one("SELECT LogTrapID FROM CrtAlarm WHERE EValue = ?", {value}).toInt(), id);
    }
  EXPECT_EQ(ids.size(), 2 * kRows);
}

VELTRIM_INSTANTIATE_ENGINES(Dba);

}  // namespace
