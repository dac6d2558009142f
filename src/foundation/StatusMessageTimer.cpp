#include "StatusMessageTimer.h"

StatusMessageTimer::StatusMessageTimer(std::function<void()> showDefaultText, QObject* parent)
    : QObject(parent), showDefaultText_(std::move(showDefaultText)) {
  tmrMsg.setInterval(100);
  connect(&tmrMsg, &QTimer::timeout, this, &StatusMessageTimer::Tick);
}

void StatusMessageTimer::Tick() {
  if (msgTimer >= 1)
    msgTimer = static_cast<qint16>(msgTimer - 100);
  else if (showDefaultText_)
    showDefaultText_();
}
