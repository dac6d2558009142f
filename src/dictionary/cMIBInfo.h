#pragma once
// One object of the MIB dictionary, as table MIB of SysInfo.db describes it.
#include <QString>
#include <QtGlobal>

class cMIBInfo {
 public:
  QString MibOid;  // dotted OID without instance; the dictionary key
  QString OIDName;
  qint32 DataType = 0;
  qint32 Access = 0;
  qint32 AdvanceOption = 0;
  float MaxValue = 0;
  float MinValue = 0;
  bool DspEnable = false;
  QString Description;
  // For a table entry (DataType 130) the table's index count instead.
  float ValueScale = 0;
  bool IsActive = false;
  QString VarCs;
  QString VarEn;

  // The name in the interface language; the fibre nodes' optical power objects show
  // "(dBm)" as their unit while AppSet.INI SysOption/FnMwToDbm is "1".
  QString DspName() const;
};

// The data type codes the formatting gives a meaning.
namespace MibDataType {
constexpr qint32 kScaledInteger = 2;
constexpr qint32 kText = 3;
constexpr qint32 kHexOctets = 4;
constexpr qint32 kMaskPrefix = 63;
constexpr qint32 kIpAddress = 64;
constexpr qint32 kTimeTicks = 67;
constexpr qint32 kEnumerated = 128;
constexpr qint32 kTableEntry = 130;
constexpr qint32 kDateAndTime = 402;
// Seconds since 1970-01-01 00:00 UTC (an unsigned 32-bit count sent as an INTEGER),
// shown as the local date and time.
constexpr qint32 kPosixTime = 403;
}  // namespace MibDataType

// The fibre nodes' optical powers of both trees, whose milliwatt values may be shown as dBm.
bool IsFnOpticalPowerOid(const QString& oid);
// AppSet.INI SysOption/FnMwToDbm is exactly "1" (read, and written back when missing).
bool FnMwToDbmOn();
