#include "LinkMonitor.h"

#include "EngineTransport.h"
#include "RaisedError.h"
#include "SnmpEngine.h"
#include "StartAlarmCheck.h"
#include "cOidMib.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "modPublicFunction.h"

namespace {

constexpr const char* kLinkOid = cOidMib::kLinkDownTrap;
constexpr char kSysName[] = "1.3.6.1.2.1.1.5";

}  // namespace

LinkMonitor::LinkMonitor(SnmpEngine& engine, QObject* parent) : QObject(parent), engine_(engine) {}

void LinkMonitor::Attach(EngineTransport& manager2) {
  manager2_ = &manager2;
  // Only an answer or a time-out says anything about a device here.
  connect(&manager2, &EngineTransport::Response, this, [this](const cSnmpMessage& m) { onAnswer(m, true); });
  connect(&manager2, &EngineTransport::TimeOut, this, [this](const cSnmpMessage& m) { onAnswer(m, false); });
}

void LinkMonitor::onAnswer(const cSnmpMessage& Message, bool IsOnline) {
  try {
    if (const TrsPtr trs = engine_.GetTrsOfMessage(Message)) UpdateLinkState(trs, IsOnline);
  } catch (const RaisedError&) {
  } catch (const std::exception&) {
  }
}

void LinkMonitor::UpdateLinkState(const TrsPtr& Trs, bool IsOnline) {
  if (!Trs || Trs->isOnline == IsOnline) return;
  if (engine_.AlertBeep) engine_.AlertBeep(IsOnline ? QStringLiteral("LinkUp") : QStringLiteral("LinkDown"));
  // Link up closes an open link-down alarm; link down opens one.
  try {
    engine_.OnTrapAlarm(Trs, QLatin1String(kLinkOid), QString(), IsOnline ? QStringLiteral("1") : QStringLiteral("2"),
                        IsOnline ? 1 : 6);
  } catch (const RaisedError& e) {
    if (engine_.StatusMessage) engine_.StatusMessage(e.Description, true);
  }
  Trs->isOnline = IsOnline;
  if (!IsOnline) {
    // Nothing more is asked of a device that stopped answering until it is back.
    if (EngineTransport* t = engine_.GetManagerOfTrs(*Trs)) t->ClsAllBufferByTrs(Trs->TrsIndex);
  }
  try {
    Trs->SaveMe();
  } catch (const RaisedError&) {
  }
  emit UpDateTrsState(Trs);
  // A device back on line whose alarms were not read since the start is read now.
  if (IsOnline)
    engine_.AlarmChecks().LinkUp(Trs);
  else
    engine_.AlarmChecks().LinkDown(Trs);
}

void LinkMonitor::TestIpNeTick() {
  if (!manager2_ || !engine_.DetectIpNeEnable()) return;
  if (IpNeTestTicks <= engine_.DetectIpNeInteval()) {
    if (IpNeTestTicks < 32767) ++IpNeTestTicks;
    return;
  }
  // The previous sweep's requests still wait: the next tick tries again.
  if (manager2_->BufferCount(1) >= 1) return;
  IpNeTestTicks = 0;
  TestIpNes();
}

void LinkMonitor::TestIpNes() {
  // Head-end devices included, whatever their state; devices behind a head-end never.
  for (const auto& t : gTrsInfos().Snapshot())
    if (t->HEIP.isEmpty()) SendIpNeTest(*t);
}

void LinkMonitor::SendIpNeTest(const cTrsInfo& Trs) {
  if (!manager2_) return;
  const IpPort ip = ParseIpPort(Trs.IpAddress());
  if (ip.Ip.isEmpty()) return;  // nowhere to send it
  cSnmpMessage& m = manager2_->Message();
  m = cSnmpMessage();
  m.RemoteIP = ip.Ip;
  m.RemotePort = ip.Port;
  m.SnmpCommandType = SnmpPdu::kGetNext;
  // An empty read community is sent empty, not replaced by the default one.
  m.Community = StringToHex(Trs.CommunityRead);
  m.Tag = TagText(RequestPurpose::IpNeTest);
  auto v = std::make_shared<cSnmpVariable>();
  v->OID = QLatin1String(kSysName);
  v->Syntax = 5;
  m.Variables->Add(v);
  manager2_->Send(1);
}
