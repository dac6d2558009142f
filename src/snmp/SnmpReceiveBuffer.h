#pragma once
// The receive side of a transport's socket under load. A storm of traps fills the
// socket's default buffer (some 200 KiB) in a few tens of milliseconds whenever the
// event loop is busy, and the kernel then drops datagrams without a word. So the socket
// asks for a large buffer (the station setting "ReceiveBufferSize" of section
// "SNMPSetting", default 8 MiB; what the kernel granted goes into "SnmpErr.Log" when it
// is less), and the kernel's count of dropped datagrams (SO_MEMINFO) is read after every
// batch of datagrams taken and on a timer (so a flood with nothing after it is counted
// too), and reported on the status text and in "SnmpErr.Log".
#include "StatusTextSink.h"

#include <QString>
#include <QTimer>
#include <QUdpSocket>
#include <functional>

class SnmpReceiveBuffer {
 public:
  static constexpr qint32 kDefaultBytes = 8 * 1024 * 1024;

  // control: the transport's name in log lines. notice: the status text of a report,
  // "%1" the datagrams dropped since the last report, "%2" all since the start, "%3" the
  // local port. sink: where the status text goes at the moment of a report.
  SnmpReceiveBuffer(QString control, std::function<QString()> notice,
                    std::function<StatusTextSink*()> sink);

  // After every bind: asks for the station's buffer size and starts counting the
  // socket's drops.
  void Apply(QUdpSocket& sock);
  // Before the socket closes: its last drops are counted and counting stops.
  void Detach();
  // Reads the kernel's drop count of the socket bound now. One system call.
  void Sample();
  // Reports new drops, at most once a second (a rise within the second is reported
  // when it ends).
  void Report();

  qint64 RequestedBytes() const { return requested_; }
  qint64 GrantedBytes() const { return granted_; }
  // Datagrams the kernel dropped on this transport's sockets since it started.
  qint64 Dropped() const { return dropped_; }

 private:
  void report();

  QString control_;
  std::function<QString()> notice_;
  std::function<StatusTextSink*()> sink_;
  qint64 requested_ = 0, granted_ = 0;
  qint64 dropped_ = 0, reported_ = 0;
  int fd_ = -1;             // the socket bound now
  quint32 kernelSeen_ = 0;  // the kernel's count for it
  quint16 port_ = 0;
  QTimer sampler_;          // samples while a socket is bound
  QTimer quiet_;            // runs for a second after each report
};
