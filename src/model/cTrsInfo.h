#pragma once
// The in-memory record of one managed device (a TrsInfo row).
#include <QString>
#include <QtGlobal>

class cTrsInfo {
 public:
  qint16 TrsIdInHe = 0;
  QString TrsIndex;  // the device key; never changes after creation
  qint32 NeStatus = 0;  // 0 normal, 2 major, 4 minor
  QString LogicID;
  QString SysName;
  QString SerialNo;
  QString VerName;
  qint32 MIBType = 0;
  qint16 DirID = 0;
  QString LastOID;
  qint32 DownFlag = 0;
  qint32 TypeID = 0;
  QString HEIP;
  QString Remark;
  QString MacAddress;
  bool IsSnmpTimerOut = false;  // memory only
  QString CommunityRead;
  QString CommunityWrite;
  QString LocalAddress;
  bool isOnline = false;
  bool QvIpSimpleInfoUsed = false;  // memory only
  QString MainFactory;
  bool IsUseSysName = false;
  qint32 Comport = 0;

  // The device's address: the key without port 161, or the stored address text of a
  // device keyed by its MAC.
  QString IpAddress() const;
  void SetIpAddress(const QString& address) { ipAddress_ = address; }

  // UseState as stored: NeStatus, plus 1 while the device is online.
  qint32 UseState() const { return NeStatus + (isOnline ? 1 : 0); }

  // Writes every stored field to the device's TrsInfo row (which must exist); cleans
  // LogicID and fills empty communities and LocalAddress in the record first.
  void SaveMe();
  // Inserts a TrsVariable row; a failure leaves the row missing.
  void SaveNewTrsVariable(const QString& mibOid, const QString& mibIndex, const QString& eValue);
  // Updates the existing TrsVariable rows of the variable; inserts nothing.
  void SaveTrsVariable(const QString& mibOid, const QString& index, const QString& eValue);

  // The community that replaces an empty one: the shared setting SnmpCommunity0,
  // "public" while that is empty.
  static QString DefaultCommunity();

 private:
  QString ipAddress_;
};
