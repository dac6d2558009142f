#pragma once
// The CommInfo name/value table: settings shared by every station on the network
// database. Holds no state: every read and write goes to the table.
#include <QString>

class DbConnection;

class QVCommonInfo {
 public:
  QVCommonInfo();  // on gADO's connection
  explicit QVCommonInfo(DbConnection& connection) : conn_(&connection) {}

  // The value stored under the name; "" when there is no row or the value is NULL.
  // Adds no row.
  QString CommInfo(const QString& commName) const;
  // Stores the value under the name: one row per name, added when missing. An upsert
  // on the unique name, so stations writing the same name at once keep one row.
  void SetCommInfo(const QString& commName, const QString& vData);

 private:
  DbConnection* conn_;
};

QVCommonInfo& gCommonInfo();
