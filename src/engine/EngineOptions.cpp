#include "EngineOptions.h"

#include "cIniFile.h"
#include "cStationOptions.h"

EngineOptions EngineOptions::Station(cIniFile& ini, cStationOptions& options) {
  EngineOptions o;
  o.SnmpSetting = [&ini](const QString& key, const QString& dflt) {
    return ini.GetString(QStringLiteral("SNMPSetting"), key, dflt);
  };
  o.AddressingMode = [&options] { return options.AddressingMode(); };
  o.ReadCommunity = [&options] { return options.ReadCommunity(); };
  return o;
}
