#pragma once
// Texts bound as statement parameters. A null QString binds as NULL, which equals
// nothing in SQL; the writers store the empty text instead, as a quoted '' would.
#include <QString>
#include <QVariant>

inline QVariant DbText(const QString& text) {
  return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// The text cut to a column of `width` characters, so that a long text a device
// reports is stored shortened instead of refused. Never ends inside a surrogate pair.
inline QVariant DbText(const QString& text, qsizetype width) {
  if (text.size() <= width) return DbText(text);
  qsizetype n = width;
  if (n > 0 && text.at(n - 1).isHighSurrogate()) --n;
  return QVariant(text.left(n));
}
