#include "cMibEnums.h"

#include "RaisedError.h"

#include <algorithm>

namespace {
[[noreturn]] void missingKey(const QString& oid) {
  throw RaisedError(kErrInvalidArgument, QStringLiteral("cMibEnums"),
                    QStringLiteral("Invalid procedure call or argument: ") + oid);
}
}  // namespace

cMibEnumItems* cMibEnums::Add(const QString& mibOid) {
  if (byOid_.contains(mibOid))
    throw RaisedError(kErrDuplicateKey, QStringLiteral("cMibEnums"),
                      QStringLiteral("This key is already associated with an element of this collection: ") + mibOid);
  auto list = std::make_unique<cMibEnumItems>();
  list->MibOid = mibOid;
  cMibEnumItems* raw = list.get();
  items_.push_back(std::move(list));
  byOid_.insert(mibOid, raw);
  return raw;
}

cMibEnumItems* cMibEnums::Item(const QString& oid) const {
  cMibEnumItems* list = byOid_.value(oid, nullptr);
  if (!list) missingKey(oid);
  return list;
}

void cMibEnums::Remove(const QString& key) {
  cMibEnumItems* list = byOid_.value(key, nullptr);
  if (!list) missingKey(key);
  byOid_.remove(key);
  items_.erase(std::find_if(items_.begin(), items_.end(),
                            [list](const auto& p) { return p.get() == list; }));
}

void cMibEnums::Clear() {
  byOid_.clear();
  items_.clear();
}

cMibEnums& gMibEnums() {
  static cMibEnums enums;
  return enums;
}
