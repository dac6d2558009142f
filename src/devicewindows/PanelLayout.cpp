#include "PanelLayout.h"

#include <QtGlobal>

namespace PanelLayout {

int ColumnCount(int viewportWidth) {
  if (viewportWidth < kTwoColumnWidth) return 2;
  return (viewportWidth + 800) / kColumnPitch;
}

Cell CellOf(int n, int columns) {
  const int c = qMax(columns, 1);
  const int k = qMax(n, 0);
  return Cell{k % c + 1, k / c + 1};
}

QPoint PlaceOf(const Cell& cell) {
  return QPoint((cell.Column - 1) * kColumnPitch + kMargin, (cell.Row - 1) * kRowPitch + kMargin);
}

int CanvasHeight(int count, int columns) {
  if (count <= 0) return 0;
  const int rows = CellOf(count - 1, columns).Row;
  return PlaceOf(Cell{1, rows}).y() + kInstrumentHeight + kMargin;
}

}  // namespace PanelLayout
