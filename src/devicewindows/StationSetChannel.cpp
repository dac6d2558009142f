#include "StationSetChannel.h"

#include "ModStringTrans.h"
#include "SnmpEngine.h"
#include "TranslateForm.h"
#include "cTrsInfos.h"
#include "frmSnmpSet.h"
#include "modErr.h"
#include "modOid.h"
#include "modPublicForm.h"
#include "modPublicFunction.h"

namespace {
constexpr char kTag[] = "1";
}

void StationSetChannel::Attach(frmSnmpSet* dialog, const SnmpSetTarget& target) {
  Detach();
  const IpPort where = ParseIpPort(target.IpAddress);
  connections_.push_back(QObject::connect(&engine_, &SnmpEngine::TrsSnmpSetting, dialog,
                                          [=](const cSnmpMessage& message) {
    try {
      const cSnmpVariablePtr first = message.Variables ? message.Variables->Item(1) : nullptr;
      if (!first || message.RemoteIP != where.Ip || message.RemotePort != where.Port) return;
      const OidParts parts = SplitOid(first->OID);
      if (parts.ObjectOid != target.MibOid || parts.Instance != target.MibIndex) return;
      if (message.Exception != 0) dialog->ShowRefused();
      else dialog->ShowAnswer(EValueToDsp(parts.ObjectOid, first->Value));
    } catch (...) {
      // An answer the dialog cannot read changes nothing.
    }
  }));
  connections_.push_back(QObject::connect(&engine_, &SnmpEngine::SNMPTimeout, dialog,
                                          [dialog](const TrsPtr&, const QString&, const QString&) {
                                            dialog->ShowTimeOut();
                                          }));
}

void StationSetChannel::Detach() {
  for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
  connections_.clear();
}

void StationSetChannel::Read(const SnmpSetTarget& target) {
  engine_.SendSnmp(target.IpAddress, target.CommunityRead, target.MibOid, target.MibIndex, QString(), SnmpPdu::kGet,
                   0, QString::fromLatin1(kTag));
}

void StationSetChannel::Write(const SnmpSetTarget& target, const QString& value) {
  engine_.SendSnmp(target.IpAddress, target.CommunityWrite, target.MibOid, target.MibIndex, value, SnmpPdu::kSet, 0,
                   QString::fromLatin1(kTag));
}

QString StationSetChannel::ValueOfText(const QString& MibOid, const QString& text) { return DspToEValue(MibOid, text); }

QString StationSetChannel::ObjectCaption(const SnmpSetTarget& target) {
  const QString key = IsMacHex(target.CommunityRead.toUpper()) ? target.CommunityRead : target.IpAddress;
  return GetPhyPosText(key, target.MibOid, target.MibIndex);
}

bool StationSetChannel::Keep(const SnmpSetTarget& target, const QString& value) {
  TrsPtr trs = gTrsInfos().Item(target.CommunityRead);
  if (!trs) trs = gTrsInfos().Item(target.IpAddress);
  if (!trs) return false;
  trs->SaveTrsVariable(target.MibOid, target.MibIndex, value);
  engine_.RaiseUpDateEvalue(trs, target.MibOid, target.MibIndex, value);
  return true;
}

void StationSetChannel::Translate(QWidget* dialog) { TranslateForm(dialog); }

void StationSetChannel::ShowError() { ShowErrDescription(); }
