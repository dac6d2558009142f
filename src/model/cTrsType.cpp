#include "cTrsType.h"

#include "modlanguage.h"

QString cTrsType::TypeName() const { return gLanguage == 1 ? TypeNameCn : TypeNameEn; }
