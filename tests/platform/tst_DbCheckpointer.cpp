// The checkpointer keeps every disk wait of the write-ahead log off the writer's
// thread, restarts of the log included. SQLite's file layer is wrapped here to see
// which thread waits for the disk on which file.
#include "DbCheckpointer.h"
#include "DbConnection.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <thread>

namespace {

// Disk waits (xSync) on write-ahead logs, by the thread that counts as the writer.
struct SyncCounter {
  std::atomic<std::thread::id> writer{};
  std::atomic<int> writerLogSyncs{0};
  std::atomic<int> otherLogSyncs{0};
};
SyncCounter gSyncs;

struct CountingFile {
  sqlite3_file base;
  sqlite3_file* real;
  bool log;
};

sqlite3_vfs* gRealVfs = nullptr;

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<CountingFile*>(f)->real; }

const sqlite3_io_methods kCountingMethods = {
    3,
    [](sqlite3_file* f) {
      const int rc = realOf(f)->pMethods->xClose(realOf(f));
      f->pMethods = nullptr;
      return rc;
    },
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return realOf(f)->pMethods->xRead(realOf(f), b, n, o); },
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      return realOf(f)->pMethods->xWrite(realOf(f), b, n, o);
    },
    [](sqlite3_file* f, sqlite3_int64 n) { return realOf(f)->pMethods->xTruncate(realOf(f), n); },
    [](sqlite3_file* f, int flags) {
      if (reinterpret_cast<CountingFile*>(f)->log) {
        if (std::this_thread::get_id() == gSyncs.writer.load())
          ++gSyncs.writerLogSyncs;
        else
          ++gSyncs.otherLogSyncs;
      }
      return realOf(f)->pMethods->xSync(realOf(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* n) { return realOf(f)->pMethods->xFileSize(realOf(f), n); },
    [](sqlite3_file* f, int l) { return realOf(f)->pMethods->xLock(realOf(f), l); },
    [](sqlite3_file* f, int l) { return realOf(f)->pMethods->xUnlock(realOf(f), l); },
    [](sqlite3_file* f, int* r) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), r); },
    [](sqlite3_file* f, int op, void* a) { return realOf(f)->pMethods->xFileControl(realOf(f), op, a); },
    [](sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); },
    [](sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); },
    [](sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
      return realOf(f)->pMethods->xShmMap(realOf(f), pg, sz, ext, p);
    },
    [](sqlite3_file* f, int o, int n, int fl) { return realOf(f)->pMethods->xShmLock(realOf(f), o, n, fl); },
    [](sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); },
    [](sqlite3_file* f, int d) { return realOf(f)->pMethods->xShmUnmap(realOf(f), d); },
    [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return realOf(f)->pMethods->xFetch(realOf(f), o, n, p); },
    [](sqlite3_file* f, sqlite3_int64 o, void* p) { return realOf(f)->pMethods->xUnfetch(realOf(f), o, p); },
};

sqlite3_vfs gCountingVfs;

// Every connection of this test program (QtSql's included) goes through it.
void InstallCountingVfs() {
  if (gRealVfs) return;
  gRealVfs = sqlite3_vfs_find(nullptr);
  gCountingVfs = *gRealVfs;
  gCountingVfs.zName = "counting";
  gCountingVfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + gRealVfs->szOsFile;
  gCountingVfs.pNext = nullptr;
  gCountingVfs.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
    auto* c = reinterpret_cast<CountingFile*>(f);
    c->real = reinterpret_cast<sqlite3_file*>(c + 1);
    c->log = (flags & SQLITE_OPEN_WAL) != 0;
    c->base.pMethods = nullptr;
    const int rc = gRealVfs->xOpen(gRealVfs, name, c->real, flags, out);
    if (c->real->pMethods) c->base.pMethods = &kCountingMethods;
    return rc;
  };
  gCountingVfs.xDelete = [](sqlite3_vfs*, const char* n, int s) { return gRealVfs->xDelete(gRealVfs, n, s); };
  gCountingVfs.xAccess = [](sqlite3_vfs*, const char* n, int f, int* r) {
    return gRealVfs->xAccess(gRealVfs, n, f, r);
  };
  gCountingVfs.xFullPathname = [](sqlite3_vfs*, const char* n, int sz, char* out) {
    return gRealVfs->xFullPathname(gRealVfs, n, sz, out);
  };
  ASSERT_EQ(sqlite3_vfs_register(&gCountingVfs, 1), SQLITE_OK);
}

int Count(DbConnection& db, const char* table) {
  return db.Select(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).Rows[0][0].toInt();
}

qint64 LogBytes(const DbSource& src) { return QFileInfo(src.FilePath + "-wal").size(); }

// A writer that commits as the engine's groups do (the log not waited for, no
// checkpoints of its own) beside a checkpointer that restarts a short log.
class Checkpointed : public ::testing::Test {
 protected:
  static constexpr int kRestartPages = 300;

  void SetUp() override {
    InstallCountingVfs();
    gSyncs.writer = std::this_thread::get_id();
    src = testsupport::NewSqliteSource(dir, "Veltrim.db");
    db.Open(src, true);
    db.Execute("CREATE TABLE T (Id INTEGER, Data BLOB)");
    db.Execute("PRAGMA wal_autocheckpoint = 0");
    cp = std::make_unique<DbCheckpointer>(src.FilePath, kRestartPages);
    ASSERT_TRUE(cp->Running());
  }
  void writeGroup(int rows) {
    db.Execute("PRAGMA synchronous = NORMAL");
    db.BeginTrans();
    for (int i = 0; i < rows; ++i) db.Execute("INSERT INTO T VALUES (?, randomblob(3000))", {written++});
    db.CommitTrans();
    cp->Request();
  }
  // What the engine's group does between two groups.
  void standAsideWhenAsked() {
    if (!cp->RestartWanted()) return;
    cp->Restart();
    QElapsedTimer waited;
    waited.start();
    while (cp->Restarting() && waited.elapsed() < 10000) QThread::msleep(1);
    ASSERT_FALSE(cp->Restarting());
  }
  void expectAllRowsStored() {
    cp.reset();
    db.Close();
    DbConnection again;
    again.Open(src);
    EXPECT_EQ(again.Select("PRAGMA integrity_check").Rows[0][0].toString(), "ok");
    EXPECT_EQ(Count(again, "T"), written);
  }

  QTemporaryDir dir;
  DbSource src;
  DbConnection db;
  std::unique_ptr<DbCheckpointer> cp;
  int written = 0;
};

TEST_F(Checkpointed, NoGroupCommitWaitsForTheDiskAcrossRestartsOfTheLog) {
  // An ordinary commit waits for the disk on the writer's thread: what is counted here.
  const int before = gSyncs.writerLogSyncs;
  db.Execute("INSERT INTO T VALUES (-1, NULL)");
  ++written;
  EXPECT_GT(gSyncs.writerLogSyncs, before);

  const qint64 restartsBefore = cp->Restarts();
  gSyncs.writerLogSyncs = 0;
  gSyncs.otherLogSyncs = 0;
  QElapsedTimer clock;
  clock.start();
  qint64 longest = 0;
  while ((cp->Restarts() < restartsBefore + 3 || written < 4000) && clock.elapsed() < 60000) {
    // Paced by the checkpoints, as the engine's groups are by their timer, however
    // slow the disk of a busy machine is.
    const qint64 checkpoints = cp->Checkpoints();
    writeGroup(100);
    longest = std::max(longest, LogBytes(src));
    QElapsedTimer paced;
    paced.start();
    while (cp->Checkpoints() == checkpoints && !cp->RestartWanted() && paced.elapsed() < 5000) QThread::msleep(1);
    standAsideWhenAsked();
  }
  EXPECT_GE(cp->Restarts(), restartsBefore + 3);
  EXPECT_EQ(gSyncs.writerLogSyncs, 0);
  EXPECT_GT(gSyncs.otherLogSyncs, 0);
  // The log is reused from its start instead of holding every row.
  EXPECT_LT(longest, written * 3000LL / 2);
  expectAllRowsStored();
}

TEST_F(Checkpointed, AWriterThatNeverStandsAsideStartsTheLogOverItself) {
  gSyncs.writerLogSyncs = 0;
  QElapsedTimer clock;
  clock.start();
  // Past the length that asks for a restart and past the time the writer is given, and
  // on until the writer's own restart (a loaded machine writes fewer groups in that time).
  while (clock.elapsed() < DbCheckpointer::kGiveUpMs + 3000 ||
         (gSyncs.writerLogSyncs == 0 && clock.elapsed() < 120000)) {
    writeGroup(20);
    QThread::msleep(50);
  }
  EXPECT_FALSE(cp->Restarting());
  // Its own restart waited for the disk, and the log holds less than every row.
  EXPECT_GT(gSyncs.writerLogSyncs, 0);
  cp.reset();
  const qint64 logPages = db.Select("PRAGMA wal_checkpoint(PASSIVE)").Rows[0][1].toLongLong();
  EXPECT_LT(logPages, written);
  expectAllRowsStored();
}

}  // namespace
