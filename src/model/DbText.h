#pragma once
// Texts bound as statement parameters. A null QString binds as NULL, which equals
// nothing in SQL; the writers store the empty text instead, as a quoted '' would.
#include <QString>
#include <QVariant>

inline QVariant DbText(const QString& text) {
  return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}
