#include "DbCheckpointer.h"

#include "DbConnection.h"
#include "RaisedError.h"

#include <QElapsedTimer>
#include <chrono>

// The read transactions that keep the writer from starting the log over. A read
// transaction begun while the log holds pages not yet copied takes a mark in the log
// (one begun on a fully copied log reads the file alone and holds nothing back), so a
// new one is begun, beside the old, only while pages wait to be copied; then the old
// one ends and the pages up to the new one's mark can be copied.
struct DbCheckpointer::Pins {
  DbConnection conn[2];
  int held = -1;  // which of the two is in its read transaction, -1 none

  void Open(const DbSource& source) {
    for (DbConnection& c : conn) c.Open(source);
  }
  void Begin() {
    const int next = held < 0 ? 0 : 1 - held;
    conn[next].BeginTrans();
    try {
      conn[next].Select(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    } catch (const RaisedError&) {
      conn[next].RollbackTrans();
      throw;
    }
    End();
    held = next;
  }
  void End() {
    if (held < 0) return;
    try {
      conn[held].CommitTrans();
    } catch (const RaisedError&) {
    }
    held = -1;
  }
};

namespace {

struct LogState {
  qint64 pages = 0;   // in the log
  qint64 copied = 0;  // of them, in the file
};

// A checkpoint that never waits for the writer or the readers: what they still use is
// copied by a later one.
LogState passiveCheckpoint(DbConnection& conn) {
  const DbRows r = conn.Select(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
  LogState s;
  if (!r.Rows.isEmpty() && r.Rows[0].size() >= 3) {
    s.pages = r.Rows[0][1].toLongLong();
    s.copied = r.Rows[0][2].toLongLong();
  }
  return s;
}

}  // namespace

DbCheckpointer::DbCheckpointer(const QString& file, int restartPages) : restartPages_(restartPages) {
  std::promise<bool> opened;
  std::future<bool> ready = opened.get_future();
  thread_ = std::thread([this, file, opened = std::move(opened)]() mutable { run(file, opened); });
  running_ = ready.get();
  if (!running_) thread_.join();
}

DbCheckpointer::~DbCheckpointer() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void DbCheckpointer::Request() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requested_ = true;
  }
  wake_.notify_one();
}

void DbCheckpointer::Restart() {
  int wanted = kWanted;
  if (!state_.compare_exchange_strong(wanted, kGranted)) return;
  Request();
}

void DbCheckpointer::restartLog(DbConnection& conn, Pins& pins) {
  QElapsedTimer clock;
  clock.start();
  pins.End();
  strong_ = false;
  try {
    const LogState s = passiveCheckpoint(conn);
    // A completely copied log starts over with the next write (an empty one gets its
    // header), and that write waits for the disk: here, the smallest write there is,
    // storing the value it finds. A reader of another program still in an older part
    // of the log leaves it to grow until the next try.
    if (s.copied == s.pages) {
      conn.BeginTrans();
      try {
        const qint64 version = conn.Select(QStringLiteral("PRAGMA user_version")).Rows.value(0).value(0).toLongLong();
        conn.Execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
        conn.CommitTrans();
      } catch (const RaisedError&) {
        conn.RollbackTrans();
        throw;
      }
      if (s.pages > 0) ++restarts_;
    }
    // Now a page waits to be copied, so the pin takes a mark in the log.
    pins.Begin();
    pinMark_ = passiveCheckpoint(conn).copied;
    strong_ = true;
    restartFailed_ = false;
  } catch (const RaisedError& e) {
    if (!restartFailed_) qWarning("the log was not started over: %s", qPrintable(e.Description));
    restartFailed_ = true;
  }
  const qint64 us = clock.nsecsElapsed() / 1000;
  if (us > longestRestartUs_) longestRestartUs_ = us;
}

void DbCheckpointer::run(const QString& file, std::promise<bool>& opened) {
  // The connections live and die on this thread, as QtSql requires.
  DbConnection conn;
  Pins pins;
  try {
    DbSource source;
    source.FilePath = file;
    conn.Open(source);
    // Checkpoints wait for the disk at every level but OFF; the write that starts the
    // log over need not wait a second time for its own commit.
    conn.Execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
    pins.Open(source);
  } catch (const RaisedError& e) {
    qWarning("no checkpoints beside the writer: %s", qPrintable(e.Description));
    opened.set_value(false);
    return;
  }
  // The writer waits for the opening and writes nothing meanwhile: the log is
  // started over and pinned at once.
  restartLog(conn, pins);
  QElapsedTimer wantedFor;
  opened.set_value(true);
  LogState last{-1, -1};
  bool warned = false;
  for (bool stop = false; !stop;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait_for(lock, std::chrono::milliseconds(kIntervalMs), [this] { return requested_ || stop_; });
      requested_ = false;
      stop = stop_;
    }
    if (stop) {
      pins.End();  // the last checkpoint copies everything it can
      strong_ = false;
    }
    if (state_ == kGranted) {
      restartLog(conn, pins);
      state_ = kIdle;
      continue;
    }
    QElapsedTimer clock;
    clock.start();
    try {
      LogState s = passiveCheckpoint(conn);
      if (strong_ && s.pages > pinMark_) {
        // Pages beyond the pin's mark, so a new pin takes a mark further on; then the
        // old one lets them be copied.
        pins.Begin();
        s = passiveCheckpoint(conn);
        pinMark_ = s.copied;
      }
      warned = false;
      if (s.pages > 0 && (s.pages != last.pages || s.copied != last.copied)) {
        last = s;
        ++checkpoints_;
        const qint64 us = clock.nsecsElapsed() / 1000;
        if (us > longestUs_) longestUs_ = us;
      }
      // A pin lost (a failed restart, a writer that would not stand aside) is taken
      // again by a restart; one that failed is not tried again before the log is long.
      const bool want = !stop && (s.pages >= restartPages_ || (!strong_ && !restartFailed_));
      int wanted = kWanted;
      if (!want) {
        state_.compare_exchange_strong(wanted, kIdle);
      } else if (state_ == kIdle) {
        state_ = kWanted;
        wantedFor.start();
      } else if (wantedFor.elapsed() > kGiveUpMs && state_.compare_exchange_strong(wanted, kIdle)) {
        // A writer that does not stand aside: its own next write starts the log over.
        pins.End();
        strong_ = false;
      }
    } catch (const RaisedError& e) {
      // The log keeps every commit meanwhile; the next checkpoint tries again.
      if (!warned) qWarning("checkpoint failed: %s", qPrintable(e.Description));
      warned = true;
    }
  }
  pins.End();
  int wanted = kWanted;
  state_.compare_exchange_strong(wanted, kIdle);
}
