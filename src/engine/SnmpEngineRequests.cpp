// The request routines of the engine: where a request goes, on which transport and
// level, with which community and retries.
#include "SnmpEngine.h"

#include "DeviceStore.h"
#include "AlarmTableCell.h"
#include "DbConnection.h"
#include "RaisedError.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cMIBInfo.h"
#include "cMIBInfos.h"
#include "cOidMib.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "cTrsType.h"
#include "cTrsTypeS.h"
#include "modNmsFunction.h"
#include "modOid.h"
#include "modPublicFunction.h"
#include "ModStringTrans.h"

namespace {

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
                              const cSnmpVariableS& Variables, qint32 PduType, RequestPurpose Purpose,
                              const QString& LogicInfo) {
  TypeBindings(Variables, PduType);
  cSnmpMessage msg;
  for (const auto& v : Variables) msg.Variables->Add(v);
  msg.RemoteIP = Address;
  msg.RemotePort = Port;
  msg.Community = StringToHex(Community);
  msg.SnmpCommandType = PduType;
  msg.Tag = TagText(Purpose);
  msg.LogicInfo = LogicInfo;
  return msg;
}

}  // namespace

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
                             const QString& Value, qint32 PduType, qint16 Level, RequestPurpose Purpose) {
  const TrsPtr trs = gTrsInfos().Item(TrsIndex);
  if (!trs) return;
  try {
    EngineTransport* t = GetManagerOfTrs(*trs);
    if (!t) throw RaisedError(kErrInvalidArgument, "SendTrsSnmp", "the head-end has no transport");
    cSnmpMessage msg;
    msg.SnmpCommandType = PduType;
    SetMessageTarget(*trs, msg);
    msg.Tag = TagText(Purpose);
    msg.Variables->Add(MakeBinding(MibOid, MibIndex, Value, PduType));
    queueOn(t, std::move(msg), Level, trs->isOnline ? GetSnmpRetryTimes() : 0);
  } catch (const RaisedError& e) {
    status(QStringLiteral("SendTrsSnmp Error，") + e.Description, true);
  }
}

void SnmpEngine::SendSnmp(const QString& Address, const QString& Community, const QString& MibOid,
                          const QString& MibIndex, const QString& Value, qint32 PduType, qint16 Level,
                          RequestPurpose Purpose) {
  try {
    QueueSnmp(Address, Community, MibOid, MibIndex, Value, PduType, Level, Purpose);
  } catch (const RaisedError& e) {
    status(QStringLiteral("SendSnmp Error，") + e.Description, true);
  }
}

qint32 SnmpEngine::QueueSnmp(const QString& Address, const QString& Community, const QString& MibOid,
                             const QString& MibIndex, const QString& Value, qint32 PduType, qint16 Level,
                             RequestPurpose Purpose) {
  EngineTransport* t = ManagerAt(0);
  if (!t) throw RaisedError(kErrInvalidArgument, "SendSnmp", "the engine is not loaded");
  cSnmpMessage msg;
  auto binding = MakeBinding(MibOid, MibIndex, Value, PduType);
  msg.SnmpCommandType = PduType;
  msg.Community = StringToHex(Community);
  const IpPort ip = ParseIpPort(Address);
  msg.RemoteIP = ip.Ip;
  msg.RemotePort = ip.Port;
  msg.Tag = TagText(Purpose);
  msg.Variables->Add(binding);
  queueOn(t, std::move(msg), Level, 0);
  return t->Message().ID;
}

void SnmpEngine::SendHeSnmp(const QString& HeAddress, const cSnmpVariableSPtr& Variables, qint32 PduType,
                            RequestPurpose Purpose) {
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
  msg.Tag = TagText(Purpose);
  const TrsPtr own = gTrsInfos().Item(HeAddress);
  queueOn(t, std::move(msg), 2, own && own->isOnline ? 2 : 0);
}

void SnmpEngine::SendSnmpToAddress(const QString& Address, qint32 Port, const QString& Community,
                                   const cSnmpVariableSPtr& Variables, qint32 PduType, RequestPurpose Purpose,
                                   const QString& LogicInfo) {
  EngineTransport* t = ManagerAt(0);
  if (!t || !Variables) return;
  try {
    queueOn(t, AddressedMessage(Address, Port, Community, *Variables, PduType, Purpose, LogicInfo), 2, 2);
  } catch (const RaisedError& e) {
    status(QStringLiteral("SendSnmpToAddress Error，") + e.Description, true);
  }
}

void SnmpEngine::SendSnmpImmediately(const QString& Address, qint32 Port, const QString& Community,
                                     const cSnmpVariableSPtr& Variables, qint32 PduType, RequestPurpose Purpose,
                                     const QString& LogicInfo) {
  EngineTransport* t = ManagerAt(0);
  if (!t || !Variables) return;
  try {
    cSnmpMessage msg = AddressedMessage(Address, Port, Community, *Variables, PduType, Purpose, LogicInfo);
    t->SetRetryTimes(2);
    t->Message() = std::move(msg);
    t->SendImmediately();
  } catch (const RaisedError& e) {
    status(QStringLiteral("SendSnmpImmediately Error，") + e.Description, true);
  }
}

void SnmpEngine::SendCmtsSnmp(const cTrsInfo& Trs, const cSnmpVariableSPtr& Variables, qint32 PduType,
                              RequestPurpose Purpose, const QString& LogicInfo) {
  const IpPort ip = ParseIpPort(Trs.IpAddress());
  SendSnmpToAddress(ip.Ip, ip.Port, Trs.CommunityRead, Variables, PduType, Purpose, LogicInfo);
}

void SnmpEngine::SendHeTrsListQuery(const QString& HeAddress, qint32 TypeID, RequestPurpose Purpose) {
  const auto type = gTrsTypeS().Item(TypeID);
  const QString base = type ? type->mibNscrtv : QString();
  const char* last = TypeID == 10 ? ".2.2.1.12" : ".2.2.1.9";
  auto vars = std::make_shared<cSnmpVariableS>();
  for (const char* col : {".2.2.1.2", ".2.2.1.3", ".2.2.1.4", last}) {
    auto v = std::make_shared<cSnmpVariable>();
    v->OID = base + QLatin1String(col);
    vars->Add(v);
  }
  SendHeSnmp(HeAddress, vars, SnmpPdu::kGetNext, Purpose);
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
                RequestPurpose::Refresh);
  }
}

void SnmpEngine::RefreshTrsProperties(const QString& TrsIndex) {
  const TrsPtr trs = gTrsInfos().Item(TrsIndex);
  if (!trs) return;
  const cOidMib mib(trs->MIBType);
  try {
    const DbRows analog = DeviceStore::AnalogKeys(trs->TrsIndex);
    for (const auto& row : analog.Rows) {
      for (const QString& col : {mib.analogAlarmState(), mib.analogAlarmHIHI(), mib.analogAlarmHI(),
                                 mib.analogAlarmLO(), mib.analogAlarmLOLO(), mib.analogAlarmDeadband(),
                                 mib.analogAlarmEnable()})
        SendTrsSnmp(trs->TrsIndex, AlarmTableCell::CellOid(col, row[0].toString(), row[1].toString()), QString(),
                    QString(), SnmpPdu::kGet, 1, RequestPurpose::Device);
    }
    const DbRows discrete = DeviceStore::DiscreteKeys(trs->TrsIndex);
    for (const auto& row : discrete.Rows) {
      const QString value = row[3].toInt() != 0 ? row[2].toString() : QString();
      for (const QString& col : {mib.discreteAlarmState(), mib.discreteAlarmEnable()})
        SendTrsSnmp(trs->TrsIndex, AlarmTableCell::CellOid(col, row[0].toString(), row[1].toString(), value),
                    QString(), QString(), SnmpPdu::kGet, 1, RequestPurpose::Device);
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

qint32 SnmpEngine::WaitingReads(const QString& TrsIndex) const {
  const TrsPtr trs = gTrsInfos().Item(TrsIndex);
  if (!trs) return 0;
  const EngineTransport* t = GetManagerOfTrs(*trs);
  return t ? t->BufferCountOf(1, trs->TrsIndex) : 0;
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
