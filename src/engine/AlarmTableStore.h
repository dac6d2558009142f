#pragma once
// The alarm-property tables of the devices, private to the engine: one answered cell
// stored in its row, and the device's alarm summary folded from the states of all its
// rows. The engine raises the events as its own.
#include "AlarmTableCell.h"

#include <QObject>
#include <QString>
#include <memory>

class cTrsInfo;
using TrsPtr = std::shared_ptr<cTrsInfo>;

class AlarmTableStore : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  void SaveAlarmTableVar(const TrsPtr& Trs, const AlarmTableCell& Cell, const QString& Value);
  // The device's summary from the states of its rows (only a device reached directly).
  void CalcTrsAlarmState(const TrsPtr& Trs);
  // One step of the fold: the summary so far and one row's state.
  static qint32 MergeAlarmState(qint32 Current, qint16 State);
  void UpdateNeStatus(const TrsPtr& Trs, qint32 NeStatus);

 signals:
  void UpDateTrsState(const TrsPtr& myTrs);
  void UpDatePrpValue(const TrsPtr& myTrs, qint32 EntryName, const QString& MibOid, const QString& MibIndex,
                      const QString& EValue, qint16 DscAlarmValue);
};
