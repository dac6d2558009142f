#include "PrpTrsLayout.h"

#include <QtMath>
#include <cmath>
#include <limits>

namespace PrpTrsLayout {

int NextRowTop(const LastBox& last) {
  switch (last.What) {
    case LastBox::None: return kFirstRowTop;
    case LastBox::Template: return last.Top;
    case LastBox::Loaded: break;
  }
  return last.Top + kRowStep;
}

int NextGridTop(const LastGrid& last) {
  switch (last.What) {
    case LastGrid::None: return kFirstGridTop;
    case LastGrid::Template: return last.Top;
    case LastGrid::Loaded: break;
  }
  return last.Top + last.Height + kGridGap;
}

int NextPowerRowTop(int& counter) {
  ++counter;
  return counter * kPowerRowStep - 50;
}

int GridHeightFor(int rowHeight, int rowCount, bool needsScrollBar, bool capped) {
  int h = rowHeight * (capped ? qMin(rowCount, kGridRowCap) : rowCount) + 150;
  if (needsScrollBar) h += rowHeight;
  return h;
}

namespace {
Heights withWindow(int window, int tabMargin) {
  Heights h;
  h.Window = window;
  h.Tab = window - tabMargin;
  h.Page = h.Tab - 540;
  h.Remark = h.Page - 705;
  return h;
}
}  // namespace

Heights InitialHeights(int window) { return withWindow(window, 600); }

Heights GrowWindow(const Heights& now, int wanted) {
  if (now.Window >= wanted) return now;
  return withWindow(wanted, 620);
}

Heights StretchForGrid(const Heights& now, int gridTop, int gridHeight) {
  const int bottom = gridTop + gridHeight + kGridGap;
  if (bottom <= now.Tab) return now;
  Heights h = now;
  h.Tab = bottom;
  h.Window = bottom + 620;
  h.Page = h.Tab - 540;
  h.Remark = h.Page - 705;
  return h;
}

Heights HmsHeights(int window) {
  Heights h;
  h.Window = window;
  h.Tab = window - 620;
  h.Page = h.Tab - 540;
  h.Remark = h.Page - 705;
  h.Tree = h.Page - kTreeTop - 60;
  return h;
}

Heights HmsGrowWindow(const Heights& now, int wanted) {
  if (now.Window >= wanted) return now;
  return HmsHeights(wanted);
}

Heights HmsStretchForGrid(const Heights& now, int gridTop, int gridHeight) {
  const int page = gridTop + gridHeight + kGridGap;
  if (page <= now.Page) return now;
  // The page frame takes the whole grid, the tab control and the window follow, and
  // the tree keeps reaching the page's foot.
  return HmsHeights(page + 540 + 620);
}

int NewGridRow(int rowCount, bool firstRowEmpty) { return firstRowEmpty ? 1 : rowCount; }

std::optional<int> ChannelColumn(int channel) {
  const int c = kFirstChannelColumn - 2 + channel;
  if (channel < 2 || c > kLastChannelColumn) return std::nullopt;
  return c;
}

int ShownChannels(int planCount) { return qMin(planCount, kLastChannelColumn - kFirstChannelColumn + 2); }

qint32 PortChannelLevel(qint32 frequency, qint32 rfLevel, qint32 firstLevel, qint32 p, qint32 eq, double offset) {
  if (p == 0) return 0;
  const double level = offset * 10 + (static_cast<double>(frequency) - 11000) * eq * 10 / 77300 + rfLevel -
                       (static_cast<double>(firstLevel) - p);
  const double r = std::nearbyint(level);
  if (!(r >= std::numeric_limits<qint32>::min() && r <= std::numeric_limits<qint32>::max())) return 0;
  return static_cast<qint32>(r);
}

std::optional<int> TesterPortOfRow(int row, int portCount) {
  if (portCount <= 0 || row < 1) return std::nullopt;
  return ((row - 1) % portCount) + 1;
}

double NumberOr0(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0;
}

}  // namespace PrpTrsLayout

namespace PrpTrsLayout {

HeHeightsOf HeHeights(int window) {
  HeHeightsOf h;
  h.Base.Window = window;
  h.Base.Tab = window - kHeTabMargin;
  h.Base.Page = h.Base.Tab - 540;
  h.Base.Remark = h.Base.Page - 705;
  h.FirstPage = h.Base.Tab - kHeFirstPageShorter;
  h.ListTop = h.Base.Tab - kHeListAboveTabFoot;
  return h;
}

HeHeightsOf HeGrowWindow(const HeHeightsOf& now, int wanted) {
  // The rows of the first page end where the list begins: a row wanted at the height a
  // plain window would grow to needs the list's frame more.
  const int window = wanted + (kHeFirstPageShorter + kHeTabMargin) - (620 + 540);
  if (now.Base.Window >= window) return now;
  return HeHeights(window);
}

}  // namespace PrpTrsLayout
