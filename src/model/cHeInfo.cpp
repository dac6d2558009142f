#include "cHeInfo.h"

#include "DbText.h"
#include "QVADO2.h"
#include "RegistrationSteps.h"
#include "RaisedError.h"
#include "cDirInfo.h"
#include "cTrsInfos.h"
#include "modNmsFunction.h"

#include <functional>

namespace {

// Widths of the HEInfo text columns that have one.
constexpr qsizetype kMaskWidth = 100;
constexpr qsizetype kRfIpWidth = 30;
constexpr qsizetype kRfCommunityWidth = 50;

RegistrationSteps& steps() {
  RegistrationSteps* s = StationContext::Current().Get<RegistrationSteps>();
  if (!s)
    throw RaisedError(kErrInvalidArgument, QStringLiteral("cHeInfo"),
                      QStringLiteral("No registration service is installed"));
  return *s;
}

}  // namespace

qint32 cHeInfo::DirID() const {
  const auto trs = ToTrsInfo();
  return trs ? trs->DirID : 0;
}

std::shared_ptr<cDirInfo> cHeInfo::DirInfo() const {
  const auto trs = ToTrsInfo();
  return trs ? trs->DirInfo() : nullptr;
}

std::shared_ptr<cTrsInfo> cHeInfo::ToTrsInfo() const { return gTrsInfos().Item(HEIP); }

qint32 cHeInfo::HeType() const {
  const auto trs = ToTrsInfo();
  return trs ? trs->TypeID : 0;
}

namespace {

// Sets the state of every device behind the head-end that `from` selects, saving and
// redrawing each, then lets the walk take up what is pending.
void moveRegistration(const QString& heip, const std::function<bool(qint32)>& from, qint32 to) {
  RegistrationSteps* s = StationContext::Current().Get<RegistrationSteps>();
  for (const auto& trs : gTrsInfos().Snapshot()) {
    if (trs->HEIP != heip || !from(trs->DownFlag)) continue;
    trs->DownFlag = to;
    trs->SaveMe();
    if (s) s->UpdateFace(*trs);
  }
  if (s) s->RegNextTrs();
}

}  // namespace

void cHeInfo::TrsRegPause() {
  moveRegistration(HEIP, [](qint32 f) { return f != cTrsInfo::kRegistered; }, cTrsInfo::kRegPaused);
}

void cHeInfo::TrsRegGo() {
  moveRegistration(HEIP, [](qint32 f) { return f == cTrsInfo::kRegPaused; }, cTrsInfo::kRegPending);
}

void cHeInfo::TrsRegRereg() {
  RegistrationSteps& s = steps();
  for (const auto& trs : gTrsInfos().Snapshot())
    if (trs->HEIP == HEIP) s.Rereg(*trs);
}

void cHeInfo::SaveMe() {
  // The port column holds 16 bits: ports above 32767 are kept as their 16-bit pattern
  // and read back as the port (the loader undoes it).
  const qint32 port = RfChannelDvcPort > 32767 && RfChannelDvcPort <= 65535 ? RfChannelDvcPort - 65536
                                                                               : RfChannelDvcPort;
  gADO().DBWrite().Execute(
      QStringLiteral("UPDATE HEInfo SET HEMask = ?, Segment = ?, Version = ?, LocalMask = ?, DefaultGateway = ?, "
                     "TrapIP = ?, RfChannelDvcIp = ?, RfChannelDvcPort = ?, RfChannelDvcCommunity = ? "
                     "WHERE HEIP = ?"),
      {DbText(HEMask), DbText(Segment), DbText(Version), DbText(LocalMask, kMaskWidth),
       DbText(DefaultGateway, kMaskWidth), DbText(TrapIP, kMaskWidth), DbText(RfChannelDvcIp, kRfIpWidth), port,
       DbText(RfChannelDvcCommunity, kRfCommunityWidth), DbText(HEIP)});
}

void cHeInfo::SaveNew() {
  gADO().DBWrite().Execute(QStringLiteral("INSERT INTO HEInfo (HEIP) VALUES (?)"), {DbText(HEIP)});
  SaveMe();
}

QString cHeInfo::RfChannelDvcKey() const {
  if (const auto tester = FindTrsByAddress(RfChannelDvcIp, RfChannelDvcPort)) return tester->TrsIndex;
  return RfChannelDvcIp + QLatin1Char(':') + QString::number(RfChannelDvcPort);
}

const cRfChannelS& cHeInfo::UpdateRfChannelS() {
  RfChannelS = RfChannelDvcIp.isEmpty() ? cRfChannelS() : LoadRfChannelS(RfChannelDvcKey());
  return RfChannelS;
}
