#include "cMibEnumItems.h"

#include "RaisedError.h"

cMibEnumItems::cMibEnumItems() {
  fallback_.EName = QStringLiteral("Error MibEnumItem");
  fallback_.EValue = 0;
  fallback_.VarCs = QStringLiteral("N/A");
  fallback_.VarEn = QStringLiteral("N/A");
}

MibEnumItem* cMibEnumItems::Add(qint16 eValue) {
  const QString key = QString::number(eValue);
  if (byValue_.contains(key))
    throw RaisedError(kErrDuplicateKey, QStringLiteral("cMibEnumItems"),
                      QStringLiteral("This key is already associated with an element of this collection: ") +
                          MibOid + QLatin1Char(' ') + key);
  auto item = std::make_unique<MibEnumItem>();
  item->EValue = eValue;
  MibEnumItem* raw = item.get();
  items_.push_back(std::move(item));
  byValue_.insert(key, raw);
  return raw;
}

const MibEnumItem* cMibEnumItems::Item(qint16 eValue) const {
  const MibEnumItem* found = byValue_.value(QString::number(eValue), nullptr);
  return found ? found : &fallback_;
}

const MibEnumItem* cMibEnumItems::EnumItemByEValue(qint16 eValue) const {
  for (const auto& item : items_)
    if (item->EValue == eValue) return item.get();
  return &fallback_;
}

const MibEnumItem* cMibEnumItems::EnumItemByDsp(const QString& dspValue) const {
  for (const auto& item : items_)
    if (item->DspName() == dspValue) return item.get();
  return &fallback_;
}
