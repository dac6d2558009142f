#pragma once
// One transport of the engine as the engine uses it: a message filled before Send,
// four queue levels, the purges, and the events with the message they are about.
// The station's transports are Manager controls (ManagerTransport); tests put a
// recording stand-in in their place.
#include "cSnmpMessage.h"

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <functional>

struct TransportSettings {
  qint16 TimeOut = 2;     // seconds per try
  qint16 RetryTimes = 2;  // resends after the first try
  bool SnmpLogEnable = false;
  bool UdpLogEnable = false;
  qint32 LocalPort = 0;   // 0: any free port
  bool ChkAgentAddress = true;
  bool SendEnable = true;
};

class EngineTransport : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~EngineTransport() override = default;

  // Member by member, in the order the controls take them; a failing step does not
  // stop the next ones.
  virtual void Configure(const TransportSettings& settings) = 0;
  // The message the next Send or SendImmediately takes.
  virtual cSnmpMessage& Message() = 0;
  virtual void SetRetryTimes(qint16 retries) = 0;
  // Queues a copy of Message on the level (0 set, 1 on demand, 2 registration, 3 poll).
  virtual void Send(qint16 level) = 0;
  virtual void SendImmediately() = 0;
  virtual qint32 BufferCount(int level) const = 0;
  // A device's requests waiting on a level; a transport that cannot tell them apart
  // counts the whole level.
  virtual qint32 BufferCountOf(int level, const QString& /*key*/) const { return BufferCount(level); }
  virtual void ClsRndBuffer(const QString& key) = 0;
  virtual void ClsAllBufferByTrs(const QString& key) = 0;
  // The port the socket is bound to (0 when none).
  virtual quint16 BoundPort() const = 0;

  // Whether anyone reads SockInfo, whose hex text is worth its rendering only then: a
  // listener of the transport's own, or one of the relay's (the engine passes the
  // datagrams on to its window, which reads them only while it shows them).
  bool SockInfoListened() const;
  void SetSockInfoRelay(std::function<bool()> relayListened) { relayListened_ = std::move(relayListened); }

 signals:
  void Response(const cSnmpMessage& message);
  void Trap(const cSnmpMessage& message);
  void TrapV2(const cSnmpMessage& message);
  void Sent(const cSnmpMessage& message);
  void Retry(const cSnmpMessage& message);
  void TimeOut(const cSnmpMessage& message);
  // A queued request dropped unanswered by a purge of its device's requests.
  void Withdrawn(const cSnmpMessage& message);
  void Error(qint32 number, const QString& description, const QString& where);
  void RemotePortFail(const cSnmpMessage& message);
  void PortBading(qint32 port, bool state);
  // A datagram sent (IsSend) or received: the peer "address:port" and its bytes in hex.
  void SockInfo(bool IsSend, const QString& SockAddress, const QString& HexInfo);
  // An answer that belongs to no request (a late one, a forgery) was dropped.
  void AnswerDropped();
 private:
  std::function<bool()> relayListened_;
};
