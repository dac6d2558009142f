#pragma once
// The registration walk: a GetNext walk over a device's MIB, one device at a time per
// head-end (through the head-end's transport) and one at a time among the devices
// reached directly (through element 0), steered through the SCTE HMS and NSCRTV
// trees; the re-registration of a device; and the watchdog that restarts the walks
// once every transport has been idle for too long.
//
// A walk advances only through answers: each registration answer queues the next
// step. A device counts as registered only when its agent said the tree ended
// (noSuchName at the end of its view); an error-status, an answer without variables,
// one that does not advance or a walk that reaches its step cap stops the walk,
// pauses the device where it stood and says why (status line and SnmpErr.Log), so
// that a resume goes on from there.
//
// The walk is the station's registration steps (it installs itself when the engine
// loads); redrawing a device is the main window's and reaches it through Face.
#include "RegistrationSteps.h"
#include "RequestPurpose.h"
#include "cSnmpMessage.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class SnmpEngine;
class cTrsInfo;
class cHeInfo;
using TrsPtr = std::shared_ptr<cTrsInfo>;

class RegistrationWalk : public QObject, public RegistrationSteps {
  Q_OBJECT

 public:
  explicit RegistrationWalk(SnmpEngine& engine);

  // Starts every walk that can start; frees slots whose device is gone or no longer
  // pending.
  void RegNextTrs() override;
  void RegNextTrsAllHe();
  void RegNextHeTrs(cHeInfo& He);
  // Forgets what was learnt from the device and registers it anew; nothing while its
  // registration is pending already.
  void Rereg(cTrsInfo& Trs) override;
  void UpdateFace(cTrsInfo& Trs) override;

  // The next step after one variable of an answer (registration answers only).
  void ContinueRegWalk(const TrsPtr& Trs, const QString& Oid, const QString& Value, RequestPurpose Purpose);
  // Queues one step while the device is its slot's current device; saves LastOID.
  void RegGetNext(const TrsPtr& Trs, const QString& Oid);
  // A registration answer with an error-status, or without variables.
  void HandleRegResponse(const TrsPtr& Trs, const cSnmpMessage& Message);
  // A registration step that got no answer: a device behind a head-end is paused so
  // that the head-end's next device gets its turn.
  void RegTimeOut(const TrsPtr& Trs, const cSnmpMessage& Request);
  // The device's agent said its tree ended: registered.
  void RegEnd(const TrsPtr& Trs);
  // The device's registration requested anew (by the operator, or automatically
  // when the device reported a changed configuration).
  void TrsRegRequest(const TrsPtr& Trs, bool IsAuto);

  // The watchdog: one tick of its 1100 ms timer, and what it does once the
  // transports have been idle for longer than the SNMP time-out plus three ticks.
  void RegMonitorTick();
  void RegMonitorCheck();

  // What the walk asks of windows and services outside the engine; unset: nothing.
  // Face redraws a device's tree node, list row and map icon. RestartHeRefresh starts
  // the head-end service's refresh cycle afresh and is true when a head-end refresh
  // started. SendChkTrsInfo asks a head-end for the row of a device behind it.
  std::function<void(cTrsInfo&)> Face;
  std::function<bool()> RestartHeRefresh;
  std::function<void(const TrsPtr&)> SendChkTrsInfo;

  // The most steps one walk of a device takes (from its start or resume); a
  // transponder's MIB needs a few thousand at most.
  static constexpr qint32 kMaxSteps = 100000;
  qint32 MaxSteps = kMaxSteps;

 signals:
  // A registration requested anew; the engine raises it as its own event.
  void TrsRegRequested(const TrsPtr& myTrs);

 private:
  void startWalk(const TrsPtr& Trs);
  void queueStep(const TrsPtr& Trs, const QString& Oid);
  void stopWalk(const TrsPtr& Trs, const QString& Why);
  bool isCurrent(const cTrsInfo& Trs) const;
  void face(cTrsInfo& Trs);

  struct Step {
    QString Oid;        // of the step in flight
    qint32 Count = 0;   // steps of this walk so far
  };
  SnmpEngine& engine_;
  QHash<QString, Step> steps_;  // by upper-cased device key, while its walk runs
};
