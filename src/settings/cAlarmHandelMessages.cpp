#include "cAlarmHandelMessages.h"

#include "cIniFile.h"
#include "modErr.h"

#include <cmath>

namespace {

const QString kOptionSection = QStringLiteral("SysOption");
const QString kCountKey = QStringLiteral("AlarmHandelMessageCount");
const QString kSection = QStringLiteral("AlarmHandelMessage");

QString MessageKey(int n) { return QStringLiteral("Message%1").arg(n); }

}  // namespace

std::optional<QStringList> cAlarmHandelMessages::Load(cIniFile& ini) {
  double n = 0;
  if (!ReadNumber(ini.GetString(kOptionSection, kCountKey, QStringLiteral("0")), &n)) return std::nullopt;
  // The count is a 16-bit integer, rounded as the settings file has always been read.
  n = std::nearbyint(n);
  if (n < -32768 || n > 32767) return std::nullopt;
  QStringList messages;
  for (int i = 1; i <= static_cast<int>(n); ++i) {
    const QString message = ini.GetString(kSection, MessageKey(i), QString());
    if (!message.isEmpty()) messages << message;
  }
  return messages;
}

std::optional<QStringList> cAlarmHandelMessages::Load() { return Load(gIniFile()); }

bool cAlarmHandelMessages::Save(const QStringList& messages, cIniFile& ini) {
  bool written = ini.SetString(kOptionSection, kCountKey, QString::number(messages.size()));
  for (int i = 1; i <= messages.size(); ++i) written = ini.SetString(kSection, MessageKey(i), messages[i - 1]) && written;
  return written;
}

bool cAlarmHandelMessages::Save(const QStringList& messages) { return Save(messages, gIniFile()); }
