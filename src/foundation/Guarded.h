#pragma once
// The one guard where an exception must go no further: around raising an event (a
// subscriber's failure must not unwind through Qt's signal machinery, nor be taken for
// a failure of the step that raised the event) and at the plug-in boundary. What it
// catches is reported through HandleError under the source's name. Quietly is for the
// steps of a handler that must go on whatever one of them does, with nothing to report.
#include "modErr.h"

#include <QString>

// Runs the body; true when it ended normally, false when it raised (and was reported).
template <class Body>
bool Guarded(const QString& source, Body&& body) noexcept {
  try {
    body();
    return true;
  } catch (...) {
    try {
      HandleError(source);
    } catch (...) {
      // The report failed too; nothing is left to tell.
    }
    return false;
  }
}

// Runs the body; whatever it raises is dropped, without a report.
template <class Body>
void Quietly(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}
