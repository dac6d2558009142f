#include "StationFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

TEST(StationFolder, HomeArgumentBeatsEnvironmentWhichBeatsExecutableFolder) {
  qputenv("VELTRIM_HOME", "/tmp/from-env");
  EXPECT_EQ(StationFolder::Resolve({"prog", "--home", "/tmp/st/"}), "/tmp/st");
  EXPECT_EQ(StationFolder::Resolve({"prog", "--home=/tmp/st2"}), "/tmp/st2");
  EXPECT_EQ(StationFolder::Resolve({"prog"}), "/tmp/from-env");
  qunsetenv("VELTRIM_HOME");
  EXPECT_EQ(StationFolder::Resolve({"prog"}),
            QDir::cleanPath(QCoreApplication::applicationDirPath()));
}

TEST(StationFolder, FilePathTakesBackslashesAsSeparators) {
  StationFolder::SetAppPath("/tmp/st");
  EXPECT_EQ(StationFolder::FilePath("TrsPic\\AppSet.INI"), "/tmp/st/TrsPic/AppSet.INI");
  EXPECT_EQ(StationFolder::FilePath("\\ErrFile.txt"), "/tmp/st/ErrFile.txt");
}
