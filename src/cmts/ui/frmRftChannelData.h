#pragma once
// The levels the RF tester measures on one port: a bar per enabled channel, 40 twips per
// dBuV above the baseline, the level above it and the channel's name below. The window
// reads the tester every 2000 ms while it is shown, but queues nothing while reads of the
// tester still wait, so a slow tester does not fill the queue. In maintenance mode it
// shows each channel's compensation with an up-down, and Apply writes the changed
// compensations back. Its texts are fixed, the same in both languages.
#include "RftWindow.h"

#include <QMap>
#include <QRect>
#include <QTimer>
#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

class frmRftChannelData : public RftWindow {
  Q_OBJECT

 public:
  explicit frmRftChannelData(SnmpEngine& engine, QWidget* parent = nullptr);

  // The level string of a port and row ("port.row", 1..4 and 1..10); others are ignored.
  void PutDataData(const QString& myDataData, const QString& MibIndex);
  // Titles the window, charts the port from the stored strings and starts the reading.
  // Does not show the window.
  void ShowData(qint16 myPortIndex);
  qint16 mCrtPort = 0;

  // One bar of the chart, in twips of the drawing area; element i is channel i - 1.
  struct Bar {
    int Index = 0;
    qint32 Level = 0;
    QRect Shape;  // empty for a level of 0 or below
    QString DbText, Name, CompText;
    QRect DbBox, NameBox, CompBox;
  };
  const std::vector<Bar>& Bars() const { return bars_; }
  const RftChannelList& Channels() const { return channels_; }
  QSpinBox* udComp(int index) const { return udComp_.value(index); }

  QWidget* picMap = nullptr;
  QLabel* lblUnit = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QCheckBox* chkValueComp = nullptr;
  QPushButton* cmdApply = nullptr;
  QTimer tmrGetData;

  static constexpr qint32 kBaseline = 6600;
  static constexpr qint32 kBarWidth = 255;

  // One tick of the reading.
  void GetData();

 public slots:
  void accept() override;
  void reject() override;

 protected:
  void OnUpDateEvalue(const TrsPtr& myTrs, const QString& MibOid, const QString& MibIndex,
                      const QString& EValue) override;
  void activated() override;

 private:
  friend class RftLevelMap;
  void ClearChart();
  void DrawRftLevelChart();
  void showCompensation(bool shown);
  void compChanged(int index, int value);
  void SendCompSettings();
  void CloseWindow();
  QRect centred(const QString& text, qint32 centre, qint32 top) const;

  std::array<std::array<QString, kRftMaxRows>, kRftMaxPorts> levels_;
  RftChannelList channels_;
  std::vector<Bar> bars_;
  QMap<int, QSpinBox*> udComp_;
};
