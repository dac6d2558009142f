#pragma once
// The device types, keyed by TypeID, in loading order.
#include "KeyedCollection.h"
#include "cTrsType.h"

class cTrsTypeS {
 public:
  // Raises the duplicate-key error (457) for a TypeID already held.
  std::shared_ptr<cTrsType> Add(qint16 TypeID);
  // nullptr for a TypeID not held (a number outside 16 bits is never held).
  std::shared_ptr<cTrsType> Item(qint32 TypeID) const { return items_.Item(TypeID); }
  qint32 Count() const { return items_.Count(); }
  // Raises the invalid-argument error (5) for a TypeID not held.
  void Remove(qint32 TypeID);
  void Clear() { items_.Clear(); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  KeyedCollection<cTrsType, qint32> items_;
};

cTrsTypeS& gTrsTypeS();
