#include "cMIBInfo.h"

#include "cIniFile.h"
#include "modlanguage.h"

bool IsFnOpticalPowerOid(const QString& oid) {
  // The receiver's and the return laser's power, of the NSCRTV and the SCTE HMS fibre node.
  static const char* const powers[] = {"1.3.6.1.4.1.17409.1.10.5.1.2", "1.3.6.1.4.1.17409.1.10.3.1.7",
                                       "1.3.6.1.4.1.5591.1.5.5.1.2", "1.3.6.1.4.1.5591.1.5.3.1.7"};
  for (const char* power : powers)
    if (oid == QLatin1String(power)) return true;
  return false;
}

bool FnMwToDbmOn() {
  return gIniFile().GetString(QStringLiteral("SysOption"), QStringLiteral("FnMwToDbm"),
                              QStringLiteral("1")) == QLatin1String("1");
}

QString cMIBInfo::DspName() const {
  QString name = gLanguage == 1 ? VarCs : VarEn;
  if (IsFnOpticalPowerOid(MibOid) && FnMwToDbmOn()) {
    // A name without a unit has no dBm form; it stays as it is.
    const qsizetype open = name.indexOf(QLatin1Char('('));
    if (open >= 0) name = name.left(open) + QStringLiteral("(dBm)");
  }
  return name;
}
