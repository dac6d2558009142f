#pragma once
// The page settings of one report, kept in AppSet.INI in a section named after the
// report (the caller's report name), and the paper they measure.
#include <QString>
#include <array>

struct ReportSettings {
  int PaperSize = 1;    // 0 A5, 1 A4, 2 A3
  int Orientation = 0;  // 0 portrait, 1 landscape
  bool GridLines = true;
  bool IsCenter = true;
  bool PrintIcon = true;
  bool CustomTitle = false;
  qint32 LeftMargin = 1440, RightMargin = 1440, TopMargin = 1440, BottomMargin = 1440;
  // Left, centre, right: rich text with CR LF line breaks.
  std::array<QString, 3> HeaderPart, FooterPart;

  bool operator==(const ReportSettings&) const = default;
};

// The paper in twips, in the orientation chosen.
struct PaperTwips {
  double Width = 0, Height = 0;
};

// 148, 210, 297, 420 mm for n = 1 to 4 (the sides of A5, A4, A3); 0 for any other n.
double PaperSideMm(int n);
PaperTwips MeasurePaper(int paperSize, int orientation);

// A line break (CR and the character after it) as the single character 14, and back.
QString FlattenLineBreaks(const QString& text);
QString RestoreLineBreaks(const QString& text);

// Reads the report's section of AppSet.INI, writing each missing key's default back.
// A value that does not convert stops the reading there: the error's text is returned
// and the fields not read yet keep what they held. A paper or orientation out of range
// reads as A4 portrait and is written back so.
QString LoadReportSetting(const QString& reportName, ReportSettings& s);
// Writes every stored key in order; the error's text when the file could not be written.
QString SaveSetting(const QString& reportName, const ReportSettings& s);
