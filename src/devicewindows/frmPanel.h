#pragma once
// The meter panel of one device: a gauge for each analog alarm parameter and a lamp
// for each discrete one, each with its stored value and alarm state, above them the
// device's state and identity. While open it polls the device and follows the
// engine's events. Positions in twips, laid out by PanelLayout.
#include "PolledDeviceWindow.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <vector>

class BlnPanel;
class QLabel;
class QPushButton;
class QScrollBar;
class QTreeWidget;
class SltPanel;

class frmPanel : public PolledDeviceWindow {
  Q_OBJECT

 public:
  explicit frmPanel(SnmpEngine& engine, QWidget* parent = nullptr);
  ~frmPanel() override;

  // Fills the window for the device (the caller then shows it); false, after a
  // message, when no device is given.
  bool ShowTrs(const TrsPtr& myTrs);

  static constexpr int kClientWidth = 12795;
  static constexpr int kClientHeight = 6525;

  QWidget* picBack = nullptr;
  QLabel* imgUnit = nullptr;
  QLabel* lblState = nullptr;
  QTreeWidget* LVLocal = nullptr;
  QPushButton* cmdCancel = nullptr;
  QWidget* picPanel = nullptr;
  QWidget* picPN = nullptr;
  QScrollBar* VS = nullptr;
  // Control arrays: element 0 is the hidden template.
  std::vector<SltPanel*> SltPanel1;
  std::vector<BlnPanel*> BlnPanel1;

  // The column count of the last layout, and how many layouts ran.
  int Columns() const { return columns_; }
  int Layouts() const { return layouts_; }
  // The element of the instrument for the parameter; 0 (the template) when none.
  int FindGauge(const QString& oid, const QString& index) const;
  int FindLamp(const QString& oid, const QString& index) const;
  // An instrument's place on the canvas, in twips.
  QPoint PlaceOf(const QWidget* instrument) const;
  // The viewport's width in twips.
  int ViewportWidth() const;

  // Handlers, public for the tests that drive them.
  void SetAlarmClick(const QString& MibOid, const QString& MibIndex);
  void OnUpDateEvalue(const TrsPtr& trs, const QString& oid, const QString& index, const QString& value);
  void OnUpDatePrpValue(const TrsPtr& trs, qint32 kind, const QString& oid, const QString& index,
                        const QString& value, qint16 alarmValue);
  void OnUpDateTrsState(const TrsPtr& trs);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void poll() override;

 private:
  void setupLocalList();
  void fillLocalInfo(const cTrsInfo& trs);
  void loadLamps();
  void loadGauges();
  void addLamp(const QString& oid, const QString& index, qint16 state, double value, qint16 level);
  struct GaugeRow;
  void addGauge(const QString& oid, const QString& index, const GaugeRow& row);
  void layoutPanels();
  void formResize();
  void picPanel_Resize();
  void VS_Change(int value);
  void updateScrollRange();
  void place(QWidget* w, int left, int top, int width, int height);

  int columns_ = 2;
  int layouts_ = 0;
  // Loaded instruments in the order they were loaded: lamps, then gauges.
  std::vector<QWidget*> instruments_;
  // The discrete alarm state of each alarm-value row of a lamp (by element), so that
  // the lamp shows the worst of them.
  QHash<int, QMap<qint32, qint32>> lampRowStates_;
};
