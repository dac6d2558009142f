#pragma once
// Every head-end, keyed by HEIP (letter case ignored), in the order added. A head-end
// has its own transport exactly while it is held here.
#include "KeyedCollection.h"
#include "cHeInfo.h"

class cHEInfos {
 public:
  // A new head-end with the smallest free HeID; its transport is created through the
  // HeTransports installed in the station context. The duplicate-key error (457) is raised before any
  // transport exists; a transport failure reaches the caller with the head-end held.
  std::shared_ptr<cHeInfo> Add(const QString& HEIP);
  std::shared_ptr<cHeInfo> Item(const QString& HEIP) const { return items_.Item(HEIP); }
  qint32 Count() const { return items_.Count(); }
  // Gives the transport back and drops the head-end; a missing key and any failure
  // are ignored.
  void Remove(const QString& HEIP);
  // Drops every head-end, giving each transport back.
  void Clear();
  std::vector<std::shared_ptr<cHeInfo>> Snapshot() const { return items_.Snapshot(); }

  // The first head-end whose segment and mask hold the dotted address; nullptr when
  // none does or the address is not dotted. A head-end whose mask or segment is not a
  // dotted address holds nothing.
  std::shared_ptr<cHeInfo> GetHeByTrsIp(const QString& TrsIp) const;

  // The HEIP whose transponder table the head-end service is reading now; empty when
  // it reads none.
  QString ReflashHEIP;

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Counts the head-ends added and removed, so that an answer kept about the
  // collection (cTrsInfo::IsHe) knows it is still true. 31 bits; never 0.
  quint32 Generation() const { return generation_; }

 private:
  void changed() { generation_ = generation_ >= 0x7FFFFFFFu ? 1 : generation_ + 1; }

  KeyedCollection<cHeInfo> items_;
  quint32 generation_ = 1;
};

cHEInfos& gHEInfos();
