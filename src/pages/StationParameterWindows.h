#pragma once
// The station's pages over its engine, as the main window and the device windows open
// them, each modally over its owner. The caller has checked the operator's right (17
// for values, 18 for alarm thresholds) and, for a debug-level object, the
// head-end-controller password. Installs the value-setting dialog and the alarm pages
// over the same engine for as long as it lives.
#include "ParameterWindows.h"
#include "StationAlarmPages.h"
#include "StationValueSetting.h"

class SnmpEngine;

class StationParameterWindows : public ParameterWindows {
 public:
  explicit StationParameterWindows(SnmpEngine& engine);

  void ShowPrpAlarmMdf(QWidget* owner) override;
  void ShowPairPage(PairPage page, const QString& TrsIndex, QWidget* owner, PropertyAction action) override;
  bool ShowDir(const std::shared_ptr<cDirInfo>& dir, QWidget* owner) override;

 private:
  SnmpEngine& engine_;
  StationValueSetting valueSetting_;
  StationAlarmPages alarmPages_;
};
