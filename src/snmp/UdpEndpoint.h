#pragma once
// One UDP socket as the SNMP controls (Manager, Agent, the detection tool) use it: bound
// to a port of its own on every IPv4 address with the station's large receive buffer,
// datagrams sent to a dotted address, every datagram received handed on with the sender
// in its plain IPv4 form (the kernel's drops counted on the way), and a port-unreachable
// reply to an earlier datagram reported with the target that datagram went to.
//
// Datagrams are read in batches of a bounded count and time, one batch per turn of the
// event loop: under a flood the loop still runs its timers and other sockets, and what
// is not read yet waits in the kernel's buffer for the next batch.
#include "SnmpReceiveBuffer.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUdpSocket>
#include <functional>
#include <utility>
#include <vector>

class UdpEndpoint : public QObject {
  Q_OBJECT
 public:
  // control: the control's name in log lines and raised errors; dropNotice and sink: the
  // status text of a drop report and where it goes (SnmpReceiveBuffer).
  UdpEndpoint(const QString& control, std::function<QString()> dropNotice,
              std::function<StatusTextSink*()> sink, QObject* parent = nullptr);

  // Closes the socket and binds it to the port (0: one the system chooses) on the
  // address (every IPv4 address by default). Not shared: on Linux two sockets that both
  // allow address reuse may bind one UDP port, and a port would then look free while
  // another program holds it. False when it cannot.
  bool Bind(quint16 port, const QHostAddress& address = QHostAddress(QHostAddress::AnyIPv4));
  void Close();
  bool IsBound() const { return socket_.state() == QAbstractSocket::BoundState; }
  // The port bound now (0 when not bound).
  quint16 BoundPort() const { return IsBound() ? socket_.localPort() : 0; }
  // The socket's local address and port as it reports them.
  QString LocalAddressText() const;
  quint16 LocalPortNumber() const { return socket_.localPort(); }

  // Sends the bytes; raises RaisedError for an address that is no address, a port outside
  // 1..65535, or with the socket's error when the datagram did not leave whole.
  void Send(const QByteArray& bytes, const QString& address, qint32 port);
  // The socket's last error as a RaisedError.
  [[noreturn]] void RaiseLastError() const;
  qint32 LastErrorNumber() const;
  QString LastErrorText() const { return socket_.errorString(); }

  const SnmpReceiveBuffer& ReceiveBuffer() const { return receiveBuffer_; }

 signals:
  void DatagramReceived(const QByteArray& datagram, const QString& senderAddress, quint16 senderPort);
  // A datagram sent to the address and port found no listener there.
  void PortUnreachable(const QString& address, quint16 port);

 private:
  void onReadyRead();
  void readBatch();
  // The kernel's reports of errors on datagrams sent (ICMP replies), all taken: the
  // targets that had no listener, and whether there was any report at all.
  struct ErrorReports {
    bool Any = false;
    std::vector<std::pair<QString, quint16>> Unreachable;
  };
  ErrorReports takeErrorReports();
  // Takes them and raises the port-unreachable ones; false when there were none.
  bool readErrorQueue();
  void rearm();

  QString control_;
  QUdpSocket socket_;
  SnmpReceiveBuffer receiveBuffer_;
  QTimer nextBatch_;      // the batch after a full one, on the loop's next turn
  QByteArray rearmRoom_;  // room for a datagram read by rearm()
};
