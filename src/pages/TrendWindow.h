#pragma once
// What the history and the real-time trend windows share: the parameter shown, its
// name and current value above the chart, the chart over its model, the note that
// tells when the scale follows the samples, and the legend.
#include "TrendModel.h"
#include "modTrend.h"

#include <QDialog>
#include <QString>

class QLabel;
class TrendChart;
class TrendLegend;

class TrendWindow : public QDialog {
  Q_OBJECT

 public:
  const TrendModel& Model() const { return model_; }
  const QString& TrsIndex() const { return trsIndex_; }
  const QString& MibOid() const { return mibOid_; }
  const QString& MibIndex() const { return mibIndex_; }

  TrendChart* picWave = nullptr;
  QLabel* lblDevice = nullptr;
  QLabel* lblValue = nullptr;
  QLabel* lblScale = nullptr;  // shown while the scale follows the samples
  TrendLegend* legend = nullptr;

 protected:
  TrendWindow(const TrendModel::Layout& layout, bool cursor, QWidget* parent);

  // Keeps the parameter and shows its name.
  void setParameter(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex);
  // Reads the thresholds and sets the scale; without a row the message is shown
  // first. lo > hi: no samples known yet.
  TrendScale loadLimits(const QString& noRowMessage, double lo = 1, double hi = 0);
  void showScaleNote(TrendScale scale, const QString& note);

  TrendModel model_;

 private:
  QString trsIndex_, mibOid_, mibIndex_;
};
