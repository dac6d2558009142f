#include "RegistrationWalk.h"

#include "CmtsView.h"
#include "DbConnection.h"
#include "DeviceStore.h"
#include "EngineGuard.h"
#include "EngineTransport.h"
#include "RaisedError.h"
#include "SnmpEngine.h"
#include "StartAlarmCheck.h"
#include "SnmpLog.h"
#include "cCrtInfo.h"
#include "cDba.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cOidMib.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "modOid.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

VELTRIM_LANG_SECTION("frmSnmp")

namespace {

constexpr char kWalkStart[] = "1.3.6";
constexpr char kHmsTree[] = "1.3.6.1.4.1.5591.1";
// The channel-id column of the DOCSIS downstream channel table: the walk leaves the
// rest of the standard MIB and the enterprises tree out from there.
constexpr char kDownChannelIdColumn[] = "1.3.6.1.2.1.10.127.1.1.1.1.1";
constexpr char kAfterEnterprises[] = "1.3.6.1.5";
constexpr qint32 kCmtsType = 29;

// The OID lies in the subtree (at a sub-identifier boundary, so that ".1.20" is not
// taken for a part of ".1.2").
bool under(const QString& oid, const QString& tree) {
  return oid.startsWith(tree) && (oid.size() == tree.size() || oid.at(tree.size()) == QLatin1Char('.'));
}

bool sameDevice(const TrsPtr& slot, const cTrsInfo& trs) {
  return slot && slot->TrsIndex.compare(trs.TrsIndex, Qt::CaseInsensitive) == 0;
}

}  // namespace

RegistrationWalk::RegistrationWalk(SnmpEngine& engine) : engine_(engine) {}

void RegistrationWalk::face(cTrsInfo& Trs) {
  if (Face) guarded([&] { Face(Trs); });
}

void RegistrationWalk::UpdateFace(cTrsInfo& Trs) { face(Trs); }

bool RegistrationWalk::isCurrent(const cTrsInfo& Trs) const {
  if (!Trs.HEIP.isEmpty()) {
    const auto he = Trs.ParentHEInfo();
    return he && sameDevice(he->RegTrs, Trs);
  }
  return sameDevice(gCrtInfo().RegTrs, Trs);
}

void RegistrationWalk::queueStep(const TrsPtr& Trs, const QString& Oid) {
  Step& step = steps_[Trs->TrsIndex.toUpper()];
  step.Oid = Oid;
  ++step.Count;
  engine_.SendTrsSnmp(Trs->TrsIndex, Oid, QString(), QString(), SnmpPdu::kGetNext, 2, RequestPurpose::Registration);
}

void RegistrationWalk::startWalk(const TrsPtr& Trs) {
  face(*Trs);
  steps_.remove(Trs->TrsIndex.toUpper());
  queueStep(Trs, Trs->LastOID.isEmpty() ? QString::fromLatin1(kWalkStart) : Trs->LastOID);
  guarded([&] { engine_.OnTrapAlarm(Trs, cOidMib().TrapOIDRegist(), QString(), QStringLiteral("2"), 7); });
}

void RegistrationWalk::RegNextTrs() {
  RegNextTrsAllHe();
  TrsPtr& slot = gCrtInfo().RegTrs;
  if (!slot) {
    TrsPtr next;
    for (const auto& t : gTrsInfos())
      if (t->HEIP.isEmpty() && t->DownFlag == cTrsInfo::kRegPending && !t->TrsIndex.isEmpty() && t->isOnline &&
          !t->IsHe()) {
        next = t;
        break;
      }
    if (!next) return;
    slot = next;
    startWalk(next);
    return;
  }
  const TrsPtr still = gTrsInfos().Item(slot->TrsIndex);
  if (still && still->DownFlag == cTrsInfo::kRegPending) return;
  slot.reset();
  RegNextTrs();
}

void RegistrationWalk::RegNextTrsAllHe() {
  for (const auto& he : gHEInfos().Snapshot()) RegNextHeTrs(*he);
}

void RegistrationWalk::RegNextHeTrs(cHeInfo& He) {
  if (!He.RegTrs) {
    TrsPtr next;
    for (const auto& t : gTrsInfos())
      if (t->DownFlag == cTrsInfo::kRegPending && !t->TrsIndex.isEmpty() && t->isOnline &&
          t->ParentHEInfo().get() == &He) {
        next = t;
        break;
      }
    if (!next) return;
    He.RegTrs = next;
    startWalk(next);
    return;
  }
  const TrsPtr still = gTrsInfos().Item(He.RegTrs->TrsIndex);
  if (!still) {
    He.RegTrs.reset();
    RegNextTrs();
  } else if (still->DownFlag != cTrsInfo::kRegPending) {
    He.RegTrs.reset();
    RegNextHeTrs(He);
  }
}

void RegistrationWalk::ContinueRegWalk(const TrsPtr& Trs, const QString& Oid, const QString& Value,
                                       RequestPurpose Purpose) {
  Q_UNUSED(Value);
  if (!Trs || Purpose != RequestPurpose::Registration) return;
  // An agent that answers a GetNext with the OID asked for, or an earlier one, would
  // keep the walk going round for ever.
  const Step step = steps_.value(Trs->TrsIndex.toUpper());
  if (!step.Oid.isEmpty() && !OidComesAfter(Oid, step.Oid)) {
    stopWalk(Trs, LangText(23) + step.Oid);
    return;
  }
  // Each step goes past the last, yet an agent can make up OIDs without end.
  if (step.Count >= MaxSteps) {
    stopWalk(Trs, LangText(26) + QString::number(MaxSteps));
    return;
  }
  QString next = Oid;
  // The alarms subtree is left after its first variable for the common subtree.
  const cOidMib mib(Trs->MIBType);
  if (under(Oid, mib.alarmident())) next = mib.commonident();
  RegGetNext(Trs, next);
}

void RegistrationWalk::RegGetNext(const TrsPtr& Trs, const QString& Oid) {
  if (!Trs) return;
  QString oid = Oid;
  if (oid.contains(QLatin1Char('.')) && GetOidParent(oid) == QLatin1String(kDownChannelIdColumn))
    oid = QString::fromLatin1(kAfterEnterprises);
  if (isCurrent(*Trs) && Trs->DownFlag == cTrsInfo::kRegPending)
    queueStep(Trs, oid);
  else
    steps_.remove(Trs->TrsIndex.toUpper());
  const bool first = Trs->LastOID.isEmpty();
  Trs->LastOID = oid;
  if (first) face(*Trs);
  guarded([&] { Trs->SaveMe(); });
}

void RegistrationWalk::HandleRegResponse(const TrsPtr& Trs, const cSnmpMessage& Message) {
  if (!Trs || PurposeOf(Message.Tag) != RequestPurpose::Registration) return;
  if (Message.Exception == 0) {
    // An answer without a variable says nothing about where the tree goes on.
    if (Message.Variables->Count() == 0) stopWalk(Trs, LangText(24));
    return;
  }
  if (Message.Exception != 2) {
    stopWalk(Trs, LangText(22) + QString::number(Message.Exception) + QLatin1Char(' ') +
                      SnmpEngine::SnmpErrorText(Message.Exception));
    return;
  }
  // noSuchName: the end of the agent's view in SNMPv1; the agent returns the OID asked.
  if (Message.Variables->Count() == 0) {
    RegEnd(Trs);
    return;
  }
  const QString oid = Message.Variables->Item(1)->OID;
  if (oid == QLatin1String(kWalkStart)) {
    queueStep(Trs, QString::fromLatin1(kHmsTree));
  } else if (oid.left(10) == QLatin1String("1.3.6.1.4.") && !ParseIpPort(Trs->TrsIndex).Ip.isEmpty() &&
             !Trs->QvIpSimpleInfoUsed && !OidComesAfter(oid, cOidMib().QvIpSimpleInfo())) {
    // Once per registration, the maker's IP-information subtree. A view that ends past
    // it has been walked through it already: a jump back would walk, and store, every
    // object after it a second time.
    Trs->QvIpSimpleInfoUsed = true;
    queueStep(Trs, cOidMib().QvIpSimpleInfo());
  } else {
    RegEnd(Trs);
  }
}

void RegistrationWalk::RegEnd(const TrsPtr& Trs) {
  if (!Trs) return;
  steps_.remove(Trs->TrsIndex.toUpper());
  if (Trs->DownFlag == cTrsInfo::kRegPending) {
    Trs->DownFlag = cTrsInfo::kRegistered;
    guarded([&] { Trs->SaveMe(); });
    if (engine_.AlertBeep) engine_.AlertBeep(QStringLiteral("NewTrs"));
    guarded([&] { engine_.OnTrapAlarm(Trs, cOidMib().TrapOIDRegist(), QString(), QStringLiteral("1"), 1); });
    engine_.SpTrsRegend(Trs);
    // The walk has read the alarm rows: the alarms left from before the start, and
    // those that began meanwhile, are brought into line.
    engine_.AlarmChecks().Registered(Trs);
  }
  face(*Trs);
  RegNextTrs();
  if (!Trs->HEIP.isEmpty()) {
    if (SendChkTrsInfo) SendChkTrsInfo(Trs);
  } else if (Trs->TypeID == kCmtsType) {
    if (CmtsView* cmts = StationContext::Current().Get<CmtsView>()) guarded([&] { cmts->RefreshCmts(Trs); });
  }
  if (engine_.StatusMessage) engine_.StatusMessage(Trs->TrsIndex + QStringLiteral(": End Of The MIB"), false);
}

void RegistrationWalk::RegTimeOut(const TrsPtr& Trs, const cSnmpMessage& Request) {
  if (!Trs || PurposeOf(Request.Tag) != RequestPurpose::Registration) return;
  steps_.remove(Trs->TrsIndex.toUpper());
  if (Trs->HEIP.isEmpty() || Trs->DownFlag == cTrsInfo::kRegistered) return;
  Trs->DownFlag = cTrsInfo::kRegPaused;
  face(*Trs);
  RegNextTrs();
}

void RegistrationWalk::stopWalk(const TrsPtr& Trs, const QString& Why) {
  steps_.remove(Trs->TrsIndex.toUpper());
  if (Trs->DownFlag != cTrsInfo::kRegPending) return;
  // Not registered: paused where it stood, so that a resume goes on from LastOID.
  Trs->DownFlag = cTrsInfo::kRegPaused;
  guarded([&] { Trs->SaveMe(); });
  face(*Trs);
  const QString line = Trs->TrsIndex + LangText(21) + Why;
  if (engine_.StatusMessage) engine_.StatusMessage(line, true);
  // The status line fades; a walk that did not finish is looked for later.
  SnmpLog::WriteErrLine(line);
  RegNextTrs();
}

void RegistrationWalk::TrsRegRequest(const TrsPtr& Trs, bool IsAuto) {
  if (!Trs) return;
  if (engine_.StatusMessage)
    engine_.StatusMessage(LangText(11) + Trs->TrsIndex + (IsAuto ? LangText(12) : LangText(13)), true);
  if (EngineTransport* t = engine_.GetManagerOfTrs(*Trs)) t->ClsAllBufferByTrs(Trs->TrsIndex);
  emit TrsRegRequested(Trs);
  Rereg(*Trs);
}

void RegistrationWalk::Rereg(cTrsInfo& Trs) {
  if (Trs.DownFlag == cTrsInfo::kRegPending) return;
  // What was learnt from the device goes; its alarm history and current alarms
  // (LogTrap, CrtAlarm) and its polled history (LogVariable) stay. An automatic
  // re-registration runs inside the answer's own transaction.
  DeviceStore::DeleteLearntRows(Trs.TrsIndex);
  steps_.remove(Trs.TrsIndex.toUpper());
  // A device keyed by its address is tried at once. Its link state goes through the
  // engine, so that an open link-down alarm is closed rather than left behind.
  if (!ParseIpPort(Trs.TrsIndex).Ip.isEmpty())
    if (const TrsPtr held = gTrsInfos().Item(Trs.TrsIndex)) engine_.UpdateLinkState(held, true);
  if (Trs.TypeID != kCmtsType) Trs.TypeID = 1;
  Trs.DownFlag = cTrsInfo::kRegPending;
  Trs.IsUseSysName = false;
  Trs.LastOID.clear();
  Trs.LogicID.clear();
  Trs.SysName.clear();
  Trs.MIBType = 0;
  Trs.QvIpSimpleInfoUsed = false;
  Trs.CmtsChannelCol.Clear();
  gDba().TrsSaveNew(Trs);
  RegNextTrs();
  face(Trs);
}

void RegistrationWalk::RegMonitorTick() {
  bool ok = false;
  const double limit = engine_.WatchdogTimeOutText().trimmed().toDouble(&ok);
  if (!ok) return;
  // A 16-bit count: it stays at its top once that is reached, and the watchdog keeps
  // acting on every tick until a transport is active again.
  if (engine_.RegIdleTicks < 32767) ++engine_.RegIdleTicks;
  if (engine_.RegIdleTicks > limit + 3) RegMonitorCheck();
}

void RegistrationWalk::RegMonitorCheck() {
  if (RestartHeRefresh && RestartHeRefresh()) {
    // A head-end refresh that starts again does not hold the walks back: an empty walk
    // slot takes its next device now, not once every refresh has gone quiet (a running
    // walk keeps its slot).
    RegNextTrs();
    return;
  }
  gCrtInfo().RegTrs.reset();
  for (const auto& he : gHEInfos().Snapshot()) {
    if (!he->RegTrs) continue;
    if (const TrsPtr t = gTrsInfos().Item(he->RegTrs->TrsIndex)) {
      // Paused, not saved: the head-end's next device gets its turn.
      t->DownFlag = cTrsInfo::kRegPaused;
      steps_.remove(t->TrsIndex.toUpper());
      face(*t);
    }
    he->RegTrs.reset();
  }
  RegNextTrs();
}
