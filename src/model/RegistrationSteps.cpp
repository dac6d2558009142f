#include "RegistrationSteps.h"

namespace {
RegistrationSteps* installed = nullptr;
}

RegistrationSteps* InstalledRegistrationSteps() { return installed; }
void InstallRegistrationSteps(RegistrationSteps* steps) { installed = steps; }
