#pragma once
// The named values of one enumerated object, in loading (ascending value) order.
// Lookups that find nothing give the list's fallback item "N/A" with value 0.
#include "MibEnumItem.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class cMibEnumItems {
 public:
  cMibEnumItems();
  QString MibOid;

  // Raises the duplicate-key error (457) for a value already present.
  MibEnumItem* Add(qint16 eValue);
  const MibEnumItem* Item(qint16 eValue) const;
  qint32 Count() const { return static_cast<qint32>(items_.size()); }
  const MibEnumItem* EnumItemByEValue(qint16 eValue) const;
  // Exact comparison with the display text in the current language.
  const MibEnumItem* EnumItemByDsp(const QString& dspValue) const;
  // The item lookups answer when nothing matches; never in the list itself.
  const MibEnumItem* FallbackItem() const { return &fallback_; }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::unique_ptr<MibEnumItem>> items_;
  QHash<QString, MibEnumItem*> byValue_;
  MibEnumItem fallback_;
};
