// Closing the station's files to other users: what is tightened, what is left, and the
// one line in ErrFile.txt for each.
#include "PrivateFiles.h"

#include "AnsiCodec.h"

#include "StationFolder.h"
#include "TestSupport.h"
#include "modErr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The error file lies in a station folder that lives as long as the test program, since
// its path is fixed by the first line written.
QTemporaryDir& station() {
  static QTemporaryDir dir;
  return dir;
}

QStringList errLines() {
  QFile f(ErrFilePath());
  if (!f.open(QIODevice::ReadOnly)) return {};
  return AnsiCodec::FromAnsi(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

class PrivateFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(station().isValid());
    StationFolder::SetAppPath(station().path());
    before = static_cast<int>(errLines().size());
  }
  QString make(const QString& name, int mode, bool folder = false) {
    const QString path = dir.filePath(name);
    if (folder) {
      EXPECT_TRUE(QDir().mkpath(path));
    } else {
      QFile f(path);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("community=private\n");
    }
    EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)), 0);
    return path;
  }
  // The lines written since the test began.
  QStringList newLines() const { return errLines().mid(before); }

  QTemporaryDir dir;
  int before = 0;
};

TEST_F(PrivateFilesTest, EachOpenFileOrFolderIsClosedWithOneLineAndTheRestIsLeft) {
  struct Case {
    const char* name;
    int mode;
    bool folder;
    int after;     // the mode afterwards
    bool closed;   // Tighten's answer
    const char* line;  // what the file's one line says, "" for no line
  };
  const Case cases[] = {
      {"AppSet.INI", 0644, false, 0600, true, "was open to other users (mode 0644); now 0600"},
      {"Veltrim.db", 0666, false, 0600, true, "was open to other users (mode 0666); now 0600"},
      {"SnmpErr.Log", 0640, false, 0600, true, "was open to other users (mode 0640); now 0600"},
      {"ReBoot", 0755, false, 0700, true, "was open to other users (mode 0755); now 0700"},
      {"Tavrel.INI", 0600, false, 0600, true, ""},  // already private: untouched, no line
      {"BackupDB", 0755, true, 0700, true, "was open to other users (mode 0755); now 0700"},
      {"PackDB", 0700, true, 0700, true, ""},
      {"shared", 01777, true, 01777, false, "is open to other users (mode 01777) and is left so: it is a shared folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int start = static_cast<int>(newLines().size());
    const QString path = make(c.name, c.mode, c.folder);
    EXPECT_EQ(PrivateFiles::Tighten(path), c.closed);
    EXPECT_EQ(testsupport::FileMode(path), c.after);
    const QStringList lines = newLines().mid(start);
    if (QString(c.line).isEmpty()) {
      EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
      continue;
    }
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QDir::toNativeSeparators(path) + " " + c.line)) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("ErrNumber：70"))) << lines[0].toStdString();
  }
  // Missing files and links are nobody's to change.
  EXPECT_TRUE(PrivateFiles::Tighten(dir.filePath("missing")));
  const QString target = make("target", 0644);
  ASSERT_TRUE(QFile::link(target, dir.filePath("link")));
  EXPECT_TRUE(PrivateFiles::Tighten(dir.filePath("link")));
  EXPECT_EQ(testsupport::FileMode(target), 0644);
}

TEST_F(PrivateFilesTest, AFolderOfAnotherUserOrOfTheProgramItselfIsLeftOpen) {
  const QString own = QCoreApplication::applicationDirPath();
  const int ownMode = testsupport::FileMode(own);
  if (ownMode & 077) {
    EXPECT_FALSE(PrivateFiles::Tighten(own));
    EXPECT_EQ(testsupport::FileMode(own), ownMode);
    ASSERT_FALSE(newLines().isEmpty());
    EXPECT_TRUE(newLines().back().contains("it holds the program itself")) << newLines().back().toStdString();
  }
  if (geteuid() != 0) GTEST_SKIP() << "handing a folder to another user needs root";
  const QString theirs = make("theirs", 0755, true);
  ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
  EXPECT_FALSE(PrivateFiles::Tighten(theirs));
  EXPECT_EQ(testsupport::FileMode(theirs), 0755);
  EXPECT_TRUE(newLines().back().contains("it belongs to another user")) << newLines().back().toStdString();
}

TEST_F(PrivateFilesTest, ATreeIsClosedThroughAndAMadeCopyIsPrivateWhateverTheMask) {
  make("BackupDB", 0755, true);
  make("BackupDB/20240101", 0775, true);
  const QString copy = make("BackupDB/20240101/Veltrim.db", 0644);
  EXPECT_TRUE(PrivateFiles::TightenTree(dir.filePath("BackupDB")));
  EXPECT_EQ(testsupport::FileMode(dir.filePath("BackupDB")), 0700);
  EXPECT_EQ(testsupport::FileMode(dir.filePath("BackupDB/20240101")), 0700);
  EXPECT_EQ(testsupport::FileMode(copy), 0600);
  EXPECT_EQ(newLines().size(), 3);

  const QString made = make("fresh.part", 0664);
  EXPECT_TRUE(PrivateFiles::MakeOwnerOnly(made));
  EXPECT_EQ(testsupport::FileMode(made), 0600);
  EXPECT_EQ(newLines().size(), 3);  // a copy of the program's own is no finding
  EXPECT_FALSE(PrivateFiles::MakeOwnerOnly(dir.filePath("missing")));

  // The mask the programs set: what they create is private from the start.
  const mode_t saved = ::umask(022);
  PrivateFiles::UseOwnerOnlyModes();
  QFile f(dir.filePath("new.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  ASSERT_TRUE(QDir().mkdir(dir.filePath("newdir")));
  ::umask(saved);
  EXPECT_EQ(testsupport::FileMode(dir.filePath("new.txt")), 0600);
  EXPECT_EQ(testsupport::FileMode(dir.filePath("newdir")), 0700);
}

}  // namespace
