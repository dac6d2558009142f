#include "IniStore.h"

#include "AnsiCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readBytes(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

QString readAll(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return QString::fromUtf8(f.readAll());
}

void writeAll(const QString& path, const QByteArray& text) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text);
}

class IniStoreTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString file = dir.filePath("AppSet.INI");
};

TEST_F(IniStoreTest, MissingFileReadsEmptyAndFirstWriteCreatesIt) {
  EXPECT_EQ(IniStore::GetProfileString(file, "SNMPSetting", "LocalPort", 1440), "");
  ASSERT_TRUE(IniStore::WriteProfileString(file, "SNMPSetting", "LocalPort", "162"));
  EXPECT_EQ(readAll(file), "[SNMPSetting]\nLocalPort=162\n");
}

TEST_F(IniStoreTest, NamesCompareWithoutCase) {
  writeAll(file, "[FormFace]\nLanguage=1\n");
  EXPECT_EQ(IniStore::GetProfileString(file, "formface", "LANGUAGE", 1440), "1");
  ASSERT_TRUE(IniStore::WriteProfileString(file, "FORMFACE", "language", "2"));
  EXPECT_EQ(readAll(file), "[FormFace]\nlanguage=2\n");
}

TEST_F(IniStoreTest, WriteReplacesInPlaceAndKeepsOrder) {
  writeAll(file, "[A]\nx=1\ny=2\n\n[B]\nz=3\n");
  ASSERT_TRUE(IniStore::WriteProfileString(file, "A", "x", "10"));
  ASSERT_TRUE(IniStore::WriteProfileString(file, "A", "w", "4"));
  ASSERT_TRUE(IniStore::WriteProfileString(file, "C", "q", "5"));
  EXPECT_EQ(readAll(file), "[A]\nx=10\ny=2\nw=4\n\n[B]\nz=3\n\n[C]\nq=5\n");
}

TEST_F(IniStoreTest, ValuesAreTrimmedAndUnquotedAndCutToTheBuffer) {
  writeAll(file, "[S]\na =  spaced  \nb=\"quoted \"\nc=" + QByteArray(2000, 'x') + "\n");
  EXPECT_EQ(IniStore::GetProfileString(file, "S", "a", 1440), "spaced");
  EXPECT_EQ(IniStore::GetProfileString(file, "S", "b", 1440), "quoted ");
  EXPECT_EQ(IniStore::GetProfileString(file, "S", "c", 1440).size(), 1439);
  EXPECT_EQ(IniStore::GetProfileString(file, "S", "c", 144).size(), 143);
}

TEST_F(IniStoreTest, ChineseValuesRoundTripAndAreCutOnCharacterBoundaries) {
  const QString zh = QString::fromUtf8("光发射机");  // 8 bytes in GBK
  ASSERT_TRUE(IniStore::WriteProfileString(file, "S", "k", zh));
  EXPECT_EQ(IniStore::GetProfileString(file, "S", "k", 1440), zh);
  EXPECT_EQ(IniStore::GetProfileString(file, "S", "k", 6), QString::fromUtf8("光发"));
}

TEST_F(IniStoreTest, CommentsAndOtherSectionsAreNotKeys) {
  writeAll(file, "; x=0\n[A]\n;k=1\n[B]\nk=2\n");
  EXPECT_EQ(IniStore::GetProfileString(file, "A", "k", 1440), "");
  EXPECT_EQ(IniStore::GetProfileString(file, "B", "k", 1440), "2");
}

// Line breaks in a written name or value become blanks: the write stays one line and
// plants no other key or section.
TEST_F(IniStoreTest, LineBreaksAreWrittenAsBlanks) {
  struct Case {
    QString Section, Key, Value, Header, Line;
  } cases[] = {
      {"ReportSetting", "Title", "line1\n[DBSource]\nPath=/tmp/evil", "[ReportSetting]",
       "Title=line1 [DBSource] Path=/tmp/evil"},
      {"ReportSetting", "Title", "a\r\nb\rc", "[ReportSetting]", "Title=a  b c"},
      {"ReportSetting", "Ti\ntle", "x", "[ReportSetting]", "Ti tle=x"},
      {"Report\n[DBSource]", "Path", "y", "[Report [DBSource]]", "Path=y"},
  };
  for (const Case& c : cases) {
    QFile::remove(file);
    ASSERT_TRUE(IniStore::WriteProfileString(file, c.Section, c.Key, c.Value));
    const QStringList lines = readAll(file).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << c.Line.toStdString();
    EXPECT_EQ(lines[0], c.Header);
    EXPECT_EQ(lines[1], c.Line);
    EXPECT_EQ(IniStore::GetProfileString(file, "DBSource", "Path", 255), "");
  }
}

// An existing station's file is in the ANSI code page with CR LF. Reading it gives
// the Chinese values; writing one key keeps every other line's bytes, the code page
// and the line ends.
TEST_F(IniStoreTest, AnsiFileIsReadAndWrittenBackInItsEncodingAndLineEnds) {
  const QString title = QString::fromUtf8("有线电视网管"), name = QString::fromUtf8("前端机房");
  const QByteArray before = "[ReportSetting]\r\nTitle=" + AnsiCodec::ToAnsi(title) +
                            "\r\n[InputInfo]\r\nPlace=" + AnsiCodec::ToAnsi(name) +
                            "\r\nPort=161\r\n";
  ASSERT_FALSE(QUtf8StringView(before).isValidUtf8());
  writeAll(file, before);
  EXPECT_EQ(IniStore::GetProfileString(file, "ReportSetting", "Title", 1440), title);
  EXPECT_EQ(IniStore::GetProfileString(file, "InputInfo", "Place", 1440), name);

  const QString changed = QString::fromUtf8("光站");
  ASSERT_TRUE(IniStore::WriteProfileString(file, "InputInfo", "Port", "162"));
  ASSERT_TRUE(IniStore::WriteProfileString(file, "InputInfo", "Node", changed));
  ASSERT_TRUE(IniStore::WriteProfileString(file, "SysOption", "Zh", changed));
  EXPECT_EQ(readBytes(file), "[ReportSetting]\r\nTitle=" + AnsiCodec::ToAnsi(title) +
                                 "\r\n[InputInfo]\r\nPlace=" + AnsiCodec::ToAnsi(name) +
                                 "\r\nPort=162\r\nNode=" + AnsiCodec::ToAnsi(changed) +
                                 "\r\n\r\n[SysOption]\r\nZh=" + AnsiCodec::ToAnsi(changed) +
                                 "\r\n");
  EXPECT_EQ(IniStore::GetProfileString(file, "InputInfo", "Node", 1440), changed);
  EXPECT_EQ(IniStore::GetProfileString(file, "ReportSetting", "Title", 1440), title);
}

// Bytes no code page decodes survive a write of another key untouched.
TEST_F(IniStoreTest, UndecodableBytesSurviveARewrite) {
  const QByteArray odd = "[A]\r\nraw=\x80\xFF\xFE\x81\r\nk=1\r\n";
  writeAll(file, odd);
  ASSERT_TRUE(IniStore::WriteProfileString(file, "A", "k", "2"));
  EXPECT_EQ(readBytes(file), "[A]\r\nraw=\x80\xFF\xFE\x81\r\nk=2\r\n");
}

// UTF-8 files, with or without a byte-order mark, stay UTF-8 with their line ends.
TEST_F(IniStoreTest, Utf8FilesStayUtf8) {
  const QString zh = QString::fromUtf8("光发射机");
  writeAll(file, "\xEF\xBB\xBF[S]\r\nk=" + zh.toUtf8() + "\r\n");
  EXPECT_EQ(IniStore::GetProfileString(file, "S", "k", 1440), zh);
  ASSERT_TRUE(IniStore::WriteProfileString(file, "S", "m", zh));
  EXPECT_EQ(readBytes(file), "\xEF\xBB\xBF[S]\r\nk=" + zh.toUtf8() + "\r\nm=" + zh.toUtf8() +
                                 "\r\n");
  QFile::remove(file);
  ASSERT_TRUE(IniStore::WriteProfileString(file, "S", "k", zh));
  EXPECT_EQ(readBytes(file), "[S]\nk=" + zh.toUtf8() + "\n");
}

TEST_F(IniStoreTest, EmptyFileNameFailsQuietly) {
  EXPECT_FALSE(IniStore::WriteProfileString("", "A", "k", "v"));
  EXPECT_EQ(IniStore::GetProfileString("", "A", "k", 1440), "");
}

}  // namespace
