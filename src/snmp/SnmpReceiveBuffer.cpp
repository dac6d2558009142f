#include "SnmpReceiveBuffer.h"

#include "SnmpLog.h"
#include "cIniFile.h"

#include <linux/sock_diag.h>
#include <sys/socket.h>

#include <climits>

namespace {

// How often the drop count is read besides after each batch.
constexpr int kSampleMs = 500;

// The socket's receive buffer as the kernel keeps it: it doubles what it is asked for
// (the other half is its own bookkeeping) and reports the doubled figure.
qint64 grantedBytes(int fd) {
  int value = 0;
  socklen_t size = sizeof value;
  if (::getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &value, &size) != 0) return 0;
  return value / 2;
}

qint64 settingBytes() {
  bool ok = false;
  const qint64 bytes =
      gIniFile()
          .GetString(QStringLiteral("SNMPSetting"), QStringLiteral("ReceiveBufferSize"),
                     QString::number(SnmpReceiveBuffer::kDefaultBytes))
          .trimmed()
          .toLongLong(&ok);
  if (!ok || bytes <= 0) return SnmpReceiveBuffer::kDefaultBytes;
  return qMin<qint64>(bytes, INT_MAX);
}

}  // namespace

SnmpReceiveBuffer::SnmpReceiveBuffer(QString control, std::function<QString()> notice,
                                     std::function<StatusTextSink*()> sink)
    : control_(std::move(control)), notice_(std::move(notice)), sink_(std::move(sink)) {
  sampler_.setInterval(kSampleMs);
  QObject::connect(&sampler_, &QTimer::timeout, [this] {
    Sample();
    Report();
  });
  quiet_.setSingleShot(true);
  quiet_.setInterval(1000);
  QObject::connect(&quiet_, &QTimer::timeout, [this] {
    if (dropped_ > reported_) report();
  });
}

void SnmpReceiveBuffer::Apply(QUdpSocket& sock) {
  sampler_.stop();
  fd_ = -1;
  kernelSeen_ = 0;
  port_ = sock.localPort();
  const int fd = static_cast<int>(sock.socketDescriptor());
  if (fd < 0) return;
  fd_ = fd;
  sampler_.start();
  requested_ = settingBytes();
  const int ask = static_cast<int>(requested_);
  // Beyond the system's limit (net.core.rmem_max) only with the right to; else up to it.
  if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &ask, sizeof ask) != 0)
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &ask, sizeof ask);
  granted_ = grantedBytes(fd);
  if (granted_ < requested_)
    SnmpLog::WriteErrLine(QStringLiteral("%1 port %2: receive buffer of %3 bytes asked for, "
                                         "%4 granted (raise net.core.rmem_max)")
                              .arg(control_)
                              .arg(port_)
                              .arg(requested_)
                              .arg(granted_));
}

void SnmpReceiveBuffer::Detach() {
  if (fd_ < 0) return;
  Sample();
  Report();
  sampler_.stop();
  fd_ = -1;
}

void SnmpReceiveBuffer::Sample() {
  if (fd_ < 0) return;
  quint32 meminfo[SK_MEMINFO_VARS] = {};
  socklen_t size = sizeof meminfo;
  if (::getsockopt(fd_, SOL_SOCKET, SO_MEMINFO, meminfo, &size) != 0 ||
      size < (SK_MEMINFO_DROPS + 1) * sizeof(quint32))
    return;
  const quint32 count = meminfo[SK_MEMINFO_DROPS];
  // The count only grows while the socket lives; wrapping is counted as growth.
  dropped_ += static_cast<quint32>(count - kernelSeen_);
  kernelSeen_ = count;
}

void SnmpReceiveBuffer::Report() {
  if (dropped_ > reported_ && !quiet_.isActive()) report();
}

void SnmpReceiveBuffer::report() {
  const qint64 fresh = dropped_ - reported_;
  reported_ = dropped_;
  quiet_.start();
  SnmpLog::WriteErrLine(QStringLiteral("%1 port %2: receive buffer full, %3 datagrams dropped "
                                       "(%4 since start)")
                            .arg(control_)
                            .arg(port_)
                            .arg(fresh)
                            .arg(dropped_));
  if (StatusTextSink* sink = sink_ ? sink_() : nullptr)
    sink->ShowStatusMessage(notice_().arg(fresh).arg(dropped_).arg(port_));
}
