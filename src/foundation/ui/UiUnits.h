#pragma once
// The two units the window layouts and colour tables are written in: colours as
// &H00BBGGRR values (blue in the high byte, red in the low byte; &H80000000 plus an
// index names a system colour) and lengths in twips (15 twips a pixel at 96 dpi).
#include <QColor>
#include <QRect>
#include <QtGlobal>

namespace UiUnits {

constexpr int kTwipsPerPixel = 15;

// A colour value as a QColor; a system colour takes the application palette's colour.
QColor ColorFromBgr(quint32 bgr);
// The &H00BBGGRR value of a colour (alpha dropped).
quint32 BgrFromColor(const QColor& color);

// Twips to whole pixels, rounded to the nearest; pixels to twips.
int TwipsToPixels(double twips);
int PixelsToTwips(int pixels);
// A rectangle given in twips, each of its four numbers rounded to pixels.
QRect TwipsRect(int left, int top, int width, int height);

}  // namespace UiUnits
