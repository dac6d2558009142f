#pragma once
// How a transport raises its events: through the guard, so a subscriber's failure stays
// the subscriber's, and the socket failure being handled as the Error event.
#include "Guarded.h"
#include "SnmpSocket.h"

#include <QString>
#include <utility>

template <class Control>
class ControlEvents {
 public:
  ControlEvents(Control* control, QString source) : control_(control), source_(std::move(source)) {}

  template <class Event, class... Args>
  void operator()(Event eventSignal, const Args&... args) const {
    Guarded(source_, [&] { (control_->*eventSignal)(args...); });
  }

  // Raises Error for the failure being handled (inside a catch block).
  void Failure(const QString& where) const {
    const SnmpSocket::Failure failure = SnmpSocket::CurrentFailure();
    (*this)(&Control::Error, failure.Number, failure.Description, where);
  }

 private:
  Control* control_;
  QString source_;
};
