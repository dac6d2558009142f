#include "MainWindowHooks.h"

namespace {
MainWindowHooks* gHooks = nullptr;
}

MainWindowHooks* SetMainWindowHooks(MainWindowHooks* hooks) {
  MainWindowHooks* previous = gHooks;
  gHooks = hooks;
  return previous;
}

MainWindowHooks* gMainWindowHooks() { return gHooks; }
