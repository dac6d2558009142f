#pragma once
// Alarm recording: every state of a device parameter, whatever its source (alarm traps,
// the link state, the registration walk), enters through OnTrapAlarm, which closes the
// parameter's open alarm and opens a new one in CrtAlarm and LogTrap, and keeps the main
// window's alarm lists (AlarmListSink) and the pop-ups in step.
//
// A batch (BeginBatch ... EndBatch) holds back everything that shows an alarm (list
// rows, pop-ups, error boxes) until the caller has committed the rows: on a commit they
// are shown, on a failure they are dropped, so no list shows what is not stored.
#include "cLogAlarm.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class cTrsInfo;
using TrsPtr = std::shared_ptr<cTrsInfo>;

class AlarmRecorder {
 public:
  // Records the state of the parameter: a repeated state does nothing, a changed one
  // closes the open alarm, an abnormal one (any but 1) opens a new alarm. An error
  // ends the recording and shows its description (after the batch, inside one).
  void OnTrapAlarm(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex, const QString& EValue,
                   qint16 AlarmState);

  std::optional<cLogAlarm> GetCrtAlarm(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex) const;
  void RecoverAlarm(const cLogAlarm& crt);
  void AddNewAlarm(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex, const QString& EValue,
                   qint16 AlarmState);
  // The alarm's text. An object the dictionary lacks is named by its OID.
  static QString BuildAlarmMessage(const cTrsInfo& Trs, const QString& MibOid, const QString& MibIndex,
                                   const QString& EValue, qint16 AlarmState);
  void PopupAlarmBox(const cTrsInfo& Trs, const QString& MibOid, const QString& text);

  // Alarms opened since the recorder was made (benchmarks and tests read it).
  qint64 Opened() const { return opened_; }

  void BeginBatch();
  // committed: the batch's rows are stored; its list rows and pop-ups are shown.
  void EndBatch(bool committed);
  bool InBatch() const { return batch_; }

 private:
  void show(std::function<void()> step);
  void failed(const QString& description);

  bool popupsOn() const;

  bool batch_ = false;
  bool replaying_ = false;  // a committed batch's steps are being shown
  // The pop-up switch as read once for the batch being shown.
  mutable std::optional<bool> popupSwitch_;
  std::vector<std::function<void()>> held_;
  QStringList errors_;
  qint64 opened_ = 0;
};
