#pragma once
// The system log (LogSystem): what the station notes of its own state changes.
#include <QString>
#include <QtGlobal>

namespace SystemLogStore {

// One row at the database's own time; the user and the message are cut to their columns.
void Add(qint16 LogType, const QString& LogUser, const QString& LogMessage);

}  // namespace SystemLogStore
