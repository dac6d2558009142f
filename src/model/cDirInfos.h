#pragma once
// The directory nodes, keyed by DirID, in the order added.
#include "KeyedCollection.h"
#include "cDirInfo.h"

class cDirInfos {
 public:
  // Raises the duplicate-key error (457) for a DirID already held.
  std::shared_ptr<cDirInfo> Add(qint32 DirID);
  std::shared_ptr<cDirInfo> Item(qint32 DirID) const { return items_.Item(DirID); }
  // As Item, not shared: for a walk that reads nodes only while it runs.
  cDirInfo* Find(qint32 DirID) const { return items_.Find(DirID); }
  qint32 Count() const { return items_.Count(); }
  // Raises the invalid-argument error (5) for a DirID not held.
  void Remove(qint32 DirID);
  void Clear() { items_.Clear(); }
  std::vector<std::shared_ptr<cDirInfo>> Snapshot() const { return items_.Snapshot(); }

  // The smallest free number from 1 to 32,767 for a new node; the user error 3000
  // when all are taken.
  qint32 GetNextDirID() const;
  static constexpr qint32 kMaxNewDirID = 32767;

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  KeyedCollection<cDirInfo, qint32> items_;
};

cDirInfos& gDirInfos();
