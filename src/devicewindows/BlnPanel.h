#pragma once
// The two-state lamp of the meter panel: one discrete parameter as two round lamps
// with the texts of states 1 and 2. State 1 lights lamp 1 green; any other state
// lights lamp 2 in the colour of the level configured for it. Its button is coloured
// by the discrete alarm state. It holds no link to a device. Drawn with QPainter from
// BlnPanelColours; sizes in twips.
#include "PanelItem.h"

#include <QString>

class BlnPanel : public PanelItem {
  Q_OBJECT

 public:
  explicit BlnPanel(QWidget* parent = nullptr);

  // Stored as a 16-bit state, rounded to the nearest (halves to even); repaints both
  // lamps. A value that is no number or lies outside the 16-bit range is refused
  // (false) and changes nothing.
  float Value() const { return value_; }
  bool SetValue(double value);
  QString ValueName1() const { return valueName1_; }
  void SetValueName1(const QString& text);
  QString ValueName2() const { return valueName2_; }
  void SetValueName2(const QString& text);
  QString ItemName() const { return itemName_; }
  void SetItemName(const QString& name);
  // The level of state 2 (1 no alarm, 2 major, 3 minor; 0 until set); repaints lamp 2.
  qint16 AlarmEnable() const { return alarmEnable_; }
  void SetAlarmEnable(qint16 level);
  // The discrete alarm state (1, 6, 7); recolours the button.
  qint16 AlarmState() const { return alarmState_; }
  void SetAlarmState(qint16 state);

  // Writes the name with its index.
  void Refresh();

  quint32 Lamp1Colour() const { return lamp1_; }
  quint32 Lamp2Colour() const { return lamp2_; }
  quint32 ButtonColour() const { return button_; }
  QString NameText() const { return nameText_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintLamp2();

  qint16 value_ = 0;
  QString valueName1_, valueName2_, itemName_, nameText_;
  qint16 alarmEnable_ = 0;
  qint16 alarmState_ = 0;
  quint32 lamp1_, lamp2_, button_;
};
