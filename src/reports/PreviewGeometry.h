#pragma once
// Where the preview puts the page on its grey background, in twips: the page box 360
// twips from the corner, scroll bars 255 twips thick when the page and a 360-twip
// border on each side do not fit, the corner button between them.
#include "ReportSettings.h"

struct ScrollBarPlace {
  bool Visible = false;
  double Left = 0, Top = 0, Length = 0;
  double Unit = 0;  // twips of page movement per unit of the bar
  int SingleStep = 1, PageStep = 1, Value = 0;
};

struct PreviewPlace {
  double Left = 360, Top = 360, Width = 0, Height = 0;
  ScrollBarPlace Vertical, Horizontal;
  bool Corner = false;
};

namespace PreviewGeometry {

constexpr int kMax = 32767;
constexpr double kBar = 255, kBorder = 360;

// Zoom in percent, 0 for fit to the window; the background's inner size W x H. With
// `reset` the bars go back to 0 and the box takes the zoom's size, else it keeps its size.
void Arrange(PreviewPlace& p, double W, double H, const PaperTwips& paper, int zoom, bool reset);
// The page as large as fits with the border; nothing changes below 1720 twips.
void Fit(PreviewPlace& p, double W, double H, const PaperTwips& paper);
// The page box follows a bar's value.
void ScrollTo(PreviewPlace& p, bool vertical, int value);

}  // namespace PreviewGeometry
