#pragma once
// The in-memory record of one managed device (a TrsInfo row). Its key TrsIndex is an
// address ("10.1.1.5"), an address and port ("10.1.1.5:12346"), or "0X" and the MAC
// of a device reached through a head-end controller.
#include "KeyedCollection.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class cCmtsChannel;
class cTrsType;
class cDirInfo;
class cHeInfo;

class cTrsInfo {
 public:
  // The fields the device tree and the device list read for every device come first,
  // together: a fill of a large network meets each record once, cold, and the lines it
  // touches are its cost.
  QString TrsIndex;      // the device key; never changes after creation
  QString SysName;
  QString MacAddress;

 private:
  QString ipAddress_;  // IpAddress of a device keyed by its MAC

 public:
  // The device's own directory node. 32 bits: a network of tens of thousands of
  // devices has as many nodes.
  qint32 DirID = 0;
  qint32 NeStatus = 0;   // 0 normal, 2 major, 4 minor
  qint32 DownFlag = 0;   // 0 registered, 1 pending or walked, 3 paused, 4 no longer listed
  qint32 TypeID = 0;
  bool isOnline = false;
  bool IsSnmpTimerOut = false;  // memory only: the last request timed out
  qint16 TrsIdInHe = 0;  // row in the head-end's transponder table; 0 when none lists it

 private:
  // Whether the device is a head-end, as of the head-end collection's change count:
  // (count << 1) | answer, 0 before the first look. A fill asks it several times of
  // every device, each a look-up (two, for a key held in other letters) by a key text
  // that is no longer in the cache; the answer is a line of the record already read.
  mutable quint32 heChecked_ = 0;

 public:
  QString SerialNo;
  QString LastOID;       // where the registration walk resumes; empty before it began
  QString LogicID;
  QString VerName;
  qint32 MIBType = 0;  // 1 SCTE HMS, 2 NSCRTV, 0 not yet known
  qint32 Comport = 0;
  QString HEIP;          // the head-end the device is reached through; empty when direct
  QString Remark;
  QString CommunityRead;
  QString CommunityWrite;
  QString LocalAddress;  // the address given when the device was added; "0.0.0.0" when none
  bool QvIpSimpleInfoUsed = false;  // memory only
  bool IsUseSysName = false;
  QString MainFactory;
  // A CMTS's channels as its table walks found them, keyed by interface index as
  // decimal text; memory only, emptied when the device is registered anew.
  KeyedCollection<cCmtsChannel> CmtsChannelCol;

  // Registration states other windows compare with.
  static constexpr qint32 kRegistered = 0;
  static constexpr qint32 kRegPending = 1;
  static constexpr qint32 kRegPaused = 3;
  static constexpr qint32 kRegUnlisted = 4;

  // The device's type, directory node, the head-end it is reached through and the
  // head-end it is; nullptr when not loaded.
  std::shared_ptr<cTrsType> TypeInfo() const;
  std::shared_ptr<cDirInfo> DirInfo() const;
  std::shared_ptr<cHeInfo> ParentHEInfo() const;
  std::shared_ptr<cHeInfo> ToHEInfo() const;
  // The device is a head-end's own device.
  bool IsHe() const;

  // The device's address: the key without port 161, or the stored address text of a
  // device keyed by its MAC.
  QString IpAddress() const;
  void SetIpAddress(const QString& address) { ipAddress_ = address; }

  // The device's name as the alarm lists and pop-ups show it: the logical ID, then the
  // system name when it says something else (the two are often the same text), or
  // whichever of them is not blank.
  QString LogicName() const;

  // UseState as stored: NeStatus, plus 1 while the device is online.
  qint32 UseState() const { return NeStatus + (isOnline ? 1 : 0); }
  // The reverse, as the loader reads the column: an odd value is online.
  void SetUseState(qint32 useState);

  // The device reported a physical-entity table (it has EntityPhy rows).
  bool IsUseEntity() const;

  // Writes every stored field to the device's TrsInfo row (which must exist); cleans
  // LogicID and fills empty communities and LocalAddress in the record first. Texts
  // longer than their columns are stored cut to the column's width.
  void SaveMe();
  // Inserts a TrsVariable row; a failure leaves the row missing.
  void SaveNewTrsVariable(const QString& mibOid, const QString& mibIndex, const QString& eValue);
  // Updates the existing TrsVariable rows of the variable; inserts nothing.
  void SaveTrsVariable(const QString& mibOid, const QString& index, const QString& eValue);

  // The community that replaces an empty one: the shared setting SnmpCommunity0,
  // "public" while that is empty.
  static QString DefaultCommunity();
};

// The state icon number of a device: 3 off line, else 1 minor, 2 major, 0 normal.
int GetTrsStateIcon(const cTrsInfo& trs);
