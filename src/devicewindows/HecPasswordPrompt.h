#pragma once
// Asks for the head-end-controller password before a debug-level value is set, in a
// masked field. A station service, so tests answer it; without one installed the
// standard prompt asks.
#include "StationContext.h"

#include <QString>

class HecPasswordPrompt : public StationService {
 public:
  // The text entered; "" after Cancel.
  virtual QString Ask();
};

// The installed prompt, else the standard one.
HecPasswordPrompt& gHecPasswordPrompt();

// True when the text is the station's head-end-controller password: AppSet.INI
// SysOption/HecPasswordHash holds its salted hash (a password written there in clear
// text is accepted once and replaced by its hash). No password is built in, so a
// station without one refuses every text.
bool HecPasswordAccepted(const QString& text);
