#include "ReportSettings.h"

#include "cIniFile.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString kTrue = QStringLiteral("True"), kFalse = QStringLiteral("False");

QString BoolText(bool b) { return b ? kTrue : kFalse; }

// The standard text conversions: a number, or True/False in any letter case.
std::optional<double> Number(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<qint32> Int32(const QString& text) {
  const auto v = Number(text);
  if (!v || *v < std::numeric_limits<qint32>::min() - 0.5 || *v >= std::numeric_limits<qint32>::max() + 0.5)
    return std::nullopt;
  return static_cast<qint32>(std::nearbyint(*v));
}

std::optional<bool> Boolean(const QString& text) {
  const QString t = text.trimmed();
  if (t.compare(kTrue, Qt::CaseInsensitive) == 0) return true;
  if (t.compare(kFalse, Qt::CaseInsensitive) == 0) return false;
  if (const auto v = Number(t)) return *v != 0;
  return std::nullopt;
}

QString Mismatch(const QString& key, const QString& value) {
  return QStringLiteral("Type mismatch: %1=%2").arg(key, value);
}

// Header and footer parts are rich text that outgrows the settings file's usual read
// buffer; cut RTF would be corrupted, so these keys are read whole.
cIniFile& WholeValues() {
  static cIniFile ini(std::numeric_limits<int>::max());
  ini.FileName = gIniFile().FileName;
  return ini;
}

}  // namespace

double PaperSideMm(int n) {
  switch (n) {
    case 1: return 148;
    case 2: return 210;
    case 3: return 297;
    case 4: return 420;
    default: return 0;
  }
}

PaperTwips MeasurePaper(int paperSize, int orientation) {
  const auto twips = [](double mm) { return static_cast<double>(static_cast<float>(mm / 25.4 * 1440)); };
  return {twips(PaperSideMm(paperSize + 1 + orientation)), twips(PaperSideMm(paperSize + 2 - orientation))};
}

QString FlattenLineBreaks(const QString& text) {
  QString out = text;
  qsizetype at = out.indexOf(QLatin1Char('\r'));
  while (at >= 0) {
    // The CR and the character after it (the LF of the pair); a CR at the end alone.
    out.replace(at, at + 1 < out.size() ? 2 : 1, QChar(14));
    at = out.indexOf(QLatin1Char('\r'), at);
  }
  return out;
}

QString RestoreLineBreaks(const QString& text) {
  QString out = text;
  out.replace(QChar(14), QStringLiteral("\r\n"));
  return out;
}

QString LoadReportSetting(const QString& reportName, ReportSettings& s) {
  cIniFile& ini = gIniFile();
  const auto read = [&](const char* key, const QString& def) { return ini.GetString(reportName, QLatin1String(key), def); };
  const auto readInt = [&](const char* key, qint32 def, qint32& into) -> QString {
    const QString text = read(key, QString::number(def));
    const auto v = Int32(text);
    if (!v) return Mismatch(QLatin1String(key), text);
    into = *v;
    return QString();
  };
  const auto readBool = [&](const char* key, bool def, bool& into) -> QString {
    const QString text = read(key, BoolText(def));
    const auto v = Boolean(text);
    if (!v) return Mismatch(QLatin1String(key), text);
    into = *v;
    return QString();
  };
  qint32 paper = 1, orientation = 0;
  if (QString e = readInt("PaperSize", 1, paper); !e.isEmpty()) return e;
  if (paper < 0 || paper > 2) {
    paper = 1;
    ini.SetString(reportName, QStringLiteral("PaperSize"), QStringLiteral("1"));
  }
  s.PaperSize = paper;
  if (QString e = readInt("Orientation", 0, orientation); !e.isEmpty()) return e;
  if (orientation < 0 || orientation > 1) {
    orientation = 0;
    ini.SetString(reportName, QStringLiteral("Orientation"), QStringLiteral("0"));
  }
  s.Orientation = orientation;
  for (const auto& [key, def, field] : {std::tuple{"GridLines", true, &s.GridLines}, std::tuple{"IsCenter", true, &s.IsCenter},
                                        std::tuple{"PrintIcon", true, &s.PrintIcon},
                                        std::tuple{"CustomTitle", false, &s.CustomTitle}})
    if (QString e = readBool(key, def, *field); !e.isEmpty()) return e;
  for (const auto& [key, field] : {std::pair{"LeftMargin", &s.LeftMargin}, std::pair{"RightMargin", &s.RightMargin},
                                   std::pair{"TopMargin", &s.TopMargin}, std::pair{"BottomMargin", &s.BottomMargin}})
    if (QString e = readInt(key, 1440, *field); !e.isEmpty()) return e;
  cIniFile& whole = WholeValues();
  for (int i = 0; i < 3; ++i) {
    s.HeaderPart[i] = RestoreLineBreaks(whole.GetString(reportName, QStringLiteral("Header%1").arg(i), QString()));
    s.FooterPart[i] = RestoreLineBreaks(whole.GetString(reportName, QStringLiteral("Footer%1").arg(i), QString()));
  }
  return QString();
}

QString SaveSetting(const QString& reportName, const ReportSettings& s) {
  cIniFile& ini = gIniFile();
  const std::initializer_list<std::pair<const char*, QString>> values = {
      {"PaperSize", QString::number(s.PaperSize)},       {"Orientation", QString::number(s.Orientation)},
      {"GridLines", BoolText(s.GridLines)},              {"IsCenter", BoolText(s.IsCenter)},
      {"PrintIcon", BoolText(s.PrintIcon)},              {"CustomTitle", BoolText(s.CustomTitle)},
      {"LeftMargin", QString::number(s.LeftMargin)},     {"RightMargin", QString::number(s.RightMargin)},
      {"TopMargin", QString::number(s.TopMargin)},       {"BottomMargin", QString::number(s.BottomMargin)},
      {"Header0", FlattenLineBreaks(s.HeaderPart[0])}, {"Footer0", FlattenLineBreaks(s.FooterPart[0])},
      {"Header1", FlattenLineBreaks(s.HeaderPart[1])}, {"Footer1", FlattenLineBreaks(s.FooterPart[1])},
      {"Header2", FlattenLineBreaks(s.HeaderPart[2])}, {"Footer2", FlattenLineBreaks(s.FooterPart[2])}};
  for (const auto& [key, value] : values)
    if (!ini.SetString(reportName, QLatin1String(key), value))
      return QStringLiteral("Cannot write %1 [%2] %3").arg(ini.FileName, reportName, QLatin1String(key));
  return QString();
}
