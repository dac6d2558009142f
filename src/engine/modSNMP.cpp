#include "modSNMP.h"

#include "modOid.h"
#include "modlanguage.h"

VELTRIM_LANG_SECTION("modSNMP")

QString IndexCaption(const QString& index) {
  return LangText(1) + QString::number(GetOidLastIndex(index)) + LangText(2);
}
