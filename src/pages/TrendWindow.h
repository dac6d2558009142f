#pragma once
// What the history and the real-time trend windows share: the parameter shown, its
// name and current value above the chart, the chart over its model, the note that
// tells when the scale follows the samples, and the legend.
#include "TrendModel.h"
#include "modTrend.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;
class TrendChart;
class TrendLegend;

class TrendWindow : public QDialog {
  Q_OBJECT

 public:
  // Keeps the parameter and loads what the window shows of it; the caller then shows
  // the window.
  virtual void ShowParameter(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex) = 0;
  const TrendModel& Model() const { return model_; }
  const QString& TrsIndex() const { return trsIndex_; }
  const QString& MibOid() const { return mibOid_; }
  const QString& MibIndex() const { return mibIndex_; }

  TrendChart* picWave = nullptr;
  QLabel* lblDevice = nullptr;
  QLabel* lblValue = nullptr;
  QLabel* lblScale = nullptr;  // shown while the scale follows the samples
  TrendLegend* legend = nullptr;
  QPushButton* cmdClose = nullptr;  // the default button

 protected:
  TrendWindow(const TrendModel::Layout& layout, bool cursor, QWidget* parent);

  // Opens the window on the parameter modally over its owner and releases it when closed.
  static void showModal(TrendWindow* w, const QString& TrsIndex, const QString& MibOid, const QString& MibIndex);
  // Makes the Close button and lays the window out: the parameter's name and value on
  // top (then topExtra), the chart (then underChart), the scale note, the legend (then
  // aboveButtons), and the buttons on the right, `action` before Close. Any of the
  // three may be nullptr.
  void layOutTrend(QWidget* topExtra, QWidget* underChart, QWidget* aboveButtons, QPushButton* action);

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
