#pragma once
// The pages that edit one parameter, its thresholds or its trend, and the directory
// property dialog, as the main window and the device windows open them: the bulk
// alarm-threshold editor, a device's power-supply and trap-destination pages, the
// property dialog of a node that stands for no device. The pages library installs
// them in the station context (the value-setting dialog and the alarm pages are
// services of their own); until then the commands that open them do nothing or say
// so in the status text.
#include "StationContext.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class cDirInfo;

class ParameterWindows : public StationService {
 public:
  // frmPrpAlarmMdf, modally over owner; the busy pointer shows while it loads.
  virtual void ShowPrpAlarmMdf(QWidget* owner) = 0;

  // The pages of a device's stored variables as caption and value pairs.
  enum class PairPage { Power, TrsTrap };
  // The parameter editing action a double click on a value runs: device key, the
  // object OID "." index, the value's display text.
  using PropertyAction = std::function<void(const QString&, const QString&, const QString&)>;
  // frmPrpPower or frmPrpTrsTrap on the device with that key, modally over owner.
  virtual void ShowPairPage(PairPage page, const QString& TrsIndex, QWidget* owner, PropertyAction action) = 0;

  // frmPrpDir of a node that stands for no device (root, area, head-end node),
  // modally over owner; a new name shows in the tree and on the map once saved.
  // False when none opened.
  virtual bool ShowDir(const std::shared_ptr<cDirInfo>& dir, QWidget* owner) = 0;
};

inline ParameterWindows* gParameterWindows() { return StationContext::Current().Get<ParameterWindows>(); }
