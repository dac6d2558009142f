#include "cDeviceIcons.h"

#include "DeviceIconKeys.h"
#include "ModFunctionUi.h"

#include <QPainter>

namespace {

// The key of a registration mark: "R" and a number; those get no coloured variants.
bool IsNumberedMark(const QString& key) {
  if (key.size() < 2) return false;
  bool numeric = false;
  key.mid(1).toDouble(&numeric);
  return numeric;
}

QImage OnBackground(const QImage& source, const QColor& back) {
  QImage composed(source.size(), QImage::Format_ARGB32);
  composed.fill(back);
  QPainter p(&composed);
  p.drawImage(0, 0, source);
  return composed;
}

}  // namespace

void cDeviceIcons::LoadDeviceIcons() {
  keys_.clear();
  iml16_.clear();
  iml32_.clear();
  icons_.clear();
  const QImage strip16(QStringLiteral(":/pictures/devices_16.png"));
  const QImage strip32(QStringLiteral(":/pictures/devices_32.png"));
  for (int i = 0; i < int(kDeviceIconKeys.size()); ++i) {
    const QString key = QString::fromLatin1(kDeviceIconKeys[i]);
    const QImage s16 = strip16.copy(i * 16, 0, 16, 16).convertToFormat(QImage::Format_ARGB32);
    const QImage s32 = strip32.copy(i * 32, 0, 32, 32).convertToFormat(QImage::Format_ARGB32);
    keys_ << key;
    iml16_.insert(key, s16);
    iml32_.insert(key, s32);
    if (IsNumberedMark(key)) continue;
    for (qint16 s = 0; s <= 5; ++s) {
      const QString variant = key + QLatin1Char(',') + QString::number(s);
      keys_ << variant;
      iml16_.insert(variant, OnBackground(s16, StateColor(s)));
      iml32_.insert(variant, OnBackground(s32, StateColor(s)));
    }
  }
}

QIcon cDeviceIcons::Icon16(const QString& key) const {
  auto it = icons_.constFind(key);
  if (it != icons_.constEnd()) return *it;
  const QImage image = iml16_.value(key);
  QIcon icon = image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
  icons_.insert(key, icon);
  return icon;
}

cDeviceIcons& gDeviceIcons() {
  static cDeviceIcons icons;
  return icons;
}
