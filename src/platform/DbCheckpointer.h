#pragma once
// Checkpoints of a SQLite write-ahead log, on a thread and connections of their own.
// A checkpoint first waits for the log to reach the disk, then copies the committed
// pages into the database file and waits for the disk again; meanwhile the writer's
// commits only append to the log and never wait for the disk themselves. A commit
// made that way is on the disk once the checkpoint after it has ended.
//
// SQLite starts the log over in the first write after a complete checkpoint, and that
// write waits for the disk (the new log header must be there before any new page).
// So that the writer never pays that wait, a read transaction of this thread stays
// open on the log at all times, which keeps the writer from starting it over, and the
// log is started over here instead: once at the start, while the writer waits for the
// constructor, and whenever the log has grown long: then the checkpointer asks the
// writer to stand aside (RestartWanted); the writer, with nothing open, calls Restart
// and writes nothing until Restarting turns false. A writer that does not answer
// within kGiveUpMs is left to start the log over itself, as without a checkpointer.
#include <QString>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

class DbConnection;

class DbCheckpointer {
 public:
  // A checkpoint at least this often while it runs, and at once when asked.
  static constexpr int kIntervalMs = 1000;
  // The log is started over once it holds this many pages (4 KiB each by default).
  static constexpr int kRestartPages = 4000;
  // How long the writer may leave a wanted restart unanswered.
  static constexpr int kGiveUpMs = 5000;

  // Opens its own connections on the database file before returning.
  explicit DbCheckpointer(const QString& file, int restartPages = kRestartPages);
  // Ends the thread after a last checkpoint.
  ~DbCheckpointer();
  DbCheckpointer(const DbCheckpointer&) = delete;
  DbCheckpointer& operator=(const DbCheckpointer&) = delete;

  // False when its connection could not be opened: the writer must then checkpoint.
  bool Running() const { return running_; }
  // Asks for a checkpoint now, or after the one under way; never waits.
  void Request();

  // The writer's side of starting the log over (see above).
  bool RestartWanted() const { return state_ == kWanted; }
  void Restart();
  bool Restarting() const { return state_ == kGranted; }

  // Checkpoints that copied pages, and the longest of them (disk waits included).
  qint64 Checkpoints() const { return checkpoints_; }
  double LongestMs() const { return longestUs_ / 1000.0; }
  // Times the log was started over here, and the longest the writer stood aside.
  qint64 Restarts() const { return restarts_; }
  double LongestRestartMs() const { return longestRestartUs_ / 1000.0; }

 private:
  enum State { kIdle, kWanted, kGranted };
  struct Pins;

  void run(const QString& file, std::promise<bool>& opened);
  void restartLog(DbConnection& conn, Pins& pins);

  const int restartPages_;
  // The thread's own: whether a pin holds a mark in the log, and the pages copied up to it.
  bool strong_ = false;
  bool restartFailed_ = false;
  qint64 pinMark_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stop_ = false;
  bool running_ = false;
  std::atomic<int> state_{kIdle};
  std::atomic<qint64> checkpoints_{0};
  std::atomic<qint64> longestUs_{0};
  std::atomic<qint64> restarts_{0};
  std::atomic<qint64> longestRestartUs_{0};
  std::thread thread_;
};
