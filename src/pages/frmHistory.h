#pragma once
// The history trend of one analog parameter of one device: the newest logged samples
// of its background poll as a raw and a smoothed curve between its thresholds, a
// cursor that the arrow keys step through the samples, showing each one's value and
// time, and a button that opens the real-time trend of the same parameter.
#include "TrendWindow.h"

class QKeyEvent;
class QPushButton;
class QScrollBar;
class SnmpEngine;

class frmHistory : public TrendWindow {
  Q_OBJECT

 public:
  // Without an engine the real-time button is disabled.
  explicit frmHistory(SnmpEngine* engine, QWidget* parent = nullptr);

  // Opens the window on the parameter, modally over owner, and releases it when closed.
  static void Open(SnmpEngine* engine, const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                   QWidget* owner);

  // Loads the thresholds and the history; the caller then shows the window.
  void ShowParameter(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex) override;
  // Samples loaded: the cursor's upper bound.
  int SampleCount() const { return sampleCount_; }
  // The cursor keys on the chart (Qt key codes); any other key shows the cursor's sample.
  void picWave_KeyDown(int key);

  QLabel* lblDate = nullptr;
  QScrollBar* hsbWave = nullptr;
  QPushButton* cmdGrow = nullptr;

 public slots:
  void cmdGrow_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void syncScrollBar();

  SnmpEngine* engine_;
  int sampleCount_ = 0;
};
