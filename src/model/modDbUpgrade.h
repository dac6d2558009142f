#pragma once
// The network database's schema and its upgrade in place: missing tables, columns and
// indexes are created from the schema text built into the program, then the one-time
// data fixes of the added columns run.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class DbConnection;
class cIniFile;

// The built-in administrator's row (WorkerID 1), written when the upgrade creates
// WorkerInfo. The values come from the station settings (ReadAdminSeed).
struct AdminSeed {
  QString LoginName = QStringLiteral("admin");
  QString Password;  // empty: no password (UserPWD NULL)
};

// True once the upgrade has just added DirInfo.DirType: the directory loader then
// computes every node's type once.
extern bool gDirTypeAdded;

// What one upgrade did, for its caller and its tests.
struct UpgradeReport {
  QStringList CreatedTables;
  QStringList AddedColumns;  // "Table.Column"
  bool AdminSeeded = false;
  QString SeededPassword;  // the stored form of the administrator's first password, "" for none
};

// Brings the database up to the schema, in one transaction (PostgreSQL: serialised
// between stations by an advisory lock). Raises the database's error; nothing of a
// failed upgrade stays.
UpgradeReport UpgradeDatabase(DbConnection& conn, const AdminSeed& seed);
// With the seed from the station's AppSet.INI section FirstRun: a seeded password is
// marked there as one to change at the first login (SeededPassword), and AdminPassword
// is blanked in the file.
UpgradeReport UpgradeDatabase(DbConnection& conn, cIniFile& ini);
// The start-up's call: gADO's connection and gIniFile, never the system database.
UpgradeReport UpgradeDatabase();

// AppSet.INI section FirstRun: AdminLoginName (default "admin"), AdminPassword
// (default empty).
AdminSeed ReadAdminSeed(cIniFile& ini);
void ClearAdminSeedPassword(cIniFile& ini);

// The schema text (data/schema/*.sql) and its statements for the engine, COUNTER
// mapped to the engine's autonumbered key.
QString SchemaText();
QStringList SchemaStatements(bool postgres);
// The characters a text column holds: n for VARCHAR(n), 0 for a text without a limit.
// A column the schema does not have raises the invalid-argument error.
int ColumnWidth(const QString& table, const QString& column);

// PhyIndex of an alarm property: inside a head-end module (OID below
// 1.3.6.1.4.1.5591.1.11) the whole number before the index's first "." (or the
// whole index); otherwise, or for a part that is no 16-bit number, 0.
qint16 PhyIndexOf(const QString& mibOid, const QString& index);
