#pragma once
// Every table entry of the dictionary, keyed by the entry's OID, in loading order.
#include "cMibTable.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class cMibTables {
 public:
  // Raises the duplicate-key error (457) for an entry already present.
  cMibTable* Add(const QString& entryOid, qint32 indexCount);
  // nullptr when the OID is no table entry.
  cMibTable* Item(const QString& oid) const { return byOid_.value(oid, nullptr); }
  qint32 Count() const { return static_cast<qint32>(items_.size()); }
  void Clear();

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::unique_ptr<cMibTable>> items_;
  QHash<QString, cMibTable*> byOid_;
};

cMibTables& gMibTables();
