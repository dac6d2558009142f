#pragma once
// The MIB dictionary: every object of table MIB, keyed by OID, in loading order.
#include "cMIBInfo.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class cMIBInfos {
 public:
  // A new object under `mibOid`; raises the duplicate-key error (457) when present.
  cMIBInfo* Add(const QString& mibOid);
  // nullptr when the dictionary does not hold the OID.
  cMIBInfo* Item(const QString& oid) const;
  qint32 Count() const { return static_cast<qint32>(items_.size()); }
  void Clear();

  // Enumeration in insertion order.
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::unique_ptr<cMIBInfo>> items_;
  QHash<QString, cMIBInfo*> byOid_;
};

cMIBInfos& gMIBInfos();
