#pragma once
// The steps a head-end's registration commands take outside the model: the engine's
// walk picks up the next pending device, the main window redraws a device, and the
// device behaviour registers a device anew. A station service; with none installed
// the first two do nothing (no walk runs and nothing is shown) and Rereg is refused.
#include "StationContext.h"

class cTrsInfo;

class RegistrationSteps : public StationService {
 public:
  virtual void RegNextTrs() = 0;
  virtual void UpdateFace(cTrsInfo& trs) = 0;
  virtual void Rereg(cTrsInfo& trs) = 0;
};
