#pragma once
// The RF channel level chart: on black, frequency from 80 to 880 MHz across and level in
// dBuV upwards, a grid with labelled axes, one mark with a two-line label per channel, the
// reference line through the second and third channel from 87 to 860 MHz, a cross-hair
// marker with its frequency and level readouts and a scan line sweeping across every
// 50 ms. The marker follows the mouse; Left and Right move it along the reference line
// one MHz a press. Positions are twips of the control's own size.
//
// The chart is drawn once per ShowMap into a picture; the marker and the scan line lie
// over it and are repainted on their own.
#include "ChannelChart.h"
#include "cRfChannelS.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

class ChanelMap : public QWidget {
  Q_OBJECT

 public:
  explicit ChanelMap(QWidget* parent = nullptr);

  // The channels to draw, kept until the next list.
  void SetChannelS(const cRfChannelS& channels) { ChannelS = channels; }
  cRfChannelS ChannelS;
  // Draws ChannelS at the control's current size; an empty list leaves the chart as it was.
  void ShowMap();

  // What the last drawing holds, in twips.
  struct Line {
    QPoint From, To;
    bool Dotted = false;
  };
  using Text = ChannelChart::Label;  // where it stands, sized to its text
  struct Mark {
    QRect Circle;
    QColor Colour;
    QStringList Label;
    QRect LabelBox;
  };
  struct Picture {
    std::vector<Line> Reference;  // the three visible segments
    std::vector<Line> GridX, GridY;
    std::vector<Text> LevelLabels, FrequencyLabels;
    std::vector<Mark> Marks;
    QRect DbUnit, HzUnit;
  };
  const Picture& Drawn() const { return drawn_; }
  ChannelChart::Geometry Geometry() const;
  // The marker's place and readouts; none before the first drawing.
  const std::optional<ChannelChart::Marker>& MarkerState() const { return marker_; }
  bool MarkerShown() const { return markerShown_; }
  QRect FrequencyReadout() const;
  QRect LevelReadout() const;
  float ScanPos() const { return mScanPos; }
  // One tick of the scan timer.
  void MoveScan();
  // The marker to a pointer position; y of ChannelChart::kOnLine puts it on the line.
  void MoveMarker(qint32 x, qint32 y);

  static const QColor kGridColour, kLabelColour, kMarkColour, kFirstMarkColour, kMarkerColour, kScanColour;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void renderPicture();
  QRect scanRect(float pos) const;
  QRect markerRect() const;
  QSize textSize(const QString& text, const QFont& font) const;
  ChannelChart::Readouts readouts() const;

  qint32 mLevelTop = 0;
  qint32 mLevelBottom = 0;
  float mScanPos = 0;
  std::optional<ChannelChart::ReferenceLine> line_;
  std::optional<ChannelChart::Marker> marker_;
  bool markerShown_ = false;
  Picture drawn_;
  QPixmap picture_;
  QTimer tmrScan_;
  QFont hzFont_;
};
