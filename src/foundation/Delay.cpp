#include "Delay.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

qint64 monotonicMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock.elapsed();
}

DelayClock gDelayClock;

}  // namespace

DelayClock SetDelayClock(DelayClock clock) {
  DelayClock previous = gDelayClock;
  gDelayClock = std::move(clock);
  return previous;
}

void Delay(qint16 milliseconds) {
  if (milliseconds <= 0) return;
  const auto now = [] { return gDelayClock ? gDelayClock() : monotonicMs(); };
  const qint64 start = now();
  for (qint64 elapsed = 0; elapsed < milliseconds; elapsed = now() - start) {
    // Sleep in the event loop until something arrives or a short wake-up fires, so the
    // wait neither spins nor oversleeps its end.
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(qMin<qint64>(10, milliseconds - elapsed)), &loop, &QEventLoop::quit);
    loop.processEvents(QEventLoop::WaitForMoreEvents);
  }
}
