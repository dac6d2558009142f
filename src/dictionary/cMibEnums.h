#pragma once
// The value lists of every enumerated object, keyed by the object's OID.
#include "cMibEnumItems.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class cMibEnums {
 public:
  // Raises the duplicate-key error (457) for an OID already present.
  cMibEnumItems* Add(const QString& mibOid);
  // Raises the invalid-argument error (5) for an OID without a list.
  cMibEnumItems* Item(const QString& oid) const;
  // The same lookup without the error: nullptr for an OID without a list.
  cMibEnumItems* Find(const QString& oid) const { return byOid_.value(oid, nullptr); }
  qint32 Count() const { return static_cast<qint32>(items_.size()); }
  // Raises the invalid-argument error (5) for a missing key.
  void Remove(const QString& key);
  void Clear();

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::unique_ptr<cMibEnumItems>> items_;
  QHash<QString, cMibEnumItems*> byOid_;
};

cMibEnums& gMibEnums();
