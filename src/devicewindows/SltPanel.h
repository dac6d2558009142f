#pragma once
// The analog gauge of the meter panel: one parameter as a bar of five zones (major,
// minor, normal, minor, major) whose inner marks stand for the thresholds LOLO, LO,
// HI and HIHI, a pointer at the value, the thresholds under their marks, the value as
// text, the parameter's name, and its button coloured by the alarm state. It holds
// no link to a device: its owner sets the fields and calls Refresh. Drawn with
// QPainter from SltPanelGeometry; sizes in twips.
#include "PanelItem.h"
#include "SltPanelGeometry.h"

#include <QString>
#include <optional>

class SltPanel : public PanelItem {
  Q_OBJECT

 public:
  explicit SltPanel(QWidget* parent = nullptr);

  // In display units; none when the stored value could not be read.
  std::optional<double> Value;
  float ValueScale = 1;
  // The thresholds in display units; none when not stored.
  std::optional<double> LOLO, LO, HI, HIHI;

  QString ItemName() const { return itemName_; }
  void SetItemName(const QString& name) { itemName_ = name; }
  qint16 AlarmState() const { return alarmState_; }
  // Recolours the button at once.
  void SetAlarmState(qint16 state);

  // Redraws thresholds, pointer, name and value from the fields.
  void Refresh();

  // What is drawn, in twips of the bar and as texts.
  double PointerX() const { return pointerX_; }
  bool PointerShown() const { return pointerShown_; }
  QString ThresholdText(int i) const { return i >= 0 && i < 4 ? thresholdTexts_[i] : QString(); }
  QString ValueText() const { return valueText_; }
  QString NameText() const { return nameText_; }
  quint32 ButtonColour() const { return buttonColour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString itemName_;
  qint16 alarmState_ = 0;
  double pointerX_ = 2880;
  bool pointerShown_ = false;
  QString thresholdTexts_[4];
  QString valueText_;
  QString nameText_;
  quint32 buttonColour_;
};
