#pragma once
// The real-time trend of one analog parameter of one device: the value is read about
// five times a second, while nothing else waits on the device's transport, and every
// answer is drawn on the trend chart, which starts again at the left edge when it
// reaches the right. Nothing of it is stored.
#include "TrendWindow.h"

#include <QMetaObject>
#include <QTimer>
#include <memory>
#include <vector>

class QGroupBox;
class QPushButton;
class SnmpEngine;
class cTrsInfo;

class frmGrow : public TrendWindow {
  Q_OBJECT

 public:
  explicit frmGrow(SnmpEngine& engine, QWidget* parent = nullptr);
  ~frmGrow() override;

  // Opens the window on the parameter, modally over owner, and releases it when closed.
  static void Open(SnmpEngine& engine, const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                   QWidget* owner);

  // Keeps the parameter, drops the device's queued on-demand reads and sets the scale;
  // the caller then shows the window.
  void ShowParameter(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex) override;
  bool IsPolling() const { return tmrPolling.isActive(); }

  QGroupBox* fraNote = nullptr;
  QLabel* lblNote[6] = {};  // 1 to 5
  QPushButton* cmdStop = nullptr;
  QTimer tmrPolling;

 public slots:
  void cmdStop_Click();
  void tmrPolling_Timer();
  void done(int result) override;

 private:
  void onUpDateEvalue(const std::shared_ptr<cTrsInfo>& trs, const QString& oid, const QString& index,
                      const QString& value);
  void unsubscribe();

  SnmpEngine& engine_;
  std::vector<QMetaObject::Connection> subscriptions_;
};
