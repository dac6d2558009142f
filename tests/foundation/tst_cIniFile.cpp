// INI access through cIniFile: defaults written back, names without case, limits.
#include "StationFolder.h"
#include "cIniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ini_.FileName = dir_.filePath("AppSet.INI");
  }
  QString FileText() const {
    QFile f(ini_.FileName);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  void WriteFile(const char* text) {
    QFile f(ini_.FileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QTemporaryDir dir_;
  cIniFile ini_;
};

TEST_F(IniFileTest, MissingKeyWritesTheDefaultBackOnce) {
  EXPECT_EQ(ini_.GetString("SNMPSetting", "LocalPort", "162"), "162");
  EXPECT_EQ(FileText(), "[SNMPSetting]\nLocalPort=162\n");
  // Now stored: another default neither wins nor is written.
  EXPECT_EQ(ini_.GetString("SNMPSetting", "LocalPort", "999"), "162");
  EXPECT_EQ(FileText(), "[SNMPSetting]\nLocalPort=162\n");
}

TEST_F(IniFileTest, EmptyValueReadsAsMissing) {
  WriteFile("[SysOption]\nFnMwToDbm=\n");
  EXPECT_EQ(ini_.GetString("SysOption", "FnMwToDbm", "0"), "0");
  EXPECT_EQ(FileText(), "[SysOption]\nFnMwToDbm=0\n");
  EXPECT_EQ(ini_.GetString("SysOption", "Other", ""), "");
  EXPECT_EQ(FileText(), "[SysOption]\nFnMwToDbm=0\nOther=\n");
}

TEST_F(IniFileTest, NamesCompareWithoutCaseAndWritesReplaceInPlace) {
  WriteFile("[FormFace]\nLanguage=2\nTheme=1\n\n[SysOption]\nA=1\n");
  EXPECT_EQ(ini_.GetString("formface", "LANGUAGE", "1"), "2");
  ini_.SetString("FORMFACE", "language", "1");
  EXPECT_EQ(FileText(), "[FormFace]\nlanguage=1\nTheme=1\n\n[SysOption]\nA=1\n");
  ini_.SetString("SysOption", "B", "2");
  ini_.SetString("New", "K", "v");
  EXPECT_EQ(FileText(), "[FormFace]\nlanguage=1\nTheme=1\n\n[SysOption]\nA=1\nB=2\n\n[New]\nK=v\n");
}

TEST_F(IniFileTest, MissingFileAndFolderAreCreatedByTheFirstWrite) {
  ini_.FileName = dir_.filePath("TrsPic/AppSet.INI");
  ini_.SetString("TrsPic", "OptRx", "rx.png");
  EXPECT_EQ(ini_.GetString("TrsPic", "OptRx", ""), "rx.png");
}

TEST_F(IniFileTest, ValuesAreCutToTheBufferInAnsiBytes) {
  ini_.SetString("S", "Long", QString(2000, 'x'));
  EXPECT_EQ(ini_.GetString("S", "Long", "d").size(), 1439);
  // Chinese takes two bytes a character and a character is never split.
  const QString chinese = QString(1000, QChar(0x4E2D));
  ini_.SetString("S", "Wide", chinese);
  EXPECT_EQ(ini_.GetString("S", "Wide", "d"), chinese.left(719));
  ini_.SetString("S", "Name", QStringLiteral("光发射机"));
  EXPECT_EQ(ini_.GetString("S", "Name", "d"), QStringLiteral("光发射机"));
  // Tavrel's smaller buffer: values of at most 143 bytes.
  cIniFile tavrel(144);
  tavrel.FileName = ini_.FileName;
  EXPECT_EQ(tavrel.GetString("S", "Long", "d").size(), 143);
}

TEST(IniFileGlobals, BoundToTheStationFolder) {
  QTemporaryDir dir;
  StationFolder::SetAppPath(dir.path());
  EXPECT_EQ(gIniFile().FileName, QDir(dir.path()).filePath("AppSet.INI"));
  EXPECT_EQ(gTrsPicIni().FileName, QDir(dir.path()).filePath("TrsPic/AppSet.INI"));
  EXPECT_NE(&gIniFile(), &gTrsPicIni());
}

}  // namespace
