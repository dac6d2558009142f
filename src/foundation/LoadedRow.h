#pragma once
// Reads the columns of one loaded row with the loaders' conversions. A null or
// malformed value is noted, not raised: the loader then defaults the field or skips
// the row, and the notes go to the error file, so one damaged row never ends the
// start-up.
#include "DbConnection.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class LoadedRow {
 public:
  // `loader` names the loading routine in the error file.
  LoadedRow(const DbRows& rows, QString table, QString loader);
  void Seek(int row);
  int Row() const { return row_; }

  // The row's key. False, with the row logged as skipped, when the value is null,
  // empty, not a whole number in lo..hi, or one that `held` says is loaded already.
  bool TextKey(const QString& column, const std::function<bool(const QString&)>& held, QString* key);
  bool LongKey(const QString& column, qint64 lo, qint64 hi, const std::function<bool(qint64)>& held,
               qint64* key);
  // Logs the row as skipped, for the reason given.
  void Skip(const QString& why);
  // Logs the fields the row had to default, if any.
  void Finish();

  // The value as text; null gives the empty text.
  QString Text(const QString& column) const;
  // False (and a note) when the value is null.
  bool StrictText(const QString& column, QString* out);
  // The value converted; a null value gives `fallback` with a note unless
  // `nullAllowed`, a malformed one always with a note.
  qint32 Long(const QString& column, qint32 fallback, bool nullAllowed = false);
  qint16 Integer(const QString& column, qint16 fallback, bool nullAllowed = false);
  float Single(const QString& column, float fallback, bool nullAllowed = false);
  bool Boolean(const QString& column, bool fallback, bool nullAllowed = false);
  // A whole number (a single-precision one), or false without a note (for columns
  // whose absence of a number has a meaning of its own).
  bool TryLong(const QString& column, qint32* out) const;
  bool TrySingle(const QString& column, float* out) const;

 private:
  // Writes the current row's notes to the error file, naming the loader and the row.
  void logNotes(const QString& outcome);
  const QVariant& value(const QString& column) const;
  bool whole(const QString& column, qint64 lo, qint64 hi, qint64 fallback, bool nullAllowed, qint64* out);

  const DbRows& rows_;
  QString table_;
  QString loader_;
  QString rowName_;
  QHash<QString, int> columns_;  // by the result's own spelling
  QHash<QString, int> folded_;   // by the folded name, for any other spelling
  int row_ = 0;
  QStringList notes_;
};
