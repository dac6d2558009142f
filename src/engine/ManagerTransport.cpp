#include "ManagerTransport.h"

#include "RaisedError.h"

ManagerTransport::ManagerTransport(QObject* parent) : EngineTransport(parent) {
  Manager* m = &manager_;
  // The message an event carries, not Message: a subscriber that queues or purges
  // refills Message before the next subscriber of the same event runs.
  connect(m, &Manager::Response, this, &EngineTransport::Response);
  connect(m, &Manager::Trap, this, &EngineTransport::Trap);
  connect(m, &Manager::TrapV2, this, &EngineTransport::TrapV2);
  connect(m, qOverload<const cSnmpMessage&>(&Manager::Send), this, &EngineTransport::Sent);
  connect(m, &Manager::Retry, this, &EngineTransport::Retry);
  connect(m, &Manager::TimeOut, this, &EngineTransport::TimeOut);
  connect(m, &Manager::Withdrawn, this, &EngineTransport::Withdrawn);
  connect(m, &Manager::RemotePortFail, this, &EngineTransport::RemotePortFail);
  connect(m, &Manager::Error, this, &EngineTransport::Error);
  connect(m, &Manager::PortBading, this, &EngineTransport::PortBading);
  connect(m, &Manager::SockInfo, this, &EngineTransport::SockInfo);
  m->SockInfoListened = [this] { return SockInfoListened(); };
  connect(m, &Manager::AnswerDropped, this, &EngineTransport::AnswerDropped);
}

void ManagerTransport::Configure(const TransportSettings& s) {
  manager_.SetTimeOut(s.TimeOut);
  manager_.RetryTimes = s.RetryTimes;
  manager_.SnmpLogEnable = s.SnmpLogEnable;
  manager_.UdpLogEnable = s.UdpLogEnable;
  try {
    manager_.OpenCommunication(s.LocalPort);
  } catch (const RaisedError&) {
    // No port at all: the control has reported it; the other settings still apply.
  }
  manager_.ChkAgentAddress = s.ChkAgentAddress;
  manager_.SetSendEnable(s.SendEnable);
}

qint32 ManagerTransport::BufferCount(int level) const {
  switch (level) {
    case 0: return manager_.SetBufferCount();
    case 1: return manager_.RndBufferCount();
    case 2: return manager_.RegBufferCount();
    default: return manager_.NomBufferCount();
  }
}
