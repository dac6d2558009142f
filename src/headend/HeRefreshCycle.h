#pragma once
// The head-end refresh cycle: head-ends marked for refresh are served one at a time,
// in collection order. A turn walks the head-end's transponder table with GetNext
// requests (purpose HeTransponders, queue level 2, one step after the previous
// answer) into a scratch list, and a walk read to its end is handed to the engine's
// transponder sync, which creates, updates and re-registers the devices behind the head-end. A
// turn also ends on the head-end's failure, a table missing on both kinds, a table
// whose last column ends early, an answer that cannot go on or one that does not go
// past the row asked for; the next head-end follows. The cursor is gHEInfos().ReflashHEIP, which the head-end's face shows.
//
// Also the row check of one transponder (a GetRequest of its row; a row that
// contradicts the stored device refreshes the whole head-end) and the hourly
// background polling at the inspection hours of the settings.
//
// It subscribes to the engine's answers and failures; the station wires the engine's,
// the trap dispatch's and the directory's calls to it.
#include "HeTrsList.h"
#include "RequestPurpose.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class SnmpEngine;
class cHeInfo;
class cSnmpMessage;
class cTrsInfo;
using TrsPtr = std::shared_ptr<cTrsInfo>;

class HeRefreshCycle : public QObject {
  Q_OBJECT

 public:
  explicit HeRefreshCycle(SnmpEngine& engine, QObject* parent = nullptr);
  ~HeRefreshCycle() override;

  // Marks the head-end for refresh (its RF channel list rebuilt, its face redrawn)
  // and runs the cycle. A turn already running for it only sets its mark again.
  void RefreshHe(cHeInfo& MyHe);
  void RefreshHe(const std::shared_ptr<cHeInfo>& MyHe);
  // Starts the next turn when none is running; a cursor naming a deleted head-end is
  // given up first.
  void ReflashNextHE();
  // The registration watchdog's restart: the cursor is emptied and the cycle starts
  // again; true when a turn started.
  bool RestartCycle();
  // At start-up when the settings ask for it: every head-end on a head-end node.
  void RefreshAllAtStart();

  // The row check of a device behind a head-end: one GetRequest of its row.
  void SendChkTrsInfo(const TrsPtr& myTrs);
  void SendHeTrsRowRequest(const QString& HEIP, qint16 subNumber, qint16 row, RequestPurpose purpose);

  // Sends the head-end's common-information request at the start of its turn, so that
  // a refresh also reads its identity, kind and RF tester; the detection sets it.
  std::function<void(const QString& HEIP, qint32 TypeID)> SendHeCommInfo;

  // Engine events.
  void mSnmp_HETrsListFail(const TrsPtr& TrsHe);
  void mSnmp_UpDateMessage(const cSnmpMessage& msg);

  // One tick of the background polling (every second once started): while the
  // reachability test is on and no turn runs, the smart head-end on line whose table
  // was read longest ago (and not within the test's period) is read again, so the
  // devices behind it follow its list; in minute 0 of an inspection hour, once per
  // hour, the idle head-ends are refreshed with inspection due and the devices reached
  // directly are read in the background.
  void StartBackPolling();
  void tmrBackPolling_Timer();
  // The clock and the inspection-hour mask (bit h for h:00) the tick reads; by
  // default the system clock and the station options.
  std::function<QDateTime()> Now;
  std::function<quint32()> InspectionHours;

  const HeTrsList& ScratchList() const { return lvTrs_; }
  QString Cursor() const;

 private:
  void FinishHeRound(QString HEIP);
  void FollowHeadEnds(const QDateTime& now);
  void HndHeTrsTableReply(const QString& HEIP, const cSnmpMessage& msg, qint16 cls);
  void HndHeTrsRowReply(const QString& HEIP, const cSnmpMessage& msg);
  void startWalk(const QString& HEIP, qint32 heType);
  void face(cHeInfo& he);

  SnmpEngine& engine_;
  HeTrsList lvTrs_;
  qint32 walkType_ = 0;  // the kind whose table the running turn walks
  QString asked_;        // the first OID of the turn's step in flight
  QTimer tmrBackPolling_;
  QDateTime handledHour_;  // the hour whose tick has been handled
  QHash<QString, QDateTime> lastRead_;  // when each head-end's last turn ended, by lower-case key
};
