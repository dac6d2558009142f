#pragma once
// What the engine reads of the station's options, each read when it is needed: the
// SNMPSetting keys of AppSet.INI and the live options of the settings dialog.
#include "cOptionValues.h"

#include <QString>
#include <functional>

class cIniFile;
class cStationOptions;

struct EngineOptions {
  // A key of AppSet.INI section SNMPSetting, its default written back when missing.
  std::function<QString(const QString& key, const QString& dflt)> SnmpSetting;
  // A key of AppSet.INI section SysOption, read the same way.
  std::function<QString(const QString& key, const QString& dflt)> SysOption;
  std::function<AccessMode()> AddressingMode;
  // The community of head-end reads (and sets), SnmpCommunity0.
  std::function<QString()> ReadCommunity;
  // The SNMP time-out as entered in the settings dialog (seconds; the registration
  // watchdog's limit), and the reachability test's switch and interval (seconds).
  std::function<QString()> SnmpTimeOutText;
  std::function<bool()> DetectIpNeEnable;
  std::function<int()> DetectIpNeInteval;

  // The station's own: AppSet.INI and the station options.
  static EngineOptions Station(cIniFile& ini, cStationOptions& options);
};
