#pragma once
// The variable bindings of one message, in the order added, which is the wire order.
// Bindings are shared references: Add keeps the caller's object, so a caller may go on
// filling it after adding it.
#include "cSnmpVariable.h"

#include <QVarLengthArray>

#include <utility>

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
  void Reserve(int n) { items_.reserve(n); }
  // Removes the binding at a 1-based position; raises RaisedError(kErrInvalidArgument)
  // for a position that is not there.
  void Remove(int vntIndexKey);

  // Enumeration in order.
  const cSnmpVariablePtr* begin() const { return items_.cbegin(); }
  const cSnmpVariablePtr* end() const { return items_.cend(); }

 private:
  // Room for the first bindings inside the list: a decoded answer or a request of up
  // to 16 bindings (the station's largest, a head-end's common information, has 14)
  // takes no allocation for its references beyond the list's own.
  QVarLengthArray<cSnmpVariablePtr, 16> items_;
};

using cSnmpVariableSPtr = std::shared_ptr<cSnmpVariableS>;
