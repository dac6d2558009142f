#include "cTrsInfo.h"

#include "QVADO2.h"
#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cTrsTypeS.h"
#include "QVCommonInfo.h"
#include "RaisedError.h"
#include "DbText.h"
#include "modErr.h"
#include "modPublicFunction.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Widths of the TrsInfo text columns that have one.
constexpr qsizetype kHeipWidth = 100;
constexpr qsizetype kSysNameWidth = 50;
constexpr qsizetype kMacWidth = 14;
constexpr qsizetype kCommunityWidth = 100;
constexpr qsizetype kLocalAddressWidth = 100;
constexpr qsizetype kMainFactoryWidth = 100;

// Comport is a 16-bit column: a larger channel number is stored as the largest one
// rather than refusing the whole row.
int smallint(qint32 v) {
  return std::clamp<qint32>(v, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
}
}  // namespace

std::shared_ptr<cTrsType> cTrsInfo::TypeInfo() const { return gTrsTypeS().Item(TypeID); }

std::shared_ptr<cDirInfo> cTrsInfo::DirInfo() const { return gDirInfos().Item(DirID); }

std::shared_ptr<cHeInfo> cTrsInfo::ParentHEInfo() const {
  return HEIP.isEmpty() ? nullptr : gHEInfos().Item(HEIP);
}

std::shared_ptr<cHeInfo> cTrsInfo::ToHEInfo() const { return IsHe() ? gHEInfos().Item(TrsIndex) : nullptr; }

bool cTrsInfo::IsHe() const {
  const quint32 now = gHEInfos().Generation() << 1;
  if ((heChecked_ & ~1u) != now) heChecked_ = now | (gHEInfos().Item(TrsIndex) ? 1u : 0u);
  return (heChecked_ & 1u) != 0;
}

void cTrsInfo::SetUseState(qint32 useState) {
  isOnline = useState % 2 > 0;  // the remainder takes the sign of the dividend
  NeStatus = isOnline ? useState - 1 : useState;
}

bool cTrsInfo::IsUseEntity() const {
  return !gADO()
              .Connection()
              .Select(QStringLiteral("SELECT 1 FROM EntityPhy WHERE TrsIndex = ? LIMIT 1"), {DbText(TrsIndex)})
              .Rows.isEmpty();
}

int GetTrsStateIcon(const cTrsInfo& trs) {
  if (!trs.isOnline) return 3;
  if (trs.NeStatus == 4) return 1;
  if (trs.NeStatus == 2) return 2;
  return 0;
}

QString cTrsInfo::IpAddress() const {
  if (IsMacHex(TrsIndex)) return ipAddress_;
  const IpPort p = ParseIpPort(TrsIndex);
  if (!p.Ip.isEmpty()) return p.Port == 161 ? p.Ip : p.Ip + QLatin1Char(':') + QString::number(p.Port);
  // The parser refuses a port outside 1..65535, but the key still names this device by
  // its address and that port: read it as written (address, ":", the whole port).
  const QStringList parts = TrsIndex.split(QLatin1Char(':'));
  double port = 0;
  if (parts.size() >= 2 && !ParseIpPort(parts[0]).Ip.isEmpty() && ReadNumber(parts[1], &port)) {
    port = std::nearbyint(port);
    if (port >= -2147483648.0 && port <= 2147483647.0)
      return parts[0] + QLatin1Char(':') + QString::number(static_cast<qint32>(port));
  }
  return QString();  // a malformed key has no address
}

QString cTrsInfo::LogicName() const {
  const QString logic = LogicID.trimmed();
  const QString name = SysName.trimmed();  // an empty name is stored as one blank
  if (name.isEmpty() || name == logic) return logic;
  if (logic.isEmpty()) return name;
  return logic + QStringLiteral(" / ") + name;
}

QString cTrsInfo::DefaultCommunity() {
  const QString c = gCommonInfo().CommInfo(QStringLiteral("SnmpCommunity0"));
  return c.isEmpty() ? QStringLiteral("public") : c;
}

void cTrsInfo::SaveMe() {
  if (!LogicID.isEmpty() && LogicID.at(0) == QChar(0)) LogicID.clear();
  if (CommunityRead.isEmpty()) CommunityRead = DefaultCommunity();
  if (CommunityWrite.isEmpty()) CommunityWrite = DefaultCommunity();
  if (LocalAddress.isEmpty()) LocalAddress = QStringLiteral("0.0.0.0");
  QString sysName = CleanString(SysName);
  if (sysName.isEmpty()) sysName = QStringLiteral(" ");
  gADO().DBWrite().Execute(
      QStringLiteral("UPDATE TrsInfo SET HEIP = ?, LogicID = ?, SysName = ?, MIBType = ?, TypeID = ?, "
                     "UseState = ?, VerName = ?, SerialNo = ?, LastOID = ?, DownFlag = ?, DirID = ?, "
                     "Remark = ?, MacAddress = ?, IPAddress = ?, CommunityRead = ?, CommunityWrite = ?, "
                     "LocalAddress = ?, TrsIdInHe = ?, IsUseSysName = ?, MainFactory = ?, Comport = ? "
                     "WHERE TrsIndex = ?"),
      {DbText(HEIP, kHeipWidth), DbText(CleanString(LogicID)), DbText(sysName, kSysNameWidth), MIBType,
       TypeID, UseState(), DbText(CleanString(VerName)), DbText(CleanString(SerialNo)),
       DbText(CleanString(LastOID)), DownFlag, DirID, DbText(CleanString(Remark)),
       DbText(MacAddress, kMacWidth), DbText(IpAddress()), DbText(CommunityRead, kCommunityWidth),
       DbText(CommunityWrite, kCommunityWidth), DbText(LocalAddress, kLocalAddressWidth),
       static_cast<int>(TrsIdInHe), IsUseSysName ? 1 : 0, DbText(MainFactory, kMainFactoryWidth),
       smallint(Comport), DbText(TrsIndex)});
}

void cTrsInfo::SaveNewTrsVariable(const QString& mibOid, const QString& mibIndex,
                                  const QString& eValue) {
  DbConnection& conn = gADO().Connection();
  try {
    conn.Execute(QStringLiteral("INSERT INTO TrsVariable (TrsIndex, OID, \"Index\", EValue, ReceiveTime) "
                                "VALUES (?, ?, ?, ?, %1)")
                     .arg(conn.NowExpr()),
                 {DbText(TrsIndex), DbText(mibOid), DbText(mibIndex), DbText(eValue)});
  } catch (const RaisedError&) {
    // The row is then simply missing; the next registration stores it.
  }
}

void cTrsInfo::SaveTrsVariable(const QString& mibOid, const QString& index, const QString& eValue) {
  DbConnection& conn = gADO().Connection();
  conn.Execute(QStringLiteral("UPDATE TrsVariable SET EValue = ?, ReceiveTime = %1 "
                              "WHERE TrsIndex = ? AND OID = ? AND \"Index\" = ?")
                   .arg(conn.NowExpr()),
               {DbText(eValue), DbText(TrsIndex), DbText(mibOid), DbText(index)});
}
