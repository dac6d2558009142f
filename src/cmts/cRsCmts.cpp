#include "cRsCmts.h"

#include "CmtsRows.h"
#include "ModStringTrans.h"
#include "RaisedError.h"
#include "SnmpEngine.h"
#include "cDirInfo.h"
#include "cDirInfos.h"
#include "cIniFile.h"
#include "cOidMib.h"
#include "cRsDir.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "modOid.h"
#include "modPublicFunction.h"

#include <limits>

namespace {

const QString kSource = QStringLiteral("cRsCmts");
constexpr int kErrOverflow = 6;

// Each statement on its own: a failure skips that statement only.
template <class F>
void ignoring(F&& f) {
  try {
    f();
  } catch (const RaisedError&) {
  } catch (const std::exception&) {
  }
}

bool under(const QString& oid, const QString& entry) {
  return oid.size() > entry.size() + 1 && oid.startsWith(entry) && oid.at(entry.size()) == QLatin1Char('.');
}

// The column of a table variable: the sub-identifier before its row index.
qint32 column(const QString& oid) { return GetOidLastIndex(GetOidParent(oid)); }

QString rowText(const QString& oid) { return oid.mid(oid.lastIndexOf(QLatin1Char('.')) + 1); }

qint64 toInteger(const QString& text, qint64 low, qint64 high) {
  bool ok = false;
  const qint64 v = text.trimmed().toLongLong(&ok, 10);
  if (!ok) throw RaisedError(kErrTypeMismatch, kSource, QStringLiteral("Type mismatch: \"%1\"").arg(text));
  if (v < low || v > high) throw RaisedError(kErrOverflow, kSource, QStringLiteral("Overflow: %1").arg(text));
  return v;
}

qint16 toInt16(const QString& text) {
  return static_cast<qint16>(
      toInteger(text, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

qint32 toInt32(const QString& text) {
  return static_cast<qint32>(
      toInteger(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

}  // namespace

cRsCmts::cRsCmts(SnmpEngine& engine) : engine_(engine) {}

QString cRsCmts::DownstreamEntry() { return gOidMib().docsIfDownstreamChannelEntry(); }
QString cRsCmts::UpstreamEntry() { return gOidMib().docsIfUpstreamChannelEntry(); }
QString cRsCmts::SignalQualityEntry() { return gOidMib().docsIfSignalQualityEntry(); }
QString cRsCmts::CmtsCmStatusEntry() { return gOidMib().docsIfCmtsCmStatusEntry(); }
QString cRsCmts::CmStatusEntry() { return gOidMib().docsIfCmStatusEntry(); }

QString cRsCmts::FormatTenthValue(qint32 InputValue) {
  return EValueToDsp(DownstreamEntry() + QStringLiteral(".6"), QString::number(InputValue));
}

// ---------------------------------------------------------------- requests

cSnmpVariablePtr cRsCmts::NewWalkVariable(const QString& oid) {
  auto v = std::make_shared<cSnmpVariable>();
  v->OID = oid;
  return v;
}

QString cRsCmts::sendWalk(const QString& entry, std::initializer_list<int> columns, const QString& address,
                          qint32 port, const QString& community, RequestPurpose purpose, const QString& logicInfo) {
  auto vars = std::make_shared<cSnmpVariableS>();
  for (int c : columns) vars->Add(NewWalkVariable(entry + QLatin1Char('.') + QString::number(c)));
  engine_.SendSnmpToAddress(address, port, community, vars, SnmpPdu::kGetNext, purpose, logicInfo);
  return vars->Item(1)->OID;
}

QString cRsCmts::SendDownstreamWalk(const QString& address, qint32 port, const QString& community,
                                    RequestPurpose purpose, const QString& logicInfo) {
  return sendWalk(DownstreamEntry(), {1, 2, 3, 6}, address, port, community, purpose, logicInfo);
}

QString cRsCmts::SendUpstreamWalk(const QString& address, qint32 port, const QString& community,
                                  RequestPurpose purpose, const QString& logicInfo) {
  return sendWalk(UpstreamEntry(), {1, 2, 3}, address, port, community, purpose, logicInfo);
}

QString cRsCmts::SendSignalQualityWalk(const QString& address, qint32 port, const QString& community,
                                       RequestPurpose purpose, const QString& logicInfo) {
  return sendWalk(SignalQualityEntry(), {1, 5}, address, port, community, purpose, logicInfo);
}

QString cRsCmts::SendCmtsCmStatusWalk(const QString& address, qint32 port, const QString& community,
                                      RequestPurpose purpose, const QString& logicInfo) {
  return sendWalk(CmtsCmStatusEntry(), {2, 3, 4, 5, 6, 9, 10, 11, 12, 13}, address, port, community, purpose,
                  logicInfo);
}

QString cRsCmts::SendCmStatusWalk(const QString& address, qint32 port, const QString& community,
                                  RequestPurpose purpose, const QString& logicInfo) {
  return sendWalk(CmStatusEntry(), {1, 3}, address, port, community, purpose, logicInfo);
}

void cRsCmts::RefreshCmts(const TrsPtr& myTrs) {
  if (!myTrs) throw RaisedError(kErrInvalidArgument, kSource, QStringLiteral("No CMTS given"));
  const IpPort ip = ParseIpPort(myTrs->IpAddress());
  if (ip.Ip.isEmpty())
    throw RaisedError(kErrInvalidArgument, kSource, QStringLiteral("No address: ") + myTrs->TrsIndex);
  const QString& community = myTrs->CommunityRead;
  constexpr RequestPurpose down = RequestPurpose::CmtsDownstream, up = RequestPurpose::CmtsUpstream,
                           sigQ = RequestPurpose::CmtsSignalQuality, cms = RequestPurpose::CmtsModems;
  asked_.insert(walkKey(*myTrs, down), SendDownstreamWalk(ip.Ip, ip.Port, community, down, QString()));
  asked_.insert(walkKey(*myTrs, up), SendUpstreamWalk(ip.Ip, ip.Port, community, up, QString()));
  asked_.insert(walkKey(*myTrs, sigQ), SendSignalQualityWalk(ip.Ip, ip.Port, community, sigQ, QString()));
  asked_.insert(walkKey(*myTrs, cms), SendCmtsCmStatusWalk(ip.Ip, ip.Port, community, cms, QString()));
}

void cRsCmts::RefreshCm(const cCmInfo& myCm) {
  const QString on =
      gIniFile().GetString(QStringLiteral("SysOption"), QStringLiteral("RemoteCmReading"), QStringLiteral("0"));
  if (on == QLatin1String("0")) return;
  const ChannelPtr ch = myCm.CmtsChannel();
  const TrsPtr trs = ch ? ch->TrsInfo() : nullptr;
  if (!trs) return;
  // A modem without an address of its own (none yet, or 0.0.0.0, which would reach
  // this station's own host) cannot be asked.
  const IpPort ip = ParseIpPort(myCm.IpAddress);
  if (ip.Ip.isEmpty() || ip.Ip == QLatin1String("0.0.0.0")) return;
  const QString key = trs->TrsIndex + QLatin1Char('|') + QString::number(ch->IfIndex) + QLatin1Char('|') +
                      myCm.MacAddress;
  const QString& community = trs->CommunityRead;
  SendDownstreamWalk(ip.Ip, 161, community, RequestPurpose::CmDownstream, key);
  SendUpstreamWalk(ip.Ip, 161, community, RequestPurpose::CmUpstream, key);
  SendSignalQualityWalk(ip.Ip, 161, community, RequestPurpose::CmSignalQuality, key);
  SendCmStatusWalk(ip.Ip, 161, community, RequestPurpose::CmStatus, key);
}

QString cRsCmts::walkKey(const cTrsInfo& trs, RequestPurpose purpose) {
  return trs.TrsIndex.toUpper() + QLatin1Char('|') + TagText(purpose);
}

void cRsCmts::sendNextStep(const cTrsInfo& trs, const cSnmpMessage& answer) {
  auto vars = std::make_shared<cSnmpVariableS>();
  for (const auto& v : *answer.Variables) vars->Add(NewWalkVariable(v->OID));
  const RequestPurpose purpose = PurposeOf(answer.Tag);
  asked_.insert(walkKey(trs, purpose), vars->Item(1)->OID);
  engine_.SendCmtsSnmp(trs, vars, SnmpPdu::kGetNext, purpose, answer.LogicInfo);
}

void cRsCmts::checkAdvance(const cTrsInfo& trs, const cSnmpMessage& answer) {
  const cSnmpVariablePtr first = answer.Variables->Item(1);
  if (!first) return;  // refused by the step itself
  // The first column drives the walk: it must go past the row asked for, or an agent
  // that echoes it (or goes back) would be asked the same rows for ever.
  const QString key = walkKey(trs, PurposeOf(answer.Tag));
  const QString asked = asked_.value(key);
  if (asked.isEmpty() || OidComesAfter(first->OID, asked)) return;
  asked_.remove(key);
  throw RaisedError(kErrInvalidArgument, kSource,
                    trs.TrsIndex + QStringLiteral(": the GetNext answer ") + first->OID +
                        QStringLiteral(" does not go past ") + asked);
}

// ---------------------------------------------------------------- CMTS answers

void cRsCmts::HndCmtsSnmpResponse(const TrsPtr& myTrs, const cSnmpMessage& myMessage) {
  if (!myTrs)
    throw RaisedError(kErrInvalidArgument, kSource,
                      QStringLiteral("No device answers from ") + myMessage.RemoteIP + QLatin1Char(':') +
                          QString::number(myMessage.RemotePort));
  // An error status comes back with the request's own variables: the table's walk
  // ends there (the end of the agent's view answers noSuchName).
  if (myMessage.Exception != 0) return;
  checkAdvance(*myTrs, myMessage);
  if (PurposeOf(myMessage.Tag) == RequestPurpose::CmtsModems)
    HandleCmTableReply(myTrs, myMessage);
  else
    HandleChannelTableReply(myTrs, myMessage);
}

void cRsCmts::HandleChannelTableReply(const TrsPtr& trs, const cSnmpMessage& answer) {
  const cSnmpVariablePtr first = answer.Variables->Item(1);
  if (!first) throw RaisedError(kErrSubscriptRange, kSource, QStringLiteral("The answer holds no variable"));
  const RequestPurpose tag = PurposeOf(answer.Tag);
  const QString entry = tag == RequestPurpose::CmtsDownstream ? DownstreamEntry()
                        : tag == RequestPurpose::CmtsUpstream ? UpstreamEntry()
                                                              : SignalQualityEntry();
  // Past column 1, or out of the table altogether: the walk is over.
  if (!under(first->OID, entry) || column(first->OID) > 1) return;
  const QString row = rowText(first->OID);
  const ChannelPtr ch = GetOrAddChannel(trs, toInt32(row));
  for (const auto& v : *answer.Variables) {
    // Only the row asked for: a sparse column may have answered with another row.
    if (!under(v->OID, entry) || rowText(v->OID) != row) continue;
    const qint32 col = column(v->OID);
    if (tag == RequestPurpose::CmtsDownstream && col == 1)
      ch->ChannelIdDown = toInt16(v->Value);
    else if (tag == RequestPurpose::CmtsDownstream && col == 6)
      ch->DownChannelPower = toInt16(v->Value);
    else if (tag == RequestPurpose::CmtsUpstream && col == 1)
      ch->ChannelIdUp = toInt16(v->Value);
    else if (tag == RequestPurpose::CmtsSignalQuality && col == 5)
      ch->SignalNoise = toInt16(v->Value);
  }
  sendNextStep(*trs, answer);
}

void cRsCmts::HandleCmTableReply(const TrsPtr& trs, const cSnmpMessage& answer) {
  const cSnmpVariablePtr first = answer.Variables->Item(1);
  if (!first) throw RaisedError(kErrSubscriptRange, kSource, QStringLiteral("The answer holds no variable"));
  const QString entry = CmtsCmStatusEntry();
  if (!under(first->OID, entry) || column(first->OID) > 2) return;
  const QString row = rowText(first->OID);
  cCmInfo record;
  record.CmtsCmStatusIndex = toInt32(row);
  for (const auto& v : *answer.Variables) {
    if (!under(v->OID, entry) || rowText(v->OID) != row) continue;
    switch (column(v->OID)) {
      case 2: record.MacAddress = v->Value; break;
      case 3: record.IpAddress = v->Value; break;
      case 4: record.DownChannelIfIndex = toInt32(v->Value); break;
      case 5: record.UpChannelIfIndex = toInt32(v->Value); break;
      case 6: record.UpChannelRxPower = toInt16(v->Value); break;
      case 9: record.LinkStatus = toInt16(v->Value); break;
      case 13: record.UpChannelRxSq = toInt16(v->Value); break;
      default: break;
    }
  }
  StoreCm(trs, record, answer.LogicInfo);
  sendNextStep(*trs, answer);
}

cRsCmts::ChannelPtr cRsCmts::GetOrAddChannel(const TrsPtr& trs, qint32 ifIndex) {
  const QString key = QString::number(ifIndex);
  if (ChannelPtr ch = trs->CmtsChannelCol.Item(key)) return ch;
  auto ch = std::make_shared<cCmtsChannel>(trs, ifIndex);
  trs->CmtsChannelCol.Insert(key, ch);
  return ch;
}

bool cRsCmts::StoreCm(const TrsPtr& trs, const cCmInfo& record, const QString& logicInfo) {
  Q_UNUSED(logicInfo);
  // The modem is filed under its upstream interface.
  const ChannelPtr ch = GetOrAddChannel(trs, record.UpChannelIfIndex);
  CmPtr cm = ch->CmCol.Item(record.MacAddress);
  if (!cm) {
    cm = std::make_shared<cCmInfo>();
    cm->SetCmtsChannel(ch);
    ch->CmCol.Insert(record.MacAddress, cm);
    // Counted once, as it was when first met.
    if (record.LinkStatus == cCmInfo::kOnline) ++ch->CmCountOnline;
  }
  cm->CmtsCmStatusIndex = record.CmtsCmStatusIndex;
  cm->MacAddress = record.MacAddress;
  cm->UpChannelIfIndex = record.UpChannelIfIndex;
  cm->IpAddress = record.IpAddress;
  cm->DownChannelIfIndex = record.DownChannelIfIndex;
  cm->UpChannelRxPower = record.UpChannelRxPower;
  cm->LinkStatus = record.LinkStatus;
  cm->UpChannelRxSq = record.UpChannelRxSq;
  // The upstream becomes a channel pair with the modem's downstream.
  if (const ChannelPtr down = trs->CmtsChannelCol.Item(QString::number(cm->DownChannelIfIndex))) {
    ch->DownChannelPower = down->DownChannelPower;
    ch->ChannelIdDown = down->ChannelIdDown;
  }
  if (rows_) {
    ignoring([&] { rows_->UpdateChannelRow(*ch); });
    ignoring([&] { rows_->UpdateCmRow(*cm); });
  }
  ignoring([&] { UpdateChannelNode(*ch); });
  if (cm->LinkStatus == cCmInfo::kOnline) ignoring([&] { RefreshCm(*cm); });
  return true;
}

// ---------------------------------------------------------------- channel nodes

void cRsCmts::UpdateChannelNode(const cCmtsChannel& ch) {
  if (ch.ChannelIdUp <= 0) return;
  if (const auto dir = FindOrAddChannelDir(ch)) cRsDir::UpdateFace(*dir);
}

std::shared_ptr<cDirInfo> cRsCmts::FindOrAddChannelDir(const cCmtsChannel& ch) {
  const TrsPtr trs = ch.TrsInfo();
  if (!trs || !gDirInfos().Item(trs->DirID)) return nullptr;
  for (const auto& dir : gDirInfos()) {
    if (dir->ParentID != trs->DirID || dir->DirID == trs->DirID) continue;
    bool ok = false;
    const qint32 n = dir->DirName.trimmed().toInt(&ok);
    // A child whose name is no number ends the search: nothing is found or made.
    if (!ok) return nullptr;
    if (n == ch.IfIndex) return dir;
  }
  return cRsDir::DirAddNew(trs->DirID, cDirInfo::kCmtsChannel, QString::number(ch.IfIndex));
}

// ---------------------------------------------------------------- modem answers

cRsCmts::CmPtr cRsCmts::FindCmByLogicInfo(const QString& key) {
  const QStringList parts = key.split(QLatin1Char('|'));
  if (parts.size() != 3) return nullptr;
  const TrsPtr trs = gTrsInfos().Item(parts[0]);
  if (!trs) return nullptr;
  const ChannelPtr ch = trs->CmtsChannelCol.Item(parts[1]);
  return ch ? ch->CmCol.Item(parts[2]) : nullptr;
}

void cRsCmts::HndCmSnmpResponse(const cSnmpMessage& myMessage) {
  // An error status carries the request's own variables back: nothing to store.
  if (myMessage.Exception != 0) return;
  const CmPtr cm = FindCmByLogicInfo(myMessage.LogicInfo);
  if (!cm) return;
  const RequestPurpose tag = PurposeOf(myMessage.Tag);
  for (const auto& v : *myMessage.Variables) {
    ignoring([&] {
      if (tag == RequestPurpose::CmDownstream && under(v->OID, DownstreamEntry()) && column(v->OID) == 6)
        cm->DownChannelRxPower = toInt16(v->Value);
      else if (tag == RequestPurpose::CmSignalQuality && under(v->OID, SignalQualityEntry()) && column(v->OID) == 5)
        cm->DownChannelRxSq = toInt16(v->Value);
      else if (tag == RequestPurpose::CmStatus && under(v->OID, CmStatusEntry()) && column(v->OID) == 3)
        cm->UpChannelTxPower = toInt16(v->Value);
    });
  }
  if (rows_) ignoring([&] { rows_->UpdateCmRow(*cm); });
}
