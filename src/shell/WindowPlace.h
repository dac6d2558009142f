#pragma once
// Where the main window was on the desktop when it was closed, kept in AppSet.INI
// section FormFace (Left, Top, Width and Height of its normal place in pixels, and
// Maximized "True" or "False"), and put back on a screen that exists now.
#include <QList>
#include <QRect>
#include <optional>

class cIniFile;
class QWidget;

struct WindowPlace {
  QRect Normal;
  bool Maximized = false;

  // Nothing until a place was stored, or when it is unreadable. A missing key is not
  // written back: the window then opens at its design place.
  static std::optional<WindowPlace> Read(const cIniFile& ini);
  void Write(cIniFile& ini) const;

  // The place moved, and shrunk where it must, to lie on the screen that shows most of
  // it (the first screen when it shows on none), so that a screen since removed or made
  // smaller never hides the window.
  static QRect OnScreen(const QRect& place, const QList<QRect>& availableScreens);

  // The window's place now, and putting a stored one back on the screens of the desktop.
  static WindowPlace Of(const QWidget& window);
  void ApplyTo(QWidget& window) const;
};
