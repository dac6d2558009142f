#include "cPrpInfo.h"

#include "DbText.h"
#include "QVADO2.h"
#include "RaisedError.h"
#include "cPrpInfos.h"

#include <QStringList>

namespace {
// heModelIdent of the OID catalogue: parameters below it belong to a module.
const QString kHeModelIdent = QStringLiteral("1.3.6.1.4.1.5591.1.11");
}  // namespace

bool cPrpInfo::OidIsInEntity(const QString& mibOid) { return mibOid.contains(kHeModelIdent); }

QString cPrpInfo::BuildKey(const QString& trsVerName, const QString& modelVerName,
                           const QString& mibOid, const QString& mibIndex) {
  QString indexPart = mibIndex;
  if (OidIsInEntity(mibOid)) {
    const qsizetype dot = mibIndex.lastIndexOf(QLatin1Char('.'));
    indexPart = dot < 0 ? QStringLiteral("0") : mibIndex.mid(dot + 1);
  }
  return QStringLiteral("P") + trsVerName + QLatin1Char('\\') + modelVerName + QLatin1Char('\\') + mibOid +
         QLatin1Char('\\') + indexPart;
}

bool cPrpInfo::SplitKey(const QString& key) {
  const QStringList parts = key.split(QLatin1Char('\\'));
  if (parts.size() != 4 || parts[0].isEmpty()) return false;
  TrsVerName = parts[0].mid(1);
  ModelVerName = parts[1];
  MibOid = parts[2];
  MibIndex = parts[3];
  return true;
}

void cPrpInfo::Save2Db() {
  // The columns are 16-bit; SQLite would store any number, so both engines are held to
  // the same range here, before anything is written or claimed.
  const struct {
    const char* Name;
    qint32 Value;
  } numbers[] = {{"HIHI", HIHI}, {"HI", HI}, {"LO", LO}, {"LOLO", LOLO}, {"DeadBand", DeadBand}};
  for (const auto& n : numbers)
    if (n.Value < -32768 || n.Value > 32767)
      throw RaisedError(kErrProvider, QStringLiteral("cPrpInfo"),
                        QStringLiteral("%1 = %2 is outside the range of PropertySetting.%1")
                            .arg(QLatin1String(n.Name))
                            .arg(n.Value));
  const auto known = gPrpInfos().Item(PrpKey);
  const QVariantList values = {HIHI, HI, LO, LOLO, DeadBand};
  if (!known) {
    // Another station may have stored the key meanwhile (in any letter case, as the
    // unique index compares keys): then its row takes these values.
    gADO().DBWrite().Execute(
        QStringLiteral("INSERT INTO PropertySetting (PrpKey, HIHI, HI, LO, LOLO, DeadBand) "
                       "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (lower(PrpKey)) DO UPDATE SET HIHI = excluded.HIHI, "
                       "HI = excluded.HI, LO = excluded.LO, LOLO = excluded.LOLO, DeadBand = excluded.DeadBand"),
        QVariantList{DbText(PrpKey)} + values);
    // Only a stored preset is claimed: a refused insert above leaves gPrpInfos as it was.
    std::shared_ptr<cPrpInfo> self = weak_from_this().lock();
    if (!self) self = std::make_shared<cPrpInfo>(*this);  // a preset not held by a shared_ptr
    gPrpInfos().AddObj(self);
    return;
  }
  // Keys are compared without case, as the collection compares them.
  gADO().DBWrite().Execute(QStringLiteral("UPDATE PropertySetting SET HIHI = ?, HI = ?, LO = ?, LOLO = ?, "
                                          "DeadBand = ? WHERE lower(PrpKey) = lower(?)"),
                           values + QVariantList{DbText(PrpKey)});
}
