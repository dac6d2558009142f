#pragma once
// The page arithmetic of the device property window, in twips: where the next
// caption and value row, grid and power row go, how high a grid is, how the window
// grows, and the computed channel levels of an optical-node port. Pure functions, so
// the widgets only place what these return.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace PrpTrsLayout {

// The first row's top when a page holds no value box yet; the step to the next row.
constexpr int kFirstRowTop = 250;
constexpr int kRowStep = 330;
constexpr int kLabelBelowBox = 60;
constexpr int kFirstGridTop = 180;
constexpr int kGridGap = 100;
constexpr int kPowerRowStep = 330;
constexpr int kInitialHeight = 4830;
constexpr int kGridRowCap = 6;

// The highest value box of a page: none, the hidden template, or a loaded box.
struct LastBox {
  enum Kind { None, Template, Loaded } What = None;
  int Top = 0;
};
// The label's top of the next row of a page.
int NextRowTop(const LastBox& last);
// The box of a row sits above its label.
inline int BoxTopOfLabel(int labelTop) { return labelTop - kLabelBelowBox; }

// The highest grid of a page: none, the template, or a loaded grid with its height.
struct LastGrid {
  enum Kind { None, Template, Loaded } What = None;
  int Top = 0;
  int Height = 0;
};
int NextGridTop(const LastGrid& last);

// The power frame's next row: the counter goes up first (280, 610, 940, ...).
int NextPowerRowTop(int& counter);

// A grid shows at most six rows (all of them uncapped); a horizontal scroll bar
// takes one row more.
int GridHeightFor(int rowHeight, int rowCount, bool needsScrollBar, bool capped = true);

// Window heights: the tab control and the frames follow the window.
struct Heights {
  int Window = 0;
  int Tab = 0;
  int Page = 0;
  int Remark = 0;
  int Tree = 0;  // the entity tree of the HMS window
};
Heights InitialHeights(int window);
// Only ever enlarges: a window already at least `wanted` high stays.
Heights GrowWindow(const Heights& now, int wanted);
// A grid that reaches below the tab control stretches it (and the window).
Heights StretchForGrid(const Heights& now, int gridTop, int gridHeight);

// The HMS window: the entity tree below the model picture reaches the foot of its
// page, and a grid that reaches below its page stretches page, tab control and window.
constexpr int kTreeTop = 2500;
Heights HmsHeights(int window);
Heights HmsGrowWindow(const Heights& now, int wanted);
Heights HmsStretchForGrid(const Heights& now, int gridTop, int gridHeight);

// The head-end window: the transponder list fills the foot of the first page, below
// its value boxes, so that page is shorter than the others by the list's frame.
constexpr int kHeTabMargin = 585;
constexpr int kHeListAboveTabFoot = 3735;
constexpr int kHeFirstPageShorter = 4320;
struct HeHeightsOf {
  Heights Base;     // window, tab control, the other pages, remark
  int FirstPage = 0;
  int ListTop = 0;  // the list frame's top on the first page
};
HeHeightsOf HeHeights(int window);
// A box row wanted at `wanted` on any page, with the list kept below the first page's
// rows: only ever enlarges.
HeHeightsOf HeGrowWindow(const HeHeightsOf& now, int wanted);

// Where a new index goes in a grid: `rowCount` rows, row 1 empty or not.
int NewGridRow(int rowCount, bool firstRowEmpty);

// Grid columns of the optical-node port table: 4 the port level, 30 the
// equalisation, 31.. the computed levels of channels 2.., and 42 + i the offset of
// channel i (44 for channel 2). Computed columns stop at 43, so they never run into
// the offsets or the key column: plans beyond 14 channels show their first 14.
constexpr int kPortLevelColumn = 4;
constexpr int kPortEqColumn = 30;
constexpr int kFirstChannelColumn = 31;
constexpr int kLastChannelColumn = 43;
constexpr int kOffsetBase = 42;
constexpr int kKeyColumn = 100;
// The column of channel i (from 2), or none when it does not fit.
std::optional<int> ChannelColumn(int channel);
// The channels a plan of n shows: 1 and as many as have columns.
int ShownChannels(int planCount);

// The level of a channel, in tenths: the plan's level relative to its first channel,
// shifted so the first sits at the port level p, tilted by the equalisation eq over
// the frequency above 11000, plus the channel's offset; 0 when p is 0.
qint32 PortChannelLevel(qint32 frequency, qint32 rfLevel, qint32 firstLevel, qint32 p, qint32 eq, double offset);

// The tester port of a level-grid row; none before a port count arrived.
std::optional<int> TesterPortOfRow(int row, int portCount);

// A number text as the grid shows it ("0" for anything else).
double NumberOr0(const QString& text);

}  // namespace PrpTrsLayout
