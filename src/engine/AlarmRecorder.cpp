#include "AlarmRecorder.h"

#include "AlarmListSink.h"
#include "AlarmTag.h"
#include "DbConnection.h"
#include "DbText.h"
#include "DialogHooks.h"
#include "ModFunction.h"
#include "ModStringTrans.h"
#include "QVADO2.h"
#include "RaisedError.h"
#include "cDba.h"
#include "cIniFile.h"
#include "cMIBInfo.h"
#include "cMIBInfos.h"
#include "cTrsInfo.h"
#include "modlanguage.h"

#include <QDateTime>

VELTRIM_LANG_SECTION("modFrmMain")

namespace {

const QString kTrapOIDRegist = QStringLiteral("1.3.6.1.6.3.1.1.5.2");
const QString kLinkStateOid = QStringLiteral("1.3.6.1.6.3.1.1.5.3");

QString nowText() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The program's message box, as ShowErrDescription shows an error.
void showError(const QString& description) {
  MsgBoxEx(description, MsgBoxStyle::kOkOnly | MsgBoxStyle::kExclamation, QString());
}

AlarmListSink* lists() { return StationContext::Current().Get<AlarmListSink>(); }

}  // namespace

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

void AlarmRecorder::BeginBatch() {
  batch_ = true;
  held_.clear();
  errors_.clear();
}

void AlarmRecorder::EndBatch(bool committed) {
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
  if (!errors.isEmpty()) showError(errors.join(QLatin1Char('\n')));
}

void AlarmRecorder::OnTrapAlarm(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex,
                                const QString& EValue, qint16 AlarmState) {
  if (!Trs) return;
  try {
    if (const auto crt = GetCrtAlarm(Trs->TrsIndex, MibOid, MibIndex)) {
      if (crt->AlarmStatus == AlarmState) return;
      RecoverAlarm(*crt);
    }
    if (AlarmState != 1) AddNewAlarm(Trs, MibOid, MibIndex, EValue, AlarmState);
  } catch (const RaisedError& e) {
    failed(e.Description);
  } catch (const std::exception& e) {
    failed(QString::fromLocal8Bit(e.what()));
  }
}

std::optional<cLogAlarm> AlarmRecorder::GetCrtAlarm(const QString& TrsIndex, const QString& MibOid,
                                                    const QString& MibIndex) const {
  const DbRows r = gADO().Connection().Select(
      QStringLiteral("SELECT AlarmState, EValue, LogTrapID FROM CrtAlarm WHERE TrsIndex = ? AND OID = ? AND \"Index\" = ?"),
      {DbText(TrsIndex), DbText(MibOid), DbText(MibIndex)});
  if (r.Rows.isEmpty()) return std::nullopt;
  cLogAlarm a;
  a.TrsIndex = TrsIndex;
  a.MibOid = MibOid;
  a.MibIndex = MibIndex;
  a.AlarmStatus = r.Rows[0][0].toInt();
  a.EValue = r.Rows[0][1].toString();
  a.LogID = r.Rows[0][2].toInt();
  return a;
}

void AlarmRecorder::RecoverAlarm(const cLogAlarm& crt) {
  gDba().LogTrapSaveRecover(crt.LogID);
  gDba().CrtAlarmSaveDel(crt.TrsIndex, crt.MibOid, crt.MibIndex);
  const QString key = AlarmTag{crt.LogID, crt.TrsIndex, crt.MibOid, crt.MibIndex}.Key();
  const QString time = nowText();
  show([key, time] {
    if (AlarmListSink* l = lists()) l->ShowAlarmRecovered(key, time);
  });
}

void AlarmRecorder::AddNewAlarm(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex,
                                const QString& EValue, qint16 AlarmState) {
  const QString text = BuildAlarmMessage(*Trs, MibOid, MibIndex, EValue, AlarmState);
  // The id comes from the insert itself: another station writing at the same moment
  // cannot hand this alarm its row.
  const qint32 id = gDba().LogTrapSaveNew(Trs->TrsIndex, MibOid, MibIndex, EValue, AlarmState, text);
  gDba().CrtAlarmSaveNew(Trs->TrsIndex, MibOid, MibIndex, EValue, AlarmState, text, id);
  ++opened_;
  AlarmListRow row;
  row.LogId = id;
  row.TrsIndex = Trs->TrsIndex;
  row.OID = MibOid;
  row.Index = MibIndex;
  row.EValue = EValue;
  row.AlarmState = AlarmState;
  row.OccTime = nowText();
  row.Message = text;
  const TrsPtr trs = Trs;
  show([this, row, trs] {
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
