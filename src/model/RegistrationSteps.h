#pragma once
// The steps a head-end's registration commands take outside the model: the engine's
// walk picks up the next pending device, the main window redraws a device, and the
// device behaviour registers a device anew. Without an installed implementation the
// first two do nothing (no walk runs and nothing is shown); Rereg is then refused.
class cTrsInfo;

class RegistrationSteps {
 public:
  virtual ~RegistrationSteps() = default;
  virtual void RegNextTrs() = 0;
  virtual void UpdateFace(cTrsInfo& trs) = 0;
  virtual void Rereg(cTrsInfo& trs) = 0;
};

// The installed steps; nullptr while none is installed. The installer keeps the object
// alive while it is installed and installs nullptr before destroying it.
RegistrationSteps* InstalledRegistrationSteps();
void InstallRegistrationSteps(RegistrationSteps* steps);
