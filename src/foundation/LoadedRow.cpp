#include "LoadedRow.h"

#include "modErr.h"

#include <cmath>

namespace {

const QVariant kNull;

// A stored number: integers and reals as they are, text through the checks' numeric
// test. False for anything else.
bool number(const QVariant& v, double* out) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      *out = static_cast<double>(v.toLongLong());
      return true;
    case QMetaType::Double:
    case QMetaType::Float:
      *out = v.toDouble();
      return std::isfinite(*out);
    case QMetaType::Bool:
      *out = v.toBool() ? -1 : 0;
      return true;
    default:
      return ReadNumber(v.toString(), out) && std::isfinite(*out);
  }
}

}  // namespace

LoadedRow::LoadedRow(const DbRows& rows, QString table, QString loader)
    : rows_(rows), table_(std::move(table)), loader_(std::move(loader)) {
  for (int i = 0; i < rows.Columns.size(); ++i) folded_.insert(rows.Columns[i].toCaseFolded(), i);
  // Each spelling leads where its folded name does, so that a result holding two names
  // that differ only in case reads the same column either way.
  for (const QString& c : rows.Columns) columns_.insert(c, folded_.value(c.toCaseFolded()));
}

void LoadedRow::Seek(int row) {
  row_ = row;
  notes_.clear();
  rowName_.clear();
}

bool LoadedRow::TextKey(const QString& column, const std::function<bool(const QString&)>& held, QString* key) {
  if (!StrictText(column, key)) {
    Skip(QString());
    return false;
  }
  rowName_ = *key;
  if (key->isEmpty()) {
    Skip(column + QStringLiteral(" is empty"));
    return false;
  }
  if (held(*key)) {
    Skip(column + QStringLiteral(" is already loaded"));
    return false;
  }
  return true;
}

bool LoadedRow::LongKey(const QString& column, qint64 lo, qint64 hi, const std::function<bool(qint64)>& held,
                        qint64* key) {
  if (!whole(column, lo, hi, 0, false, key)) {
    Skip(QString());
    return false;
  }
  rowName_ = QString::number(*key);
  if (held(*key)) {
    Skip(column + QStringLiteral(" is already loaded"));
    return false;
  }
  return true;
}

void LoadedRow::Skip(const QString& why) {
  if (!why.isEmpty()) notes_ << why;
  logNotes(QStringLiteral("the row is skipped"));
}

void LoadedRow::Finish() { logNotes(QStringLiteral("the field is defaulted")); }

const QVariant& LoadedRow::value(const QString& column) const {
  // The loaders mostly spell a column as the table does: folding every read's name cost
  // a sixth of the start-up.
  auto it = columns_.constFind(column);
  if (it == columns_.constEnd()) {
    it = folded_.constFind(column.toCaseFolded());
    if (it == folded_.constEnd()) return kNull;
  }
  return rows_.Rows[row_][*it];
}

QString LoadedRow::Text(const QString& column) const {
  const QVariant& v = value(column);
  return v.isNull() ? QString() : v.toString();
}

bool LoadedRow::StrictText(const QString& column, QString* out) {
  const QVariant& v = value(column);
  if (v.isNull()) {
    notes_ << column + QStringLiteral(" is null");
    return false;
  }
  *out = v.toString();
  return true;
}

bool LoadedRow::whole(const QString& column, qint64 lo, qint64 hi, qint64 fallback, bool nullAllowed,
                      qint64* out) {
  const QVariant& v = value(column);
  *out = fallback;
  if (v.isNull()) {
    if (!nullAllowed) notes_ << column + QStringLiteral(" is null");
    return false;
  }
  double d = 0;
  if (!number(v, &d)) {
    notes_ << column + QStringLiteral(" is not a number: ") + v.toString();
    return false;
  }
  d = std::nearbyint(d);  // half to even, as stored numbers are read elsewhere
  if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi))) {
    notes_ << column + QStringLiteral(" is out of range: ") + v.toString();
    return false;
  }
  *out = static_cast<qint64>(d);
  return true;
}

qint32 LoadedRow::Long(const QString& column, qint32 fallback, bool nullAllowed) {
  qint64 v = 0;
  whole(column, -2147483648LL, 2147483647LL, fallback, nullAllowed, &v);
  return static_cast<qint32>(v);
}

qint16 LoadedRow::Integer(const QString& column, qint16 fallback, bool nullAllowed) {
  qint64 v = 0;
  whole(column, -32768, 32767, fallback, nullAllowed, &v);
  return static_cast<qint16>(v);
}

bool LoadedRow::TryLong(const QString& column, qint32* out) const {
  const QVariant& v = value(column);
  double d = 0;
  if (v.isNull() || !number(v, &d)) return false;
  d = std::nearbyint(d);
  if (!(d >= -2147483648.0 && d <= 2147483647.0)) return false;
  *out = static_cast<qint32>(d);
  return true;
}

bool LoadedRow::TrySingle(const QString& column, float* out) const {
  const QVariant& v = value(column);
  double d = 0;
  if (v.isNull() || !number(v, &d) || std::fabs(d) > 3.4028234663852886e38) return false;
  *out = static_cast<float>(d);
  return true;
}

float LoadedRow::Single(const QString& column, float fallback, bool nullAllowed) {
  const QVariant& v = value(column);
  if (v.isNull()) {
    if (!nullAllowed) notes_ << column + QStringLiteral(" is null");
    return fallback;
  }
  double d = 0;
  if (!number(v, &d) || std::fabs(d) > 3.4028234663852886e38) {
    notes_ << column + QStringLiteral(" is not a number: ") + v.toString();
    return fallback;
  }
  return static_cast<float>(d);
}

bool LoadedRow::Boolean(const QString& column, bool fallback, bool nullAllowed) {
  const QVariant& v = value(column);
  if (v.isNull()) {
    if (!nullAllowed) notes_ << column + QStringLiteral(" is null");
    return fallback;
  }
  const QString t = v.toString().trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  double d = 0;
  if (!number(v, &d)) {
    notes_ << column + QStringLiteral(" is not a truth value: ") + v.toString();
    return fallback;
  }
  return d != 0;
}

void LoadedRow::logNotes(const QString& outcome) {
  if (notes_.isEmpty()) return;
  LogError(loader_, kErrTypeMismatch,
           table_ + QStringLiteral(" row ") + QString::number(row_ + 1) +
               (rowName_.isEmpty() ? QString() : QStringLiteral(" (") + rowName_ + QLatin1Char(')')) +
               QStringLiteral(": ") + notes_.join(QStringLiteral("; ")) + QStringLiteral("; ") + outcome);
  notes_.clear();
}
