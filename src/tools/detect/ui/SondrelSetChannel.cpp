#include "SondrelSetChannel.h"

#include "DetectorHub.h"
#include "RaisedError.h"
#include "cMIBInfos.h"
#include "cSnmp.h"
#include "frmSnmpSet.h"
#include "modPublicFunction.h"
#include "modSondrel.h"

#include <QObject>

namespace sondrel {

void SondrelSetChannel::Attach(frmSnmpSet* dialog, const SnmpSetTarget& target) {
  Detach();
  const IpPort device = ParseIpPort(target.IpAddress);
  const QString instance = target.MibOid + QLatin1Char('.') + target.MibIndex;
  connections_.push_back(QObject::connect(
      &hub_, &DetectorHub::UpdateEvalue, dialog,
      [=](const cTrsInfo& trs, const QString& OidMib, const QString& OidIndex, const QString& SnmpValue,
          const QString&, qint32 exception) {
        if (exception != 0 || trs.IpAddress != device.Ip || trs.IpPort != device.Port) return;
        if (OidMib != target.MibOid || OidIndex != target.MibIndex) return;
        dialog->ShowAnswer(TrapEnableToText(OidMib, SnmpValue));
      }));
  connections_.push_back(QObject::connect(
      &hub_, &DetectorHub::TimerOut, dialog, [=](const cTrsInfo& trs, const cSnmpMessage& request) {
        const cSnmpVariablePtr first = request.Variables ? request.Variables->Item(1) : nullptr;
        if (trs.IpAddress != device.Ip || trs.IpPort != device.Port || !first || first->OID != instance) return;
        dialog->ShowTimeOut();
      }));
}

void SondrelSetChannel::Detach() {
  for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
  connections_.clear();
}

void SondrelSetChannel::Read(const SnmpSetTarget& target) {
  const IpPort device = ParseIpPort(target.IpAddress);
  SnmpGet(hub_.Transport(), device.Ip, device.Port, target.MibOid + QLatin1Char('.') + target.MibIndex, tag_);
}

void SondrelSetChannel::Write(const SnmpSetTarget& target, const QString& value) {
  const IpPort device = ParseIpPort(target.IpAddress);
  SnmpSet(hub_.Transport(), device.Ip, device.Port, target.MibOid + QLatin1Char('.') + target.MibIndex, value,
          tag_);
}

QString SondrelSetChannel::ValueOfText(const QString& MibOid, const QString& text) {
  // An address column takes only a dotted address: anything else would go out as an
  // IpAddress with no content and clear the receiver.
  const cMIBInfo* info = gMIBInfos().Item(MibOid);
  if (info && info->DataType == MibDataType::kIpAddress && !IsValidIp(text))
    throw RaisedError(kUserError, QStringLiteral("自定义错误"), kBadIpText);
  return TrapEnableFromText(MibOid, text);
}

QString SondrelSetChannel::ObjectCaption(const SnmpSetTarget&) { return QStringLiteral("Parameter Setting"); }

void SondrelSetChannel::ShowError() { ShowErrorDescription(); }

}  // namespace sondrel
