#pragma once
// Sizing of the selected node's map icon as it grows step by step. Lengths in twips.
#include <QRectF>
#include <QtGlobal>

// The growth step of the selected node's map icon: 0 after every selection on the map
// tab, raised by one on each animation tick up to 10.
extern qint16 gIconZoomStep;

// The size for a growth step: (step + 1) × gMapIconSize up to step 10, gMapIconSize
// beyond it.
float MapIconZoomSize(qint16 step);

// The icon resized to size × scale about its centre, never beyond a side of
// 2 × gMapIconSize.
QRectF ZoomMapIcon(const QRectF& icon, float size, double scale);
