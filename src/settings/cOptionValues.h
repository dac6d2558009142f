#pragma once
// One full set of the settings dialog's values, as the dialog edits them and the
// station options hold them. Texts of the four checked fields stay as typed until a
// save checks them.
#include <QSet>
#include <QString>
#include <QtGlobal>

// The addressing modes of requests to devices behind head-ends.
enum class AccessMode {
  Adaptive = 1,     // own address on the station's segments, the proxy elsewhere
  OwnAddress = 2,   // every device by its own address
  SharedProxy = 3,  // every device through its head-end's shared address
};

struct cOptionValues {
  // Shared by every station on the network database (CommInfo).
  bool chkDvcDel = false;
  bool chkTrsDown = false;
  bool chkBeep = false;
  bool chkWav = false;
  QString AlarmFile;
  quint32 PollingInterval = (1u << 0) | (1u << 12);  // inspection hours, bit h for h:00
  QString RandPollingInterval;
  QString SnmpCommunity0, SnmpCommunity1, SnmpCommunity2;
  AccessMode SnmpAccessMode = AccessMode::SharedProxy;

  // This station's own (AppSet.INI, SysOption and SNMPSetting).
  bool FnMwToDbm = true;
  bool chkAlarmMaxForm = true;
  bool chkAlarmPopupBox = false;
  bool chkTrsMacAddress = true;
  bool chkTrsIPAddress = false;
  bool chkHEIPAddress = true;
  bool ReflashHeOnBoot = true;
  bool chkHeAutoDected = true;
  bool chkAutoReflashHE = true;
  bool TrsDetectByTrap = false;
  bool SingleMap = false;
  bool DetectIpNeEnable = true;
  QString DetectIpNeInteval = QStringLiteral("5");
  bool RemoteCmReading = false;
  QString SnmpTimeOut = QStringLiteral("2");
  QString SnmpRetryTimes = QStringLiteral("2");

  // Keys whose stored text was no truth value: shown off, and left as stored by a
  // save unless the operator sets them (the editor removes the key then).
  QSet<QString> Unreadable;
};
