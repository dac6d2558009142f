#pragma once
// Where the meter panel puts its instruments, in twips: how many columns the viewport
// holds, and the place of the n-th instrument (lamps first, then gauges, row by row).
// Pure functions, so the window only places what these return.
#include <QPoint>

namespace PanelLayout {

// Every instrument is this big; columns and rows step by the pitch.
constexpr int kInstrumentWidth = 3645;
constexpr int kInstrumentHeight = 885;
constexpr int kColumnPitch = 4245;
constexpr int kRowPitch = 1255;
constexpr int kMargin = 100;
// Below this viewport width the panel keeps two columns.
constexpr int kTwoColumnWidth = 8490;

// The number of columns for a viewport this wide: 2 below 8490 twips, else as many
// pitches as the width and 800 twips hold.
int ColumnCount(int viewportWidth);

// Column and row (from 1) of the instrument at position n (from 0).
struct Cell {
  int Column = 1;
  int Row = 1;
  bool operator==(const Cell&) const = default;
};
Cell CellOf(int n, int columns);

// The top-left corner of an instrument in that cell.
QPoint PlaceOf(const Cell& cell);

// The canvas height that holds `count` instruments in `columns` columns, with the
// margin below the last row.
int CanvasHeight(int count, int columns);

}  // namespace PanelLayout
