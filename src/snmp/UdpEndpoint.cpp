#include "UdpEndpoint.h"

#include "RaisedError.h"
#include "SnmpSocket.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QPointer>

#include <linux/errqueue.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>

#include <cstring>

namespace {

// One batch: at most this many datagrams, and no more once this much time has gone.
constexpr int kBatchDatagrams = 256;
constexpr qint64 kBatchNanoseconds = 5'000'000;
// The largest datagram IPv4 carries.
constexpr int kLargestDatagram = 65536;

}  // namespace

UdpEndpoint::UdpEndpoint(const QString& control, std::function<QString()> dropNotice,
                         std::function<StatusTextSink*()> sink, QObject* parent)
    : QObject(parent), control_(control), receiveBuffer_(control, std::move(dropNotice), std::move(sink)) {
  nextBatch_.setSingleShot(true);
  nextBatch_.setInterval(0);
  connect(&nextBatch_, &QTimer::timeout, this, &UdpEndpoint::readBatch);
  connect(&socket_, &QUdpSocket::readyRead, this, &UdpEndpoint::onReadyRead);
}

bool UdpEndpoint::Bind(quint16 port, const QHostAddress& address) {
  if (socket_.state() != QAbstractSocket::UnconnectedState) Close();
  if (!socket_.bind(address, port, QAbstractSocket::DontShareAddress)) return false;
  receiveBuffer_.Apply(socket_);
  // Without it Linux keeps ICMP errors from an unconnected socket to itself: a request
  // to a port nobody listens on would only ever time out.
  const int on = 1;
  ::setsockopt(static_cast<int>(socket_.socketDescriptor()), SOL_IP, IP_RECVERR, &on, sizeof on);
  return true;
}

void UdpEndpoint::Close() {
  nextBatch_.stop();
  receiveBuffer_.Detach();
  socket_.close();
}

QString UdpEndpoint::LocalAddressText() const { return socket_.localAddress().toString(); }

void UdpEndpoint::Send(const QByteArray& bytes, const QString& address, qint32 port) {
  const QHostAddress destination(address);
  if (destination.isNull())
    throw RaisedError(SnmpSocket::kHostNotFound, control_, QStringLiteral("Invalid address: ") + address);
  const quint16 checked = SnmpSocket::RemotePort(port, control_);
  if (socket_.writeDatagram(bytes, destination, checked) == bytes.size()) return;
  // An ICMP reply to an earlier datagram fails the next send with its error, whatever
  // that send's target: it is the earlier datagram's news, reported as such once this
  // send is done, and this datagram goes out.
  const ErrorReports reports = takeErrorReports();
  for (const auto& [to, toPort] : reports.Unreachable)
    QMetaObject::invokeMethod(
        this, [this, to = to, toPort = toPort] { emit PortUnreachable(to, toPort); }, Qt::QueuedConnection);
  if (reports.Any && socket_.writeDatagram(bytes, destination, checked) == bytes.size()) return;
  RaiseLastError();
}

void UdpEndpoint::RaiseLastError() const {
  throw RaisedError(LastErrorNumber(), control_, socket_.errorString());
}

qint32 UdpEndpoint::LastErrorNumber() const { return SnmpSocket::ErrorNumber(socket_.error()); }

void UdpEndpoint::onReadyRead() {
  // A full batch has its successor scheduled already; it reads what is waiting.
  if (!nextBatch_.isActive()) readBatch();
}

void UdpEndpoint::readBatch() {
  const QPointer<UdpEndpoint> alive(this);
  readErrorQueue();
  if (!alive || !IsBound()) return;
  QElapsedTimer clock;
  clock.start();
  int taken = 0;
  bool full = false;
  for (;;) {
    if (taken == kBatchDatagrams || clock.nsecsElapsed() >= kBatchNanoseconds) {
      full = true;
      break;
    }
    // A reply that arrives meanwhile makes the next read fail with its error once;
    // after it is taken, reading goes on.
    if (!socket_.hasPendingDatagrams()) {
      if (readErrorQueue()) continue;
      break;
    }
    const QNetworkDatagram datagram = socket_.receiveDatagram();
    if (!datagram.isValid()) {
      if (readErrorQueue()) continue;
      break;
    }
    ++taken;
    emit DatagramReceived(datagram.data(), SnmpSocket::PlainAddress(datagram.senderAddress().toString()),
                          static_cast<quint16>(datagram.senderPort()));
    if (!alive || !IsBound()) return;  // a handler closed or rebound the socket
  }
  if (taken == 0) rearm();
  if (!alive || !IsBound()) return;
  receiveBuffer_.Sample();
  receiveBuffer_.Report();
  if (full && socket_.hasPendingDatagrams()) nextBatch_.start();
}

// The socket notifies again only once a datagram was read since its last notification
// (an error report wakes it too, and so may find no datagram): one read, of a datagram
// that may have come meanwhile, lets it notify again.
void UdpEndpoint::rearm() {
  if (rearmRoom_.isEmpty()) rearmRoom_.resize(kLargestDatagram);
  QHostAddress sender;
  quint16 port = 0;
  const qint64 n = socket_.readDatagram(rearmRoom_.data(), rearmRoom_.size(), &sender, &port);
  if (n >= 0)
    emit DatagramReceived(rearmRoom_.left(n), SnmpSocket::PlainAddress(sender.toString()), port);
}

UdpEndpoint::ErrorReports UdpEndpoint::takeErrorReports() {
  ErrorReports reports;
  const int fd = static_cast<int>(socket_.socketDescriptor());
  if (fd < 0) return reports;
  for (;;) {
    sockaddr_in target{};  // where the datagram that drew the error went
    char payload = 0;
    iovec iov{&payload, 1};
    alignas(cmsghdr) char control[512];
    msghdr msg{};
    msg.msg_name = &target;
    msg.msg_namelen = sizeof target;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    if (::recvmsg(fd, &msg, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) break;  // none left
    reports.Any = true;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
      if (c->cmsg_level != SOL_IP || c->cmsg_type != IP_RECVERR) continue;
      sock_extended_err error;
      std::memcpy(&error, CMSG_DATA(c), sizeof error);
      if (error.ee_origin == SO_EE_ORIGIN_ICMP && error.ee_type == ICMP_DEST_UNREACH &&
          error.ee_code == ICMP_PORT_UNREACH && target.sin_family == AF_INET)
        reports.Unreachable.emplace_back(QHostAddress(ntohl(target.sin_addr.s_addr)).toString(),
                                         ntohs(target.sin_port));
    }
  }
  return reports;
}

bool UdpEndpoint::readErrorQueue() {
  const ErrorReports reports = takeErrorReports();
  // Raised once the queue is read: a handler may send, and so meet the socket again.
  for (const auto& [address, port] : reports.Unreachable) emit PortUnreachable(address, port);
  return reports.Any;
}
