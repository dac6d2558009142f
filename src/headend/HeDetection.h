#pragma once
// Head-end detection and settings: a head-end that announces itself (a link-up from a
// sender that is no known device) or that the operator adds is asked for its common
// information, first as a controller and, when it answers noSuchName, as a proxy. Each
// common-information answer, whatever asked for it, creates the head-end below the
// root when it is new, sets its type and stores its identity and network settings; a
// changed setting rebuilds the segment routes (a changed segment deletes the old
// route through this head-end first).
//
// A head-end that answers from a new address with the serial number of a known one
// takes over the old one's place, child nodes and transponders, but only once the old
// address no longer answers as itself: the old address is asked once, and the move
// runs when that request fails or the answer carries another serial number. An empty
// serial number never matches.
//
// The head-end service the directory and the menu reach (HeadEndRefresh): refreshes go
// to the refresh cycle, whose turns ask here for the common information first, so that a
// refreshed head-end gets its kind, identity and RF tester too; detection is here. Tree edits go through the transponder
// sync's hooks, which the main window connects.
#include "HeadEndRefresh.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class HeRefreshCycle;
class SnmpEngine;
class cSnmpMessage;
class cTrsInfo;
using TrsPtr = std::shared_ptr<cTrsInfo>;

class HeDetection : public QObject, public HeadEndRefresh {
  Q_OBJECT

 public:
  HeDetection(SnmpEngine& engine, HeRefreshCycle& cycle, QObject* parent = nullptr);
  ~HeDetection() override;

  void RefreshHe(cHeInfo& he) override;
  // Asks the head-end at "address:port" for its common information as a controller.
  void HeDected(const QString& HEIP) override;
  // The common-information GetRequest of the kind (tag 6); for a controller a second
  // one follows at once with the RF tester's three objects.
  void SendHeCommInfo(const QString& HEIP, qint32 TypeID);

  // Engine events.
  void mSnmp_HELinkUp(const QString& address);
  void mSnmp_UpDateMessage(const cSnmpMessage& msg);
  void mSnmp_HETrsListFail(const TrsPtr& TrsHe);

  // The settings read: detect head-ends that announce themselves; refresh a new
  // head-end at once. By default the station options.
  std::function<bool()> DetectEnabled;
  std::function<bool()> RefreshNewHe;

  static constexpr int kMoveWaitMs = 200;

 private:
  struct Probe {
    QString NewKey;
    QString Serial;
  };
  void HndHeCommInfoReply(const QString& key, const cSnmpMessage& msg);
  void UpdateHeFromCommInfo(const QString& key, const cSnmpMessage& msg);
  bool StoreHeCommInfo(cTrsInfo& record, const cSnmpMessage& msg);
  void CheckMovedHe(const QString& key);
  void probeAnswered(const QString& oldKey, const cSnmpMessage& msg);
  void startMove(const QString& newKey, const QString& oldKey);
  void MoveHeContents(const QString& newKey, const QString& oldKey);

  SnmpEngine& engine_;
  HeRefreshCycle& cycle_;
  QHash<QString, Probe> probes_;  // by the old head-end's lower-case key
};
