#pragma once
// The device handling of an answer, private to the engine: the device's online state,
// every answered variable stored where it belongs (the physical-entity table, the
// alarm-property tables, the device's stored variables), the device's identity fields,
// its MIB family and type, a re-registration when its configuration changed, and each
// value announced. The engine raises the events as its own.
#include "RequestPurpose.h"
#include "cSnmpMessage.h"

#include <QObject>
#include <QString>
#include <memory>

class AlarmTableStore;
class SnmpEngine;
class cTrsInfo;
using TrsPtr = std::shared_ptr<cTrsInfo>;

class AnswerHandling : public QObject {
  Q_OBJECT

 public:
  AnswerHandling(SnmpEngine& engine, AlarmTableStore& tables);

  void HandleTrsResponse(const TrsPtr& Trs, const cSnmpMessage& Message);
  void ProcessResponseVars(const TrsPtr& Trs, const cSnmpMessage& Message);
  void ProcessResponseVar(const TrsPtr& Trs, const QString& Oid, const QString& Value, RequestPurpose Purpose);
  void ProcessScalarVar(const TrsPtr& Trs, const QString& Oid, const QString& Value, RequestPurpose Purpose);
  // True for an inside-plant object of a physical entity the device has a row of.
  static bool HasEntityRow(const cTrsInfo& Trs, const QString& MibOid, const QString& MibIndex);
  void CheckConfigCode(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex, const QString& Value);
  void UpdateTrsFields(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex, const QString& Value);
  // The MIB family of an OID: 1 SCTE HMS, 2 NSCRTV, 0 neither.
  static qint32 GetOidMibType(const QString& Oid);

 signals:
  void UpDateEvalue(const TrsPtr& myTrs, const QString& MibOid, const QString& MibIndex, const QString& EValue);
  void TrsSnmpError(const TrsPtr& myTrs, const cSnmpMessage& myMessage);

 private:
  void saveEntityPhyVar(const TrsPtr& Trs, const QString& Oid, const QString& Value);
  void logBackPollingValue(const cTrsInfo& Trs, const QString& MibOid, const QString& MibIndex,
                           const QString& Value, qint32 DataType, RequestPurpose Purpose);
  void detectTrsType(const TrsPtr& Trs, const QString& Oid, const QString& Value);
  void addCompanionVariables(cTrsInfo& Trs, const QString& MibOid, const QString& MibIndex);
  void redraw(cTrsInfo& Trs);

  SnmpEngine& engine_;
  AlarmTableStore& tables_;
};
