#include "PopupQueue.h"

PopupQueue::PopupQueue(ShowRoutine show, QObject* parent) : QObject(parent), show_(std::move(show)) {
  tmrPopup.setInterval(100);
  connect(&tmrPopup, &QTimer::timeout, this, &PopupQueue::Tick);
}

void PopupQueue::AddPopupMessage(const QString& message) {
  queue_.append(message);
  if (!tmrPopup.isActive()) tmrPopup.start();
}

void PopupQueue::Tick() {
  if (showing_) return;
  if (queue_.isEmpty()) {
    tmrPopup.stop();
    return;
  }
  showing_ = true;
  // Removed only after the box is closed: a message that is on screen still counts.
  struct Done {
    PopupQueue* q;
    ~Done() {
      if (!q->queue_.isEmpty()) q->queue_.removeFirst();
      q->showing_ = false;
    }
  } done{this};
  if (show_) show_(queue_.first());
}
