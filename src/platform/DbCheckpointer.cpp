#include "DbCheckpointer.h"

#include "DbConnection.h"
#include "RaisedError.h"

#include <QElapsedTimer>
#include <chrono>

DbCheckpointer::DbCheckpointer(const QString& file) {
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

void DbCheckpointer::run(const QString& file, std::promise<bool>& opened) {
  // The connection lives and dies on this thread, as QtSql requires.
  DbConnection conn;
  try {
    DbSource source;
    source.FilePath = file;
    conn.Open(source);
  } catch (const RaisedError& e) {
    qWarning("no checkpoints beside the writer: %s", qPrintable(e.Description));
    opened.set_value(false);
    return;
  }
  opened.set_value(true);
  qint64 lastLog = -1, lastCopied = -1;
  bool warned = false;
  for (bool last = false; !last;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait_for(lock, std::chrono::milliseconds(kIntervalMs), [this] { return requested_ || stop_; });
      requested_ = false;
      last = stop_;
    }
    QElapsedTimer clock;
    clock.start();
    try {
      // PASSIVE never waits for the writer or the readers: what they still use is
      // copied by a later checkpoint.
      const DbRows r = conn.Select(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
      warned = false;
      if (r.Rows.isEmpty() || r.Rows[0].size() < 3) continue;
      const qint64 log = r.Rows[0][1].toLongLong(), copied = r.Rows[0][2].toLongLong();
      if (log <= 0 || (log == lastLog && copied == lastCopied)) continue;
      lastLog = log;
      lastCopied = copied;
      ++checkpoints_;
      const qint64 us = clock.nsecsElapsed() / 1000;
      if (us > longestUs_) longestUs_ = us;
    } catch (const RaisedError& e) {
      // The log keeps every commit meanwhile; the next checkpoint tries again.
      if (!warned) qWarning("checkpoint failed: %s", qPrintable(e.Description));
      warned = true;
    }
  }
}
