#include "MibEnumItem.h"

#include "modlanguage.h"

QString MibEnumItem::DspName() const { return gLanguage == 1 ? VarCs : VarEn; }
