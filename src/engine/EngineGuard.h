#pragma once
// The engine's handlers swallow the failure of one step and go on silently: an answer,
// a trap or a tick that cannot be handled leaves the next one to do its work.
#include "RaisedError.h"

#include <exception>

template <class F>
void guarded(F&& f) {
  try {
    f();
  } catch (const RaisedError&) {
  } catch (const std::exception&) {
  }
}
