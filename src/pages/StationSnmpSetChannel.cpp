#include "StationSnmpSetChannel.h"

#include "PhyPosText.h"
#include "SnmpEngine.h"
#include "TranslateForm.h"
#include "cTrsInfos.h"
#include "frmSnmpSet.h"
#include "modErr.h"
#include "modOid.h"
#include "modPublicFunction.h"
#include "modlanguage.h"
#include "ModStringTrans.h"

// The dialog's texts that only the station's channel gives.
VELTRIM_LANG_SECTION("frmSnmpSet")

namespace {
constexpr RequestPurpose kPurpose = RequestPurpose::ValueSetting;
}

void StationSnmpSetChannel::Attach(frmSnmpSet* dialog, const SnmpSetTarget& target) {
  Detach();
  dialog_ = dialog;
  target_ = target;
  links_.push_back(QObject::connect(&engine_, &SnmpEngine::TrsSnmpSetting, dialog,
                                    [this](const cSnmpMessage& m) { answer(m); }));
  // The dialog's requests all go through element 0, so its time-outs are that
  // transport's; the engine's own time-out event names only known devices.
  if (EngineTransport* zero = engine_.ManagerAt(0)) {
    links_.push_back(QObject::connect(zero, &EngineTransport::TimeOut, dialog,
                                      [this](const cSnmpMessage& m) { timedOut(m); }));
    links_.push_back(QObject::connect(zero, &EngineTransport::Withdrawn, dialog,
                                      [this](const cSnmpMessage& m) { withdrawn(m); }));
  }
}

void StationSnmpSetChannel::Detach() {
  for (const auto& link : links_) QObject::disconnect(link);
  links_.clear();
  pending_.clear();
  dialog_ = nullptr;
}

void StationSnmpSetChannel::Read(const SnmpSetTarget& t) {
  pending_.insert(engine_.QueueSnmp(t.IpAddress, t.CommunityRead, t.MibOid, t.MibIndex, QString(), SnmpPdu::kGet,
                                    0, kPurpose));
}

void StationSnmpSetChannel::Write(const SnmpSetTarget& t, const QString& value) {
  pending_.insert(engine_.QueueSnmp(t.IpAddress, t.CommunityWrite, t.MibOid, t.MibIndex, value, SnmpPdu::kSet, 0,
                                    kPurpose));
}

QString StationSnmpSetChannel::ValueOfText(const QString& MibOid, const QString& text) {
  return DspToEValue(MibOid, text);
}

QString StationSnmpSetChannel::ObjectCaption(const SnmpSetTarget& t) {
  return GetPhyPosText(IsMacHex(t.CommunityRead) ? t.CommunityRead : t.IpAddress, t.MibOid, t.MibIndex);
}

bool StationSnmpSetChannel::Keep(const SnmpSetTarget& t, const QString& value) {
  TrsPtr trs = gTrsInfos().Item(t.CommunityRead);
  if (!trs) trs = gTrsInfos().Item(t.IpAddress);
  if (!trs) return false;
  trs->SaveTrsVariable(t.MibOid, t.MibIndex, value);
  engine_.RaiseUpDateEvalue(trs, t.MibOid, t.MibIndex, value);
  return true;
}

void StationSnmpSetChannel::Translate(QWidget* dialog) { TranslateForm(dialog); }

void StationSnmpSetChannel::ShowError() { ShowErrDescription(); }

bool StationSnmpSetChannel::ours(const cSnmpMessage& m) const {
  if (!dialog_ || PurposeOf(m.Tag) != kPurpose || !pending_.contains(m.ID)) return false;
  // The address compares by its parts, so "10.0.0.5" and "10.0.0.5:161" are one.
  const IpPort to = ParseIpPort(target_.IpAddress);
  if (m.RemoteIP != to.Ip || m.RemotePort != to.Port) return false;
  if (m.Variables->Count() < 1) return false;
  const OidParts parts = SplitOid(m.Variables->Item(1)->OID);
  return parts.ObjectOid == target_.MibOid && parts.Instance == target_.MibIndex;
}

void StationSnmpSetChannel::answer(const cSnmpMessage& m) {
  try {
    if (!ours(m)) return;
    pending_.remove(m.ID);
    if (m.Exception != 0) {
      dialog_->ShowFailure(SnmpEngine::SnmpErrorText(m.Exception));
      return;
    }
    dialog_->ShowAnswer(EValueToDsp(target_.MibOid, m.Variables->Item(1)->Value));
  } catch (...) {
    // A fault in an answer ends its handling; the dialog keeps what it shows.
  }
}

void StationSnmpSetChannel::timedOut(const cSnmpMessage& request) {
  try {
    if (!ours(request)) return;
    pending_.remove(request.ID);
    dialog_->ShowTimeOut();
  } catch (...) {
  }
}

void StationSnmpSetChannel::withdrawn(const cSnmpMessage& request) {
  try {
    if (!ours(request)) return;
    pending_.remove(request.ID);
    dialog_->ShowFailure(LangText(1));
  } catch (...) {
  }
}
