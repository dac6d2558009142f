#pragma once
// The alarm picture after the station was down. While it was stopped alarms ended and
// others began, and no trap of that time reached it: CrtAlarm still holds the alarms
// of before and lacks the new ones. So once per device and start, as soon as its alarm
// properties have been read (its registration, or the check poll that Start and the
// device's coming on line send), each parameter whose state was read is brought into
// line: an open alarm of a parameter now nominal is recovered (at the time this was
// found), a parameter in alarm without an open alarm gets one whose text says it was
// found at the start (AlarmRecorder::OnFoundAlarm). Everything else about alarms stays
// with the traps and the link state.
//
// The check poll is one GetRequest per state cell of the device's stored alarm rows and
// one per parameter value (purpose AlarmCheck, on the polling level). The device is brought into line once
// every request has its answer; a request that timed out or was withdrawn leaves it
// unchecked, to be polled again when it next comes on line.
#include "cSnmpMessage.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>

class SnmpEngine;
class cTrsInfo;
using TrsPtr = std::shared_ptr<cTrsInfo>;

class StartAlarmCheck {
 public:
  explicit StartAlarmCheck(SnmpEngine& engine);

  // The station has started: every registered device on line is polled; from now on a
  // device that comes on line unchecked is polled too.
  void Start();
  bool Started() const { return started_; }
  // The check poll of one device; nothing when it is checked, being polled, or not
  // registered (its registration checks it).
  void Poll(const TrsPtr& Trs);
  // The device's registration has ended: its alarm rows were just walked.
  void Registered(const TrsPtr& Trs);
  // The device came on line, or went off line.
  void LinkUp(const TrsPtr& Trs);
  void LinkDown(const TrsPtr& Trs);
  // An answer, or a time-out or withdrawal, of a check request.
  void Answered(const TrsPtr& Trs, const cSnmpMessage& Message);
  void Failed(const TrsPtr& Trs, const cSnmpMessage& Message);

  bool Checked(const cTrsInfo& Trs) const;
  bool Polling(const cTrsInfo& Trs) const;

  // Brings the device's stored alarm states into line with its open alarms; `only`,
  // when given, limits it to those parameters (keys of `paramKey`).
  void Reconcile(const TrsPtr& Trs, const QSet<QString>* only = nullptr);

 private:
  struct Poll_ {
    int Outstanding = 0;
    bool Failed = false;
    QHash<QString, QString> ParamOfCell;  // request OID -> parameter key
    QSet<QString> Read;                   // parameters with a state cell answered
  };
  static QString paramKey(const QString& MibOid, const QString& MibIndex);
  void finish(const TrsPtr& Trs);

  SnmpEngine& engine_;
  bool started_ = false;
  QSet<QString> checked_;         // by upper-cased device key
  QHash<QString, Poll_> polls_;   // by upper-cased device key, while polled
};
