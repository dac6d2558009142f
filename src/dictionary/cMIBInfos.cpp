#include "cMIBInfos.h"

#include "RaisedError.h"

cMIBInfo* cMIBInfos::Add(const QString& mibOid) {
  if (byOid_.contains(mibOid))
    throw RaisedError(kErrDuplicateKey, QStringLiteral("cMIBInfos"),
                      QStringLiteral("This key is already associated with an element of this collection: ") + mibOid);
  auto info = std::make_unique<cMIBInfo>();
  info->MibOid = mibOid;
  cMIBInfo* raw = info.get();
  items_.push_back(std::move(info));
  byOid_.insert(mibOid, raw);
  return raw;
}

cMIBInfo* cMIBInfos::Item(const QString& oid) const { return byOid_.value(oid, nullptr); }

void cMIBInfos::Clear() {
  byOid_.clear();
  items_.clear();
}

cMIBInfos& gMIBInfos() {
  static cMIBInfos infos;
  return infos;
}
