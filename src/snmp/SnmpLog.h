#pragma once
// The protocol log files of the transports: "SnmpLog.Log" (written by every Manager
// and Agent of the process) and the rotation of it and of "SnmpErr.Log". A log that
// cannot be written never fails the send or receive that wrote it, so nothing here
// raises.
#include <QDateTime>
#include <QString>

namespace SnmpLog {

// Files larger than this are moved aside when a control starts.
constexpr qint64 kRotateAbove = 10'000'000;

// "[yymmdd s.00] ": the Manager's stamp, seconds since midnight with two decimals
// (".50" half a second after midnight).
QString ManagerStamp(const QDateTime& when);
// "[yymmdd HH:nn:ss] ": the Agent's stamp.
QString AgentStamp(const QDateTime& when);
// "[yyyymmdd HH:nn:ss],": the stamp of "SnmpErr.Log".
QString ErrStamp(const QDateTime& when);

// The file of that name in the station folder.
QString FilePath(const QString& fileName);
// Appends the line (UTF-8) to the file in the station folder; false when it cannot.
bool AppendLine(const QString& fileName, const QString& line);
// The Manager's line "[stamp] text" in "SnmpLog.Log".
bool WriteManagerLine(const QString& text);
// The Agent's line "[stamp] text" in "SnmpLog.Log".
bool WriteAgentLine(const QString& text);
// The line "[stamp],text" in "SnmpErr.Log".
bool WriteErrLine(const QString& text);

// Moves "<baseName>.Log" of the station folder to "<baseName>yymmdd.Log" when it is
// larger than kRotateAbove. A missing file, or a dated name already taken (rotated
// earlier the same day), leaves everything as it is.
void Rotate(const QString& baseName, const QDate& today);

}  // namespace SnmpLog
