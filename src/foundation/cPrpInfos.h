#pragma once
// Presets keyed by PrpKey (compared without regard to case), in the order of adding.
#include "cPrpInfo.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <memory>

class cPrpInfos {
 public:
  using Ptr = std::shared_ptr<cPrpInfo>;

  // Both raise the duplicate-key error (457) when the key is present already.
  Ptr Add(const QString& PrpKey);
  void AddObj(const Ptr& myPrp);
  // nullptr when missing; a position counts from 1.
  Ptr Item(const QString& key) const;
  Ptr Item(int position) const;
  int Count() const { return static_cast<int>(items_.size()); }
  // Raises an invalid-argument error (5) when the key or position is not present.
  void Remove(const QString& key);
  void Remove(int position);

  // Iteration in the order of adding.
  QVector<Ptr>::const_iterator begin() const { return items_.cbegin(); }
  QVector<Ptr>::const_iterator end() const { return items_.cend(); }

 private:
  static QString fold(const QString& key) { return key.toCaseFolded(); }
  void reindex();
  QVector<Ptr> items_;
  QHash<QString, int> byKey_;
};

cPrpInfos& gPrpInfos();

// Replaces gPrpInfos by the presets stored in PropertySetting, in the order read; of
// keys differing only in letter case the first holds.
void LoadPresets();
