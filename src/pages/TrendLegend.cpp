#include "TrendLegend.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace {

// A short piece of a chart line on black, as the legend shows it.
class LineSample : public QWidget {
 public:
  LineSample(const QColor& colour, Qt::PenStyle style, QWidget* parent) : QWidget(parent), colour_(colour), style_(style) {
    setFixedSize(36, 14);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setPen(QPen(colour_, 1, style_));
    p.drawLine(3, height() / 2, width() - 4, height() / 2);
  }

 private:
  QColor colour_;
  Qt::PenStyle style_;
};

}  // namespace

TrendLegend::TrendLegend(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fraLegend"));
  const struct {
    const char* line;
    int lineIndex;  // -1: no index
    QColor colour;
    Qt::PenStyle style;
    const char* caption;
  } rows[] = {
      {"linK1", -1, QColor(255, 255, 255), Qt::SolidLine, "Filtered value (20-sample average)"},
      {"linV1", -1, QColor(255, 0, 0), Qt::SolidLine, "Value as sampled"},
      {"linP", 5, QColor(0, 192, 0), Qt::DashLine, "Mean of the upper and lower thresholds"},
      {"linP", 6, QColor(255, 255, 0), Qt::SolidLine, "Minor alarm threshold"},
      {"linP", 7, QColor(255, 0, 0), Qt::SolidLine, "Major alarm threshold"},
  };
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  for (int i = 0; i < 5; ++i) {
    auto* line = new LineSample(rows[i].colour, rows[i].style, this);
    line->setObjectName(QString::fromLatin1(rows[i].line));
    if (rows[i].lineIndex >= 0) line->setProperty("Index", rows[i].lineIndex);
    lblCap[i + 1] = new QLabel(QString::fromLatin1(rows[i].caption), this);
    lblCap[i + 1]->setObjectName(QStringLiteral("lblCap"));
    lblCap[i + 1]->setProperty("Index", i + 1);
    // Two columns: the curves on the left, the lines of the thresholds on the right.
    const int row = i < 2 ? i : i - 2, col = i < 2 ? 0 : 2;
    grid->addWidget(line, row, col);
    grid->addWidget(lblCap[i + 1], row, col + 1);
  }
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
}
