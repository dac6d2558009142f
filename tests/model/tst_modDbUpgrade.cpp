// The network database's schema and upgrade on SQLite and PostgreSQL: a new database
// gets every table and index and the built-in administrator; an older one is brought
// up to date with its rows kept; a failed upgrade leaves nothing behind.
#include "modDbUpgrade.h"

#include "DbConnection.h"
#include "PasswordHash.h"
#include "SeededPassword.h"
#include "QVADO2.h"
#include "RaisedError.h"
#include "StationFolder.h"
#include "TestSupport.h"
#include "cIniFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryDir>

namespace {

struct SchemaIndex {
  QString Name, Table;
};

// Every table and index the schema text names.
QStringList schemaTables() {
  QStringList out;
  static const QRegularExpression re(QStringLiteral("CREATE TABLE (\\w+)"));
  for (auto it = re.globalMatch(SchemaText()); it.hasNext();) out << it.next().captured(1);
  return out;
}
std::vector<SchemaIndex> schemaIndexes() {
  std::vector<SchemaIndex> out;
  static const QRegularExpression re(QStringLiteral("CREATE (?:UNIQUE )?INDEX (\\w+) ON (\\w+)"));
  for (auto it = re.globalMatch(SchemaText()); it.hasNext();) {
    auto m = it.next();
    out.push_back({m.captured(1), m.captured(2)});
  }
  return out;
}

class Upgrade : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Qt's database registry must outlive the shared connection: create it before gADO.
    QSqlDatabase::contains(QString());
    conn_.Open(testsupport::NewSource(GetParam(), dir_), true);
    gDirTypeAdded = false;
  }
  bool pg() const { return conn_.IsPostgres(); }
  bool hasIndex(const QString& name) {
    const DbRows r =
        pg() ? conn_.Select("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND "
                            "lower(indexname) = lower(?)",
                            {name})
             : conn_.Select("SELECT name FROM sqlite_master WHERE type = 'index' AND lower(name) = lower(?)", {name});
    return !r.Rows.isEmpty();
  }
  bool hasTable(const QString& name) { return conn_.Tables().contains(name, Qt::CaseInsensitive); }
  QVariant one(const QString& sql, const QVariantList& params = {}) {
    const DbRows r = conn_.Select(sql, params);
    return r.Rows.isEmpty() ? QVariant() : r.Rows[0][0];
  }
  int count(const QString& table) { return one("SELECT COUNT(*) FROM " + table).toInt(); }

  QTemporaryDir dir_;
  DbConnection conn_;
};

TEST_P(Upgrade, NewDatabaseGetsEveryTableIndexAndTheAdministrator) {
  const UpgradeReport rep = UpgradeDatabase(conn_, AdminSeed{"chief", "s3cret"});
  const QStringList tables = schemaTables();
  for (const char* t : {"TrsInfo", "HEInfo", "DirInfo", "TrsVariable", "TrsProperty", "TrsPropertyDst",
                        "EntityPhy", "LogTrap", "CrtAlarm", "LogVariable", "PropertySetting", "LogSystem", "CommInfo",
                        "TypeInfo", "WorkerInfo", "WorkerGroup", "WorkerToGroup", "WorkerGroupToAuth"})
    EXPECT_TRUE(tables.contains(t)) << t;
  EXPECT_EQ(rep.CreatedTables.size(), tables.size());
  for (const QString& t : tables) EXPECT_TRUE(hasTable(t)) << t.toStdString();
  for (const SchemaIndex& i : schemaIndexes()) EXPECT_TRUE(hasIndex(i.Name)) << i.Name.toStdString();
  // The indexes the upgrade itself names.
  for (const char* n : {"iLogId", "iLogTime", "iLogType", "iPrpKey", "iTrsIndex", "iOid", "iIndex", "iOccTime",
                        "iRcvTime", "iIsHandel", "iLoginName", "iHndMessage", "iTimeHandel"})
    EXPECT_TRUE(hasIndex(n)) << n;
  EXPECT_TRUE(conn_.Columns("TrsInfo").contains("HEIP", Qt::CaseInsensitive));
  EXPECT_TRUE(conn_.Columns("LogTrap").contains("Index", Qt::CaseInsensitive));

  EXPECT_TRUE(rep.AdminSeeded);
  const DbRows admin = conn_.Select("SELECT WorkerID, LoginName, UserPWD, IsPauseful FROM WorkerInfo");
  ASSERT_EQ(admin.Rows.size(), 1);
  EXPECT_EQ(admin.Rows[0][0].toInt(), 1);
  EXPECT_EQ(admin.Rows[0][1].toString(), "chief");
  EXPECT_TRUE(PasswordHash::IsHashed(admin.Rows[0][2].toString()));
  EXPECT_TRUE(PasswordHash::Verify("s3cret", admin.Rows[0][2].toString()));
  EXPECT_FALSE(admin.Rows[0][3].toBool());
  // The next operator is numbered after the administrator, on both engines.
  conn_.Execute("INSERT INTO WorkerInfo (LoginName) VALUES (?)", {"second"});
  EXPECT_EQ(one("SELECT WorkerID FROM WorkerInfo WHERE LoginName = ?", {"second"}).toInt(), 2);
}

TEST_P(Upgrade, EmptyInitialPasswordIsStoredAsNull) {
  UpgradeDatabase(conn_, AdminSeed{"admin", ""});
  const QVariant pwd = one("SELECT UserPWD FROM WorkerInfo WHERE WorkerID = 1");
  EXPECT_TRUE(pwd.isNull());
}

TEST_P(Upgrade, CurrentDatabaseIsLeftAsItIs) {
  UpgradeDatabase(conn_, AdminSeed{});
  conn_.Execute("INSERT INTO TrsInfo (TrsIndex, MacAddress, SysName) VALUES ('10.1.1.1', '00112233AABB', 'n')");
  conn_.Execute("INSERT INTO CommInfo (CommName, CommValue) VALUES ('chkBeep', '1')");
  const UpgradeReport again = UpgradeDatabase(conn_, AdminSeed{"other", "x"});
  EXPECT_TRUE(again.CreatedTables.isEmpty());
  EXPECT_TRUE(again.AddedColumns.isEmpty());
  EXPECT_FALSE(again.AdminSeeded);
  EXPECT_FALSE(gDirTypeAdded);
  EXPECT_EQ(count("WorkerInfo"), 1);
  EXPECT_EQ(one("SELECT MacAddress FROM TrsInfo").toString(), "00112233AABB");
  EXPECT_EQ(one("SELECT CommValue FROM CommInfo WHERE CommName = 'chkBeep'").toString(), "1");
}

// An installation of an older layout: base tables without the later columns, no
// LogSystem, PropertySetting or operator tables, duplicate settings rows.
TEST_P(Upgrade, OlderDatabaseIsUpgradedWithItsRowsKept) {
  const QString idCol = pg() ? "LogId INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"
                             : "LogId INTEGER PRIMARY KEY AUTOINCREMENT";
  for (const QString& sql : QStringList{
           "CREATE TABLE DirInfo (DirID INTEGER, DirName TEXT, ParentID INTEGER, CoordX REAL, CoordY REAL, Map TEXT)",
           "CREATE TABLE TrsInfo (TrsIndex VARCHAR(100), HEIP TEXT, LogicID TEXT, SysName VARCHAR(50), MIBType INTEGER, "
           "TypeID INTEGER, UseState INTEGER, VerName TEXT, SerialNo TEXT, LastOID TEXT, DownFlag INTEGER, "
           "DirID INTEGER, Remark TEXT, MacAddress VARCHAR(14), IPAddress TEXT)",
           "CREATE TABLE HeInfo (HEIP TEXT, Segment TEXT, HEMask TEXT, Version TEXT)",
           "CREATE TABLE TrsProperty (TrsIndex TEXT, OID TEXT, \"Index\" TEXT, ReceiveTime TEXT, AlarmEnable TEXT, "
           "CrtAlarmState INTEGER, AlarmHIHI INTEGER, AlarmHI INTEGER, AlarmLO INTEGER, AlarmLOLO INTEGER, "
           "AlarmDeadBand INTEGER)",
           "CREATE TABLE LogTrap (" + idCol +
               ", TrsIndex TEXT, OID TEXT, \"Index\" TEXT, EValue TEXT, AlarmState INTEGER, OccTime TEXT, "
               "RcvTime TEXT, Message TEXT)",
           "CREATE TABLE CrtAlarm (TrsIndex TEXT, OID TEXT, \"Index\" TEXT, EValue TEXT, AlarmState INTEGER, "
           "OccTime TEXT, Message TEXT)",
           "CREATE TABLE CommInfo (CommName TEXT, CommValue TEXT)",
           "CREATE TABLE PropertySetting (PrpKey VARCHAR(255), HIHI SMALLINT, HI SMALLINT, LO SMALLINT, "
           "LOLO SMALLINT, DeadBand SMALLINT)",
       })
    conn_.Execute(sql);
  conn_.Execute("INSERT INTO DirInfo (DirID, DirName, ParentID) VALUES (1, 'Root', 0), (2, 'Area', 1)");
  conn_.Execute("INSERT INTO TrsInfo (TrsIndex, SysName, DirID) VALUES ('10.0.0.5', 'amp', 2)");
  conn_.Execute("INSERT INTO HeInfo (HEIP, Segment) VALUES ('10.0.0.1', '10.0.0.0')");
  const QString module = "1.3.6.1.4.1.5591.1.11.2.1.3";
  conn_.Execute("INSERT INTO TrsProperty (TrsIndex, OID, \"Index\") VALUES ('10.0.0.5', ?, '3'), "
                "('10.0.0.5', ?, '3.1'), ('10.0.0.5', '1.3.6.1.4.1.5591.1.3.1.2', '7')",
                {module, module});
  conn_.Execute("INSERT INTO LogTrap (TrsIndex, OID, \"Index\", EValue, AlarmState, OccTime) VALUES "
                "('10.0.0.5', '1.3.6.1.2', '1', 'a', 2, '2020-01-01 00:00:00'), "
                "('10.0.0.5', '1.3.6.1.2', '1', 'b', 2, '2020-01-02 00:00:00'), "
                "('10.0.0.5', '1.3.6.1.9', '0', 'c', 3, '2020-01-03 00:00:00')");
  conn_.Execute("INSERT INTO CrtAlarm (TrsIndex, OID, \"Index\", EValue, AlarmState) VALUES "
                "('10.0.0.5', '1.3.6.1.2', '1', 'b', 2), ('10.0.0.9', '1.3.6.1.7', '0', 'x', 2)");
  conn_.Execute("INSERT INTO CommInfo (CommName, CommValue) VALUES ('chkWav', '1'), ('chkWav', '0'), "
                "('chkBeep', '1')");
  conn_.Execute("INSERT INTO PropertySetting (PrpKey, HIHI) VALUES ('Pa', 1), ('Pa', 2), ('Pb', 3)");

  const UpgradeReport rep = UpgradeDatabase(conn_, AdminSeed{"admin", "pw"});

  for (const char* c : {"DirInfo.DirType", "TrsInfo.TrsIdInHe", "TrsInfo.MainFactory", "TrsInfo.CommunityRead",
                        "TrsInfo.CommunityWrite", "TrsInfo.LocalAddress", "TrsInfo.Comport", "TrsInfo.IsUseSysName",
                        "HEInfo.LocalMask", "HEInfo.RfChannelDvcPort", "TrsProperty.PhyIndex", "LogTrap.IsHandel",
                        "LogTrap.LoginName", "LogTrap.HndMessage", "LogTrap.TimeHandel", "CrtAlarm.LogTrapID"})
    EXPECT_TRUE(rep.AddedColumns.contains(c, Qt::CaseInsensitive)) << c;
  for (const char* t : {"LogSystem", "WorkerInfo", "WorkerGroup", "WorkerToGroup",
                        "WorkerGroupToAuth", "TrsVariable", "TrsPropertyDst", "EntityPhy", "LogVariable", "TypeInfo"})
    EXPECT_TRUE(rep.CreatedTables.contains(t, Qt::CaseInsensitive)) << t;
  EXPECT_TRUE(gDirTypeAdded);

  // Rows kept, new columns filled with 0 or '' (a DateTime or Long column stays NULL).
  EXPECT_EQ(count("DirInfo"), 2);
  EXPECT_EQ(one("SELECT COUNT(*) FROM DirInfo WHERE DirType = 0").toInt(), 2);
  EXPECT_EQ(one("SELECT TrsIdInHe FROM TrsInfo").toInt(), 0);
  EXPECT_EQ(one("SELECT IsUseSysName FROM TrsInfo").toInt(), 0);
  EXPECT_EQ(one("SELECT MainFactory FROM TrsInfo").toString(), "");
  EXPECT_FALSE(one("SELECT MainFactory FROM TrsInfo").isNull());
  EXPECT_EQ(one("SELECT SysName FROM TrsInfo").toString(), "amp");
  EXPECT_EQ(one("SELECT Segment FROM HEInfo").toString(), "10.0.0.0");
  EXPECT_EQ(one("SELECT RfChannelDvcPort FROM HEInfo").toInt(), 0);

  // PhyIndex: the module number of a module parameter, 0 for any other object.
  const DbRows phy = conn_.Select("SELECT \"Index\", PhyIndex FROM TrsProperty ORDER BY \"Index\"");
  ASSERT_EQ(phy.Rows.size(), 3);
  EXPECT_EQ(phy.Rows[0][1].toInt(), 3);  // "3"
  EXPECT_EQ(phy.Rows[1][1].toInt(), 3);  // "3.1"
  EXPECT_EQ(phy.Rows[2][1].toInt(), 0);  // "7", another object

  // The alarm history is kept, marked handled so that the unhandled list starts empty;
  // its indexes exist.
  EXPECT_EQ(count("LogTrap"), 3);
  EXPECT_EQ(one("SELECT COUNT(*) FROM LogTrap WHERE IsHandel = 1 AND LoginName = ''").toInt(), 3);
  EXPECT_EQ(one("SELECT COUNT(*) FROM LogTrap WHERE IsHandel = 0").toInt(), 0);
  EXPECT_EQ(one("SELECT COUNT(*) FROM LogTrap WHERE TimeHandel IS NULL").toInt(), 3);
  for (const char* n : {"iTrsIndex", "iOid", "iIndex", "iOccTime", "iRcvTime", "iIsHandel", "iLoginName",
                        "iHndMessage", "iTimeHandel", "iLogId", "iPrpKey", "iCrtAlarmParameter"})
    EXPECT_TRUE(hasIndex(n)) << n;

  // Current alarms are kept and joined to their newest history row.
  EXPECT_EQ(count("CrtAlarm"), 2);
  const int newest = one("SELECT MAX(LogId) FROM LogTrap WHERE OID = '1.3.6.1.2'").toInt();
  EXPECT_EQ(one("SELECT LogTrapID FROM CrtAlarm WHERE TrsIndex = '10.0.0.5'").toInt(), newest);
  EXPECT_TRUE(one("SELECT LogTrapID FROM CrtAlarm WHERE TrsIndex = '10.0.0.9'").isNull());

  // One settings row per name, and the name is unique from now on.
  EXPECT_EQ(one("SELECT COUNT(*) FROM CommInfo WHERE CommName = 'chkWav'").toInt(), 1);
  EXPECT_EQ(one("SELECT CommValue FROM CommInfo WHERE CommName = 'chkWav'").toString(), "1");
  EXPECT_EQ(count("CommInfo"), 2);
  EXPECT_THROW(conn_.Execute("INSERT INTO CommInfo (CommName, CommValue) VALUES ('chkBeep', '0')"), RaisedError);
  // The same for the presets, which are written the same way.
  EXPECT_EQ(one("SELECT HIHI FROM PropertySetting WHERE PrpKey = 'Pa'").toInt(), 1);
  EXPECT_EQ(count("PropertySetting"), 2);
  EXPECT_THROW(conn_.Execute("INSERT INTO PropertySetting (PrpKey) VALUES ('Pb')"), RaisedError);

  EXPECT_TRUE(rep.AdminSeeded);
  EXPECT_TRUE(PasswordHash::Verify("pw", one("SELECT UserPWD FROM WorkerInfo WHERE WorkerID = 1").toString()));

  // A second start finds nothing more to do.
  const UpgradeReport again = UpgradeDatabase(conn_, AdminSeed{});
  EXPECT_TRUE(again.CreatedTables.isEmpty());
  EXPECT_TRUE(again.AddedColumns.isEmpty());
}

// Older settings, preset and system-log tables lacking later columns, with duplicate
// names (presets differing only in letter case under an older case-telling index):
// each name keeps its first row, the columns are added, and the indexes then hold.
TEST_P(Upgrade, OlderTablesWithDuplicatesKeepTheirFirstRowAndGetTheMissingColumns) {
  const QString idCol = pg() ? "LogId INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"
                             : "LogId INTEGER PRIMARY KEY AUTOINCREMENT";
  for (const QString& sql : QStringList{
           "CREATE TABLE CommInfo (CommName VARCHAR(50))",
           "CREATE TABLE PropertySetting (PrpKey VARCHAR(255), HIHI SMALLINT)",
           "CREATE UNIQUE INDEX iPrpKey ON PropertySetting (PrpKey)",
           "CREATE TABLE LogSystem (" + idCol + ", LogTime TEXT, LogMessage VARCHAR(100))",
       })
    conn_.Execute(sql);
  conn_.Execute("INSERT INTO CommInfo (CommName) VALUES ('chkWav'), ('chkBeep'), ('chkWav')");
  conn_.Execute("INSERT INTO PropertySetting (PrpKey, HIHI) VALUES ('PAmp\\\\1\\1', 1), "
                "('PAMP\\\\1\\1', 2), ('Pb', 3), ('pamp\\\\1\\1', 4)");
  conn_.Execute("INSERT INTO LogSystem (LogTime, LogMessage) VALUES ('2020-01-01 00:00:00', 'start')");

  const UpgradeReport rep = UpgradeDatabase(conn_, AdminSeed{});
  for (const char* c : {"CommInfo.CommValue", "PropertySetting.HI", "PropertySetting.LO", "PropertySetting.LOLO",
                        "PropertySetting.DeadBand", "LogSystem.LogType", "LogSystem.LogUser"})
    EXPECT_TRUE(rep.AddedColumns.contains(c, Qt::CaseInsensitive)) << c;

  EXPECT_EQ(count("CommInfo"), 2);
  EXPECT_EQ(one("SELECT CommValue FROM CommInfo WHERE CommName = 'chkWav'").toString(), "");
  EXPECT_THROW(conn_.Execute("INSERT INTO CommInfo (CommName) VALUES ('chkBeep')"), RaisedError);

  const DbRows presets = conn_.Select("SELECT PrpKey, HIHI, DeadBand FROM PropertySetting ORDER BY HIHI");
  ASSERT_EQ(presets.Rows.size(), 2);
  EXPECT_EQ(presets.Rows[0][0].toString(), "PAmp\\\\1\\1");  // the first row stored
  EXPECT_EQ(presets.Rows[0][1].toInt(), 1);
  EXPECT_EQ(presets.Rows[0][2].toInt(), 0);
  EXPECT_EQ(presets.Rows[1][0].toString(), "Pb");
  // The replaced index now refuses a key in other letter case.
  EXPECT_THROW(conn_.Execute("INSERT INTO PropertySetting (PrpKey) VALUES ('PB')"), RaisedError);

  EXPECT_EQ(count("LogSystem"), 1);
  EXPECT_EQ(one("SELECT LogType FROM LogSystem").toInt(), 0);
  EXPECT_EQ(one("SELECT LogUser FROM LogSystem").toString(), "");
  EXPECT_EQ(one("SELECT LogMessage FROM LogSystem").toString(), "start");

  const UpgradeReport again = UpgradeDatabase(conn_, AdminSeed{});
  EXPECT_TRUE(again.AddedColumns.isEmpty());
  EXPECT_EQ(count("PropertySetting"), 2);
}

TEST_P(Upgrade, ExistingOperatorTablesAreNotSeededAndAPasswordColumnIsWidened) {
  conn_.Execute("CREATE TABLE WorkerInfo (WorkerID INTEGER, LoginName VARCHAR(20), WorkerNo VARCHAR(20), "
                "WorkerName VARCHAR(20), UserPWD VARCHAR(20), IsPauseful BOOLEAN)");
  conn_.Execute("INSERT INTO WorkerInfo (WorkerID, LoginName, UserPWD) VALUES (1, 'old', 'plain')");
  const UpgradeReport rep = UpgradeDatabase(conn_, AdminSeed{"admin", "pw"});
  EXPECT_FALSE(rep.AdminSeeded);
  EXPECT_EQ(count("WorkerInfo"), 1);
  EXPECT_EQ(one("SELECT UserPWD FROM WorkerInfo").toString(), "plain");
  const QString hash = PasswordHash::Hash("longer password");
  conn_.Execute("UPDATE WorkerInfo SET UserPWD = ? WHERE WorkerID = 1", {hash});
  EXPECT_EQ(one("SELECT UserPWD FROM WorkerInfo").toString(), hash);
}

TEST_P(Upgrade, FailedUpgradeLeavesNothingBehind) {
  // An object in the way of a table the upgrade must create or change.
  conn_.Execute("CREATE VIEW LogSystem AS SELECT 1 AS x");
  EXPECT_THROW(UpgradeDatabase(conn_, AdminSeed{"admin", "pw"}), RaisedError);
  EXPECT_FALSE(hasTable("WorkerInfo"));
  EXPECT_FALSE(hasTable("TrsInfo"));
  // The database is still usable afterwards.
  conn_.Execute("DROP VIEW LogSystem");
  EXPECT_TRUE(UpgradeDatabase(conn_, AdminSeed{"admin", "pw"}).AdminSeeded);
}

// The start-up's call: the seed from AppSet.INI, the password blanked once used, and
// never the system database.
TEST_P(Upgrade, StartUpSeedsFromTheStationSettingsAndBlanksThePassword) {
  const QString iniPath = dir_.filePath("AppSet.INI");
  {
    QFile f(iniPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[FirstRun]\r\nAdminLoginName=root1\r\nAdminPassword=first pass\r\n");
  }
  const QString savedIni = gIniFile().FileName;
  gIniFile().FileName = iniPath;
  DbConnection& shared = gADO().Connection();
  DbSource s = conn_.Source();
  if (!pg()) s.FilePath = dir_.filePath("Veltrim.db");
  shared.Open(s, true);
  UpgradeDatabase();
  DbRows admin = shared.Select("SELECT LoginName, UserPWD FROM WorkerInfo WHERE WorkerID = 1");
  ASSERT_EQ(admin.Rows.size(), 1);
  EXPECT_EQ(admin.Rows[0][0].toString(), "root1");
  EXPECT_TRUE(PasswordHash::Verify("first pass", admin.Rows[0][1].toString()));
  EXPECT_EQ(gIniFile().GetString("FirstRun", "AdminPassword", "unset"), "unset");  // blank: the default
  // Marked as the seeded one, so that the first login changes it.
  EXPECT_TRUE(SeededPassword::IsSeeded(gIniFile(), admin.Rows[0][1].toString()));
  QFile f(iniPath);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_FALSE(f.readAll().contains("first pass"));
  f.close();
  shared.Close();

  if (!pg()) {
    DbSource sys;
    sys.FilePath = dir_.filePath("SysInfo.db");
    shared.Open(sys, true);
    UpgradeDatabase();
    EXPECT_TRUE(shared.Tables().isEmpty());
    shared.Close();
  }
  gIniFile().FileName = savedIni;
}

VELTRIM_INSTANTIATE_ENGINES(Upgrade);

TEST(PhyIndexOf, ModuleNumberFromTheIndex) {
  const QString module = "1.3.6.1.4.1.5591.1.11.2.1.3";
  struct Case {
    QString Oid, Index;
    int Expected;
  } cases[] = {
      {module, "3", 3},     {module, "3.1", 3},  {module, "12.4.1", 12}, {module, "", 0},
      {module, "x.1", 0},   {module, "40000", 0}, {"1.3.6.1.4.1.5591.1.3.1", "3", 0},
      {module, "-2.1", -2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PhyIndexOf(c.Oid, c.Index), c.Expected) << c.Index.toStdString();
}

TEST(Schema, StatementsMapTheCounterPerEngine) {
  const QString sqlite = SchemaStatements(false).join('\n');
  const QString pgText = SchemaStatements(true).join('\n');
  EXPECT_FALSE(sqlite.contains("COUNTER"));
  EXPECT_TRUE(sqlite.contains("LogId INTEGER PRIMARY KEY AUTOINCREMENT"));
  EXPECT_TRUE(pgText.contains("LogId INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
}

// The widths the input boxes limit their texts to, as the schema declares them.
TEST(Schema, ColumnWidthsAsTheSchemaDeclaresThem) {
  const struct {
    const char* table;
    const char* column;
    int width;
  } cases[] = {
      {"DirInfo", "DirName", 100},      {"LogTrap", "HndMessage", 100}, {"logtrap", "hndmessage", 100},
      {"TrsInfo", "CommunityRead", 100}, {"TrsInfo", "SysName", 50},    {"DirInfo", "Map", 0},
      {"TrsInfo", "DirID", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ColumnWidth(c.table, c.column), c.width) << c.table << "." << c.column;
  EXPECT_THROW(ColumnWidth("DirInfo", "Nothing"), RaisedError);
  EXPECT_THROW(ColumnWidth("Nowhere", "DirName"), RaisedError);
}

}  // namespace
