#pragma once
// One head-end: a controller (HEC), an equipment-room proxy (HECH) or a non-smart
// proxy at the head of part of the network (a HEInfo row). Its own device record and
// directory node carry the same key, HEIP.
#include "cRfChannelS.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class cTrsInfo;
class cDirInfo;

class cHeInfo {
 public:
  std::shared_ptr<cTrsInfo> RegTrs;  // the device behind it being walked; memory only
  qint32 HeID = 0;                   // number of its own transport
  QString HEIP;                      // the key: address, or address ":" port
  QString HEMask;
  QString Segment;
  QString Version;
  QString LocalMask;
  QString DefaultGateway;
  QString TrapIP;
  QString ErrInfo;  // memory only: the last communication failure
  QString UpTime;   // memory only
  bool IsLocalNet = false;
  bool ReflashRequest = false;  // a re-read of its transponder table is pending or running
  bool LogRequest = false;
  QString RfChannelDvcIp;  // the RF channel tester at the head-end
  qint32 RfChannelDvcPort = 0;
  QString RfChannelDvcCommunity;
  cRfChannelS RfChannelS;  // the tester's channels, from UpdateRfChannelS

  // Through the head-end's own device; 0 or nullptr when that device is missing.
  qint32 DirID() const;
  std::shared_ptr<cDirInfo> DirInfo() const;
  std::shared_ptr<cTrsInfo> ToTrsInfo() const;
  qint32 HeType() const;

  // Pause, resume or restart the registration of every device behind the head-end
  // (devices whose HEIP equals the key exactly), saving and redrawing each one changed.
  void TrsRegPause();
  void TrsRegGo();
  void TrsRegRereg();

  // Updates the head-end's HEInfo row; a missing row changes nothing. Texts longer
  // than their columns are stored cut.
  void SaveMe();
  // Inserts the row, then SaveMe.
  void SaveNew();

  // Rebuilds RfChannelS from the stored values of the RF channel tester, found as the
  // tester windows find it (FindTrsByAddress), and returns it.
  const cRfChannelS& UpdateRfChannelS();
  // The device key whose stored values give the tester's channels.
  QString RfChannelDvcKey() const;
};
