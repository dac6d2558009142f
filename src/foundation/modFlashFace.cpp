#include "modFlashFace.h"

#include "MainWindowHooks.h"
#include "QVCommonInfo.h"
#include "RaisedError.h"
#include "SoundService.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>

QList<AlertTone> AlertPattern(const QString& kind) {
  QList<AlertTone> tones;
  if (kind == QLatin1String("LinkDown")) {
    for (int i = 0; i < 10; ++i) tones.append({4600 - 450 * i, 10});
  } else if (kind == QLatin1String("LinkUp")) {
    for (int i = 0; i < 10; ++i) tones.append({550 + 400 * i, 10});
  } else if (kind == QLatin1String("OIDAlarm")) {
    tones.append({3000, 20});
  } else if (kind == QLatin1String("NewTrs")) {
    tones.append({800, 20});
  }
  return tones;
}

namespace {

bool beepSwitchedOn() {
  QString value;
  try {
    value = gCommonInfo().CommInfo(QStringLiteral("chkBeep"));
  } catch (const RaisedError&) {
    return false;
  }
  bool ok = false;
  const double n = value.trimmed().toDouble(&ok);
  return ok && n != 0;
}

}  // namespace

void AlertBeep(const QString& kind) {
  const QList<AlertTone> tones = AlertPattern(kind);
  if (tones.isEmpty()) return;
  // When each kind's last pattern ends, by a clock that only runs forward.
  static QElapsedTimer clock;
  static QHash<QString, qint64> soundingUntil;
  if (!clock.isValid()) clock.start();
  const qint64 now = clock.elapsed();
  if (soundingUntil.value(kind, -1) > now || !beepSwitchedOn()) return;
  qint64 length = 0;
  for (const AlertTone& t : tones) {
    SoundService::BeepAsync(t.Frequency, t.DurationMs);
    length += t.DurationMs;
  }
  soundingUntil.insert(kind, now + length);
  if (kind != QLatin1String("NewTrs"))
    if (MainWindowHooks* hooks = gMainWindowHooks()) hooks->WavOut();
}

QString TrapOidKey(qint16 state) {
  switch (state) {
    case 1: return QStringLiteral("TrapOID3");
    case 3: case 4: case 7: return QStringLiteral("TrapOID2");
    default: return QStringLiteral("TrapOID1");
  }
}
