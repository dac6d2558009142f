#include "PhyPosText.h"

#include "DeviceStore.h"
#include "DialogHooks.h"
#include "ModFunction.h"
#include "RaisedError.h"
#include "cMIBInfos.h"
#include "cOidMib.h"
#include "cTrsInfos.h"
#include "modlanguage.h"

#include <QStringList>

VELTRIM_LANG_SECTION("modPublicForm")

namespace {

double numberOf(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? v : 0;
}

}  // namespace

bool TrsMissing(const QString& TrsIndex) {
  if (gTrsInfos().Item(TrsIndex)) return false;
  MsgBoxEx(LangText(1), MsgBoxStyle::kExclamation, QString());
  return true;
}

QString GetPhyPosText(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex) {
  const cMIBInfo* entry = gMIBInfos().Item(MibOid);
  const QString name = entry ? entry->DspName() : MibOid;
  const QStringList parts = MibIndex.split(QLatin1Char('.'));
  const QString t2 = LangText(2), t3 = LangText(3), t4 = LangText(4);
  const QLatin1String tree(cOidMib::kInsidePlantTree);
  const bool entity = MibOid == tree || MibOid.startsWith(tree + QLatin1Char('.'));
  QString out;
  if (!entity) {
    if (parts.size() == 1) return numberOf(parts[0]) <= 0 ? name : name + t2 + parts[0] + t4;
    out = name + t2 + parts[0] + t3;
  } else {
    QString position = parts[0];
    try {
      const DbRows r = DeviceStore::EntityPosition(TrsIndex, static_cast<qint64>(numberOf(parts[0])));
      if (!r.Rows.isEmpty()) position = r.Rows[0][0].toString();
    } catch (const RaisedError&) {
      // Without the row the index stands in for the position.
    }
    out = name + t2 + position + t3;
  }
  if (parts.size() >= 2 && numberOf(parts[1]) > 0) out += t2 + parts[1] + t4;
  return out;
}
