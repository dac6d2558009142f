#include "AlarmTableStore.h"

#include "DeviceStore.h"
#include "AnswerHandling.h"
#include "DbConnection.h"
#include "EngineGuard.h"
#include "cDba.h"
#include "cMIBInfos.h"
#include "cTrsInfo.h"

#include <algorithm>
#include <cmath>

void AlarmTableStore::SaveAlarmTableVar(const TrsPtr& Trs, const AlarmTableCell& Cell, const QString& Value) {
  if (!Trs || !gMIBInfos().Item(Cell.MibOid)) return;
  if (AnswerHandling::HasEntityRow(*Trs, Cell.MibOid, Cell.MibIndex)) return;
  const QString& k = Trs->TrsIndex;
  const QString& o = Cell.MibOid;
  const QString& i = Cell.MibIndex;
  const qint32 a = Cell.DscAlarmValue;
  cDba& dba = gDba();
  auto number = [&] { return static_cast<qint32>(std::lround(Value.trimmed().toDouble())); };
  static const char* const kAnalogColumns[] = {nullptr, nullptr, "AlarmEnable", "CrtAlarmState", "AlarmHIHI",
                                              "AlarmHI", "AlarmLO", "AlarmLOLO", "AlarmDeadband"};
  switch (Cell.EntryName) {
    case 1:
      guarded([&] { dba.PropertySaveNew(k, o, i); });
      return;
    case 2: case 3: case 4: case 5: case 6: case 7: case 8:
      guarded([&] {
        dba.PropertySave(k, o, i, Value, QLatin1String(kAnalogColumns[Cell.EntryName]), Cell.EntryName != 2);
      });
      if (Cell.EntryName == 3) guarded([&] { CalcTrsAlarmState(Trs); });
      break;
    case 9:
      guarded([&] { dba.PropertyDstSaveNew(k, o, i, a); });
      return;
    case 11:
      guarded([&] { dba.PropertyDstSave(k, o, i, a, number(), QStringLiteral("AlarmEnable")); });
      break;
    case 12:
      if (Cell.AllLines) {
        foldNoted(Trs);
        guarded([&] { dba.PropertyDstSaveAllLine(k, o, i, number(), QStringLiteral("CrtAlarmState")); });
        break;
      } else {
        guarded([&] { dba.PropertyDstSave(k, o, i, a, number(), QStringLiteral("CrtAlarmState")); });
        guarded([&] { CalcTrsAlarmState(Trs); });
        bool current = false;
        guarded([&] {
          current = DeviceStore::VariableHolds(k, o, i, QString::number(a));
        });
        if (!current) return;
      }
      break;
    default:
      break;
  }
  emit UpDatePrpValue(Trs, Cell.EntryName, o, i, Value, static_cast<qint16>(a));
}

qint32 AlarmTableStore::MergeAlarmState(qint32 Current, qint16 State) {
  switch (State) {
    case 2: case 5: case 6: return 2;
    case 3: case 4: case 7: return Current != 0 ? Current : 4;
    // Nominal, and a state no device should report: neither raises nor clears, so a
    // row of garbage cannot hide an alarm of another row.
    default: return Current;
  }
}

void AlarmTableStore::CalcTrsAlarmState(const TrsPtr& Trs) {
  if (!Trs || Trs->IsHe() || !Trs->HEIP.isEmpty()) return;
  if (deferring_) {
    if (!notedKeys_.contains(Trs->TrsIndex)) {
      notedKeys_.insert(Trs->TrsIndex);
      noted_.push_back(Trs);
    }
    return;
  }
  qint32 summary = 0;
  for (const DeviceStore::AlarmTable table : {DeviceStore::AlarmTable::Analog, DeviceStore::AlarmTable::Discrete}) {
    const DbRows r = DeviceStore::CurrentStates(table, Trs->TrsIndex);
    for (const auto& row : r.Rows) {
      // A row without a state yet has nothing to say about the device, nor has one
      // whose state is no 16-bit number (cut short, it could read as an alarm).
      bool number = false;
      const qint64 state = row[0].toLongLong(&number);
      if (row[0].isNull() || !number || state < -32768 || state > 32767) continue;
      summary = MergeAlarmState(summary, static_cast<qint16>(state));
    }
  }
  if (summary != Trs->NeStatus) {
    Trs->NeStatus = summary;
    guarded([&] { Trs->SaveMe(); });
  }
  emit UpDateTrsState(Trs);
}

void AlarmTableStore::DeferStates() { deferring_ = true; }

std::vector<TrsPtr> AlarmTableStore::TakeDeferred() {
  deferring_ = false;
  notedKeys_.clear();
  std::vector<TrsPtr> out;
  out.swap(noted_);
  return out;
}

void AlarmTableStore::forget(const cTrsInfo& Trs) {
  noted_.erase(std::remove_if(noted_.begin(), noted_.end(),
                              [&](const TrsPtr& t) { return t->TrsIndex == Trs.TrsIndex; }),
               noted_.end());
}

void AlarmTableStore::foldNoted(const TrsPtr& Trs) {
  if (!Trs || !notedKeys_.remove(Trs->TrsIndex)) return;
  forget(*Trs);
  deferring_ = false;
  CalcTrsAlarmState(Trs);
  deferring_ = true;
}

void AlarmTableStore::UpdateNeStatus(const TrsPtr& Trs, qint32 NeStatus) {
  // The status set here replaces whatever a noted fold would have set before it.
  if (Trs && notedKeys_.remove(Trs->TrsIndex)) forget(*Trs);
  if (!Trs || Trs->NeStatus == NeStatus) return;
  Trs->NeStatus = NeStatus;
  guarded([&] { Trs->SaveMe(); });
  emit UpDateTrsState(Trs);
}
