#include "DetectorHub.h"

#include "RaisedError.h"
#include "SoundService.h"
#include "cRoot.h"
#include "cSnmp.h"
#include "modPublicFunction.h"

#include <memory>

namespace sondrel {

namespace {

constexpr qint32 kSet = 163;

QString errorStatusText(qint32 n) {
  static const char* const texts[] = {"Packet too big", "No Such Name", "Bad Value", "Read Only",
                                      "Gen Error"};
  return n >= 1 && n <= 5 ? QString::fromLatin1(texts[n - 1]) : QString();
}

bool isReportEnterprise(const QString& enterprise) {
  return enterprise == FamilyOids(17409).ReportEnterprise ||
         enterprise == FamilyOids(33826).ReportEnterprise;
}

}  // namespace

DetectorHub::DetectorHub(QObject* parent) : QObject(parent) {
  Manager_.SetProfile(ManagerProfile::Tool());
  tmrProgress.setObjectName(QStringLiteral("tmrProgress"));
  tmrProgress.setInterval(10);
  connect(&tmrProgress, &QTimer::timeout, this, &DetectorHub::progressTick);
  connect(&Manager_, &Manager::Response, this, &DetectorHub::onResponse);
  connect(&Manager_, qOverload<const cSnmpMessage&>(&Manager::Send), this,
          [this] { emit StatusMessage(QStringLiteral("Snmp Send")); });
  connect(&Manager_, &Manager::Trap, this, &DetectorHub::onTrap);
  connect(&Manager_, &Manager::TimeOut, this, &DetectorHub::onTimeOut);
  connect(&Manager_, &Manager::Retry, this,
          [this] { emit StatusMessage(QStringLiteral("Snmp Retry ")); });
  connect(&Manager_, &Manager::Error, this,
          [this](qint32, const QString& description, const QString&) {
            emit StatusMessage(QStringLiteral("Snmp Error:") + description);
          });
  connect(&Manager_, &Manager::RemotePortFail, this,
          [this] { emit StatusMessage(QStringLiteral("Snmp RemotePort False")); });
  connect(&Manager_, &Manager::PortBading, this, &DetectorHub::onPortBading);
}

void DetectorHub::InitManager() {
  Manager_.UdpLogEnable = false;
  Manager_.RetryTimes = 2;
  Manager_.SetTimeOut(1);
  Manager_.SetSendEnable(true);
  try {
    Manager_.OpenCommunication(0);
  } catch (const RaisedError& e) {
    emit StatusMessage(QStringLiteral("Snmp Error:") + e.Description);
  }
}

void DetectorHub::sendSetImmediately(const QString& IpAddress, qint32 Port, const QString& Oid,
                                     qint32 Syntax, const QString& Value, const QString& Tag) {
  cSnmpMessage& m = Manager_.Message;
  m.Reset();
  m.Tag = Tag;
  m.RemoteIP = IpAddress;
  m.RemotePort = Port;
  m.Community = StringToHex(gCommunityWrite);
  m.SnmpCommandType = kSet;
  auto v = std::make_shared<cSnmpVariable>();
  v->OID = Oid;
  v->Syntax = Syntax;
  v->Value = Value;
  m.Variables->Add(v);
  Manager_.RetryTimes = 0;
  Manager_.SendImmediately();
  Manager_.RetryTimes = 2;
}

void DetectorHub::Begin() {
  ClearList();
  InitManager();
  progress_ = 0;
  tmrProgress.start();
  emit ProgressChanged(progress_, true);
  const DetectSettings& s = gDetectSettings();
  for (qint32 family : {17409, 33826})
    sendSetImmediately(s.BroadcastAddress, s.AgentPort, FamilyOids(family).Trigger, 2,
                       QStringLiteral("1"), QStringLiteral("D1"));
}

void DetectorHub::progressTick() {
  if (progress_ >= kProgressMax) {
    tmrProgress.stop();
    progress_ = 0;
  } else {
    ++progress_;
  }
  emit ProgressChanged(progress_, tmrProgress.isActive());
}

void DetectorHub::ResetAll() {
  const DetectSettings& s = gDetectSettings();
  sendSetImmediately(s.BroadcastAddress, s.AgentPort, kResetOid, 2, QStringLiteral("1"),
                     QStringLiteral("D1"));
}

void DetectorHub::ClearList() {
  rows_.clear();
  emit ListCleared();
}

const DeviceRow* DetectorHub::Row(const QString& key) const {
  for (const DeviceRow& r : rows_)
    if (r.Key == key) return &r;
  return nullptr;
}

std::optional<cTrsInfo> DetectorHub::RecordOfRow(const QString& key) const {
  const DeviceRow* row = Row(key);
  if (!row) return std::nullopt;
  cTrsInfo trs;
  const IpPort ipPort = ParseIpPort(row->Ip);
  trs.IpAddress = ipPort.Ip;
  trs.IpPort = ipPort.Port;
  trs.SysName = row->SysName;
  trs.SysDescr = row->SysDescr;
  trs.Mac = row->Mac;
  trs.IpGroup = row->IpGroup;
  return trs;
}

QString DetectorHub::CommunityPanelText() {
  // Only whether each community is set shows: anyone near the screen could read it.
  auto mask = [](const QString& c) { return c.isEmpty() ? QStringLiteral("(none)") : QStringLiteral("******"); };
  return QStringLiteral("Community: ") + mask(gCommunityRead) + QLatin1Char('|') + mask(gCommunityWrite);
}

void DetectorHub::SetCommunity(const QString& text) {
  if (text.isEmpty()) return;
  ParseCommunity(text);
  SaveCommunity();
}

std::optional<cTrsInfo> DetectorHub::TrsInfoFromMessage(const cSnmpMessage& Message) {
  cTrsInfo trs;
  trs.IpAddress = Message.RemoteIP;
  trs.IpPort = Message.RemotePort;
  if (!Message.Variables) return trs;
  const IpFamilyOids& a = FamilyOids(17409);
  const IpFamilyOids& b = FamilyOids(33826);
  for (const cSnmpVariablePtr& v : *Message.Variables) {
    const QString& oid = v->OID;
    if (oid == a.IpAddress) trs.IpGroup = 17409;
    else if (oid == b.IpAddress) trs.IpGroup = 33826;
    else if (oid == kSysDescrOid) trs.SysDescr = HexToString(v->Value, HexBlanks::Keep);
    else if (oid == kSysNameOid) trs.SysName = HexToString(v->Value, HexBlanks::Keep);
    else if (oid == a.Mask || oid == b.Mask) trs.Mask = v->Value;
    else if (oid == a.Gateway || oid == b.Gateway) trs.Gateway = v->Value;
    else if (oid == kCommonMacOid || oid == a.Mac || oid == b.Mac) trs.Mac = v->Value;
  }
  return trs;
}

bool DetectorHub::isTrsListed(const cTrsInfo& trs) const {
  const QString ip = trs.IpAddress + QLatin1Char(':') + QString::number(trs.IpPort);
  for (const DeviceRow& r : rows_)
    if (r.Ip == ip && r.Mac == trs.Mac) return true;
  return false;
}

void DetectorHub::addTrsToList(const cTrsInfo& trs) {
  if (isTrsListed(trs)) return;
  DeviceRow row;
  row.No = static_cast<qint32>(rows_.size()) + 1;
  row.Key = QStringLiteral("T") + QString::number(row.No);
  row.Ip = trs.IpAddress + QLatin1Char(':') + QString::number(trs.IpPort);
  row.SysDescr = trs.SysDescr;
  row.SysName = trs.SysName;
  row.Mac = trs.Mac;
  row.IpGroup = trs.IpGroup;
  rows_.push_back(row);
  emit RowAdded(row);
  // Started, not waited for: a burst of reports must not stall the list.
  SoundService::BeepAsync(3000, 50);
}

void DetectorHub::updateTrsInList(const cTrsInfo& trs, const QString& key) {
  emit Response(trs);
  for (DeviceRow& r : rows_) {
    if (r.Key != key) continue;
    if (!trs.IpAddress.isEmpty()) r.Ip = trs.IpAddress + QLatin1Char(':') + QString::number(trs.IpPort);
    if (!trs.SysName.isEmpty()) r.SysName = trs.SysName;
    emit RowChanged(r);
    return;
  }
}

void DetectorHub::raiseUpdateEvalue(const cTrsInfo& trs, const cSnmpVariable& variable,
                                    const cSnmpMessage& answer) {
  const QString OidMib = GetOidParent(variable.OID);
  const QString OidIndex = QString::number(GetOidLastIndex(variable.OID));
  const bool enableColumn = OidMib == FamilyOids(17409).TrapEntry + QStringLiteral(".4") ||
                            OidMib == FamilyOids(33826).TrapEntry + QStringLiteral(".4");
  const QString dsp = !enableColumn ? variable.Value
                      : variable.Value == QLatin1String("1") ? QStringLiteral("Enable")
                                                              : QStringLiteral("Disable");
  emit UpdateEvalue(trs, OidMib, OidIndex, variable.Value, dsp, answer.Exception, answer.ID);
}

void DetectorHub::onResponse() {
  const cSnmpMessage answer = Manager_.Message;
  if (!answer.Tag.startsWith(QLatin1Char('T'))) return;
  cTrsInfo trs;
  if (answer.Exception == 0) {
    const std::optional<cTrsInfo> read = TrsInfoFromMessage(answer);
    if (!read) return;
    trs = *read;
    updateTrsInList(trs, answer.Tag);
    emit StatusMessage(QStringLiteral("Snmp Response OK"));
  } else {
    const cSnmpVariablePtr first = answer.Variables->Item(1);
    emit StatusMessage(QStringLiteral("Snmp Response Exception :") + errorStatusText(answer.Exception) +
                       QLatin1Char('(') + (first ? first->OID : QString()) + QLatin1Char(')'));
  }
  for (const cSnmpVariablePtr& v : *answer.Variables) raiseUpdateEvalue(trs, *v, answer);
}

void DetectorHub::onTrap() {
  const cSnmpMessage trap = Manager_.Message;
  if (trap.GenericTrap != 6 || trap.SpecificTrap != 1 || !isReportEnterprise(trap.Enterprise)) return;
  const std::optional<cTrsInfo> trs = TrsInfoFromMessage(trap);
  if (!trs) return;
  emit StatusMessage(QStringLiteral("[") + trs->IpAddress + QStringLiteral("] Report"));
  addTrsToList(*trs);
}

void DetectorHub::onTimeOut() {
  const cSnmpMessage request = Manager_.Message;
  const std::optional<cTrsInfo> trs = TrsInfoFromMessage(request);
  if (!trs) return;
  emit TimerOut(*trs, request);
  emit StatusMessage(QStringLiteral("Snmp TimeOut"));
}

void DetectorHub::onPortBading(qint32 PortNO, bool State) {
  if (!State)
    emit StatusMessage(QStringLiteral("Removed Port: ") + QString::number(PortNO));
  else if (PortNO == 162)
    emit StatusMessage(QStringLiteral("Use Default Port: ") + QString::number(PortNO));
  else
    emit StatusMessage(QStringLiteral("Use Port: ") + QString::number(PortNO));
}

}  // namespace sondrel
