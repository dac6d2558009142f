#pragma once
// The alarm-property tables of the devices, private to the engine: one answered cell
// stored in its row, and the device's alarm summary folded from the states of all its
// rows. The engine raises the events as its own.
#include "AlarmTableCell.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

class cTrsInfo;
using TrsPtr = std::shared_ptr<cTrsInfo>;

class AlarmTableStore : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  void SaveAlarmTableVar(const TrsPtr& Trs, const AlarmTableCell& Cell, const QString& Value);
  // The device's summary from the states of its rows (only a device reached directly).
  // While deferred, the device is only noted, to be folded once by TakeDeferred's caller.
  void CalcTrsAlarmState(const TrsPtr& Trs);
  // A burst of traps folds each device's rows once, at its end, instead of once a trap:
  // from DeferStates on, CalcTrsAlarmState notes the device; TakeDeferred ends that and
  // returns the devices noted, in the order they were first noted, for the caller to
  // fold with CalcTrsAlarmState. A status set directly (UpdateNeStatus) replaces a noted
  // fold, and a write of states that folds nothing (all lines of a discrete parameter)
  // folds a noted device first, so that the states end as they would trap by trap.
  void DeferStates();
  std::vector<TrsPtr> TakeDeferred();
  // One step of the fold: the summary so far and one row's state.
  static qint32 MergeAlarmState(qint32 Current, qint16 State);
  void UpdateNeStatus(const TrsPtr& Trs, qint32 NeStatus);

 private:
  // Folds the device now when it was noted: a write that does not fold it is coming.
  void foldNoted(const TrsPtr& Trs);
  void forget(const cTrsInfo& Trs);

  bool deferring_ = false;
  std::vector<TrsPtr> noted_;
  QSet<QString> notedKeys_;

 signals:
  void UpDateTrsState(const TrsPtr& myTrs);
  void UpDatePrpValue(const TrsPtr& myTrs, qint32 EntryName, const QString& MibOid, const QString& MibIndex,
                      const QString& EValue, qint16 DscAlarmValue);
};
