#include "HeRefreshCycle.h"

#include "EngineTransport.h"
#include "HeTransponderSync.h"
#include "ModFunction.h"
#include "RegistrationSteps.h"
#include "SnmpEngine.h"
#include "cDirInfo.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cSnmpMessage.h"
#include "cStationOptions.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "cTrsType.h"
#include "cTrsTypeS.h"
#include "modFrmHE.h"
#include "modOid.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

VELTRIM_LANG_SECTION("frmPrpHEs")

namespace {

constexpr qint32 kTypeHec = 10;
constexpr qint32 kTypeHech = 11;
constexpr qint32 kNoSuchName = 2;
constexpr qint16 kBackgroundLevel = 3;
constexpr char kFirstColumn[] = ".2.2.1.2";  // of a head-end's transponder table
const QString kHecFirstColumn = QStringLiteral("1.3.6.1.4.1.17409.1.88") + QLatin1String(kFirstColumn);

// The key the station holds for the head-end that sent an answer: an operator types a
// head-end on port 161 without its port, and the answer still comes from port 161.
QString heKeyOf(const cSnmpMessage& msg) {
  const QString& cursor = gHEInfos().ReflashHEIP;
  if (KeyNamesEndpoint(cursor, msg.RemoteIP, msg.RemotePort)) return cursor;
  for (const auto& he : gHEInfos().Snapshot())
    if (KeyNamesEndpoint(he->HEIP, msg.RemoteIP, msg.RemotePort)) return he->HEIP;
  return msg.RemoteIP + QLatin1Char(':') + QString::number(msg.RemotePort);
}

QString firstOid(const cSnmpMessage& m) { return m.Variables->Count() >= 1 ? m.Variables->Item(1)->OID : QString(); }

QString valueAt(const cSnmpMessage& m, int i) { return m.Variables->Count() >= i ? m.Variables->Item(i)->Value : QString(); }

// A step asks for what follows each variable of the answer: the bare OIDs, in order.
cSnmpVariableSPtr nextStep(const cSnmpMessage& answer) {
  auto vars = std::make_shared<cSnmpVariableS>();
  for (const auto& v : *answer.Variables) vars->Add(MakeSnmpVariable(v->OID));
  return vars;
}

}  // namespace

HeRefreshCycle::HeRefreshCycle(SnmpEngine& engine, QObject* parent) : QObject(parent), engine_(engine) {
  Now = [] { return QDateTime::currentDateTime(); };
  InspectionHours = [] { return gStationOptions().InspectionHours(); };
  connect(&engine_, &SnmpEngine::UpDateMessage, this, &HeRefreshCycle::mSnmp_UpDateMessage);
  connect(&engine_, &SnmpEngine::HETrsListFail, this, &HeRefreshCycle::mSnmp_HETrsListFail);
  tmrBackPolling_.setInterval(1000);
  connect(&tmrBackPolling_, &QTimer::timeout, this, &HeRefreshCycle::tmrBackPolling_Timer);
}

HeRefreshCycle::~HeRefreshCycle() = default;

QString HeRefreshCycle::Cursor() const { return gHEInfos().ReflashHEIP; }

void HeRefreshCycle::face(cHeInfo& he) {
  RegistrationSteps* steps = StationContext::Current().Get<RegistrationSteps>();
  if (!steps) return;
  if (const auto own = he.ToTrsInfo()) steps->UpdateFace(*own);
}

void HeRefreshCycle::RefreshHe(const std::shared_ptr<cHeInfo>& MyHe) {
  if (MyHe) RefreshHe(*MyHe);
}

void HeRefreshCycle::RefreshHe(cHeInfo& MyHe) {
  try {
    MyHe.UpdateRfChannelS();
  } catch (...) {
    // The tester's channels stay as they were; the table is read all the same.
  }
  MyHe.ReflashRequest = true;
  face(MyHe);
  ReflashNextHE();
}

void HeRefreshCycle::ReflashNextHE() {
  QString& cursor = gHEInfos().ReflashHEIP;
  if (!cursor.isEmpty()) {
    if (gHEInfos().Item(cursor)) return;  // its turn is still running
    cursor.clear();                       // deleted during its turn
    lvTrs_.Clear();
  }
  for (const auto& he : gHEInfos().Snapshot()) {
    if (!he->ReflashRequest) continue;
    cursor = he->HEIP;
    lvTrs_.Clear();
    face(*he);
    const auto type = gTrsTypeS().Item(he->HeType());
    if (!type || type->mibNscrtv.isEmpty()) {
      // A head-end without a table of its own: nothing to walk, the next one's turn.
      he->ReflashRequest = false;
      cursor.clear();
      face(*he);
      continue;
    }
    if (SendHeCommInfo) SendHeCommInfo(he->HEIP, he->HeType());
    startWalk(he->HEIP, he->HeType());
    return;
  }
}

void HeRefreshCycle::startWalk(const QString& HEIP, qint32 heType) {
  walkType_ = heType;
  // The query's first binding: the first column of the kind's table.
  const auto type = gTrsTypeS().Item(heType);
  asked_ = type ? type->mibNscrtv + QLatin1String(kFirstColumn) : QString();
  engine_.SendHeTrsListQuery(HEIP, heType, RequestPurpose::HeTransponders);
}

bool HeRefreshCycle::RestartCycle() {
  gHEInfos().ReflashHEIP.clear();
  lvTrs_.Clear();
  ReflashNextHE();
  return !gHEInfos().ReflashHEIP.isEmpty();
}

void HeRefreshCycle::RefreshAllAtStart() {
  if (!gStationOptions().RefreshHeOnBoot()) return;
  for (const auto& he : gHEInfos().Snapshot()) {
    he->LogRequest = false;
    const auto node = he->DirInfo();
    if (node && node->DirType == 4) RefreshHe(*he);
  }
}

void HeRefreshCycle::FinishHeRound(QString HEIP) {
  // A copy: the key may be the cursor itself, which is emptied first.
  gHEInfos().ReflashHEIP.clear();
  lastRead_.insert(HEIP.toLower(), Now());
  lvTrs_.Clear();
  if (const auto he = gHEInfos().Item(HEIP)) {
    he->ReflashRequest = false;
    face(*he);
  }
  ReflashNextHE();
}

void HeRefreshCycle::mSnmp_HETrsListFail(const TrsPtr& TrsHe) {
  if (TrsHe && !TrsHe->TrsIndex.isEmpty() && SameDeviceKey(TrsHe->TrsIndex, gHEInfos().ReflashHEIP))
    FinishHeRound(gHEInfos().ReflashHEIP);
}

void HeRefreshCycle::mSnmp_UpDateMessage(const cSnmpMessage& msg) {
  if (PurposeOf(msg.Tag) != RequestPurpose::HeTransponders) return;
  const QString key = heKeyOf(msg);
  try {
    const qint16 cls = ClassifyHeOid(firstOid(msg));
    if (msg.SnmpCommandType == SnmpPdu::kGetNext)
      HndHeTrsTableReply(key, msg, cls);
    else if (msg.SnmpCommandType == SnmpPdu::kGet && cls == HeOidClass::kFirstColumn)
      HndHeTrsRowReply(key, msg);
  } catch (...) {
    if (const auto he = gHEInfos().Item(key)) he->ReflashRequest = false;
  }
}

void HeRefreshCycle::HndHeTrsTableReply(const QString& HEIP, const cSnmpMessage& msg, qint16 cls) {
  // A late answer of a finished turn.
  if (HEIP.isEmpty() || !SameDeviceKey(HEIP, gHEInfos().ReflashHEIP)) return;
  if (msg.Exception == kNoSuchName) {
    const QString first = firstOid(msg);
    if (first == kHecFirstColumn)
      startWalk(HEIP, kTypeHech);  // no controller's table: the proxy's
    else
      FinishHeRound(HEIP);
    return;
  }
  // Any other error, or an answer the walk cannot go on from, would leave the turn
  // open until the watchdog: it ends here, and the list read so far is not handed over.
  if (msg.Exception != 0) return FinishHeRound(HEIP);
  if (msg.Variables->Count() >= 1 && !asked_.isEmpty() && !OidComesAfter(firstOid(msg), asked_)) {
    // An agent that echoes the row asked for, or goes back, would keep the turn going
    // round or end it with rows it made up: it ends, and the list is not handed over.
    ShowStatusMessage(HEIP + QStringLiteral(": ") + LangText(11) + asked_, true);
    return FinishHeRound(HEIP);
  }
  if (cls == HeOidClass::kKeyColumn || cls == HeOidClass::kOther) {
    // The first column has walked past its last row: the table is complete.
    engine_.HeSync().SyncHeTransponders(HEIP, lvTrs_.ToTransponderList(true));
    return FinishHeRound(HEIP);
  }
  if (cls != HeOidClass::kFirstColumn || msg.Variables->Count() < 1) return FinishHeRound(HEIP);
  const QString last = msg.Variables->Item(msg.Variables->Count())->OID;
  if (ClassifyHeOid(last) != HeOidClass::kTableColumn) {
    // The last column left the table before the first did: the rows cannot be trusted.
    ShowStatusMessage(HEIP + QStringLiteral(": ") + LangText(1), true);
    return FinishHeRound(HEIP);
  }
  FillHeTrsList(lvTrs_, walkType_, msg);
  asked_ = firstOid(msg);
  engine_.SendHeSnmp(HEIP, nextStep(msg), SnmpPdu::kGetNext, RequestPurpose::HeTransponders);
}

void HeRefreshCycle::SendChkTrsInfo(const TrsPtr& myTrs) {
  if (!myTrs || myTrs->IsHe() || myTrs->HEIP.isEmpty()) return;
  const TrsPtr own = gTrsInfos().Item(myTrs->HEIP);
  if (!own) return;
  const auto type = own->TypeInfo();
  if (!type || type->mibNscrtv.isEmpty()) return;
  const qint32 sub = GetOidLastIndex(type->mibNscrtv);
  SendHeTrsRowRequest(myTrs->HEIP, static_cast<qint16>(sub), myTrs->TrsIdInHe, RequestPurpose::HeTransponders);
}

void HeRefreshCycle::SendHeTrsRowRequest(const QString& HEIP, qint16 subNumber, qint16 row,
                                         RequestPurpose purpose) {
  const QString base = QStringLiteral("1.3.6.1.4.1.17409.1.") + QString::number(subNumber) + QStringLiteral(".2.2.1.");
  const QString last = subNumber == 89 ? QStringLiteral("9.") : QStringLiteral("12.");
  auto vars = std::make_shared<cSnmpVariableS>();
  for (const QString& col : {QStringLiteral("2."), QStringLiteral("3."), QStringLiteral("4."), last})
    vars->Add(MakeSnmpVariable(base + col + QString::number(row)));
  engine_.SendHeSnmp(HEIP, vars, SnmpPdu::kGet, purpose);
}

void HeRefreshCycle::HndHeTrsRowReply(const QString& HEIP, const cSnmpMessage& msg) {
  const QString address = valueAt(msg, 1);
  const QString key = valueAt(msg, 2);
  const QString link = valueAt(msg, 3);
  const QString kind = valueAt(msg, 4);
  const qint32 row = GetOidLastIndex(firstOid(msg));
  const auto he = gHEInfos().Item(HEIP);
  const TrsPtr record = key.isEmpty() ? nullptr : gTrsInfos().Item(HeTrsList::KnownKey(key));
  if (!record || record->IpAddress() != address) {
    // The head-end's table says something else than the station knows: read it again.
    if (he) RefreshHe(*he);
    return;
  }
  engine_.HeSync().ReRegisterTransponder(static_cast<qint16>(row), record->TrsIndex, HEIP,
                                         link.trimmed() == QLatin1String("1"), record->IpAddress(), kind);
}

void HeRefreshCycle::StartBackPolling() { tmrBackPolling_.start(); }

void HeRefreshCycle::FollowHeadEnds(const QDateTime& now) {
  // Only devices reached directly are asked by the reachability test; those behind a
  // smart head-end are followed through its table, which says which are on line. One
  // head-end at a time, the one read longest ago, and none more often than the test's
  // own period, so a large network only makes the round slower.
  if (!engine_.DetectIpNeEnable() || !gHEInfos().ReflashHEIP.isEmpty()) return;
  const qint64 period = engine_.DetectIpNeInteval() + 2;
  // A head-end never read comes before any that was; the first in order among equals.
  const auto older = [](const QDateTime& a, const QDateTime& b) { return !a.isValid() ? b.isValid() : b.isValid() && a < b; };
  std::shared_ptr<cHeInfo> due;
  QDateTime dueRead;
  for (const auto& he : gHEInfos().Snapshot()) {
    const auto node = he->DirInfo();
    const TrsPtr own = gTrsInfos().Item(he->HEIP);
    if (!node || node->DirType != 4 || !own || !own->isOnline) continue;
    const QDateTime read = lastRead_.value(he->HEIP.toLower());
    if (read.isValid() && read.secsTo(now) < period) continue;
    if (!due || older(read, dueRead)) {
      due = he;
      dueRead = read;
    }
  }
  if (due) RefreshHe(*due);
}

void HeRefreshCycle::tmrBackPolling_Timer() {
  try {
    const QDateTime now = Now();
    FollowHeadEnds(now);
    if (now.time().minute() > 0) return;
    const QDateTime hour(now.date(), QTime(now.time().hour(), 0));
    if (handledHour_ == hour) return;
    handledHour_ = hour;
    const quint32 mask = InspectionHours();
    if (!(mask & (1u << now.time().hour()))) return;
    for (const auto& he : gHEInfos().Snapshot()) {
      EngineTransport* t = engine_.ManagerAt(he->HeID);
      if (t && t->BufferCount(kBackgroundLevel) != 0) continue;
      he->LogRequest = true;
      RefreshHe(*he);
    }
    for (const TrsPtr& trs : gTrsInfos().Snapshot())
      if (trs->HEIP.isEmpty()) engine_.HeSync().StartBackPolling(*trs);
  } catch (...) {
    // A failed tick is tried again at the next inspection hour.
  }
}
