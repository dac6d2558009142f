#include "modTrend.h"

#include "DeviceStore.h"
#include "ModStringTrans.h"
#include "TrendModel.h"
#include "cIniFile.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

std::optional<float> NumberOfText(const QString& text) {
  bool ok = false;
  const float v = text.trimmed().toFloat(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<float> TrendNumber(const QString& MibOid, const QString& value) {
  return NumberOfText(EValueToDsp(MibOid, value));
}

std::optional<TrendLimits> ReadTrendLimits(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex) {
  const DbRows r = DeviceStore::AnalogRow(TrsIndex, MibOid, MibIndex);
  if (r.Rows.isEmpty()) return std::nullopt;
  const auto& row = r.Rows.first();
  return TrendLimits{row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString()};
}

TrendScale ApplyTrendLimits(TrendModel& model, const QString& MibOid, const std::optional<TrendLimits>& limits,
                            double lo, double hi) {
  const bool haveSamples = lo <= hi;
  if (!limits) {
    if (haveSamples) model.UseAutomaticScale(lo, hi);
    return TrendScale::NoThresholds;
  }
  const std::optional<float> hihi = TrendNumber(MibOid, limits->HIHI);
  const std::optional<float> lolo = TrendNumber(MibOid, limits->LOLO);
  TrendScale kind = TrendScale::Thresholds;
  if (!hihi || !lolo || !model.SetupScale(*hihi, *lolo)) {
    // The thresholds there are stay inside the automatic range.
    kind = TrendScale::EqualThresholds;
    double a = haveSamples ? lo : INFINITY, b = haveSamples ? hi : -INFINITY;
    for (const QString* t : {&limits->HIHI, &limits->HI, &limits->LO, &limits->LOLO})
      if (const auto v = TrendNumber(MibOid, *t)) {
        a = std::min(a, static_cast<double>(*v));
        b = std::max(b, static_cast<double>(*v));
      }
    if (a <= b) model.UseAutomaticScale(a, b);
  }
  const QString* texts[] = {&limits->HIHI, &limits->HI, &limits->LO, &limits->LOLO};
  for (int k = 0; k < 4; ++k)
    if (const auto v = TrendNumber(MibOid, *texts[k])) model.SetLimit(k, *v);
  return kind;
}

namespace {

bool HasStoredTimeForm(const QString& t) {
  static const char shape[] = "dddd-dd-dd dd:dd:dd";
  if (t.size() != 19) return false;
  for (int i = 0; i < 19; ++i) {
    const QChar c = t[i];
    if (shape[i] == 'd' ? !c.isDigit() : c != QLatin1Char(shape[i])) return false;
  }
  return true;
}

}  // namespace

std::vector<TrendSample> ReadTrendHistory(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                                          int limit) {
  // The newest rows only: a parameter logged for years opens as fast as a new one.
  const DbRows r = DeviceStore::NewestSamples(TrsIndex, MibOid, MibIndex, limit);
  std::vector<TrendSample> out;
  out.reserve(static_cast<size_t>(r.Rows.size()));
  for (auto row = r.Rows.crbegin(); row != r.Rows.crend(); ++row) {
    QString time = (*row)[1].toString();
    // Stored times are already "yyyy-mm-dd HH:nn:ss"; only another form is parsed,
    // which is slow for thousands of rows.
    if (!HasStoredTimeForm(time)) {
      const QDateTime any = (*row)[1].toDateTime();
      if (any.isValid()) time = any.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    out.push_back(TrendSample{(*row)[0].toString(), time});
  }
  return out;
}

int HistoryTrendSampleLimit() {
  bool ok = false;
  const int n = gIniFile().GetString(QStringLiteral("SysOption"), QStringLiteral("HistoryTrendSamples"),
                                     QStringLiteral("5000")).trimmed().toInt(&ok);
  if (!ok) return 5000;
  return std::clamp(n, 10, 100000);
}
