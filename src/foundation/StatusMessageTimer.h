#pragma once
// The main window's status-message clock: msgTimer counts the message's remaining
// display time down by 100 on each 100 ms tick of tmrMsg; below 1 the panel gets the
// default status text back on every tick. The main window owns one.
#include <QObject>
#include <QTimer>
#include <functional>

class StatusMessageTimer : public QObject {
  Q_OBJECT
 public:
  explicit StatusMessageTimer(std::function<void()> showDefaultText, QObject* parent = nullptr);

  qint16 msgTimer = 0;
  QTimer tmrMsg;  // 100 ms; started by the owner

  // One tick of tmrMsg.
  void Tick();

 private:
  std::function<void()> showDefaultText_;
};
