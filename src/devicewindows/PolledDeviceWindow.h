#pragma once
// What the device windows that poll their device while open share (the meter panel and
// the property windows): the device they show, the polling timer at the station's
// interval, the engine subscriptions they hold, and the unloading that ends both and
// drops the device's queued reads, once, however the window goes.
#include <QDialog>
#include <QMetaObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

class SnmpEngine;
class cTrsInfo;
using TrsPtr = std::shared_ptr<cTrsInfo>;

class PolledDeviceWindow : public QDialog {
  Q_OBJECT

 public:
  ~PolledDeviceWindow() override;

  const QString& TrsIndex() const { return trsIndex_; }
  QTimer tmrPolling;
  // A tick: a window no longer shown unloads; a shown one polls its device.
  void tmrPolling_Timer();
  // True once unloaded: subscriptions dropped, queued reads cleared, window closed.
  bool IsUnloaded() const { return unloaded_; }

 public slots:
  void done(int result) override;

 protected:
  PolledDeviceWindow(SnmpEngine& engine, QWidget* parent);

  // The timer set to the station's polling interval, its ticks to tmrPolling_Timer; the
  // window starts it.
  void setUpPolling();
  // What a tick of a shown window does.
  virtual void poll() = 0;
  void keepSubscription(const QMetaObject::Connection& c) { subscriptions_.push_back(c); }
  bool isOurs(const TrsPtr& trs) const;
  void unload();

  SnmpEngine& engine_;
  QString trsIndex_;
  bool unloaded_ = false;

 private:
  std::vector<QMetaObject::Connection> subscriptions_;
};
