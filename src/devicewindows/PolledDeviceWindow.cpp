#include "PolledDeviceWindow.h"

#include "Guarded.h"
#include "PrpTrsLayout.h"
#include "QVCommonInfo.h"
#include "SnmpEngine.h"
#include "cTrsInfos.h"

PolledDeviceWindow::PolledDeviceWindow(SnmpEngine& engine, QWidget* parent) : QDialog(parent), engine_(engine) {}

PolledDeviceWindow::~PolledDeviceWindow() = default;

void PolledDeviceWindow::setUpPolling() {
  // An empty, zero or unreadable interval would make a timer that never rests: the
  // setting's default (10 s) stands in.
  double seconds = 0;
  Quietly([&] { seconds = PrpTrsLayout::NumberOr0(gCommonInfo().CommInfo(QStringLiteral("RandPollingInterval"))); });
  if (!(seconds >= 1)) seconds = 10;
  tmrPolling.setInterval(static_cast<int>(qMin(seconds, 3600.0) * 1000));
  connect(&tmrPolling, &QTimer::timeout, this, [this] { tmrPolling_Timer(); });
}

void PolledDeviceWindow::tmrPolling_Timer() {
  if (!isVisible()) {
    tmrPolling.stop();
    unload();
    return;
  }
  poll();
}

bool PolledDeviceWindow::isOurs(const TrsPtr& trs) const {
  return trs && !trsIndex_.isEmpty() && trs->TrsIndex.compare(trsIndex_, Qt::CaseInsensitive) == 0;
}

void PolledDeviceWindow::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  tmrPolling.stop();
  for (const auto& c : subscriptions_) disconnect(c);
  subscriptions_.clear();
  if (!trsIndex_.isEmpty() && gTrsInfos().Item(trsIndex_)) engine_.ClearTrsRndBuffer(trsIndex_);
  if (isVisible()) QDialog::done(QDialog::Rejected);
}

void PolledDeviceWindow::done(int result) {
  QDialog::done(result);
  unload();
}
