#pragma once
// The trend chart both trend windows show (picWave): a black surface with the origin
// line, the threshold and mean lines with their values at the left edge, the raw
// (red) and smoothed (white) curves of a TrendModel, and either the history cursor or
// the real-time scan line with its grid. Drawn in twips scaled to the screen; a chart
// wider than the surface is scrolled sideways.
#include <QWidget>

class TrendModel;

class TrendChart : public QWidget {
  Q_OBJECT

 public:
  enum class Marker { Cursor, ScanLine };

  TrendChart(const TrendModel& model, Marker marker, QWidget* parent = nullptr);

  // The left edge of the view, in twips of the chart.
  void SetScrollTwips(double x);
  double ScrollTwips() const { return scroll_; }
  // Twips of the chart shown at once (the surface's width).
  double ViewTwips() const;
  // Scrolls so that x lies inside the view; true when the view moved.
  bool EnsureVisible(double x);
  // The widget point of a chart position.
  QPoint PointOf(double x, double y) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TrendModel& model_;
  Marker marker_;
  double scroll_ = 0;
};
