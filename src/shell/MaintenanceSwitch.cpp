#include "MaintenanceSwitch.h"

#include "IniStore.h"
#include "StationMarker.h"
#include "SystemLogStore.h"
#include "cIniFile.h"
#include "modPublicFunction.h"

namespace MaintenanceSwitch {

namespace {
constexpr int kSwitchTwips = 225;
}  // namespace

bool IsSwitchClick(Qt::KeyboardModifiers modifiers, int xTwips) {
  const Qt::KeyboardModifiers keys = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  return keys == Qt::ControlModifier && xTwips <= kSwitchTwips;
}

QString LocateToken(const QString& message) {
  if (message.size() < 12) return QString();
  const qsizetype blank = message.indexOf(QLatin1Char(' '));
  const QString token = blank < 0 ? message : message.left(blank);
  if (IsMacHex(token) || !ParseIpPort(token).Ip.isEmpty()) return token;
  return QString();
}

bool MayEnter(cIniFile& ini, const std::function<QString()>& askMarker) {
  // Read without writing: a station without a marker keeps no empty key for it.
  const QString reference = IniStore::GetProfileString(ini.FileName, QStringLiteral("SysOption"),
                                                       StationMarker::SystemUnLock().Reference, ini.BufferSize);
  if (reference.isEmpty()) return true;
  if (!askMarker) return false;
  const StationMarker::EntryResult entry = StationMarker::Enter(reference, askMarker());
  StationMarker::KeepNewReference(ini, StationMarker::SystemUnLock(), reference, entry);
  return entry.Result == StationMarker::Entry::Accepted;
}

void Log(bool on, const QString& loginName) {
  SystemLogStore::Add(kLogTypeMaintenance, loginName,
                      on ? QStringLiteral("Maintenance mode on") : QStringLiteral("Maintenance mode off"));
}

}  // namespace MaintenanceSwitch
