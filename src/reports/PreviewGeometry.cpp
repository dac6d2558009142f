#include "PreviewGeometry.h"

#include <algorithm>
#include <cmath>

namespace PreviewGeometry {

namespace {

int Nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

void Fit(PreviewPlace& p, double W, double H, const PaperTwips& paper) {
  if (W < 1720 || H < 1720 || paper.Width <= 0 || paper.Height <= 0) return;
  const double aw = W - 2 * kBorder, ah = H - 2 * kBorder, r = paper.Width / paper.Height;
  if (aw / ah >= r) {
    p.Height = ah;
    p.Width = r * ah;
  } else {
    p.Width = aw;
    p.Height = aw * paper.Height / paper.Width;
  }
  p.Left = p.Top = kBorder;
}

void ScrollTo(PreviewPlace& p, bool vertical, int value) {
  ScrollBarPlace& bar = vertical ? p.Vertical : p.Horizontal;
  bar.Value = std::clamp(value, 0, kMax);
  (vertical ? p.Top : p.Left) = kBorder - bar.Value * bar.Unit;
}

void Arrange(PreviewPlace& p, double W, double H, const PaperTwips& paper, int zoom, bool reset) {
  if (zoom < 1) {
    p.Vertical.Visible = p.Horizontal.Visible = false;
    Fit(p, W, H, paper);
  } else {
    if (reset) {
      for (bool vertical : {true, false})
        if ((vertical ? p.Vertical : p.Horizontal).Value != 0) ScrollTo(p, vertical, 0);
      p.Width = paper.Width * zoom / 100;
      p.Height = paper.Height * zoom / 100;
    }
    const auto place = [&](ScrollBarPlace& bar, double need, double room) {
      if (need <= room) {
        bar.Visible = false;
        return false;
      }
      bar.Length = std::max(room - kBar, 0.0);
      bar.Unit = (need - room) / kMax;
      bar.SingleStep = std::min(Nearest(zoom * 360.0 / 100 / bar.Unit), kMax);
      bar.Visible = true;
      return true;
    };
    const double nh = p.Height + 2 * kBorder + kBar;
    if (place(p.Vertical, nh, H)) {
      p.Vertical.Left = W - kBar;
      p.Vertical.Top = 0;
      const double v = H / nh * kMax;
      p.Vertical.PageStep = v > p.Vertical.SingleStep ? Nearest(v) : p.Vertical.SingleStep;
      p.Top = kBorder - p.Vertical.Value * p.Vertical.Unit;
    }
    const double nw = p.Width + 2 * kBorder + kBar;
    if (place(p.Horizontal, nw, W)) {
      p.Horizontal.Top = H - kBar;
      p.Horizontal.Left = 0;
      p.Horizontal.PageStep = Nearest(W / nw * kMax);
      p.Left = kBorder - p.Horizontal.Value * p.Horizontal.Unit;
    }
  }
  p.Corner = p.Vertical.Visible || p.Horizontal.Visible;
}

}  // namespace PreviewGeometry
