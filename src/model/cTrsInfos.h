#pragma once
// Every managed device, keyed by TrsIndex (letter case ignored), in the order added.
#include "KeyedCollection.h"
#include "cTrsInfo.h"

class cTrsInfos {
 public:
  // A new record under the key; for a key already held, the record held, so that
  // whatever the caller fills in is not lost on a detached copy.
  std::shared_ptr<cTrsInfo> Add(const QString& TrsIndex);
  std::shared_ptr<cTrsInfo> Item(const QString& TrsIndex) const { return items_.Item(TrsIndex); }
  // As Item, not shared: for a walk that reads records only while it runs.
  cTrsInfo* Find(const QString& TrsIndex) const { return items_.Find(TrsIndex); }
  // A device holds the key, also when one of them is written without its port 161
  // ("10.0.0.1" and "10.0.0.1:161" are one key).
  bool HoldsKey(const QString& TrsIndex) const;
  qint32 Count() const { return items_.Count(); }
  // A missing key is ignored.
  void Remove(const QString& TrsIndex) { items_.Remove(TrsIndex); }
  void Clear() { items_.Clear(); }
  std::vector<std::shared_ptr<cTrsInfo>> Snapshot() const { return items_.Snapshot(); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  KeyedCollection<cTrsInfo> items_;
};

cTrsInfos& gTrsInfos();
