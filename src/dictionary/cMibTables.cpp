#include "cMibTables.h"

#include "RaisedError.h"

cMibTable* cMibTables::Add(const QString& entryOid, qint32 indexCount) {
  if (byOid_.contains(entryOid))
    throw RaisedError(kErrDuplicateKey, QStringLiteral("cMibTables"),
                      QStringLiteral("This key is already associated with an element of this collection: ") + entryOid);
  auto table = std::make_unique<cMibTable>();
  table->TableOID = entryOid;
  table->IndexCount = indexCount;
  cMibTable* raw = table.get();
  items_.push_back(std::move(table));
  byOid_.insert(entryOid, raw);
  return raw;
}

void cMibTables::Clear() {
  byOid_.clear();
  items_.clear();
}

cMibTables& gMibTables() {
  static cMibTables tables;
  return tables;
}
