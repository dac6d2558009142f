#include "WriteGroup.h"

#include "DbConnection.h"
#include "QVADO2.h"
#include "RaisedError.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"

#include <QElapsedTimer>
#include <algorithm>

WriteGroup::WriteGroup(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(kCommitMs);
  connect(&timer_, &QTimer::timeout, this, &WriteGroup::onTimer);
  // The restart is a disk wait or two on the checkpointer's thread.
  holdTimer_.setInterval(2);
  connect(&holdTimer_, &QTimer::timeout, this, &WriteGroup::onHoldTimer);
}

void WriteGroup::Run(std::function<void()> work) {
  if (!held_ && waiting_.empty() && depth_ == 0) holdIfWanted();
  // What arrives while earlier work waits queues behind it.
  if (held_ || !waiting_.empty()) {
    waiting_.push_back(std::move(work));
    ++heldUnits_;
    return;
  }
  Unit unit(*this);
  work();
}

void WriteGroup::holdIfWanted() {
  DbConnection& conn = gADO().Connection();
  if (!conn.LogRestartWanted()) return;
  conn.LetLogRestart();
  if (!conn.LogRestarting()) return;
  held_ = true;
  holdClock_.start();
  holdTimer_.start();
}

void WriteGroup::onHoldTimer() {
  if (gADO().Connection().LogRestarting()) return;
  holdTimer_.stop();
  held_ = false;
  longestHoldUs_ = std::max(longestHoldUs_, holdClock_.nsecsElapsed() / 1000);
  drain();
}

void WriteGroup::drain() {
  while (!held_ && !waiting_.empty()) {
    std::function<void()> work = std::move(waiting_.front());
    waiting_.pop_front();
    Unit unit(*this);
    work();
  }
}

WriteGroup::~WriteGroup() { Commit(); }

WriteGroup::Unit::Unit(WriteGroup& group) : group_(group) { group_.enter(); }

WriteGroup::Unit::~Unit() { group_.leave(); }

void WriteGroup::enter() {
  if (depth_++ > 0) return;
  DbConnection& conn = gADO().Connection();
  if (!conn.GroupOpen() && conn.OpenGroup()) {
    units_ = 0;
    touched_.clear();
    timer_.start();
  }
  conn.BeginUnit();
}

void WriteGroup::leave() {
  if (--depth_ > 0) return;
  gADO().Connection().EndUnit();
  if (++units_ >= kMaxUnits) Commit();
}

void WriteGroup::Touch(const std::shared_ptr<cTrsInfo>& trs) {
  if (trs && gADO().Connection().GroupOpen()) touched_.insert(trs->TrsIndex);
}

void WriteGroup::onTimer() {
  // A handler that runs a modal loop inside an answer lets this timer fire: the
  // answer's writes wait for its end.
  if (depth_ > 0 || !Commit()) timer_.start();
}

bool WriteGroup::Commit() {
  if (depth_ > 0) return false;
  DbConnection& conn = gADO().Connection();
  if (!conn.GroupOpen()) return true;
  QElapsedTimer clock;
  clock.start();
  try {
    conn.CommitGroup();
    longestCommitUs_ = std::max(longestCommitUs_, clock.nsecsElapsed() / 1000);
    timer_.stop();
    ++commits_;
    touched_.clear();
    holdIfWanted();
    return true;
  } catch (const RaisedError& e) {
    if (conn.GroupOpen()) return false;  // busy: the timer tries again
    ++lost_;
    if (Report) Report(QStringLiteral("Engine writes lost: ") + e.Description);
    const QSet<QString> again = std::exchange(touched_, {});
    for (const QString& key : again)
      if (auto trs = gTrsInfos().Item(key)) try {
          trs->SaveMe();
        } catch (const RaisedError&) {
        }
    return true;
  }
}
