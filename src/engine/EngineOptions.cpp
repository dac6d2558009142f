#include "EngineOptions.h"

#include "cIniFile.h"
#include "cStationOptions.h"

EngineOptions EngineOptions::Station(cIniFile& ini, cStationOptions& options) {
  EngineOptions o;
  o.SnmpSetting = [&ini](const QString& key, const QString& dflt) {
    return ini.GetString(QStringLiteral("SNMPSetting"), key, dflt);
  };
  o.SysOption = [&ini](const QString& key, const QString& dflt) {
    return ini.GetString(QStringLiteral("SysOption"), key, dflt);
  };
  o.AddressingMode = [&options] { return options.AddressingMode(); };
  o.ReadCommunity = [&options] { return options.ReadCommunity(); };
  o.SnmpTimeOutText = [&options] { return options.Values().SnmpTimeOut; };
  o.DetectIpNeEnable = [&options] { return options.DetectIpNeEnable(); };
  o.DetectIpNeInteval = [&options] { return options.DetectIpNeInteval(); };
  return o;
}
