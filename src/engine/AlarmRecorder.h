#pragma once
// Alarm recording: every state of a device parameter, whatever its source (alarm traps,
// the link state, the registration walk), enters through OnTrapAlarm, which closes the
// parameter's open alarm and opens a new one in CrtAlarm and LogTrap, and keeps the main
// window's alarm lists (AlarmListSink) and the pop-ups in step.
//
// A batch (BeginBatch ... EndBatch) gathers the alarms of many states (a slice of
// traps) and writes them together, in as few statements as the tables allow: the
// current alarm of a parameter is read once, and the new LogTrap and CrtAlarm rows,
// the recovery times and the closed current alarms go in a statement each for up to
// 64 rows (StoreBatch, inside the caller's transaction). It also holds back everything that shows an alarm
// (list rows, pop-ups, error boxes) until the caller has committed the rows: on a
// commit they are shown, on a failure they are dropped, so no list shows what is not
// stored. A state recorded outside a batch is a batch of its own.
#include "cLogAlarm.h"

#include <QHash>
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
  // The pseudo-parameter under which the trap queue's overflow is recorded (the
  // notification log's count of notifications it had to drop, RFC 3014); its value
  // is the number of traps dropped.
  static const QString kTrapsDroppedOid;

  // Records the state of the parameter: a repeated state does nothing, a changed one
  // closes the open alarm, an abnormal one (any but 1) opens a new alarm. An error
  // ends the recording and shows its description (after the batch, inside one).
  void OnTrapAlarm(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex, const QString& EValue,
                   qint16 AlarmState);
  // The same for a state the station read itself after it was down (no trap told of
  // it): an alarm it opens says in its text that it was found at the start.
  void OnFoundAlarm(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex, const QString& EValue,
                    qint16 AlarmState);

  // The parameter's open alarm; inside a batch as the batch has left it (an alarm
  // opened in the batch and not yet stored carries a LogID below 0).
  std::optional<cLogAlarm> GetCrtAlarm(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex);
  void RecoverAlarm(const cLogAlarm& crt);
  void AddNewAlarm(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex, const QString& EValue,
                   qint16 AlarmState, bool Found = false);
  // The alarm's text. An object the dictionary lacks is named by its OID.
  static QString BuildAlarmMessage(const cTrsInfo& Trs, const QString& MibOid, const QString& MibIndex,
                                   const QString& EValue, qint16 AlarmState);
  void PopupAlarmBox(const cTrsInfo& Trs, const QString& MibOid, const QString& text);

  // Alarms stored as opened since the recorder was made (benchmarks and tests read it).
  qint64 Opened() const { return opened_; }

  void BeginBatch();
  // Writes the batch's rows so far; false (and the error kept for the batch's box)
  // when they could not be written: the caller then rolls its transaction back.
  bool StoreBatch();
  // committed: the batch's rows are stored (what StoreBatch has not written yet is
  // written now); its list rows and pop-ups are shown. Otherwise nothing is kept.
  void EndBatch(bool committed);
  bool InBatch() const { return batch_; }

 private:
  // An alarm the batch opened: its LogId is known once it is stored.
  struct NewAlarm {
    cLogAlarm Alarm;      // LogMessage holds the alarm's text
    bool Closed = false;  // closed again in the same batch: stored with its recovery time
  };
  void show(std::function<void()> step);
  void failed(const QString& description);
  void record(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex, const QString& EValue,
              qint16 AlarmState, bool Found);
  void clearBatch();
  template <class F>
  void alone(F&& step);
  qint32 logIdOf(qint32 id) const;

  bool popupsOn() const;

  bool batch_ = false;
  bool replaying_ = false;  // a committed batch's steps are being shown
  // The pop-up switch as read once for the batch being shown.
  mutable std::optional<bool> popupSwitch_;
  std::vector<std::function<void()>> held_;
  QStringList errors_;
  qint64 opened_ = 0;

  // The batch's view of CrtAlarm: the open alarm of each parameter it read or wrote
  // (key: device, OID and index), none where there is none.
  QHash<QString, std::optional<cLogAlarm>> current_;
  // What the batch writes: its new alarms (stored from `stored_` on), the LogIds of
  // earlier alarms it closed and their current-alarm rows.
  std::vector<NewAlarm> new_;
  size_t stored_ = 0;
  QList<qint32> recovered_;
  std::vector<cLogAlarm> closed_;
};
