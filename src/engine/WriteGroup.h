#pragma once
// The engine's writes grouped into one database transaction for what arrives
// together, on SQLite and PostgreSQL alike. Each answer's statements run at once on
// the shared connection (so every later read sees them) inside the open group, and a
// short timer commits the group between answers: an answer is never split over two
// commits, and one commit serves many answers. Each answer is a unit of the
// connection's (DbConnection::BeginUnit), so that on PostgreSQL a failing statement
// costs its own answer's writes, not the group's. On SQLite the commit only appends
// to the write-ahead log; the connection's checkpointer brings it to the disk on a
// thread of its own.
//
// A group the database cannot keep (a full disk, an I/O error) is lost as a whole:
// the devices whose records changed in it are saved again, so that their rows come
// back in step with what the model holds, and the loss is reported.
#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

class cTrsInfo;

class WriteGroup : public QObject {
  Q_OBJECT

 public:
  // Commit at most this long after the group's first write ...
  static constexpr int kCommitMs = 100;
  // ... or once this many answers are in it.
  static constexpr int kMaxUnits = 500;

  explicit WriteGroup(QObject* parent = nullptr);
  ~WriteGroup() override;

  // The writes of one answer (or time-out, or trap) from construction to destruction.
  class Unit {
   public:
    explicit Unit(WriteGroup& group);
    ~Unit();
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

   private:
    WriteGroup& group_;
  };

  // Runs one answer's (or time-out's) handling in a unit of the group. While the
  // database's log is started over, the work waits, in its order, and runs after it:
  // the event loop goes on meanwhile instead of waiting for the disk.
  void Run(std::function<void()> work);

  // A device record written in the group, saved again if the group is lost.
  void Touch(const std::shared_ptr<cTrsInfo>& trs);
  // Commits now (between units); false when the group could not be stored yet.
  bool Commit();

  // Failures, as a text for the status line and the error log. Unset: none shown.
  std::function<void(const QString&)> Report;

  qint64 Commits() const { return commits_; }
  qint64 LostGroups() const { return lost_; }
  // The longest commit, the time the event loop waited for it.
  double LongestCommitMs() const { return longestCommitUs_ / 1000.0; }
  // Units that waited for a restart of the log, and the longest such wait.
  qint64 HeldUnits() const { return heldUnits_; }
  double LongestHoldMs() const { return longestHoldUs_ / 1000.0; }

 private:
  void enter();
  void leave();
  void onTimer();
  void holdIfWanted();
  void onHoldTimer();
  void drain();

  QTimer timer_;
  QTimer holdTimer_;
  QElapsedTimer holdClock_;
  bool held_ = false;
  std::deque<std::function<void()>> waiting_;
  qint64 heldUnits_ = 0;
  qint64 longestHoldUs_ = 0;
  int depth_ = 0;
  int units_ = 0;
  QSet<QString> touched_;
  qint64 commits_ = 0;
  qint64 lost_ = 0;
  qint64 longestCommitUs_ = 0;
};
