#include "AlarmRecorder.h"

#include "AlarmListSink.h"
#include "AlarmStore.h"
#include "AlarmTag.h"
#include "DbConnection.h"
#include "DialogHooks.h"
#include "ModFunction.h"
#include "ModStringTrans.h"
#include "RaisedError.h"
#include "cDba.h"
#include "cIniFile.h"
#include "cMIBInfo.h"
#include "cMIBInfos.h"
#include "cOidMib.h"
#include "cTrsInfo.h"
#include "modlanguage.h"

#include <QDateTime>

VELTRIM_LANG_SECTION("modFrmMain")

namespace {

const QString kTrapOIDRegist = QString::fromLatin1(cOidMib::kRegistrationTrap);
const QString kLinkStateOid = QString::fromLatin1(cOidMib::kLinkDownTrap);

// The time shown in the lists; the text of one second serves every alarm of it (the
// local time costs a time-zone look-up).
QString nowText() {
  static qint64 second = -1;
  static QString text;
  const qint64 now = QDateTime::currentMSecsSinceEpoch() / 1000;
  if (now != second) {
    second = now;
    text = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  }
  return text;
}

// The program's message box, as ShowErrDescription shows an error.
void showError(const QString& description) {
  MsgBoxEx(description, MsgBoxStyle::kOkOnly | MsgBoxStyle::kExclamation, QString());
}

AlarmListSink* lists() { return StationContext::Current().Get<AlarmListSink>(); }

QString keyOf(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex) {
  return TrsIndex + QChar(0x1F) + MibOid + QChar(0x1F) + MibIndex;
}

AlarmRow rowOf(const cLogAlarm& a) {
  return AlarmRow{a.TrsIndex, a.MibOid, a.MibIndex, a.EValue, static_cast<qint16>(a.AlarmStatus), a.LogMessage,
                  a.LogID};
}

}  // namespace

const QString AlarmRecorder::kTrapsDroppedOid = QStringLiteral("1.3.6.1.2.1.92.1.2.2");

void AlarmRecorder::show(std::function<void()> step) {
  if (batch_)
    held_.push_back(std::move(step));
  else
    step();
}

void AlarmRecorder::failed(const QString& description) {
  if (batch_) {
    // One box for a batch, not one for every alarm of a burst.
    if (!errors_.contains(description)) errors_ << description;
    return;
  }
  showError(description);
}

void AlarmRecorder::clearBatch() {
  current_.clear();
  new_.clear();
  stored_ = 0;
  recovered_.clear();
  closed_.clear();
}

void AlarmRecorder::BeginBatch() {
  batch_ = true;
  held_.clear();
  errors_.clear();
  clearBatch();
}

bool AlarmRecorder::StoreBatch() {
  QList<AlarmRow> fresh;
  for (size_t i = stored_; i < new_.size(); ++i) fresh << rowOf(new_[i].Alarm);
  if (fresh.isEmpty() && recovered_.isEmpty()) return true;
  try {
    cDba& dba = gDba();
    const QList<qint32> ids = dba.LogTrapSaveNew(fresh);
    QList<qint32> recovered = recovered_;
    QList<qint32> open;
    for (qsizetype i = 0; i < ids.size(); ++i) {
      NewAlarm& n = new_[stored_ + static_cast<size_t>(i)];
      n.Alarm.LogID = ids[i];
      (n.Closed ? recovered : open) << ids[i];
    }
    dba.LogTrapSaveRecover(recovered);
    QList<AlarmRow> closed;
    for (const cLogAlarm& c : closed_) closed << rowOf(c);
    dba.CrtAlarmSaveDel(closed);
    dba.CrtAlarmSaveOpen(open);
  } catch (const RaisedError& e) {
    failed(e.Description);
    return false;
  } catch (const std::exception& e) {
    failed(QString::fromLocal8Bit(e.what()));
    return false;
  }
  // The alarms now stored are current under their LogIds.
  for (size_t i = stored_; i < new_.size(); ++i) {
    const cLogAlarm& a = new_[i].Alarm;
    if (new_[i].Closed) continue;
    auto it = current_.find(keyOf(a.TrsIndex, a.MibOid, a.MibIndex));
    if (it != current_.end() && it.value() && it.value()->LogID == -static_cast<qint32>(i) - 1)
      it.value()->LogID = a.LogID;
  }
  opened_ += static_cast<qint64>(new_.size() - stored_);
  stored_ = new_.size();
  recovered_.clear();
  closed_.clear();
  return true;
}

void AlarmRecorder::EndBatch(bool committed) {
  if (committed && !StoreBatch()) committed = false;
  batch_ = false;
  std::vector<std::function<void()>> steps;
  steps.swap(held_);
  QStringList errors;
  errors.swap(errors_);
  replaying_ = true;
  if (committed)
    for (auto& s : steps) s();
  replaying_ = false;
  popupSwitch_.reset();
  clearBatch();
  if (!errors.isEmpty()) showError(errors.join(QLatin1Char('\n')));
}

void AlarmRecorder::OnTrapAlarm(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex,
                                const QString& EValue, qint16 AlarmState) {
  if (!Trs) return;
  if (batch_) {
    record(Trs, MibOid, MibIndex, EValue, AlarmState, false);
    return;
  }
  alone([&] { record(Trs, MibOid, MibIndex, EValue, AlarmState, false); });
}

void AlarmRecorder::OnFoundAlarm(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex,
                                 const QString& EValue, qint16 AlarmState) {
  if (!Trs) return;
  if (batch_) {
    record(Trs, MibOid, MibIndex, EValue, AlarmState, true);
    return;
  }
  alone([&] { record(Trs, MibOid, MibIndex, EValue, AlarmState, true); });
}

void AlarmRecorder::record(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex,
                           const QString& EValue, qint16 AlarmState, bool Found) {
  try {
    if (const auto crt = GetCrtAlarm(Trs->TrsIndex, MibOid, MibIndex)) {
      if (crt->AlarmStatus == AlarmState) return;
      RecoverAlarm(*crt);
    }
    if (AlarmState != 1) AddNewAlarm(Trs, MibOid, MibIndex, EValue, AlarmState, Found);
  } catch (const RaisedError& e) {
    failed(e.Description);
  } catch (const std::exception& e) {
    failed(QString::fromLocal8Bit(e.what()));
  }
}

std::optional<cLogAlarm> AlarmRecorder::GetCrtAlarm(const QString& TrsIndex, const QString& MibOid,
                                                    const QString& MibIndex) {
  const QString key = keyOf(TrsIndex, MibOid, MibIndex);
  if (batch_)
    if (const auto it = current_.constFind(key); it != current_.constEnd()) return it.value();
  const DbRows r = AlarmStore::CurrentAlarm(TrsIndex, MibOid, MibIndex);
  std::optional<cLogAlarm> found;
  if (!r.Rows.isEmpty()) {
    cLogAlarm a;
    a.TrsIndex = TrsIndex;
    a.MibOid = MibOid;
    a.MibIndex = MibIndex;
    a.AlarmStatus = r.Rows[0][0].toInt();
    a.EValue = r.Rows[0][1].toString();
    a.LogID = r.Rows[0][2].toInt();
    found = a;
  }
  if (batch_) current_.insert(key, found);
  return found;
}

qint32 AlarmRecorder::logIdOf(qint32 id) const {
  if (id >= 0) return id;
  const size_t i = static_cast<size_t>(-id - 1);
  return i < new_.size() ? new_[i].Alarm.LogID : 0;
}

// Outside a batch the step is a batch of its own; one that fails stores nothing.
template <class F>
void AlarmRecorder::alone(F&& step) {
  BeginBatch();
  try {
    step();
  } catch (...) {
    EndBatch(false);
    throw;
  }
  EndBatch(true);
}

void AlarmRecorder::RecoverAlarm(const cLogAlarm& crt) {
  if (!batch_) {
    alone([&] { RecoverAlarm(crt); });
    return;
  }
  if (crt.LogID < 0) {
    // Opened in this batch: it is stored with its recovery time, and no current row.
    const size_t i = static_cast<size_t>(-crt.LogID - 1);
    if (i < new_.size()) new_[i].Closed = true;
  } else {
    recovered_ << crt.LogID;
    closed_.push_back(crt);
  }
  current_.insert(keyOf(crt.TrsIndex, crt.MibOid, crt.MibIndex), std::nullopt);
  const qint32 id = crt.LogID;
  const QString trsIndex = crt.TrsIndex, oid = crt.MibOid, index = crt.MibIndex;
  const QString time = nowText();
  show([this, id, trsIndex, oid, index, time] {
    const QString key = AlarmTag{logIdOf(id), trsIndex, oid, index}.Key();
    if (AlarmListSink* l = lists()) l->ShowAlarmRecovered(key, time);
  });
}

void AlarmRecorder::AddNewAlarm(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex,
                                const QString& EValue, qint16 AlarmState, bool Found) {
  if (!batch_) {
    alone([&] { AddNewAlarm(Trs, MibOid, MibIndex, EValue, AlarmState, Found); });
    return;
  }
  NewAlarm n;
  n.Alarm.TrsIndex = Trs->TrsIndex;
  n.Alarm.MibOid = MibOid;
  n.Alarm.MibIndex = MibIndex;
  n.Alarm.EValue = EValue;
  n.Alarm.AlarmStatus = AlarmState;
  n.Alarm.LogMessage = BuildAlarmMessage(*Trs, MibOid, MibIndex, EValue, AlarmState);
  if (Found) n.Alarm.LogMessage += LangText(36);
  new_.push_back(n);
  // Until it is stored the alarm is known by its place in the batch; the LogId comes
  // from the insert itself, so another station writing at the same moment cannot
  // hand this alarm its row.
  const qint32 pending = -static_cast<qint32>(new_.size());
  cLogAlarm current = n.Alarm;
  current.LogID = pending;
  current_.insert(keyOf(Trs->TrsIndex, MibOid, MibIndex), current);
  AlarmListRow row;
  row.TrsIndex = Trs->TrsIndex;
  row.OID = MibOid;
  row.Index = MibIndex;
  row.EValue = EValue;
  row.AlarmState = AlarmState;
  row.OccTime = nowText();
  row.Message = n.Alarm.LogMessage;
  const TrsPtr trs = Trs;
  show([this, row, trs, pending]() mutable {
    row.LogId = logIdOf(pending);
    if (AlarmListSink* l = lists()) {
      l->AddUnhandledAlarmItem(row);
      l->AddAlarmLogItem(row);
    }
    PopupAlarmBox(*trs, row.OID, row.Message);
  });
}

QString AlarmRecorder::BuildAlarmMessage(const cTrsInfo& Trs, const QString& MibOid, const QString& MibIndex,
                                         const QString& EValue, qint16 AlarmState) {
  const cMIBInfo* entry = gMIBInfos().Item(MibOid);
  QString text = entry ? entry->DspName() : MibOid;
  if (MibOid == kTrapOIDRegist)
    text = LangText(17) + (EValue == QLatin1String("1") ? LangText(18) : LangText(19));
  if (MibOid == kLinkStateOid) text = EValue == QLatin1String("1") ? LangText(20) : LangText(21);
  if (MibOid == kTrapsDroppedOid) text = LangText(35) + EValue;
  if (MibIndex > QLatin1String("0")) text += QLatin1Char('[') + MibIndex + QLatin1Char(']');
  if (MibIndex.isEmpty()) return text;
  const TrsValueSource source{Trs.MainFactory, Trs.MIBType};
  const auto shown = [&] { return entry ? EValueToDsp(MibOid, EValue, &source) : EValue; };
  switch (AlarmState) {
    case 1: text += LangText(22); break;
    case 2: case 3: text += LangText(23) + shown(); break;
    case 4: case 5: text += LangText(24) + shown(); break;
    case 6: case 7: text += QStringLiteral("：") + shown(); break;
    default: break;
  }
  return text;
}

// Read at every alarm, except that the alarms of one batch share one reading.
bool AlarmRecorder::popupsOn() const {
  if (replaying_ && popupSwitch_) return *popupSwitch_;
  const bool on = gIniFile().GetString(QStringLiteral("SysOption"), QStringLiteral("chkAlarmPopupBox"),
                                       QStringLiteral("0")) != QLatin1String("0");
  if (replaying_) popupSwitch_ = on;
  return on;
}

void AlarmRecorder::PopupAlarmBox(const cTrsInfo& Trs, const QString& MibOid, const QString& text) {
  if (MibOid == kTrapOIDRegist) return;
  if (!popupsOn()) return;
  PopupMessage(text, 0, Trs.LogicID + Trs.SysName);
}
