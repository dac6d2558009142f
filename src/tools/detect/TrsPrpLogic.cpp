#include "TrsPrpLogic.h"

#include "ArpEntry.h"
#include "DetectorHub.h"
#include "RaisedError.h"
#include "SystemMessageBox.h"
#include "cRoot.h"
#include "cSnmp.h"
#include "modPublicFunction.h"
#include "modSondrel.h"

namespace sondrel {

namespace {

constexpr qint32 kGet = 160, kSet = 163;

// A prefix length the way the device reports it; nullopt-like false for anything that
// is not a whole number of the 16-bit range.
bool readPrefix(const QString& text, qint16* prefix) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  if (!ok || n < -32768 || n > 32767) return false;
  *prefix = static_cast<qint16>(n);
  return true;
}

}  // namespace

TrsPrpLogic::TrsPrpLogic(DetectorHub& hub, QObject* parent) : QObject(parent), hub_(hub) {
  connect(&hub, &DetectorHub::UpdateEvalue, this, &TrsPrpLogic::onUpdateEvalue);
  connect(&hub, &DetectorHub::TimerOut, this, &TrsPrpLogic::onTimerOut);
}

void TrsPrpLogic::setText(Field f, const QString& text) {
  prp_[f] = text;
  emit TextChanged(f, text);
}

void TrsPrpLogic::setImage(const QString& key) {
  image_ = key;
  emit ImageChanged(key);
}

void TrsPrpLogic::showArp(const QString& text) {
  arp_ = text;
  emit ArpResultChanged(arp_);
}

void TrsPrpLogic::writeArp() {
  arpEntry_.Remove();  // a window shown again for another device keeps no old entry
  const ArpEntry::Check check = arpEntry_.Examine(myTrs.IpAddress, myTrs.Mac);
  if (!check.Writable) return showArp(check.Text);
  const int answer = SystemMessageBox::Show(ArpEntry::Question(check), QStringLiteral("Neighbour entry"),
                                            SystemMessageBox::Icon::Question, SystemMessageBox::Buttons::YesNo);
  if (answer != SystemMessageBox::kYes) return showArp(QStringLiteral("ARP entry not set: declined"));
  showArp(arpEntry_.Write(check));
}

void TrsPrpLogic::RemoveArp() {
  const QString text = arpEntry_.Remove();
  if (!text.isEmpty()) showArp(text);
}

void TrsPrpLogic::ShowTrsPrp(const cTrsInfo& trs, const QString& tag) {
  myTrs = trs;
  myTag = tag;
  for (int f = IpAddress; f < SysDescr; ++f) setText(static_cast<Field>(f), QString());
  trapTable_ = false;
  emit TrapTableEnabledChanged(false);
  setImage(QStringLiteral("Go"));
  setText(IpAddress, trs.IpAddress);
  qint16 prefix = 0;
  if (readPrefix(trs.Mask, &prefix)) setText(Mask, PrefixToMask(prefix));
  setText(Gateway, trs.Gateway);
  setText(SysName, trs.SysName);
  setText(SysDescr, trs.SysDescr);
  writeArp();
}

void TrsPrpLogic::RequestIpSettings() {
  setImage(QStringLiteral("Go"));
  const IpFamilyOids& f = FamilyOids(myTrs.IpGroup);
  SnmpRequest(hub_.Transport(), myTrs.IpAddress, myTrs.IpPort, myTag, gCommunityRead, kGet,
              {{f.IpAddress}, {f.Mask}, {f.Gateway}, {f.Mac}, {kSysNameOid}, {kSysDescrOid}}, 3);
}

void TrsPrpLogic::ProbeTrapTable() {
  // At the device's own port, like every other request to it.
  for (const QString& column : TrapAddressColumns())
    SnmpGet(hub_.Transport(), myTrs.IpAddress, myTrs.IpPort, column + QStringLiteral(".1"), myTag);
}

bool TrsPrpLogic::Apply() {
  if (!IsValidIp(prp_[IpAddress])) {
    SystemMessageBox::Show(kBadIpText, QString());
    return false;
  }
  if (!IsValidIp(prp_[Gateway])) {
    SystemMessageBox::Show(kBadGatewayText, QString());
    return false;
  }
  qint16 prefix = 0;
  try {
    prefix = MaskToPrefix(prp_[Mask]);
    // A device set to prefix 0 would take every address for its own segment.
    if (prefix == 0) throw RaisedError(kUserError, QStringLiteral("自定义错误"), kBadMaskText);
  } catch (const RaisedError& e) {
    SystemMessageBox::Show(e.Description, QString(), SystemMessageBox::Icon::Critical);
    return false;
  }
  // The set goes to the device's current address, whose permanent entry (when the
  // operator agreed to one at opening) stands until the window closes.
  setImage(QStringLiteral("Go"));
  const IpFamilyOids& f = FamilyOids(myTrs.IpGroup);
  SnmpRequest(hub_.Transport(), myTrs.IpAddress, myTrs.IpPort, myTag, gCommunityWrite, kSet,
              {{f.IpAddress, 64, prp_[IpAddress]},
               {f.Mask, 2, QString::number(prefix)},
               {f.Gateway, 64, prp_[Gateway]},
               {kSysNameOid, 4, StringToHex(prp_[SysName])}},
              0);
  return true;
}

void TrsPrpLogic::onUpdateEvalue(const cTrsInfo& trs, const QString& OidMib, const QString&,
                                 const QString& SnmpValue, const QString&, qint32) {
  if (trs.IpAddress != myTrs.IpAddress || trs.IpPort != myTrs.IpPort) return;
  setImage(QStringLiteral("OK"));
  const IpFamilyOids& a = FamilyOids(17409);
  const IpFamilyOids& b = FamilyOids(33826);
  auto parent = [](const QString& scalar) { return GetOidParent(scalar); };
  if (OidMib == parent(kSysNameOid)) {
    setText(SysName, HexToString(SnmpValue, HexBlanks::Keep));
  } else if (OidMib == parent(a.Mask) || OidMib == parent(b.Mask)) {
    qint16 prefix = 0;
    if (readPrefix(SnmpValue, &prefix)) setText(Mask, PrefixToMask(prefix));
  } else if (OidMib == parent(a.Gateway) || OidMib == parent(b.Gateway)) {
    setText(Gateway, SnmpValue);
  } else if (TrapAddressColumns().contains(OidMib)) {
    myTrs.TrapEntryOid = GetOidParent(OidMib);
    trapTable_ = true;
    emit TrapTableEnabledChanged(true);
  }
}

void TrsPrpLogic::onTimerOut(const cTrsInfo& trs, const cSnmpMessage& request) {
  // Only a request of this window's own: another device's silence says nothing here.
  if (trs.IpAddress != myTrs.IpAddress || trs.IpPort != myTrs.IpPort || request.Tag != myTag) return;
  setImage(QStringLiteral("TimeOut"));
}

}  // namespace sondrel
