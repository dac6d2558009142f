#pragma once
// What the SNMP decoder's fuzz targets share: a step may be refused with the codec's own
// RaisedError and nothing else, and a decoded message must be safe to copy and walk.
#include "RaisedError.h"
#include "cSnmpMessage.h"
#include "cSnmpVariableS.h"

template <typename F>
void RefusedOrDone(F&& f) {
  try {
    f();
  } catch (const RaisedError&) {
  }
}

inline void CopyAndWalk(const cSnmpMessage& m) {
  const auto copy = m.CopyMe();
  for (const cSnmpVariablePtr& v : *copy->Variables) (void)v->Value.size();
}
