#pragma once
// The agent-side counterpart of Manager: one UDP socket; every request that reaches it
// is decoded into Message and announced by Receive, and the host's answer is sent back
// when it calls Send. No queue, no timer, no request state: one message at a time.
#include "ControlEvents.h"
#include "UdpEndpoint.h"
#include "cSnmpMessage.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class Agent : public QObject {
  Q_OBJECT

 public:
  explicit Agent(QObject* parent = nullptr);
  ~Agent() override;

  // Public variables, in interface order.
  bool SendEnable = false;     // Send transmits only while it is True
  bool Blocked = false;        // not used
  QString LocalAddress;        // the socket's local address when the control started
  qint32 LocalPort = 0;        // the socket's local port when the control started
  cSnmpMessage Message;        // after Receive the request; the host edits it into the answer
  qint32 DatagramCount = 0;    // not used
  bool SnmpLogEnable = false;  // receive and send lines to "SnmpLog.Log"
  QString BindAddress;         // the address the socket binds to; empty: every IPv4 address

  void About();
  // Closes the socket and binds it to LocalPort; a failure raises Error "Comm Err".
  void OpenCommunication(qint32 localPort);
  // Sends Message to its RemoteIP and RemotePort (binding port 5161 first when the
  // socket is not open); failures raise Error "Send Err", never an exception.
  void Send();

  // A datagram from the socket; the socket's notification calls it.
  void DataArrival(const QByteArray& datagram, const QString& senderAddress,
                   quint16 senderPort);

  // The port the socket is bound to now (0 when it is not bound).
  quint16 BoundPort() const;
  // Datagrams the kernel dropped, its receive buffer full, since the control started;
  // and the receive buffer it granted at the last bind.
  qint64 DroppedDatagramCount() const { return Sock.ReceiveBuffer().Dropped(); }
  qint64 ReceiveBufferBytes() const { return Sock.ReceiveBuffer().GrantedBytes(); }

 signals:
  // Events carry the message they are about; Message is set to it first.
  void Receive(const cSnmpMessage& request);
  // Message left the socket. (The Send event; the name is taken by the Send member.)
  void Sent(const cSnmpMessage& answer);
  void Error(qint32 ErrNumber, const QString& ErrDescription, const QString& ErrString);
  // An answer sent earlier found no listener; RemoteIP and RemotePort of Message name
  // where it went.
  void RemotePortFail();

 private:
  // Closes the socket and binds it to the port; RaisedError when it cannot.
  void bindPort(qint32 localPort);
  void log(const QString& text) const;
  // Raises the events through the guard: a subscriber's failure stays the subscriber's.
  ControlEvents<Agent> events_{this, QStringLiteral("Agent")};

  UdpEndpoint Sock;
};
