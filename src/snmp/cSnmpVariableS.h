#pragma once
// The variable bindings of one message, in the order added, which is the wire order.
// Bindings are shared references: Add keeps the caller's object, so a caller may go on
// filling it after adding it.
#include "cSnmpVariable.h"

#include <utility>
#include <vector>

class cSnmpVariableS {
 public:
  // Appends the binding and returns the same object.
  cSnmpVariablePtr Add(cSnmpVariablePtr Variable);
  // Appends the binding without handing it back, which spares a decoder filling a list
  // the counting of a shared reference it would drop at once.
  void Append(cSnmpVariablePtr Variable) { items_.push_back(std::move(Variable)); }
  // The binding at a 1-based position; nullptr when there is none.
  cSnmpVariablePtr Item(int index) const;
  int Count() const { return static_cast<int>(items_.size()); }
  // Room for n bindings, so that a decoded list is sized once.
  void Reserve(int n) { items_.reserve(static_cast<size_t>(n)); }
  // Removes the binding at a 1-based position; raises RaisedError(kErrInvalidArgument)
  // for a position that is not there.
  void Remove(int vntIndexKey);

  // Enumeration in order.
  std::vector<cSnmpVariablePtr>::const_iterator begin() const { return items_.begin(); }
  std::vector<cSnmpVariablePtr>::const_iterator end() const { return items_.end(); }

 private:
  std::vector<cSnmpVariablePtr> items_;
};

using cSnmpVariableSPtr = std::shared_ptr<cSnmpVariableS>;
