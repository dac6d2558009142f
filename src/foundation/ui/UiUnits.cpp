#include "UiUnits.h"

#include <QGuiApplication>
#include <QPalette>
#include <cmath>

namespace UiUnits {

namespace {

// The system colours the windows use, by their index, as palette roles.
QPalette::ColorRole systemRole(quint32 index) {
  switch (index) {
    case 0x05: return QPalette::Base;             // window background
    case 0x08: return QPalette::Text;             // window text
    case 0x0D: return QPalette::Highlight;
    case 0x0E: return QPalette::HighlightedText;
    case 0x12: return QPalette::ButtonText;
    case 0x18: return QPalette::ToolTipBase;
    default: return QPalette::Button;             // 0x0F button face, and the rest
  }
}

}  // namespace

QColor ColorFromBgr(quint32 bgr) {
  if (bgr & 0x80000000u) {
    const QPalette palette = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                 ? QGuiApplication::palette()
                                 : QPalette();
    return palette.color(QPalette::Active, systemRole(bgr & 0xFFu));
  }
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

quint32 BgrFromColor(const QColor& color) {
  const QColor c = color.toRgb();
  return static_cast<quint32>(c.red()) | (static_cast<quint32>(c.green()) << 8) |
         (static_cast<quint32>(c.blue()) << 16);
}

int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace UiUnits
