#include "TavrelPlugin.h"

#include "Tavrel.h"

QObject* TavrelPlugin::CreateControl() { return new Tavrel; }
