#pragma once
// The stations' and devices' ANSI code page: GBK (code page 936).
#include <QByteArray>
#include <QString>

namespace AnsiCodec {
QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);
// The number of bytes the text takes in the code page.
qsizetype AnsiLength(const QString& text);
// The longest leading part of the text whose code-page form has at most maxBytes
// bytes; a character is never split.
QString LeftAnsiBytes(const QString& text, qsizetype maxBytes);
}  // namespace AnsiCodec
