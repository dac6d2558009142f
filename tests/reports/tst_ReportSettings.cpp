// The report settings in AppSet.INI: the section the first preview writes, line breaks
// in header texts, long parts, bad paper values, and the paper's size.
#include "ReportSettings.h"
#include "cIniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ReportSettingsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    before_ = gIniFile().FileName;
    gIniFile().FileName = dir.filePath("AppSet.INI");
  }
  void TearDown() override { gIniFile().FileName = before_; }
  // The key=value lines of the file, in order.
  QStringList Lines() const {
    QFile f(gIniFile().FileName);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n'))
      if (!line.trimmed().isEmpty()) out << line.trimmed();
    return out;
  }

  QTemporaryDir dir;

 private:
  QString before_;
};

TEST_F(ReportSettingsStore, TheFirstReadWritesTheSectionWithItsDefaultsInOrder) {
  ReportSettings s;
  s.PaperSize = 2, s.GridLines = false, s.LeftMargin = 7;
  EXPECT_EQ(LoadReportSetting("lvTrsColumns8", s), "");
  EXPECT_EQ(s, ReportSettings());
  EXPECT_EQ(Lines(), (QStringList{"[lvTrsColumns8]", "PaperSize=1", "Orientation=0", "GridLines=True", "IsCenter=True",
                                  "PrintIcon=True", "CustomTitle=False", "LeftMargin=1440", "RightMargin=1440",
                                  "TopMargin=1440", "BottomMargin=1440", "Header0=", "Footer0=", "Header1=", "Footer1=",
                                  "Header2=", "Footer2="}));
}

TEST_F(ReportSettingsStore, SavedSettingsReadBack) {
  ReportSettings s;
  s.PaperSize = 0, s.Orientation = 1, s.IsCenter = false, s.CustomTitle = true, s.BottomMargin = 720;
  s.FooterPart[2] = "{\\rtf1 x}";
  EXPECT_EQ(SaveSetting("lvAlarm", s), "");
  ReportSettings back;
  EXPECT_EQ(LoadReportSetting("lvAlarm", back), "");
  EXPECT_EQ(back, s);
}

TEST_F(ReportSettingsStore, LineBreaksAreStoredAsCharacter14) {
  struct Case {
    QString stored;    // what the file holds
    QString readBack;  // what the settings give
  };
  const QChar k14(14);
  for (const Case& c : {Case{QString("{\\rtf1 a") + k14 + "\\par b}", "{\\rtf1 a\r\n\\par b}"},
                        Case{QString("x") + k14 + k14 + "y", "x\r\n\r\ny"}}) {
    gIniFile().SetString("R", "Header0", c.stored);
    ReportSettings s;
    EXPECT_EQ(LoadReportSetting("R", s), "");
    EXPECT_EQ(s.HeaderPart[0], c.readBack);
  }
  ReportSettings s;
  s.HeaderPart[1] = "{\\rtf1 one\r\n\\par two}";
  ASSERT_EQ(SaveSetting("R", s), "");
  EXPECT_EQ(gIniFile().GetString("R", "Header1", ""), QString("{\\rtf1 one") + k14 + "\\par two}");
  EXPECT_EQ(FlattenLineBreaks("a\r\nb\r\nc"), QString("a") + k14 + "b" + k14 + "c");
  EXPECT_EQ(RestoreLineBreaks(FlattenLineBreaks("a\r\nb\r\nc")), "a\r\nb\r\nc");
}

TEST_F(ReportSettingsStore, ALongHeaderComesBackWhole) {
  const QString part = "{\\rtf1 " + QString(2000, 'x') + "}";
  ReportSettings s;
  s.HeaderPart[0] = part;
  s.FooterPart[2] = part;
  ASSERT_EQ(SaveSetting("Long", s), "");
  ReportSettings back;
  EXPECT_EQ(LoadReportSetting("Long", back), "");
  EXPECT_EQ(back.HeaderPart[0], part);
  EXPECT_EQ(back.FooterPart[2], part);
  // Every other key keeps the usual read.
  EXPECT_EQ(gIniFile().BufferSize, 1440);
}

TEST_F(ReportSettingsStore, PaperAndOrientationOutOfRangeReadAsA4PortraitAndAreCorrected) {
  struct Case {
    const char* key;
    const char* stored;
    int paper, orientation;
    const char* corrected;
  };
  for (const Case& c : {Case{"PaperSize", "7", 1, 0, "1"}, Case{"PaperSize", "-1", 1, 0, "1"},
                        Case{"Orientation", "2", 1, 0, "0"}, Case{"PaperSize", "2", 2, 0, "2"}}) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
    gIniFile().SetString("P", "PaperSize", "1");
    gIniFile().SetString("P", "Orientation", "0");
    gIniFile().SetString("P", c.key, c.stored);
    ReportSettings s;
    EXPECT_EQ(LoadReportSetting("P", s), "");
    EXPECT_EQ(s.PaperSize, c.paper);
    EXPECT_EQ(s.Orientation, c.orientation);
    EXPECT_EQ(gIniFile().GetString("P", c.key, ""), c.corrected);
  }
}

TEST_F(ReportSettingsStore, AValueThatDoesNotConvertStopsTheReadingThere) {
  gIniFile().SetString("Bad", "GridLines", "False");
  gIniFile().SetString("Bad", "TopMargin", "wide");
  ReportSettings s;
  s.TopMargin = 5, s.BottomMargin = 6;
  EXPECT_NE(LoadReportSetting("Bad", s), "");
  EXPECT_FALSE(s.GridLines);
  EXPECT_EQ(s.TopMargin, 5);
  EXPECT_EQ(s.BottomMargin, 6);
  // Numbers and any letter case convert to flags.
  gIniFile().SetString("Flags", "GridLines", "0");
  gIniFile().SetString("Flags", "IsCenter", "fALSE");
  gIniFile().SetString("Flags", "CustomTitle", "-1");
  ReportSettings f;
  EXPECT_EQ(LoadReportSetting("Flags", f), "");
  EXPECT_FALSE(f.GridLines);
  EXPECT_FALSE(f.IsCenter);
  EXPECT_TRUE(f.CustomTitle);
}

TEST(ReportPaper, SidesAndOrientations) {
  struct Case {
    int paper, orientation;
    long width, height;  // twips, rounded
  };
  for (const Case& c : {Case{1, 1, 16838, 11906}, Case{1, 0, 11906, 16838}, Case{0, 0, 8391, 11906},
                        Case{2, 0, 16838, 23811}, Case{2, 1, 23811, 16838}}) {
    const PaperTwips p = MeasurePaper(c.paper, c.orientation);
    EXPECT_EQ(std::lround(p.Width), c.width) << c.paper << "," << c.orientation;
    EXPECT_EQ(std::lround(p.Height), c.height) << c.paper << "," << c.orientation;
  }
  EXPECT_EQ(PaperSideMm(1), 148);
  EXPECT_EQ(PaperSideMm(4), 420);
}

}  // namespace
