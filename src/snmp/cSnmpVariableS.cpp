#include "cSnmpVariableS.h"

#include "RaisedError.h"

cSnmpVariablePtr cSnmpVariableS::Add(cSnmpVariablePtr Variable) {
  items_.push_back(Variable);
  return Variable;  // the caller's object
}

cSnmpVariablePtr cSnmpVariableS::Item(int index) const {
  if (index < 1 || index > Count()) return nullptr;
  return items_[index - 1];
}

void cSnmpVariableS::Remove(int vntIndexKey) {
  if (vntIndexKey < 1 || vntIndexKey > Count())
    throw RaisedError(kErrInvalidArgument, QStringLiteral("cSnmpVariableS"),
                      QStringLiteral("Invalid procedure call or argument"));
  items_.erase(items_.begin() + (vntIndexKey - 1));
}
