#pragma once
// Pop-up messages waiting to be shown: tmrPopup (100 ms) shows the first with the
// given routine and removes it once that returns, so they appear one at a time even
// while a box lets the message loop run.
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

class PopupQueue : public QObject {
  Q_OBJECT
 public:
  using ShowRoutine = std::function<void(const QString& message)>;
  explicit PopupQueue(ShowRoutine show, QObject* parent = nullptr);

  void AddPopupMessage(const QString& message);
  // One tick of tmrPopup.
  void Tick();
  const QStringList& Pending() const { return queue_; }

  QTimer tmrPopup;

 private:
  ShowRoutine show_;
  QStringList queue_;
  bool showing_ = false;
};
