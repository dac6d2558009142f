#include "SnmpReceiveBuffer.h"

#include "SnmpLog.h"
#include "cIniFile.h"

#include <sys/socket.h>

#include <climits>
#include <cstring>

namespace {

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
  quiet_.setSingleShot(true);
  quiet_.setInterval(1000);
  QObject::connect(&quiet_, &QTimer::timeout, [this] {
    if (dropped_ > reported_) report();
  });
}

void SnmpReceiveBuffer::Apply(QUdpSocket& sock) {
  kernelSeen_ = 0;
  port_ = sock.localPort();
  const int fd = static_cast<int>(sock.socketDescriptor());
  if (fd < 0) return;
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
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_RXQ_OVFL, &on, sizeof on);
}

void SnmpReceiveBuffer::Sample(QUdpSocket& sock) {
  const int fd = static_cast<int>(sock.socketDescriptor());
  if (fd < 0) return;
  // Peek at the next datagram for its control data only; the socket takes it after.
  char byte = 0;
  iovec iov{&byte, 1};
  alignas(cmsghdr) char control[512];
  msghdr msg{};
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  msg.msg_control = control;
  msg.msg_controllen = sizeof control;
  if (::recvmsg(fd, &msg, MSG_PEEK | MSG_DONTWAIT) < 0) return;
  for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SO_RXQ_OVFL) continue;
    quint32 count = 0;
    std::memcpy(&count, CMSG_DATA(c), sizeof count);
    // The count only grows while the socket lives; wrapping is counted as growth.
    dropped_ += static_cast<quint32>(count - kernelSeen_);
    kernelSeen_ = count;
  }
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
