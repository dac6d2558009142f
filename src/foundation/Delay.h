#pragma once
// A wait that keeps the message loop running (the list-view module's Delay).
#include <QtGlobal>
#include <functional>

// Returns after at least `milliseconds` on a monotonic clock, dispatching events
// meanwhile; 0 or less returns at once.
void Delay(qint16 milliseconds);
// The clock Delay reads, in ms; tests install a stepping one (nullptr restores).
using DelayClock = std::function<qint64()>;
DelayClock SetDelayClock(DelayClock clock);
