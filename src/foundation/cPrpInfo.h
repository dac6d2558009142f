#pragma once
// One alarm-threshold preset: the thresholds last chosen for a parameter of a device
// type, stored in PropertySetting.
#include <QString>
#include <QtGlobal>
#include <memory>

// Held through std::shared_ptr, so that Save2Db can put this very object in gPrpInfos.
class cPrpInfo : public std::enable_shared_from_this<cPrpInfo> {
 public:
  QString PrpKey;
  QString TrsVerName;
  QString ModelVerName;
  QString MibOid;
  QString MibIndex;
  qint32 HIHI = 0;
  qint32 HI = 0;
  qint32 LO = 0;
  qint32 LOLO = 0;
  QString AlarmEnable;  // the report's cache only
  qint32 DeadBand = 0;
  qint32 PhyIndex = 0;
  bool IsInEntity = false;

  // Stores the preset: inserted when gPrpInfos holds nothing under its key (and then
  // added there), otherwise the stored row is updated; keys match without regard to
  // letter case, in the table as in gPrpInfos. A threshold outside -32768..32767 raises
  // (kErrProvider) before anything is written. A refused statement reaches the caller
  // and leaves gPrpInfos as it was.
  void Save2Db();

  // The threshold editor's key: "P" + version name + "\" + module description + "\" +
  // OID + "\" + index part; inside a module (IsInEntity of the OID) the index part is
  // the number after the index's last "." ("0" without one).
  static QString BuildKey(const QString& trsVerName, const QString& modelVerName,
                          const QString& mibOid, const QString& mibIndex);
  // Splits such a key into TrsVerName, ModelVerName, MibOid and MibIndex; false (and
  // nothing changed) when it does not have the four parts.
  bool SplitKey(const QString& key);
  // True when the OID lies below the head-end module OID 1.3.6.1.4.1.5591.1.11.
  static bool OidIsInEntity(const QString& mibOid);
};
