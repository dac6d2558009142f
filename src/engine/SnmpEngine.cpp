#include "SnmpEngine.h"

#include "CmtsView.h"
#include "CommunityMask.h"
#include "DbConnection.h"
#include "DeviceStore.h"
#include "HeTransponderSync.h"
#include "LinkMonitor.h"
#include "ManagerTransport.h"
#include "ModFunction.h"
#include "ModStringTrans.h"
#include "QVADO2.h"
#include "RaisedError.h"
#include "RegistrationSteps.h"
#include "RegistrationWalk.h"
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

namespace {

constexpr char kEnterprises[] = "1.3.6.1.4.1";
constexpr char kEntLastChangeTime[] = "1.3.6.1.2.1.47.1.4.1";
constexpr char kInsidePlant[] = "1.3.6.1.4.1.5591.11";
constexpr char kSysObjectIdInstance[] = "1.3.6.1.2.1.1.2.0";

// Where the enterprises arc last begins as whole sub-identifiers: "1.3.6.1.4.1"
// preceded by a dot and followed by one or the end. -1 when nowhere.
qsizetype lastEnterprisesAt(const QString& oid) {
  const QLatin1String e(kEnterprises);
  for (qsizetype from = oid.size(); from >= 0;) {
    const qsizetype p = oid.lastIndexOf(e, from);
    if (p < 0) return -1;
    const qsizetype end = p + e.size();
    if ((p == 0 || oid.at(p - 1) == QLatin1Char('.')) && (end == oid.size() || oid.at(end) == QLatin1Char('.')))
      return p;
    from = p - 1;
    if (from < 0) return -1;
  }
  return -1;
}

bool isNumber(const QString& text) {
  bool ok = false;
  text.trimmed().toDouble(&ok);
  return ok;
}

// Every failure of one step is swallowed: the engine's handlers go on silently.
template <class F>
void guarded(F&& f) {
  try {
    f();
  } catch (const RaisedError&) {
  } catch (const std::exception&) {
  }
}

// The caller's bindings as the request sends them, typed as MakeBinding types its
// own: all of them or, when one cannot be typed (a Set of an object the dictionary
// lacks), none, the failure raised.
void TypeBindings(const cSnmpVariableS& Variables, qint32 PduType) {
  std::vector<qint16> syntaxes;
  for (const auto& v : Variables) syntaxes.push_back(SnmpEngine::BindingSyntax(v->OID, PduType));
  size_t i = 0;
  for (const auto& v : Variables) v->Syntax = syntaxes[i++];
}

// A request to an address and port given by the caller rather than by a device record.
cSnmpMessage AddressedMessage(const QString& Address, qint32 Port, const QString& Community,
                              const cSnmpVariableS& Variables, qint32 PduType, const QString& Tag,
                              const QString& LogicInfo) {
  TypeBindings(Variables, PduType);
  cSnmpMessage msg;
  for (const auto& v : Variables) msg.Variables->Add(v);
  msg.RemoteIP = Address;
  msg.RemotePort = Port;
  msg.Community = StringToHex(Community);
  msg.SnmpCommandType = PduType;
  msg.Tag = Tag;
  msg.LogicInfo = LogicInfo;
  return msg;
}

}  // namespace

SnmpEngine::SnmpEngine(EngineOptions options, TransportFactory factory, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      factory_(std::move(factory)),
      walk_(std::make_unique<RegistrationWalk>(*this)),
      link_(std::make_unique<LinkMonitor>(*this)),
      heSync_(std::make_unique<HeTransponderSync>(*this)),
      traps_(std::make_unique<TrapDispatch>(*this)) {
  writes_.Report = [this](const QString& text) {
    status(text, true);
    LogError(QStringLiteral("SnmpEngine"), kErrProvider, text);
  };
  tmrRegMonitor_.setInterval(1100);
  tmrTestIpNe_.setInterval(1000);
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

// ---------------------------------------------------------------- requests

qint16 SnmpEngine::GetSnmpRetryTimes() const {
  bool ok = false;
  const qint16 n = setting(QStringLiteral("SnmpRetryTimes"), QStringLiteral("2")).trimmed().toShort(&ok);
  return ok ? n : 0;
}

qint16 SnmpEngine::BindingSyntax(const QString& Oid, qint32 PduType, const QString& MibOid) {
  if (PduType != SnmpPdu::kSet) return 5;
  // The value goes with its own syntax; the binding's OID names the object with its
  // instance, the dictionary knows the object.
  const bool named = !MibOid.isEmpty() && gMIBInfos().Item(MibOid);
  return GetSetValueType(named ? MibOid : SplitOid(Oid).ObjectOid);
}

cSnmpVariablePtr SnmpEngine::MakeBinding(const QString& MibOid, const QString& MibIndex, const QString& Value,
                                         qint32 PduType) {
  auto v = std::make_shared<cSnmpVariable>();
  v->OID = MibIndex.isEmpty() ? MibOid : MibOid + QLatin1Char('.') + MibIndex;
  v->Syntax = BindingSyntax(v->OID, PduType, MibOid);
  v->Value = Value;
  return v;
}

void SnmpEngine::queueOn(EngineTransport* t, cSnmpMessage msg, qint16 level, qint16 retries) {
  t->SetRetryTimes(retries);
  t->Message() = std::move(msg);
  t->Send(level);
}

void SnmpEngine::SetMessageTarget(const cTrsInfo& Trs, cSnmpMessage& Message) const {
  bool proxy = false;
  if (!Trs.HEIP.isEmpty()) {
    switch (options_.AddressingMode ? options_.AddressingMode() : AccessMode::OwnAddress) {
      case AccessMode::Adaptive: {
        const auto he = Trs.ParentHEInfo();
        proxy = !(he && he->IsLocalNet);
        break;
      }
      case AccessMode::SharedProxy: proxy = true; break;
      case AccessMode::OwnAddress: proxy = false; break;
    }
  }
  if (proxy) {
    const IpPort ip = ParseIpPort(Trs.HEIP);
    Message.RemoteIP = ip.Ip;
    Message.RemotePort = ip.Port;
    if (Trs.TrsIndex.startsWith(QLatin1String("0X"), Qt::CaseInsensitive))
      Message.Community = Trs.TrsIndex.mid(2).toUpper();
    else
      Message.Community = StringToHex(Trs.TrsIndex);
  } else {
    const IpPort ip = ParseIpPort(Trs.IpAddress());
    Message.RemoteIP = ip.Ip;
    Message.RemotePort = ip.Port;
    Message.Community =
        StringToHex(Message.SnmpCommandType == SnmpPdu::kSet ? Trs.CommunityWrite : Trs.CommunityRead);
  }
}

EngineTransport* SnmpEngine::GetManagerByHeIp(const QString& HeAddress) const {
  const auto he = gHEInfos().Item(HeAddress);
  if (!he) return ManagerAt(0);
  return ManagerAt(he->HeID);
}

EngineTransport* SnmpEngine::GetManagerOfTrs(const cTrsInfo& Trs) const {
  if (Trs.IsHe()) {
    const auto he = Trs.ToHEInfo();
    return he ? GetManagerByHeIp(he->HEIP) : ManagerAt(0);
  }
  if (Trs.HEIP.isEmpty()) return ManagerAt(0);
  const auto he = Trs.ParentHEInfo();
  return GetManagerByHeIp(he ? he->HEIP : Trs.HEIP);
}

void SnmpEngine::SendTrsSnmp(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                             const QString& Value, qint32 PduType, qint16 Level, const QString& Tag) {
  const TrsPtr trs = gTrsInfos().Item(TrsIndex);
  if (!trs) return;
  try {
    EngineTransport* t = GetManagerOfTrs(*trs);
    if (!t) throw RaisedError(kErrInvalidArgument, "SendTrsSnmp", "the head-end has no transport");
    cSnmpMessage msg;
    msg.SnmpCommandType = PduType;
    SetMessageTarget(*trs, msg);
    msg.Tag = Tag;
    msg.Variables->Add(MakeBinding(MibOid, MibIndex, Value, PduType));
    queueOn(t, std::move(msg), Level, trs->isOnline ? GetSnmpRetryTimes() : 0);
  } catch (const RaisedError& e) {
    status(QStringLiteral("SendTrsSnmp Error，") + e.Description, true);
  }
}

void SnmpEngine::SendSnmp(const QString& Address, const QString& Community, const QString& MibOid,
                          const QString& MibIndex, const QString& Value, qint32 PduType, qint16 Level,
                          const QString& Tag) {
  try {
    QueueSnmp(Address, Community, MibOid, MibIndex, Value, PduType, Level, Tag);
  } catch (const RaisedError& e) {
    status(QStringLiteral("SendSnmp Error，") + e.Description, true);
  }
}

qint32 SnmpEngine::QueueSnmp(const QString& Address, const QString& Community, const QString& MibOid,
                             const QString& MibIndex, const QString& Value, qint32 PduType, qint16 Level,
                             const QString& Tag) {
  EngineTransport* t = ManagerAt(0);
  if (!t) throw RaisedError(kErrInvalidArgument, "SendSnmp", "the engine is not loaded");
  cSnmpMessage msg;
  auto binding = MakeBinding(MibOid, MibIndex, Value, PduType);
  msg.SnmpCommandType = PduType;
  msg.Community = StringToHex(Community);
  const IpPort ip = ParseIpPort(Address);
  msg.RemoteIP = ip.Ip;
  msg.RemotePort = ip.Port;
  msg.Tag = Tag;
  msg.Variables->Add(binding);
  queueOn(t, std::move(msg), Level, 0);
  return t->Message().ID;
}

void SnmpEngine::SendHeSnmp(const QString& HeAddress, const cSnmpVariableSPtr& Variables, qint32 PduType,
                            const QString& Tag) {
  EngineTransport* t = GetManagerByHeIp(HeAddress);
  if (!t || !Variables) return;
  try {
    TypeBindings(*Variables, PduType);
  } catch (const RaisedError& e) {
    status(QStringLiteral("SendHeSnmp Error，") + e.Description, true);
    return;
  }
  cSnmpMessage msg;
  msg.Variables = Variables;
  msg.SnmpCommandType = PduType;
  msg.Community = StringToHex(options_.ReadCommunity ? options_.ReadCommunity() : QString());
  const IpPort ip = ParseIpPort(HeAddress);
  msg.RemoteIP = ip.Ip;
  msg.RemotePort = ip.Port;
  msg.Tag = Tag;
  const TrsPtr own = gTrsInfos().Item(HeAddress);
  queueOn(t, std::move(msg), 2, own && own->isOnline ? 2 : 0);
}

void SnmpEngine::SendSnmpToAddress(const QString& Address, qint32 Port, const QString& Community,
                                   const cSnmpVariableSPtr& Variables, qint32 PduType, const QString& Tag,
                                   const QString& LogicInfo) {
  EngineTransport* t = ManagerAt(0);
  if (!t || !Variables) return;
  try {
    queueOn(t, AddressedMessage(Address, Port, Community, *Variables, PduType, Tag, LogicInfo), 2, 2);
  } catch (const RaisedError& e) {
    status(QStringLiteral("SendSnmpToAddress Error，") + e.Description, true);
  }
}

void SnmpEngine::SendSnmpImmediately(const QString& Address, qint32 Port, const QString& Community,
                                     const cSnmpVariableSPtr& Variables, qint32 PduType, const QString& Tag,
                                     const QString& LogicInfo) {
  EngineTransport* t = ManagerAt(0);
  if (!t || !Variables) return;
  try {
    cSnmpMessage msg = AddressedMessage(Address, Port, Community, *Variables, PduType, Tag, LogicInfo);
    t->SetRetryTimes(2);
    t->Message() = std::move(msg);
    t->SendImmediately();
  } catch (const RaisedError& e) {
    status(QStringLiteral("SendSnmpImmediately Error，") + e.Description, true);
  }
}

void SnmpEngine::SendCmtsSnmp(const cTrsInfo& Trs, const cSnmpVariableSPtr& Variables, qint32 PduType,
                              const QString& Tag, const QString& LogicInfo) {
  const IpPort ip = ParseIpPort(Trs.IpAddress());
  SendSnmpToAddress(ip.Ip, ip.Port, Trs.CommunityRead, Variables, PduType, Tag, LogicInfo);
}

void SnmpEngine::SendHeTrsListQuery(const QString& HeAddress, qint32 TypeID, const QString& Tag) {
  const auto type = gTrsTypeS().Item(TypeID);
  const QString base = type ? type->mibNscrtv : QString();
  const char* last = TypeID == 10 ? ".2.2.1.12" : ".2.2.1.9";
  auto vars = std::make_shared<cSnmpVariableS>();
  for (const char* col : {".2.2.1.2", ".2.2.1.3", ".2.2.1.4", last}) {
    auto v = std::make_shared<cSnmpVariable>();
    v->OID = base + QLatin1String(col);
    vars->Add(v);
  }
  SendHeSnmp(HeAddress, vars, SnmpPdu::kGetNext, Tag);
}

void SnmpEngine::RefreshTrsVariables(const QString& TrsIndex) {
  const TrsPtr trs = gTrsInfos().Item(TrsIndex);
  if (!trs) return;
  EngineTransport* t = GetManagerOfTrs(*trs);
  if (t && t->BufferCount(1) >= 1) return;
  DbRows rows;
  try {
    rows = DeviceStore::VariableKeys(trs->TrsIndex);
  } catch (const RaisedError&) {
    return;
  }
  for (const auto& row : rows.Rows) {
    const QString oid = row[0].toString();
    const cMIBInfo* entry = gMIBInfos().Item(oid);
    if (!entry || entry->Access == 5 || !entry->IsActive) continue;
    SendTrsSnmp(trs->TrsIndex, oid + QLatin1Char('.') + row[1].toString(), QString(), QString(), SnmpPdu::kGet, 1,
                QStringLiteral("2"));
  }
}

void SnmpEngine::RefreshTrsProperties(const QString& TrsIndex) {
  const TrsPtr trs = gTrsInfos().Item(TrsIndex);
  if (!trs) return;
  const cOidMib mib(trs->MIBType);
  auto suffix = [](const QString& oid, const QString& index) {
    const QString inst = index.isEmpty() ? oid : oid + QLatin1Char('.') + index;
    return QStringLiteral(".%1.%2").arg(inst.split(QLatin1Char('.')).size()).arg(inst);
  };
  try {
    const DbRows analog = DeviceStore::AnalogKeys(trs->TrsIndex);
    for (const auto& row : analog.Rows) {
      const QString s = suffix(row[0].toString(), row[1].toString());
      for (const QString& col : {mib.analogAlarmState(), mib.analogAlarmHIHI(), mib.analogAlarmHI(),
                                 mib.analogAlarmLO(), mib.analogAlarmLOLO(), mib.analogAlarmDeadband(),
                                 mib.analogAlarmEnable()})
        SendTrsSnmp(trs->TrsIndex, col + s, QString(), QString(), SnmpPdu::kGet, 1, QStringLiteral("0"));
    }
    const DbRows discrete = DeviceStore::DiscreteKeys(trs->TrsIndex);
    for (const auto& row : discrete.Rows) {
      QString s = suffix(row[0].toString(), row[1].toString());
      if (row[3].toInt() != 0) s += QLatin1Char('.') + row[2].toString();
      for (const QString& col : {mib.discreteAlarmState(), mib.discreteAlarmEnable()})
        SendTrsSnmp(trs->TrsIndex, col + s, QString(), QString(), SnmpPdu::kGet, 1, QStringLiteral("0"));
    }
  } catch (const RaisedError&) {
  }
}

bool SnmpEngine::ClearTrsRndBuffer(const QString& TrsIndex) {
  const TrsPtr trs = gTrsInfos().Item(TrsIndex);
  if (!trs) return false;
  EngineTransport* t = GetManagerOfTrs(*trs);
  if (!t) return true;
  t->ClsRndBuffer(trs->TrsIndex);
  const IpPort ip = ParseIpPort(trs->IpAddress());
  t->ClsRndBuffer(ip.Ip + QLatin1Char(':') + QString::number(ip.Port));
  return true;
}

TrsPtr SnmpEngine::GetTrsOfMessage(const cSnmpMessage& Message) const {
  QString c;
  try {
    c = HexToString(Message.Community);
  } catch (const RaisedError&) {
  }
  if (IsMacHex(c)) return gTrsInfos().Item(c);
  if (TrsPtr t = gTrsInfos().Item(QStringLiteral("0X") + Message.Community)) return t;
  if (TrsPtr t = gTrsInfos().Item(Message.RemoteIP + QLatin1Char(':') + QString::number(Message.RemotePort)))
    return t;
  if (Message.RemotePort == 161)
    if (TrsPtr t = gTrsInfos().Item(Message.RemoteIP)) return t;
  for (const auto& t : gTrsInfos())
    if (t->IpAddress() == Message.RemoteIP) return t;
  return nullptr;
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

qint32 SnmpEngine::GetOidMibType(const QString& Oid) {
  auto under = [&](const char* root) {
    const QLatin1String r(root);
    return Oid.startsWith(r) && (Oid.size() == r.size() || Oid.at(r.size()) == QLatin1Char('.'));
  };
  if (under("1.3.6.1.4.1.5591")) return 1;
  if (under("1.3.6.1.4.1.17409")) return 2;
  return 0;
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
  const QString& tag = msg.Tag;
  if (tag == QLatin1String("16")) {
    emit TrsListNew(msg);
  } else if (tag == QLatin1String("6") || tag == QLatin1String("5")) {
    raiseUpDateMessage(trs, msg);
  } else if (tag == QLatin1String("7")) {
    emit HecDebugResponse(incoming);
  } else if (tag == QLatin1String("1")) {
    emit TrsSnmpSetting(incoming);
    raiseUpDateMessage(trs, msg);
    HandleTrsResponse(trs, msg);
  } else if (tag == QLatin1String("12") || tag == QLatin1String("13") || tag == QLatin1String("14") ||
             tag == QLatin1String("15")) {
    cmtsStep([&](CmtsView& v) { v.HndCmSnmpResponse(msg); });
  } else if (tag == QLatin1String("8") || tag == QLatin1String("9") || tag == QLatin1String("10") ||
             tag == QLatin1String("11")) {
    cmtsStep([&](CmtsView& v) { v.HndCmtsSnmpResponse(trs, msg); });
  } else {
    HandleTrsResponse(trs, msg);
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

void SnmpEngine::HandleTrsResponse(const TrsPtr& Trs, const cSnmpMessage& Message) {
  if (!Trs) return;
  if (const auto he = Trs->ParentHEInfo())
    if (TrsPtr own = he->ToTrsInfo()) {
      writes_.Touch(own);
      UpdateLinkState(own, true);
    }
  Trs->IsSnmpTimerOut = false;
  if (Message.Exception != 0) emit TrsSnmpError(Trs, Message);
  if (Message.Exception == 14) {
    UpdateLinkState(Trs, false);
    return;
  }
  UpdateLinkState(Trs, true);
  if (Message.Exception == 0) {
    ProcessResponseVars(Trs, Message);
    if (Message.Variables->Count() == 0) walk_->HandleRegResponse(Trs, Message);
  } else {
    walk_->HandleRegResponse(Trs, Message);
  }
}

void SnmpEngine::ProcessResponseVars(const TrsPtr& Trs, const cSnmpMessage& Message) {
  for (const auto& v : *Message.Variables) {
    guarded([&] { ProcessResponseVar(Trs, v->OID, v->Value, Message.Tag); });
    // A variable that could not be stored still moves the walk on.
    guarded([&] { walk_->ContinueRegWalk(Trs, v->OID, v->Value, Message.Tag); });
  }
}

void SnmpEngine::ProcessResponseVar(const TrsPtr& Trs, const QString& Oid, const QString& Value,
                                    const QString& Tag) {
  if (Trs->MIBType == 0) Trs->MIBType = GetOidMibType(Oid);
  const cOidMib mib(Trs->MIBType);
  if (Oid.contains(mib.qvIpNetAddress()) || Oid.contains(mib.qvnetIpNetAddress())) Trs->QvIpSimpleInfoUsed = true;
  if (Oid.contains(mib.heCommonLogIdent())) return;
  if (Oid.contains(mib.EntityPhyIdent())) {
    saveEntityPhyVar(Trs, Oid, Value);
    detectTrsType(Trs, SplitOid(Oid).ObjectOid, Value);
    return;
  }
  const qsizetype last = lastEnterprisesAt(Oid);
  if (last > 0) {
    const TableOidParts parts = SplitTableOid(Oid, static_cast<qint16>(last + 1), Trs->MIBType);
    SaveAlarmTableVar(Trs, AlarmTableCell::FromParts(parts), Value);
    return;
  }
  ProcessScalarVar(Trs, Oid, Value, Tag);
}

void SnmpEngine::saveEntityPhyVar(const TrsPtr& Trs, const QString& Oid, const QString& Value) {
  const OidParts parts = SplitOid(Oid);
  const QString text = EValueToDsp(parts.ObjectOid, Value);
  const cOidMib mib(Trs->MIBType);
  const QString base = mib.EntityPhyIdent() + QStringLiteral(".1.1");
  bool ok = false;
  const qint32 phy = parts.Instance.toInt(&ok);
  if (!ok) return;
  const QString& o = parts.ObjectOid;
  if (o == base + QStringLiteral(".2")) {
    gDba().EntityPhySaveNew(Trs->TrsIndex, phy, text);
    return;
  }
  static const struct {
    const char* column;
    const char* name;
    bool number;
  } kColumns[] = {{".3", "PhyVdType", false}, {".4", "PhyConIn", true}, {".5", "PhyClass", true},
                  {".6", "PhyPos", true},     {".7", "PhylName", false}};
  for (const auto& c : kColumns)
    if (o == base + QLatin1String(c.column)) {
      // A number column keeps the number the agent sent: the class's display name
      // ("Chassis") is no number, and the entity tree goes by the class number.
      const QString& stored = c.number ? Value : text;
      guarded([&] { gDba().EntityPhySave(Trs->TrsIndex, phy, stored, QLatin1String(c.name), c.number); });
      return;
    }
}

void SnmpEngine::ProcessScalarVar(const TrsPtr& Trs, const QString& Oid, const QString& Value, const QString& Tag) {
  const OidParts parts = SplitOid(Oid);
  const cMIBInfo* entry = gMIBInfos().Item(parts.ObjectOid);
  if (!entry) return;
  const qint32 dataType = entry->DataType;
  CheckConfigCode(Trs, parts.ObjectOid, parts.Instance, Value);
  UpdateTrsFields(Trs, parts.ObjectOid, parts.Instance, Value);
  logBackPollingValue(*Trs, parts.ObjectOid, parts.Instance, Value, dataType, Tag);
  detectTrsType(Trs, Oid, Value);
  if (Tag == QLatin1String("3")) {
    if (HasEntityRow(*Trs, parts.ObjectOid, parts.Instance)) return;
    Trs->SaveNewTrsVariable(parts.ObjectOid, parts.Instance, Value);
    addCompanionVariables(*Trs, parts.ObjectOid, parts.Instance);
  } else {
    guarded([&] { Trs->SaveTrsVariable(parts.ObjectOid, parts.Instance, Value); });
  }
}

bool SnmpEngine::HasEntityRow(const cTrsInfo& Trs, const QString& MibOid, const QString& MibIndex) const {
  if (!MibOid.contains(QLatin1String(kInsidePlant))) return false;
  bool ok = false;
  const qint32 phy = MibIndex.section(QLatin1Char('.'), 0, 0).toInt(&ok);
  if (!ok) return false;
  try {
    return DeviceStore::HasEntity(Trs.TrsIndex, phy);
  } catch (const RaisedError&) {
    return false;
  }
}

void SnmpEngine::CheckConfigCode(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex,
                                 const QString& Value) {
  Q_UNUSED(MibIndex);
  const cOidMib mib(Trs->MIBType);
  if (MibOid != mib.commonCheckCode() && MibOid != QLatin1String(kEntLastChangeTime)) return;
  DbRows r;
  try {
    r = DeviceStore::VariableValue(Trs->TrsIndex, MibOid);
  } catch (const RaisedError&) {
    return;
  }
  if (r.Rows.isEmpty()) return;
  if (r.Rows[0][0].toString() != Value) TrsRegRequest(Trs, true);
}

void SnmpEngine::redraw(cTrsInfo& Trs) {
  if (auto* steps = StationContext::Current().Get<RegistrationSteps>()) steps->UpdateFace(Trs);
}

void SnmpEngine::UpdateTrsFields(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex,
                                 const QString& Value) {
  const cOidMib mib(Trs->MIBType);
  cTrsInfo& t = *Trs;
  auto text = [&] {
    try {
      return HexToString(Value);
    } catch (const RaisedError&) {
      return Value;
    }
  };
  auto clean = [&] { return CleanString(text()); };
  bool matched = true;
  if (MibOid == mib.NeStatus()) {
    // The summary follows the flags; the open windows show the flags as the device gave
    // them, else they keep the value they were opened with.
    try {
      UpdateNeStatus(Trs, GetAlarmKind(Value));
    } catch (const RaisedError&) {
    }
    emit UpDateEvalue(Trs, MibOid, MibIndex, Value);
    return;
  } else if (MibOid == mib.LogicID()) {
    const QString now = clean();
    if (now == t.LogicID) {
      if (t.LogicID != t.SysName && !t.IsUseSysName)
        t.SysName = t.LogicID;
      else
        return;
    }
    t.LogicID = now;
    if (!t.IsUseSysName) t.SysName = t.LogicID;
    redraw(t);
  } else if (MibOid == mib.MibIISysName()) {
    if (!t.IsUseSysName) {
      t.IsUseSysName = true;
      guarded([&] { t.SaveMe(); });
    }
    const QString now = clean();
    if (now == t.SysName) return;
    t.SysName = now;
    redraw(t);
  } else if (MibOid == mib.VerName() || MibOid == mib.SystemDescr()) {
    t.VerName = text();
  } else if (MibOid == mib.commonNEVendor()) {
    t.MainFactory = clean();
  } else if (MibOid == mib.MacAddress()) {
    if (t.HEIP.isEmpty()) {
      t.MacAddress = Value;
      redraw(t);
    }
  } else if (MibOid == mib.qvIpMac()) {
    t.MacAddress = Value;
    redraw(t);
  } else if (MibOid == mib.CommonSerialNumber()) {
    t.SerialNo = text();
    redraw(t);
  } else if (MibOid == mib.qvSdcChannelId()) {
    t.Comport = Value.toInt();
  } else {
    matched = false;
  }
  if (matched) guarded([&] { t.SaveMe(); });
  emit UpDateEvalue(Trs, MibOid, MibIndex, Value);
}

void SnmpEngine::logBackPollingValue(const cTrsInfo& Trs, const QString& MibOid, const QString& MibIndex,
                                     const QString& Value, qint32 DataType, const QString& Tag) {
  if (Tag != QLatin1String("BackPolling") || DataType != 2 || !isNumber(Value)) return;
  gDba().LogVariableSaveNew(Trs.TrsIndex, MibOid, MibIndex,
                            static_cast<qint32>(std::lround(Value.trimmed().toDouble())));
}

void SnmpEngine::detectTrsType(const TrsPtr& Trs, const QString& Oid, const QString& Value) {
  // Only a device without a type yet; its sysObjectID names it, any other object by
  // its own OID.
  if (Trs->TypeID != 0 && Trs->TypeID != cTrsType::kTransponder) return;
  const qint16 type =
      GetTypeIdBySysObjectId(Oid == QLatin1String(kSysObjectIdInstance) ? Value : Oid);
  if (type == cTrsType::kTransponder) return;
  Trs->TypeID = type;
  if (AlertBeep) AlertBeep(QStringLiteral("NewTrs"));
  guarded([&] { Trs->SaveMe(); });
  redraw(*Trs);
}

void SnmpEngine::addCompanionVariables(cTrsInfo& Trs, const QString& MibOid, const QString& MibIndex) {
  const cOidMib mib(Trs.MIBType);
  if (MibOid == mib.heOpRxInputPower()) {
    for (const QString& o : {mib.heOpRxInputPosition(), mib.heOpRxInputCmtsPort(), mib.heOpRxInputFirberNode()})
      Trs.SaveNewTrsVariable(o, MibIndex, QString());
  } else if (MibOid == mib.heOpTxOutputPower()) {
    guarded([&] { Trs.SaveNewTrsVariable(mib.heModelPosition(), GetOidParent(MibIndex), QString()); });
  } else if (MibOid == QLatin1String("1.3.6.1.4.1.17409.1.10.11.1.44") && !Trs.ParentHEInfo()) {
    Trs.SaveNewTrsVariable(QStringLiteral("1.3.6.1.4.1.17409.1.10.11.1.30"), MibIndex, QStringLiteral("0"));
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

// ---------------------------------------------------------------- alarm tables

void SnmpEngine::SaveAlarmTableVar(const TrsPtr& Trs, const AlarmTableCell& Cell, const QString& Value) {
  if (!Trs || !gMIBInfos().Item(Cell.MibOid)) return;
  if (HasEntityRow(*Trs, Cell.MibOid, Cell.MibIndex)) return;
  const QString& k = Trs->TrsIndex;
  const QString& o = Cell.MibOid;
  const QString& i = Cell.MibIndex;
  const qint32 a = Cell.DscAlarmValue;
  cDba& dba = gDba();
  auto number = [&] { return static_cast<qint32>(std::lround(Value.trimmed().toDouble())); };
  static const char* const kAnalogColumns[] = {nullptr, nullptr, "AlarmEnable", "CrtAlarmState", "AlarmHIHI",
                                              "AlarmHI", "AlarmLO", "AlarmLOLO", "AlarmDeadband"};
  switch (Cell.EntryName) {
    case 1:
      guarded([&] { dba.PropertySaveNew(k, o, i); });
      return;
    case 2: case 3: case 4: case 5: case 6: case 7: case 8:
      guarded([&] {
        dba.PropertySave(k, o, i, Value, QLatin1String(kAnalogColumns[Cell.EntryName]), Cell.EntryName != 2);
      });
      if (Cell.EntryName == 3) guarded([&] { CalcTrsAlarmState(Trs); });
      break;
    case 9:
      guarded([&] { dba.PropertyDstSaveNew(k, o, i, a); });
      return;
    case 11:
      guarded([&] { dba.PropertyDstSave(k, o, i, a, number(), QStringLiteral("AlarmEnable")); });
      break;
    case 12:
      if (Cell.AllLines) {
        guarded([&] { dba.PropertyDstSaveAllLine(k, o, i, number(), QStringLiteral("CrtAlarmState")); });
        break;
      } else {
        guarded([&] { dba.PropertyDstSave(k, o, i, a, number(), QStringLiteral("CrtAlarmState")); });
        guarded([&] { CalcTrsAlarmState(Trs); });
        bool current = false;
        guarded([&] {
          current = DeviceStore::VariableHolds(k, o, i, QString::number(a));
        });
        if (!current) return;
      }
      break;
    default:
      break;
  }
  emit UpDatePrpValue(Trs, Cell.EntryName, o, i, Value, static_cast<qint16>(a));
}

qint32 SnmpEngine::MergeAlarmState(qint32 Current, qint16 State) {
  switch (State) {
    case 2: case 5: case 6: return 2;
    case 3: case 4: case 7: return Current != 0 ? Current : 4;
    // Nominal, and a state no device should report: neither raises nor clears, so a
    // row of garbage cannot hide an alarm of another row.
    default: return Current;
  }
}

void SnmpEngine::CalcTrsAlarmState(const TrsPtr& Trs) {
  if (!Trs || Trs->IsHe() || !Trs->HEIP.isEmpty()) return;
  qint32 summary = 0;
  for (const DeviceStore::AlarmTable table : {DeviceStore::AlarmTable::Analog, DeviceStore::AlarmTable::Discrete}) {
    const DbRows r = DeviceStore::CurrentStates(table, Trs->TrsIndex);
    for (const auto& row : r.Rows) {
      // A row without a state yet has nothing to say about the device, nor has one
      // whose state is no 16-bit number (cut short, it could read as an alarm).
      bool number = false;
      const qint64 state = row[0].toLongLong(&number);
      if (row[0].isNull() || !number || state < -32768 || state > 32767) continue;
      summary = MergeAlarmState(summary, static_cast<qint16>(state));
    }
  }
  if (summary != Trs->NeStatus) {
    Trs->NeStatus = summary;
    guarded([&] { Trs->SaveMe(); });
  }
  emit UpDateTrsState(Trs);
}

void SnmpEngine::UpdateNeStatus(const TrsPtr& Trs, qint32 NeStatus) {
  if (!Trs || Trs->NeStatus == NeStatus) return;
  Trs->NeStatus = NeStatus;
  guarded([&] { Trs->SaveMe(); });
  emit UpDateTrsState(Trs);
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
