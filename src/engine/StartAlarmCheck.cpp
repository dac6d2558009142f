#include "StartAlarmCheck.h"

#include "AlarmTableCell.h"
#include "DeviceStore.h"
#include "EngineGuard.h"
#include "RaisedError.h"
#include "SnmpEngine.h"
#include "cOidMib.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"

#include <QStringList>

namespace {

QString deviceKey(const cTrsInfo& Trs) { return Trs.TrsIndex.toUpper(); }

// A stored state that says something: an alarm state of 1 (nominal) to 7.
bool stateOf(const QVariant& v, qint16& state) {
  if (v.isNull()) return false;
  bool ok = false;
  const qint64 n = v.toLongLong(&ok);
  if (!ok || n < 1 || n > 7) return false;
  state = static_cast<qint16>(n);
  return true;
}

}  // namespace

StartAlarmCheck::StartAlarmCheck(SnmpEngine& engine) : engine_(engine) {}

QString StartAlarmCheck::paramKey(const QString& MibOid, const QString& MibIndex) {
  return MibOid + QLatin1Char('|') + MibIndex;
}

bool StartAlarmCheck::Checked(const cTrsInfo& Trs) const { return checked_.contains(deviceKey(Trs)); }

bool StartAlarmCheck::Polling(const cTrsInfo& Trs) const { return polls_.contains(deviceKey(Trs)); }

void StartAlarmCheck::Start() {
  started_ = true;
  for (const TrsPtr& t : gTrsInfos().Snapshot())
    if (t->isOnline) Poll(t);
}

void StartAlarmCheck::Poll(const TrsPtr& Trs) {
  if (!Trs || Trs->TrsIndex.isEmpty() || Trs->DownFlag != cTrsInfo::kRegistered) return;
  const QString key = deviceKey(*Trs);
  if (checked_.contains(key) || polls_.contains(key) || !engine_.GetManagerOfTrs(*Trs)) return;
  const cOidMib mib(Trs->MIBType);
  Poll_ poll;
  QStringList cells, values;
  const auto add = [&](const QString& cell, const QString& oid, const QString& index) {
    if (poll.ParamOfCell.contains(cell)) return;
    const QString param = paramKey(oid, index);
    poll.ParamOfCell.insert(cell, param);
    cells << cell;
    const QString value = index.isEmpty() ? oid : oid + QLatin1Char('.') + index;
    if (!values.contains(value)) values << value;
  };
  try {
    for (const auto& row : DeviceStore::AnalogKeys(Trs->TrsIndex).Rows)
      add(AlarmTableCell::CellOid(mib.analogAlarmState(), row[0].toString(), row[1].toString()), row[0].toString(),
          row[1].toString());
    for (const auto& row : DeviceStore::DiscreteKeys(Trs->TrsIndex).Rows)
      add(AlarmTableCell::CellOid(mib.discreteAlarmState(), row[0].toString(), row[1].toString(),
                                  row[3].toInt() != 0 ? row[2].toString() : QString()),
          row[0].toString(), row[1].toString());
  } catch (const RaisedError&) {
    return;  // tried again when the device next comes on line
  }
  if (cells.isEmpty()) {
    // No alarm rows: nothing can be out of line.
    checked_.insert(key);
    return;
  }
  poll.Outstanding = static_cast<int>(cells.size() + values.size());
  polls_.insert(key, poll);
  // The values first: a parameter found in alarm is recorded with the value it has now.
  // On the polling level, so that the open windows' on-demand reads go first.
  for (const QString& oid : values + cells)
    engine_.SendTrsSnmp(Trs->TrsIndex, oid, QString(), QString(), SnmpPdu::kGet, 3, RequestPurpose::AlarmCheck);
}

void StartAlarmCheck::Registered(const TrsPtr& Trs) {
  if (!Trs) return;
  const QString key = deviceKey(*Trs);
  if (checked_.contains(key)) return;
  polls_.remove(key);
  checked_.insert(key);
  guarded([&] { Reconcile(Trs); });
}

void StartAlarmCheck::LinkUp(const TrsPtr& Trs) {
  if (started_) Poll(Trs);
}

void StartAlarmCheck::LinkDown(const TrsPtr& Trs) {
  // Its requests are withdrawn with it; it is polled afresh when it is back.
  if (Trs) polls_.remove(deviceKey(*Trs));
}

void StartAlarmCheck::Answered(const TrsPtr& Trs, const cSnmpMessage& Message) {
  if (!Trs) return;
  const auto it = polls_.find(deviceKey(*Trs));
  if (it == polls_.end()) return;
  if (Message.Exception == 0)
    for (const auto& v : *Message.Variables)
      if (const auto p = it->ParamOfCell.constFind(v->OID); p != it->ParamOfCell.constEnd()) it->Read.insert(*p);
  if (--it->Outstanding <= 0) finish(Trs);
}

void StartAlarmCheck::Failed(const TrsPtr& Trs, const cSnmpMessage& Message) {
  Q_UNUSED(Message);
  if (!Trs) return;
  const auto it = polls_.find(deviceKey(*Trs));
  if (it == polls_.end()) return;
  it->Failed = true;
  if (--it->Outstanding <= 0) finish(Trs);
}

void StartAlarmCheck::finish(const TrsPtr& Trs) {
  const QString key = deviceKey(*Trs);
  const Poll_ poll = polls_.take(key);
  // A device that stopped answering is polled afresh when it is back; one that lost a
  // request and answered the rest is brought into line for what it answered.
  if (poll.Failed && (!Trs->isOnline || poll.Read.isEmpty())) return;
  checked_.insert(key);
  guarded([&] { Reconcile(Trs, &poll.Read); });
}

void StartAlarmCheck::Reconcile(const TrsPtr& Trs, const QSet<QString>* only) {
  const QString& k = Trs->TrsIndex;
  QHash<QString, QString> values;
  for (const auto& row : DeviceStore::Variables(k).Rows)
    values.insert(paramKey(row[0].toString(), row[1].toString()), row[2].toString());
  struct Found {
    QString Oid, Index;
    qint16 State = 1;
  };
  QStringList order;
  QHash<QString, Found> found;
  for (const DeviceStore::AlarmTable table : {DeviceStore::AlarmTable::Analog, DeviceStore::AlarmTable::Discrete})
    for (const auto& row : DeviceStore::AlarmStates(table, k).Rows) {
      qint16 state = 0;
      if (!stateOf(row[2], state)) continue;
      const QString key = paramKey(row[0].toString(), row[1].toString());
      if (only && !only->contains(key)) continue;
      auto it = found.find(key);
      if (it == found.end()) {
        order << key;
        found.insert(key, Found{row[0].toString(), row[1].toString(), state});
      } else if (it->State == 1) {
        // A discrete parameter is in alarm when one of its alarm values is.
        it->State = state;
      }
    }
  for (const QString& key : order) {
    const Found& f = found[key];
    engine_.Alarms().OnFoundAlarm(Trs, f.Oid, f.Index, values.value(key), f.State);
  }
}
