#include "SnmpEngine.h"

#include "AlarmTableStore.h"
#include "AnswerHandling.h"
#include "CmtsView.h"
#include "CommunityMask.h"
#include "DbConnection.h"
#include "DeviceStore.h"
#include "EngineGuard.h"
#include "HeTransponderSync.h"
#include "LinkMonitor.h"
#include "ManagerTransport.h"
#include "ModFunction.h"
#include "ModStringTrans.h"
#include "QVADO2.h"
#include "RaisedError.h"
#include "RegistrationSteps.h"
#include "RegistrationWalk.h"
#include "StartAlarmCheck.h"
#include "TrapDispatch.h"
#include "cDba.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cMIBInfo.h"
#include "cMIBInfos.h"
#include "cOidMib.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "cTrsType.h"
#include "cTrsTypeS.h"
#include "modOid.h"
#include "SnmpLog.h"
#include "SnmpSocket.h"
#include "cDirInfo.h"
#include "modlanguage.h"
#include "modErr.h"
#include "modHeRoutes.h"
#include "modNmsFunction.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QScopeGuard>
#include <cmath>

VELTRIM_LANG_SECTION("frmSnmp")

SnmpEngine::SnmpEngine(EngineOptions options, TransportFactory factory, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      factory_(std::move(factory)),
      tables_(std::make_unique<AlarmTableStore>()),
      answers_(std::make_unique<AnswerHandling>(*this, *tables_)),
      walk_(std::make_unique<RegistrationWalk>(*this)),
      link_(std::make_unique<LinkMonitor>(*this)),
      heSync_(std::make_unique<HeTransponderSync>(*this)),
      checks_(std::make_unique<StartAlarmCheck>(*this)),
      traps_(std::make_unique<TrapDispatch>(*this)) {
  writes_.Report = [this](const QString& text) {
    status(text, true);
    LogError(QStringLiteral("SnmpEngine"), kErrProvider, text);
  };
  tmrRegMonitor_.setInterval(1100);
  tmrTestIpNe_.setInterval(1000);
  // The parts' events are the engine's: windows listen to the engine alone.
  connect(answers_.get(), &AnswerHandling::UpDateEvalue, this, &SnmpEngine::UpDateEvalue);
  connect(answers_.get(), &AnswerHandling::TrsSnmpError, this, &SnmpEngine::TrsSnmpError);
  connect(tables_.get(), &AlarmTableStore::UpDateTrsState, this, &SnmpEngine::UpDateTrsState);
  connect(tables_.get(), &AlarmTableStore::UpDatePrpValue, this, &SnmpEngine::UpDatePrpValue);
  connect(walk_.get(), &RegistrationWalk::TrsRegRequested, this, &SnmpEngine::TrsRegRequested);
  connect(link_.get(), &LinkMonitor::UpDateTrsState, this, &SnmpEngine::UpDateTrsState);
  connect(traps_.get(), &TrapDispatch::HecDebugTrap, this, &SnmpEngine::HecDebugTrap);
  connect(traps_.get(), &TrapDispatch::HELinkUp, this, &SnmpEngine::HELinkUp);
  connect(traps_.get(), &TrapDispatch::ConfigChanged, this, &SnmpEngine::ConfigChanged);
  connect(traps_.get(), &TrapDispatch::UpDatePrpValue, this, &SnmpEngine::UpDatePrpValue);
  connect(traps_.get(), &TrapDispatch::UpDateEvalue, this, &SnmpEngine::UpDateEvalue);
  connect(traps_.get(), &TrapDispatch::UpDateTrsState, this, &SnmpEngine::UpDateTrsState);
  connect(&tmrRegMonitor_, &QTimer::timeout, this, [this] { guarded([&] { walk_->RegMonitorTick(); }); });
  connect(&tmrTestIpNe_, &QTimer::timeout, this, [this] { guarded([&] { link_->TestIpNeTick(); }); });
}

void SnmpEngine::StartTimers() {
  tmrRegMonitor_.start();
  tmrTestIpNe_.start();
}

QString SnmpEngine::WatchdogTimeOutText() const {
  return options_.SnmpTimeOutText ? options_.SnmpTimeOutText() : QStringLiteral("2");
}

bool SnmpEngine::DetectIpNeEnable() const { return options_.DetectIpNeEnable ? options_.DetectIpNeEnable() : true; }

int SnmpEngine::DetectIpNeInteval() const { return options_.DetectIpNeInteval ? options_.DetectIpNeInteval() : 5; }

// Leaving the station context is the service base's own work.
SnmpEngine::~SnmpEngine() = default;

std::unique_ptr<EngineTransport> SnmpEngine::makeTransport() {
  if (factory_) return factory_();
  return std::make_unique<ManagerTransport>();
}

QString SnmpEngine::setting(const QString& key, const QString& dflt) const {
  return options_.SnmpSetting ? options_.SnmpSetting(key, dflt) : dflt;
}

bool SnmpEngine::settingBool(const QString& key, const QString& dflt) const {
  return setting(key, dflt).trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

TransportSettings SnmpEngine::elementSettings(bool head) const {
  TransportSettings s;
  if (head) {
    s.TimeOut = 2;
    s.RetryTimes = 2;
    s.LocalPort = 0;
  } else {
    s.TimeOut = static_cast<qint16>(setting(QStringLiteral("SnmpTimeOut"), QStringLiteral("2")).toShort());
    s.RetryTimes = static_cast<qint16>(setting(QStringLiteral("SnmpRetryTimes"), QStringLiteral("2")).toShort());
    bool ok = false;
    const double port = setting(QStringLiteral("LocalPort"), QStringLiteral("162")).trimmed().toDouble(&ok);
    s.LocalPort = ok && port >= 0 && port <= 65535 ? static_cast<qint32>(std::lround(port)) : 162;
  }
  s.SnmpLogEnable = settingBool(QStringLiteral("LogEnable"), QStringLiteral("False"));
  s.UdpLogEnable = settingBool(QStringLiteral("UdpLogEnable"), QStringLiteral("False"));
  s.ChkAgentAddress = settingBool(QStringLiteral("ChkAgentAddress"), QStringLiteral("True"));
  s.SendEnable = true;
  return s;
}

void SnmpEngine::wire(qint32 element, EngineTransport* t) {
  connect(t, &EngineTransport::Response, this, [this, element](const cSnmpMessage& m) {
    writes_.Run([this, element, m] { guarded([&] { Manager_Response(element, m); }); });
  });
  connect(t, &EngineTransport::Trap, this, [this, element](const cSnmpMessage& m) {
    CountSnmpEvent(7);
    traps_->Manager_Trap(element, m);
  });
  connect(t, &EngineTransport::TrapV2, this, [this, element](const cSnmpMessage& m) {
    CountSnmpEvent(7);
    traps_->Manager_TrapV2(element, m);
  });
  connect(t, &EngineTransport::Sent, this, [this, element](const cSnmpMessage& m) {
    guarded([&] { Manager_Send(element, m); });
  });
  connect(t, &EngineTransport::Retry, this, [this, element](const cSnmpMessage& m) {
    guarded([&] { Manager_Retry(element, m); });
  });
  connect(t, &EngineTransport::Error, this,
          [this, element](qint32 number, const QString& description, const QString& where) {
            guarded([&] { Manager_Error(element, number, description, where); });
          });
  connect(t, &EngineTransport::TimeOut, this, [this, element](const cSnmpMessage& m) {
    writes_.Run([this, element, m] { guarded([&] { Manager_TimeOut(element, m); }); });
  });
  connect(t, &EngineTransport::Withdrawn, this, [this, element](const cSnmpMessage& m) {
    writes_.Run([this, element, m] { guarded([&] { Manager_Withdrawn(element, m); }); });
  });
  connect(t, &EngineTransport::RemotePortFail, this, [this, element](const cSnmpMessage& m) {
    writes_.Run([this, element, m] { guarded([&] { Manager_RemotePortFail(element, m); }); });
  });
  connect(t, &EngineTransport::PortBading, this, [this, element](qint32 port, bool state) {
    guarded([&] { Manager_PortBading(element, port, state); });
  });
  connect(t, &EngineTransport::SockInfo, this,
          [this, element](bool isSend, const QString& address, const QString& hex) {
            emit SockInfo(element, isSend, address, hex);
          });
  t->SetSockInfoRelay([this] { return receivers(SIGNAL(SockInfo(qint32, bool, QString, QString))) > 0; });
  connect(t, &EngineTransport::AnswerDropped, this, [this] { CountSnmpEvent(kDroppedAnswer); });
}

void SnmpEngine::Load() {
  if (loaded_) return;
  auto zero = makeTransport();
  wire(0, zero.get());
  zero->Configure(elementSettings(false));
  managers_[0] = std::move(zero);

  manager2_ = makeTransport();
  TransportSettings s2;
  s2.TimeOut = 1;
  s2.RetryTimes = 4;
  s2.LocalPort = 0;
  // The reachability test judges one device by its answer: only that device's
  // answer may count, so the answer keeps its sender for the test to compare.
  s2.ChkAgentAddress = true;
  manager2_->Configure(s2);
  link_->Attach(*manager2_);
  // Its other events say nothing the engine shows; a dropped answer is counted with all.
  connect(manager2_.get(), &EngineTransport::AnswerDropped, this, [this] { CountSnmpEvent(kDroppedAnswer); });

  loaded_ = true;
  // The grouped writes' checkpointer starts now, not in the middle of the first answer.
  gADO().Connection().StartCheckpointer();
  lamps_.Start();
  StationContext::Current().Install<HeTransports>(this);
  StationContext::Current().Install<RegistrationSteps>(walk_.get());
  for (const auto& he : gHEInfos()) LoadHeManager(*he);
  guarded([&] { RebuildRoutes(sharedProxyOnly()); });
}

void SnmpEngine::RebuildHeRoutes() { RebuildRoutes(sharedProxyOnly()); }

void SnmpEngine::DeleteHeRoute(const cHeInfo& he) {
  if (!sharedProxyOnly()) RouteDelete(he);
}

bool SnmpEngine::sharedProxyOnly() const {
  return options_.AddressingMode && options_.AddressingMode() == AccessMode::SharedProxy;
}

EngineTransport* SnmpEngine::ManagerAt(qint32 element) const {
  auto it = managers_.find(element);
  return it == managers_.end() ? nullptr : it->second.get();
}

void SnmpEngine::LoadHeManager(cHeInfo& MyHe) {
  if (MyHe.HeID < 1) return;
  EngineTransport* t = ManagerAt(MyHe.HeID);
  if (!t) {
    auto made = makeTransport();
    t = made.get();
    wire(MyHe.HeID, t);
    managers_[MyHe.HeID] = std::move(made);
  }
  guarded([&] { t->Configure(elementSettings(true)); });
}

void SnmpEngine::RemoveHeManager(cHeInfo& MyHe) {
  if (MyHe.HeID < 1) return;
  auto it = managers_.find(MyHe.HeID);
  if (it == managers_.end()) return;
  // The transport may be raising the event that led here: it goes once that is done.
  it->second.release()->deleteLater();
  managers_.erase(it);
}

void SnmpEngine::status(const QString& text, bool forced) const {
  if (StatusMessage) StatusMessage(text, forced);
}

// ---------------------------------------------------------------- answers

QString SnmpEngine::SnmpErrorText(qint32 errorStatus) {
  switch (errorStatus) {
    case 1: return QStringLiteral("Packet too big");
    case 2: return QStringLiteral("No Such Name");
    case 3: return QStringLiteral("Bad Value");
    case 4: return QStringLiteral("Read Only");
    case 5: return QStringLiteral("Gen Error");
    default: return QString();
  }
}

void SnmpEngine::showResponseStatus(const TrsPtr& Trs, const cSnmpMessage& m) {
  const QString who = Trs ? Trs->TrsIndex
                          : m.RemoteIP + QLatin1Char(':') + QString::number(m.RemotePort) + QStringLiteral(",[") +
                                CommunityMask::Hex(m.Community) + QLatin1Char(']');
  if (m.Variables->Count() == 0) {
    CountSnmpEvent(2);
    status(who + (Trs ? QStringLiteral(":") : QStringLiteral(" ")) + QStringLiteral("SNMP Response Variables.Count = 0"),
           false);
    return;
  }
  const QString first = m.Variables->Item(1)->OID;
  if (m.Exception == 0) {
    CountSnmpEvent(0);
    status(who + QStringLiteral(" Recv: ") + first, false);
  } else {
    CountSnmpEvent(1);
    status(QStringLiteral("Snmp Error: ") + SnmpErrorText(m.Exception) + QLatin1Char(' ') + first, false);
  }
}

void SnmpEngine::raiseUpDateMessage(const TrsPtr& Trs, const cSnmpMessage& Message) {
  if (Trs) UpdateLinkState(Trs, true);
  emit UpDateMessage(Message);
}

void SnmpEngine::Manager_Response(qint32 element, const cSnmpMessage& incoming) {
  Q_UNUSED(element);
  RegIdleTicks = 0;
  const cSnmpMessage msg(incoming);
  const TrsPtr trs = GetTrsOfMessage(msg);
  writes_.Touch(trs);
  showResponseStatus(trs, msg);
  switch (PurposeOf(msg.Tag)) {
    case RequestPurpose::BatchDiscovery:
      emit TrsListNew(msg);
      break;
    case RequestPurpose::HeCommonInfo:
    case RequestPurpose::HeTransponders:
      raiseUpDateMessage(trs, msg);
      break;
    case RequestPurpose::HecDebug:
      emit HecDebugResponse(incoming);
      break;
    case RequestPurpose::ValueSetting:
      emit TrsSnmpSetting(incoming);
      raiseUpDateMessage(trs, msg);
      answers_->HandleTrsResponse(trs, msg);
      break;
    case RequestPurpose::CmDownstream:
    case RequestPurpose::CmUpstream:
    case RequestPurpose::CmSignalQuality:
    case RequestPurpose::CmStatus:
      cmtsStep([&](CmtsView& v) { v.HndCmSnmpResponse(msg); });
      break;
    case RequestPurpose::CmtsDownstream:
    case RequestPurpose::CmtsUpstream:
    case RequestPurpose::CmtsSignalQuality:
    case RequestPurpose::CmtsModems:
      cmtsStep([&](CmtsView& v) { v.HndCmtsSnmpResponse(trs, msg); });
      break;
    case RequestPurpose::Device:
    case RequestPurpose::Refresh:
    case RequestPurpose::Registration:
    case RequestPurpose::BackPolling:
    case RequestPurpose::IpNeTest:
    case RequestPurpose::Other:
      answers_->HandleTrsResponse(trs, msg);
      break;
    case RequestPurpose::AlarmCheck:
      answers_->HandleTrsResponse(trs, msg);
      checks_->Answered(trs, msg);
      break;
  }
}

void SnmpEngine::cmtsStep(const std::function<void(CmtsView&)>& step) {
  CmtsView* view = StationContext::Current().Get<CmtsView>();
  if (!view) return;
  // A failed step ends its walk; the operator learns why on the status line.
  try {
    step(*view);
  } catch (const RaisedError& e) {
    status(LangText(25) + e.Description, false);
  } catch (const std::exception& e) {
    status(LangText(25) + QString::fromLocal8Bit(e.what()), false);
  }
}

// ---------------------------------------------------------------- transport events

void SnmpEngine::CountSnmpEvent(qint16 kind) {
  qint64* counter = nullptr;
  switch (kind) {
    case 0: counter = &counters_.Received; break;
    case 1: counter = &counters_.SnmpErrors; break;
    case 2: counter = &counters_.ErrReceive; break;
    case 3: counter = &counters_.TimeOuts; break;
    case 4: counter = &counters_.Sent; break;
    case 6: counter = &counters_.Retries; break;
    case 7: counter = &counters_.Traps; break;
    case kDroppedAnswer: counter = &counters_.DroppedAnswers; break;
    case kDroppedTrap: counter = &counters_.DroppedTraps; break;
    default: return;
  }
  ++*counter;
  lamps_.Light(kind);
  emit SnmpEventCounted(kind);
}

qint64 SnmpEngine::CounterOf(qint16 kind) const {
  switch (kind) {
    case 0: return counters_.Received;
    case 1: return counters_.SnmpErrors;
    case 2: return counters_.ErrReceive;
    case 3: return counters_.TimeOuts;
    case 4: return counters_.Sent;
    case 6: return counters_.Retries;
    case 7: return counters_.Traps;
    case kDroppedAnswer: return counters_.DroppedAnswers;
    case kDroppedTrap: return counters_.DroppedTraps;
    default: return 0;
  }
}

namespace {
QString firstOid(const cSnmpMessage& m) { return m.Variables->Count() >= 1 ? m.Variables->Item(1)->OID : QString(); }
}  // namespace

void SnmpEngine::Manager_Send(qint32 element, const cSnmpMessage& Message) {
  RegIdleTicks = 0;
  CountSnmpEvent(4);
  const TrsPtr trs = GetTrsOfMessage(Message);
  if (!trs) return;
  emit ManagerStateChanged(element);
  status(trs->TrsIndex + QStringLiteral(" Send: ") + firstOid(Message), false);
}

void SnmpEngine::Manager_Retry(qint32 element, const cSnmpMessage& Message) {
  Q_UNUSED(element);
  RegIdleTicks = 0;
  CountSnmpEvent(6);
  const TrsPtr trs = GetTrsOfMessage(Message);
  if (!trs) return;
  status(trs->TrsIndex + QStringLiteral(" Retry"), false);
  // A device behind a head-end on an attached network is reached through the route to
  // the head-end's segment: a retry may mean the route has gone.
  const AccessMode mode = options_.AddressingMode ? options_.AddressingMode() : AccessMode::OwnAddress;
  if (mode == AccessMode::OwnAddress || trs->IsHe()) return;
  const auto he = trs->ParentHEInfo();
  if (he && he->IsLocalNet && !RouteExists(he->Segment)) RebuildRoutes(sharedProxyOnly());
}

void SnmpEngine::Manager_TimeOut(qint32 element, const cSnmpMessage& Message) {
  RegIdleTicks = 0;
  CountSnmpEvent(3);
  emit ManagerStateChanged(element);
  const TrsPtr trs = GetTrsOfMessage(Message);
  if (!trs) return;
  writes_.Touch(trs);
  if (PurposeOf(Message.Tag) == RequestPurpose::AlarmCheck) checks_->Failed(trs, Message);
  if (Message.Variables->Count() >= 1) {
    const OidParts parts = SplitOid(firstOid(Message));
    emit SNMPTimeout(trs, parts.ObjectOid, parts.Instance);
  }
  trs->IsSnmpTimerOut = true;
  if (!trs->HEIP.isEmpty()) {
    // A registration step pauses the device's walk; the head-end walks its next one.
    walk_->RegTimeOut(trs, Message);
    const auto he = trs->ParentHEInfo();
    const auto node = he ? he->DirInfo() : nullptr;
    if (!node) return;
    if (node->DirType == 5) {
      // A proxy that lists nothing: the time-out is all there is to go by.
      UpdateLinkState(trs, false);
    } else if (SendChkTrsInfo) {
      // A controller knows whether the device is there: it is asked, and the state
      // waits for its answer.
      SendChkTrsInfo(trs);
    }
  } else {
    UpdateLinkState(trs, false);
    if (trs->IsHe()) {
      if (const auto he = trs->ToHEInfo()) he->TrsRegPause();
      emit HETrsListFail(trs);
    }
  }
  status(trs->TrsIndex + QStringLiteral(": Request TimeOut "), false);
}

void SnmpEngine::Manager_Withdrawn(qint32 element, const cSnmpMessage& Message) {
  emit ManagerStateChanged(element);
  const TrsPtr trs = GetTrsOfMessage(Message);
  if (trs && PurposeOf(Message.Tag) == RequestPurpose::AlarmCheck) checks_->Failed(trs, Message);
  if (!trs || Message.Variables->Count() < 1) return;
  const OidParts parts = SplitOid(firstOid(Message));
  emit SNMPWithdrawn(trs, parts.ObjectOid, parts.Instance);
}

void SnmpEngine::Manager_RemotePortFail(qint32 element, const cSnmpMessage& Message) {
  // Only a device keyed by the address that refused: one behind a head-end is keyed
  // by its MAC and is judged by its head-end. A device on the standard port is keyed
  // by its bare address.
  TrsPtr trs = gTrsInfos().Item(Message.RemoteIP + QLatin1Char(':') + QString::number(Message.RemotePort));
  if (!trs && Message.RemotePort == 161) trs = gTrsInfos().Item(Message.RemoteIP);
  if (!trs) return;
  writes_.Touch(trs);
  CountSnmpEvent(2);
  UpdateLinkState(trs, false);
  if (const auto he = trs->ToHEInfo()) {
    he->ErrInfo = LangText(8);
    emit HETrsListFail(trs);
    if (EngineTransport* t = ManagerAt(element)) t->ClsAllBufferByTrs(trs->TrsIndex);
    status(trs->TrsIndex + LangText(9), false);
  }
}

void SnmpEngine::Manager_PortBading(qint32 element, qint32 PortNO, bool State) {
  if (element >= 1) return;
  if (!State) {
    status(LangText(7) + QString::number(PortNO), true);
    return;
  }
  bool ok = false;
  const double wanted = setting(QStringLiteral("LocalPort"), QStringLiteral("162")).trimmed().toDouble(&ok);
  const qint32 p = ok && wanted >= 0 && wanted <= 65535 ? static_cast<qint32>(std::lround(wanted)) : 162;
  if (PortNO != p)
    status(LangText(5) + QString::number(p) + LangText(6) + QString::number(PortNO), true);
  else
    status(LangText(4) + QString::number(PortNO), true);
}

void SnmpEngine::Manager_Error(qint32 element, qint32 ErrNumber, const QString& ErrDescription,
                               const QString& ErrString) {
  Q_UNUSED(element);
  RegIdleTicks = 0;
  if (ErrNumber == SnmpSocket::kHostUnreachable) {
    // The request goes on to its retries and time-out; this is all that is said.
    status(LangText(3), true);
    return;
  }
  status(QStringLiteral("Manager Error: %1 ,ErrDescription: ").arg(ErrNumber) + ErrDescription, false);
  CountSnmpEvent(2);
  const QString enabled = options_.SysOption
                              ? options_.SysOption(QStringLiteral("SnmpErrLogEnable"), QStringLiteral("False")).trimmed()
                              : QStringLiteral("False");
  if (enabled.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return;
  if (enabled.compare(QLatin1String("True"), Qt::CaseInsensitive) != 0) {
    status(QStringLiteral("SNMP Response ErrHnd Error :SnmpErrLogEnable is not True or False: ") + enabled, false);
    return;
  }
  if (!SnmpLog::WriteErrLine(ErrString))
    status(QStringLiteral("SNMP Response ErrHnd Error :cannot write SnmpErr.Log"), false);
}

void SnmpEngine::SpTrsRegend(const TrsPtr& Trs) {
  if (!Trs || Trs->VerName != QLatin1String("9214-QK3-7005")) return;
  for (const char* oid : {"1.3.6.1.4.1.5591.1.3.1.13", "1.3.6.1.4.1.5591.1.3.1.12"})
    guarded([&] {
      DeviceStore::DeleteVariable(Trs->TrsIndex, QString::fromLatin1(oid));
    });
}

// ---------------------------------------------------------------- device state

void SnmpEngine::UpdateLinkState(const TrsPtr& Trs, bool IsOnline) { link_->UpdateLinkState(Trs, IsOnline); }

void SnmpEngine::TrsRegRequest(const TrsPtr& Trs, bool IsAuto) { walk_->TrsRegRequest(Trs, IsAuto); }

void SnmpEngine::OnTrapAlarm(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex,
                             const QString& EValue, qint16 State) {
  alarms_.OnTrapAlarm(Trs, MibOid, MibIndex, EValue, State);
}

void SnmpEngine::RaiseUpDateEvalue(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex,
                                   const QString& EValue) {
  emit UpDateEvalue(Trs, MibOid, MibIndex, EValue);
}
