#include "cPrpInfos.h"

#include "QVADO2.h"
#include "RaisedError.h"

cPrpInfos::Ptr cPrpInfos::Add(const QString& PrpKey) {
  auto p = std::make_shared<cPrpInfo>();
  p->PrpKey = PrpKey;
  AddObj(p);
  return p;
}

void cPrpInfos::AddObj(const Ptr& myPrp) {
  const QString k = fold(myPrp->PrpKey);
  if (byKey_.contains(k))
    throw RaisedError(kErrDuplicateKey, QStringLiteral("cPrpInfos"),
                      QStringLiteral("This key is already associated with an element of this collection"));
  byKey_.insert(k, static_cast<int>(items_.size()));
  items_.push_back(myPrp);
}

cPrpInfos::Ptr cPrpInfos::Item(const QString& key) const {
  const auto it = byKey_.constFind(fold(key));
  return it == byKey_.constEnd() ? nullptr : items_.at(*it);
}

cPrpInfos::Ptr cPrpInfos::Item(int position) const {
  if (position < 1 || position > Count()) return nullptr;
  return items_.at(position - 1);
}

void cPrpInfos::Remove(const QString& key) {
  const auto it = byKey_.constFind(fold(key));
  if (it == byKey_.constEnd())
    throw RaisedError(kErrInvalidArgument, QStringLiteral("cPrpInfos"),
                      QStringLiteral("Invalid procedure call or argument"));
  Remove(*it + 1);
}

void cPrpInfos::Remove(int position) {
  if (position < 1 || position > Count())
    throw RaisedError(kErrInvalidArgument, QStringLiteral("cPrpInfos"),
                      QStringLiteral("Invalid procedure call or argument"));
  items_.remove(position - 1);
  reindex();
}

void cPrpInfos::reindex() {
  byKey_.clear();
  for (int i = 0; i < items_.size(); ++i) byKey_.insert(fold(items_[i]->PrpKey), i);
}

cPrpInfos& gPrpInfos() {
  static cPrpInfos infos;
  return infos;
}

void LoadPresets() {
  gPrpInfos() = cPrpInfos();
  const DbRows rows = gADO().Connection().Select(QStringLiteral("SELECT PrpKey, HIHI, HI, LO, LOLO, DeadBand FROM PropertySetting"));
  for (const auto& r : rows.Rows) {
    const QString key = r[0].toString();
    if (gPrpInfos().Item(key)) continue;  // keys differing only in letter case: the first holds
    const auto p = gPrpInfos().Add(key);
    p->HIHI = r[1].toInt();
    p->HI = r[2].toInt();
    p->LO = r[3].toInt();
    p->LOLO = r[4].toInt();
    p->DeadBand = r[5].toInt();
    p->SplitKey(key);
    p->IsInEntity = cPrpInfo::OidIsInEntity(p->MibOid);
  }
}
