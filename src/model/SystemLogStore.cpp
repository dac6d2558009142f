#include "SystemLogStore.h"

#include "DbText.h"
#include "QVADO2.h"

namespace SystemLogStore {

namespace {
constexpr qsizetype kLogUserWidth = 20;
constexpr qsizetype kLogMessageWidth = 100;
}  // namespace

void Add(qint16 LogType, const QString& LogUser, const QString& LogMessage) {
  DbConnection& db = gADO().Connection();
  db.Execute(QStringLiteral("INSERT INTO LogSystem (LogTime, LogType, LogUser, LogMessage) VALUES (%1, ?, ?, ?)")
                 .arg(db.NowExpr()),
             {LogType, DbText(LogUser, kLogUserWidth), DbText(LogMessage, kLogMessageWidth)});
}

}  // namespace SystemLogStore
