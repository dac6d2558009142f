#pragma once
// The legend under both trend charts: a sample of each line with its caption
// (lblCap 1 to 5: the smoothed curve, the raw curve, the mean line, the minor and
// the major thresholds).
#include <QWidget>

class QLabel;

class TrendLegend : public QWidget {
  Q_OBJECT

 public:
  explicit TrendLegend(QWidget* parent = nullptr);

  QLabel* lblCap[6] = {};  // 1 to 5
};
