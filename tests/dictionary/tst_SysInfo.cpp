// SysInfo.db as the build lays it out: the dictionary's rules, the catalogue's
// device objects, the device types, the loaders over the real rows, and the
// build's refusal of a duplicate OID or an object without a name.
#include "DbConnection.h"
#include "MibDictionaryFixture.h"
#include "QVADO2.h"
#include "cOidMib.h"
#include "modLoadMib.h"
#include "modOid.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString kSysInfo = QDir(testsupport::BuiltStation()).filePath("SysInfo.db");

class SysInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::exists(kSysInfo));
    DbSource s;
    s.FilePath = kSysInfo;
    db_.Open(s);
  }
  void TearDown() override { db_.Close(); }
  QStringList Column(const QString& sql) {
    QStringList out;
    for (const auto& row : db_.Select(sql).Rows) out << row[0].toString();
    return out;
  }
  DbConnection db_;
};

TEST_F(SysInfoTest, ObjectsAreUniqueNamedAndEnumeratedWithValues) {
  EXPECT_GT(Column("SELECT OID FROM MIB").size(), 500);
  EXPECT_TRUE(Column("SELECT OID FROM MIB GROUP BY OID HAVING count(*) > 1").isEmpty());
  EXPECT_EQ(Column("SELECT OID FROM MIB WHERE OIDName IS NULL OR trim(OIDName) = ''"
                   " OR DspName IS NULL OR trim(DspName) = '' OR EngName IS NULL OR trim(EngName) = ''"),
            QStringList());
  EXPECT_EQ(Column("SELECT OID FROM MIB WHERE DataType = 128 AND OID NOT IN (SELECT OID FROM MIBEnum)"),
            QStringList());
  // Every list belongs to an enumerated object.
  EXPECT_EQ(Column("SELECT DISTINCT OID FROM MIBEnum WHERE OID NOT IN"
                   " (SELECT OID FROM MIB WHERE DataType = 128)"),
            QStringList());
  EXPECT_EQ(Column("SELECT OID FROM MIBEnum WHERE DspName IS NULL OR trim(DspName) = ''"
                   " OR EngName IS NULL OR trim(EngName) = ''"),
            QStringList());
  // Table entries carry a whole index count of at least one.
  EXPECT_EQ(Column("SELECT OID FROM MIB WHERE DataType = 130 AND (Scale < 1 OR Scale <> CAST(Scale AS INTEGER))"),
            QStringList());
  // OIDs are dotted decimal without blanks.
  for (const QString& oid : Column("SELECT OID FROM MIB"))
    EXPECT_TRUE(QRegularExpression("^1(\\.\\d+)+$").match(oid).hasMatch()) << oid.toStdString();
}

TEST_F(SysInfoTest, EveryCatalogueDeviceObjectHasARow) {
  // Tree roots, sub-tree roots, object groups and notification identifiers name no
  // device object.
  static const QSet<QString> notObjects{
      "MibRootOID", "propertyident", "alarmident",   "commonident",  "insidePlantIdent",
      "heCommonLogIdent", "EntityPhyIdent", "TrapOIDRegist", "ScteRoot", "NscrtvRoot",
      "LinkDown",   "LinkUp",        "heModelIdent", "CommonAdminGroup", "QvIpSimpleInfo",
      "TrapV2Scte", "TrapV2ConfigChanged", "TrapV2CcorModelAddRemove", "hePowerSupplyObject"};
  const QStringList all = Column("SELECT OID FROM MIB");
  const QSet<QString> rows(all.begin(), all.end());
  int checked = 0;
  for (const auto& role : cOidMib::Roles()) {
    if (notObjects.contains(role.Name)) continue;
    for (const char* oid : {role.ScteHms, role.Nscrtv}) {
      EXPECT_TRUE(rows.contains(oid)) << role.Name << " " << oid;
      ++checked;
    }
  }
  EXPECT_GT(checked, 120);
  // The DOCSIS table roles are table entries.
  for (auto role : {cOidMib::rdocsIfDownstreamChannelEntry, cOidMib::rdocsIfCmtsCmStatusEntry,
                    cOidMib::rqvAgentTrapEntry})
    EXPECT_EQ(Column(QString("SELECT DataType FROM MIB WHERE OID = '%1'").arg(cOidMib::Oid(role, 2))),
              QStringList{"130"});
}

// The engine takes the first table entry an OID lies under; an entry under another
// entry (a group row typed as an entry) would swallow the inner table's columns.
TEST_F(SysInfoTest, NoTableEntryLiesUnderAnother) {
  const QStringList entries = Column("SELECT OID FROM MIB WHERE DataType = 130");
  for (const QString& outer : entries)
    for (const QString& inner : entries)
      EXPECT_FALSE(inner.startsWith(outer + '.')) << inner.toStdString() << " under " << outer.toStdString();
}

// Scales and bounds as the modules give them: units of 0.1 dBmV, whole dBuV levels
// capped at 127, and the subranges of range-limited conventions (raw units, as the
// SYNTAX states them).
TEST_F(SysInfoTest, ScalesAndBoundsFollowTheModules) {
  const struct {
    const char* oid;
    double scale, min, max;
    const char* unit;
  } cases[] = {
      {"1.3.6.1.4.1.5591.1.3.5.3", 0.1, -2147483648.0, 2147483647.0, "(dBmV)"},  // commonProvisionedReturnPowerLevel
      {"1.3.6.1.4.1.5591.1.3.5.4", 0.1, -1000, 1000, "(dBmV)"},                  // commonForwardPathReceiveLevel
      {"1.3.6.1.4.1.5591.1.3.5.5", 0.1, 200, 600, "(dBmV)"},                     // commonMaxReturnPower
      {"1.3.6.1.4.1.17409.1.3.2.2.3", 1, 0, 127, "(dBμV)"},                     // NSCRTV commonProvisionedReturnPowerLevel
      {"1.3.6.1.4.1.17409.1.3.2.2.4", 1, 0, 127, "(dBμV)"},                     // NSCRTV commonForwardPathReceiveLevel
      {"1.3.6.1.4.1.5591.1.4.6.1.3", 1, -40, 80, "(℃)"},                        // psTemperature
      {"1.3.6.1.4.1.5591.1.11.1.1.1.1.3.1.2", 0.1, -250, 1000, "(℃)"},          // heOpTxLaserTemp
      {"1.3.6.1.4.1.5591.1.11.1.4.1.1.1.1.8", 0.1, -20, 20, "(dB)"},            // heOpSwitchHysteresis
      {"1.3.6.1.4.1.5591.1.11.4.2.1.1.1.1.7", 0.1, -20, 20, "(dB)"},            // heRFSwitchHysteresis
  };
  for (const auto& c : cases) {
    const DbRows r = db_.Select("SELECT Scale, MinValue, MaxValue, DspName, EngName FROM MIB WHERE OID = ?", {c.oid});
    ASSERT_EQ(r.Rows.size(), 1) << c.oid;
    EXPECT_DOUBLE_EQ(r.Rows[0][0].toDouble(), c.scale) << c.oid;
    EXPECT_DOUBLE_EQ(r.Rows[0][1].toDouble(), c.min) << c.oid;
    EXPECT_DOUBLE_EQ(r.Rows[0][2].toDouble(), c.max) << c.oid;
    EXPECT_TRUE(r.Rows[0][3].toString().endsWith(QString::fromUtf8(c.unit))) << c.oid;
    EXPECT_TRUE(r.Rows[0][4].toString().endsWith(QString::fromUtf8(c.unit))) << c.oid;
  }
  // Every dBuV level that stops at 127 counts whole dBuV.
  EXPECT_EQ(Column("SELECT OID FROM MIB WHERE DataType = 2 AND EngName LIKE '%(dBμV)'"
                   " AND MaxValue = 127 AND Scale <> 1"),
            QStringList());
  // Named values carry no unit.
  EXPECT_EQ(Column("SELECT OID FROM MIB WHERE DataType = 128 AND (DspName LIKE '%)' OR EngName LIKE '%)')"),
            QStringList());
}

TEST_F(SysInfoTest, ObjectsTheFormattingTreatsApart) {
  // The fibre nodes' optical power objects of both trees are milliwatts at 0.1 with a
  // unit to replace.
  for (const char* oid : {"1.3.6.1.4.1.17409.1.10.5.1.2", "1.3.6.1.4.1.17409.1.10.3.1.7",
                          "1.3.6.1.4.1.5591.1.5.5.1.2", "1.3.6.1.4.1.5591.1.5.3.1.7"}) {
    const DbRows r = db_.Select("SELECT DataType, Scale, DspName, EngName FROM MIB WHERE OID = ?", {oid});
    ASSERT_EQ(r.Rows.size(), 1) << oid;
    EXPECT_EQ(r.Rows[0][0].toInt(), 2);
    EXPECT_FLOAT_EQ(r.Rows[0][1].toFloat(), 0.1f);
    EXPECT_TRUE(r.Rows[0][2].toString().contains("(")) << oid;
    EXPECT_TRUE(r.Rows[0][3].toString().contains("(")) << oid;
  }
  // Analog and discrete alarm states of both trees are named.
  for (int tree : {1, 2})
    for (auto role : {cOidMib::ranalogAlarmState, cOidMib::rdiscreteAlarmState, cOidMib::rcurrentAlarmAlarmState})
      EXPECT_EQ(Column(QString("SELECT DataType FROM MIB WHERE OID = '%1'").arg(cOidMib::Oid(role, tree))),
                QStringList{"128"});
  // The agents' clocks count seconds since the Epoch, shown as a date and time.
  for (const char* commonTime : {"1.3.6.1.4.1.5591.1.3.1.14", "1.3.6.1.4.1.17409.1.3.1.14"})
    EXPECT_EQ(Column(QString("SELECT DataType FROM MIB WHERE OID = '%1'").arg(commonTime)), QStringList{"403"});
  // A mask held as a prefix length.
  EXPECT_FALSE(Column("SELECT OID FROM MIB WHERE DataType = 63").isEmpty());
  // The head-end levels the formatting moves by 108.7 dB (from dBm) or 60 dB (from
  // dBmV) are shown in dBμV, and their names say so.
  const cOidMib& he = gOidMib();
  for (const QString& oid : {he.heOpTxInputRFPower(), he.heOpRxOutputPower(), he.heRFSwitchInputRFLevel(),
                             he.heRFAmpOutputLevel()}) {
    const DbRows r = db_.Select("SELECT DspName, EngName FROM MIB WHERE OID = ?", {oid});
    ASSERT_EQ(r.Rows.size(), 1) << oid.toStdString();
    EXPECT_TRUE(r.Rows[0][0].toString().endsWith(QString::fromUtf8("(dBμV)"))) << oid.toStdString();
    EXPECT_TRUE(r.Rows[0][1].toString().endsWith(QString::fromUtf8("(dBμV)"))) << oid.toStdString();
  }
  // Network addresses are IP addresses; the NSCRTV device MAC address, declared the
  // same way, holds six bytes and shows as hex.
  const struct {
    const char* oid;
    int type;
  } addresses[] = {{"1.3.6.1.4.1.5591.1.3.1.9", 64},
                   {"1.3.6.1.4.1.17409.1.3.1.9", 64},
                   {"1.3.6.1.4.1.17409.1.3.3.2.2.1.10", 4}};
  for (const auto& a : addresses)
    EXPECT_EQ(Column(QString("SELECT DataType FROM MIB WHERE OID = '%1'").arg(a.oid)),
              QStringList{QString::number(a.type)});
}

TEST_F(SysInfoTest, DeviceTypesCoverTheKinds) {
  const QStringList ids = Column("SELECT TrsTypeID FROM TrsType ORDER BY TrsTypeID");
  // The types the program gives a fixed meaning or creates by number.
  for (const char* fixed : {"1", "10", "11", "20", "28", "29", "43"}) EXPECT_TRUE(ids.contains(fixed)) << fixed;
  EXPECT_EQ(Column("SELECT VerName FROM TrsType WHERE TrsTypeID = 28"), QStringList{"HaoLandOs"});
  EXPECT_EQ(Column("SELECT TrsTypeID FROM TrsType WHERE trim(TrsTypeName) = '' OR trim(TypeNameEn) = ''"
                   " OR trim(Icon) = ''"),
            QStringList());
  const QStringList en = Column("SELECT TypeNameEn FROM TrsType");
  for (const char* kind : {"Transmitter", "Receiver", "Node", "Amplifier", "Power Supply", "Optical Switch",
                           "Head-end Controller", "Proxy", "CMTS", "RF Channel Tester", "Camera"})
    EXPECT_TRUE(en.join('|').contains(kind)) << kind;
  // A type's base OID roots objects of the dictionary, so that an identifier under it
  // is one of that kind's (the two SCTE outside-plant roots come without their modules).
  const QSet<QString> withoutModule{"1.3.6.1.4.1.5591.1.9", "1.3.6.1.4.1.5591.1.10"};
  const QStringList objects = Column("SELECT OID FROM MIB");
  for (const QString& base : Column("SELECT scteHmsOID FROM TrsType UNION SELECT nscrtvOID FROM TrsType")) {
    if (base.isEmpty() || withoutModule.contains(base)) continue;
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [&](const QString& o) { return o.startsWith(base + '.'); }))
        << base.toStdString();
  }
}

class SysInfoLoadTest : public mibfixture::DictionaryTest {};

TEST_F(SysInfoLoadTest, TheLoadersTakeEveryRow) {
  gADO().ConADO().Engine = "QSQLITE";
  gADO().ConADO().DBPath = testsupport::BuiltStation();
  gADO().ConADO().DBName = "SysInfo.db";
  gADO().ConADO().OpenDB();
  int last = 0;
  LoadMibInfos([&](int row, int) { last = row; });
  LoadMibEnums();
  gRecordSet().OpenRecordSet("Select count(*) AS n From MIB");
  EXPECT_EQ(gMIBInfos().Count(), gRecordSet().Fields("n").toInt());
  EXPECT_EQ(last, gMIBInfos().Count());
  gRecordSet().OpenRecordSet("Select count(*) AS n From MIB Where DataType = 130");
  EXPECT_EQ(gMibTables().Count(), gRecordSet().Fields("n").toInt());
  gRecordSet().CloseRS();
  gADO().ConADO().CloseDB();
  const cMibTable* discrete = gMibTables().Item(cOidMib::Oid(cOidMib::rdiscreteParameterOID, 1).section('.', 0, -2));
  ASSERT_NE(discrete, nullptr);
  EXPECT_EQ(discrete->IndexCount, 2);
  EXPECT_NE(gMibEnums().Find(cOidMib::Oid(cOidMib::ranalogAlarmState, 2)), nullptr);
}

// The dictionary as the engine loads it: an instance of any column of any table entry
// splits into that column and its index, the head-end power supply's two tables
// among them.
TEST_F(SysInfoLoadTest, EveryTableColumnInstanceSplitsIntoItsColumn) {
  gADO().ConADO().Engine = "QSQLITE";
  gADO().ConADO().DBPath = testsupport::BuiltStation();
  gADO().ConADO().DBName = "SysInfo.db";
  gADO().ConADO().OpenDB();
  LoadMibInfos([](int, int) {});
  gADO().ConADO().CloseDB();
  const struct {
    const char* entry;
    int indexCount;
  } powerSupply[] = {{"1.3.6.1.4.1.5591.1.11.2.2.1.1.1.1", 1}, {"1.3.6.1.4.1.5591.1.11.2.2.1.1.2.1", 2}};
  for (const auto& t : powerSupply) {
    const cMibTable* table = gMibTables().Item(t.entry);
    ASSERT_NE(table, nullptr) << t.entry;
    EXPECT_EQ(table->IndexCount, t.indexCount) << t.entry;
  }
  int checked = 0;
  for (const auto& table : gMibTables()) {
    const QString& entry = table->TableOID;
    for (const auto& info : gMIBInfos()) {
      const QString& column = info->MibOid;
      if (!column.startsWith(entry + '.') || column.mid(entry.size() + 1).contains('.')) continue;
      QStringList index;
      for (int i = 0; i < std::max(1, table->IndexCount); ++i) index << QString::number(i + 3);
      const OidParts parts = SplitOid(column + '.' + index.join('.'));
      EXPECT_TRUE(parts.IsTable) << column.toStdString();
      EXPECT_EQ(parts.ObjectOid, column);
      EXPECT_EQ(parts.Instance, index.join('.')) << column.toStdString();
      ++checked;
    }
  }
  EXPECT_GT(checked, 200);
}

// The build's own rules: veltrim_mkdb with the schema of data/sysinfo.
TEST(SysInfoBuild, ADuplicateOidOrAMissingNameFailsTheBuild) {
  const QString mkdb = QDir(testsupport::BuiltStation()).filePath("../tools/veltrim_mkdb");
  ASSERT_TRUE(QFile::exists(mkdb));
  const QString schema = QStringLiteral(VELTRIM_SOURCE_DIR) + "/data/sysinfo/schema.sql";
  QTemporaryDir dir;
  const QString header =
      "OID\tOIDName\tDataType\tAccess\tAdvance\tMaxValue\tMinValue\tDspEnable\tDescription\tScale\tActived\tDspName\tEngName\n";
  const QString good = "1.3.6.1.2.1.1.5\tsysName\t3\t1\t1\t0\t0\t1\t\t1\t1\t系统名称\tSystem Name\n";
  const struct {
    const char* what;
    QString rows;
    bool builds;
  } cases[] = {
      {"good", good, true},
      {"duplicate OID", good + "1.3.6.1.2.1.1.5\tsysName2\t3\t1\t1\t0\t0\t1\t\t1\t1\t名称\tName\n", false},
      {"empty name", good + "1.3.6.1.2.1.1.6\t\t3\t1\t1\t0\t0\t1\t\t1\t1\t位置\tLocation\n", false},
      {"null name", good + "1.3.6.1.2.1.1.6\t\\N\t3\t1\t1\t0\t0\t1\t\t1\t1\t位置\tLocation\n", false},
      {"no display name", good + "1.3.6.1.2.1.1.6\tsysLocation\t3\t1\t1\t0\t0\t1\t\t1\t1\t\tLocation\n", false},
  };
  for (const auto& c : cases) {
    QFile f(dir.filePath("mib.tsv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((header + c.rows).toUtf8());
    f.close();
    QProcess p;
    p.start(mkdb, {dir.filePath("out.db"), schema, "--table", "MIB", dir.filePath("mib.tsv")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode() == 0, c.builds) << c.what;
  }
}

}  // namespace
