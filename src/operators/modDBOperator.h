#pragma once
// Every statement of the library runs here, on the host's connection: fixed text
// from the program, outside values only as bound parameters, empty texts as NULL.
#include "DbConnection.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

class QSqlDatabase;

namespace TavrelLib {

// ADO's "the object is closed": the connection handed over is not open.
constexpr int kErrObjectClosed = 3704;

// The host's connection as the login state names it; raises kErrObjectClosed when it
// is not an open database. The library never opens or closes it.
QSqlDatabase HostDatabase();

// Runs a query and reads its whole result; errors of the provider reach the caller.
DbRows OpenRecordset(const QString& statement, const QVariantList& values = {});
// Runs a statement and drops its result; returns the rows it touched.
int ExecuteSql(const QString& statement, const QVariantList& values = {});

// The empty-to-NULL rule on a statement's text: '' becomes NULL, then every empty
// place ",," of a value list becomes ",NULL,".
QString NullifyEmptyValues(const QString& statement);
// The same rule on parameters: an empty text is passed as NULL.
QVariantList NullifyEmptyValues(const QVariantList& values);
// Empty (an invalid QVariant) for a NULL, otherwise the value itself.
QVariant NullToEmpty(const QVariant& value);

// A column of one row read back as text: NULL gives "".
QString FieldText(const DbRows& rows, int row, const QString& column);
QVariant FieldValue(const DbRows& rows, int row, const QString& column);

// One transaction on the host's connection: rolled back unless Commit is called.
class HostTransaction {
 public:
  HostTransaction();
  ~HostTransaction();
  HostTransaction(const HostTransaction&) = delete;
  HostTransaction& operator=(const HostTransaction&) = delete;
  void Commit();

 private:
  bool open_ = false;
};

}  // namespace TavrelLib
