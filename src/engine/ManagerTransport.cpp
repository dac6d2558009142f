#include "ManagerTransport.h"

#include "RaisedError.h"

ManagerTransport::ManagerTransport(QObject* parent) : EngineTransport(parent) {
  Manager* m = &manager_;
  connect(m, &Manager::Response, this, [this] { emit Response(manager_.Message); });
  connect(m, &Manager::Trap, this, [this] { emit Trap(manager_.Message); });
  connect(m, &Manager::TrapV2, this, [this] { emit TrapV2(manager_.Message); });
  connect(m, qOverload<const cSnmpMessage&>(&Manager::Send), this, [this] { emit Sent(manager_.Message); });
  connect(m, &Manager::Retry, this, [this] { emit Retry(manager_.Message); });
  connect(m, &Manager::TimeOut, this, [this] { emit TimeOut(manager_.Message); });
  connect(m, &Manager::RemotePortFail, this, [this] { emit RemotePortFail(manager_.Message); });
  connect(m, &Manager::Error, this, &EngineTransport::Error);
  connect(m, &Manager::PortBading, this, &EngineTransport::PortBading);
  connect(m, &Manager::SockInfo, this, &EngineTransport::SockInfo);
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
