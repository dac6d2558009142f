#include "WindowPlace.h"

#include "IniStore.h"
#include "cIniFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

const QString kSection = QStringLiteral("FormFace");

std::optional<int> number(const cIniFile& ini, const char* key) {
  bool ok = false;
  const int n = IniStore::GetProfileString(ini.FileName, kSection, QLatin1String(key), ini.BufferSize).trimmed().toInt(&ok);
  return ok ? std::optional<int>(n) : std::nullopt;
}

qint64 shownArea(const QRect& place, const QRect& screen) {
  const QRect both = place.intersected(screen);
  return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

}  // namespace

std::optional<WindowPlace> WindowPlace::Read(const cIniFile& ini) {
  const auto left = number(ini, "Left"), top = number(ini, "Top");
  const auto width = number(ini, "Width"), height = number(ini, "Height");
  if (!left || !top || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  WindowPlace p;
  p.Normal = QRect(*left, *top, *width, *height);
  p.Maximized = IniStore::GetProfileString(ini.FileName, kSection, QStringLiteral("Maximized"), ini.BufferSize) ==
                QLatin1String("True");
  return p;
}

void WindowPlace::Write(cIniFile& ini) const {
  ini.SetString(kSection, QStringLiteral("Left"), QString::number(Normal.x()));
  ini.SetString(kSection, QStringLiteral("Top"), QString::number(Normal.y()));
  ini.SetString(kSection, QStringLiteral("Width"), QString::number(Normal.width()));
  ini.SetString(kSection, QStringLiteral("Height"), QString::number(Normal.height()));
  ini.SetString(kSection, QStringLiteral("Maximized"), Maximized ? QStringLiteral("True") : QStringLiteral("False"));
}

QRect WindowPlace::OnScreen(const QRect& place, const QList<QRect>& availableScreens) {
  if (availableScreens.isEmpty()) return place;
  QRect screen = availableScreens.first();
  qint64 best = 0;
  for (const QRect& s : availableScreens)
    if (const qint64 a = shownArea(place, s); a > best) {
      best = a;
      screen = s;
    }
  QRect r(place.topLeft(), place.size().boundedTo(screen.size()));
  r.moveLeft(std::clamp(r.left(), screen.left(), screen.right() - r.width() + 1));
  r.moveTop(std::clamp(r.top(), screen.top(), screen.bottom() - r.height() + 1));
  return r;
}

WindowPlace WindowPlace::Of(const QWidget& window) {
  return {window.normalGeometry(), window.isMaximized()};
}

void WindowPlace::ApplyTo(QWidget& window) const {
  QList<QRect> screens;
  for (const QScreen* s : QGuiApplication::screens()) screens << s->availableGeometry();
  window.setGeometry(OnScreen(Normal, screens));
  if (Maximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}
