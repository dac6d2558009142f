#pragma once
// Checkpoints of a SQLite write-ahead log, on a thread and a connection of their own.
// A checkpoint first waits for the log to reach the disk, then copies the committed
// pages into the database file and waits for the disk again; meanwhile the writer's
// commits only append to the log and never wait for the disk themselves. A commit
// made that way is on the disk once the checkpoint after it has ended.
#include <QString>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

class DbCheckpointer {
 public:
  // A checkpoint at least this often while it runs, and at once when asked.
  static constexpr int kIntervalMs = 1000;

  // Opens its own connection on the database file before returning.
  explicit DbCheckpointer(const QString& file);
  // Ends the thread after a last checkpoint.
  ~DbCheckpointer();
  DbCheckpointer(const DbCheckpointer&) = delete;
  DbCheckpointer& operator=(const DbCheckpointer&) = delete;

  // False when its connection could not be opened: the writer must then checkpoint.
  bool Running() const { return running_; }
  // Asks for a checkpoint now, or after the one under way; never waits.
  void Request();

  // Checkpoints that copied pages, and the longest of them (disk waits included).
  qint64 Checkpoints() const { return checkpoints_; }
  double LongestMs() const { return longestUs_ / 1000.0; }

 private:
  void run(const QString& file, std::promise<bool>& opened);

  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stop_ = false;
  bool running_ = false;
  std::atomic<qint64> checkpoints_{0};
  std::atomic<qint64> longestUs_{0};
  std::thread thread_;
};
