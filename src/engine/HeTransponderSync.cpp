#include "HeTransponderSync.h"

#include "AlarmTableStore.h"
#include "DbConnection.h"
#include "DeviceStore.h"
#include "EngineTransport.h"
#include "ModFunction.h"
#include "RaisedError.h"
#include "RegistrationSteps.h"
#include "RegistrationWalk.h"
#include "SnmpEngine.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "modPublicFunction.h"

namespace {

constexpr qint32 kTypeHeProxy = 11;      // the equipment-room device proxy
constexpr qint32 kTypeHeadEndDevice = 20;
constexpr int kOmissionsToDelete = 2;

// A head-end typed without its port is the one on port 161.
bool sameKey(const QString& a, const QString& b) { return SameDeviceKey(a, b); }

void updateFace(cTrsInfo& trs) {
  if (RegistrationSteps* steps = StationContext::Current().Get<RegistrationSteps>()) steps->UpdateFace(trs);
}

void save(cTrsInfo& trs) {
  try {
    trs.SaveMe();
  } catch (const RaisedError&) {
  }
}

// The devices reached through the head-end, collected before any is changed.
std::vector<TrsPtr> devicesOf(const QString& HEIP) {
  std::vector<TrsPtr> out;
  for (const TrsPtr& t : gTrsInfos())
    if (sameKey(t->HEIP, HEIP)) out.push_back(t);
  return out;
}

// A list that can say a device is gone: read to its end and naming something.
bool provesAbsence(const HeTransponderList& List) { return List.Complete && !List.Rows.empty(); }

}  // namespace

HeTransponderSync::HeTransponderSync(SnmpEngine& engine) : engine_(engine) {}

void HeTransponderSync::SyncHeTransponders(const QString& HEIP, const HeTransponderList& List) {
  AddListedHeTransponders(HEIP, List);
  MarkMissingHeTransponders(HEIP, List);
  RemoveStaleHeNodes(HEIP, List);
  if (const auto he = gHEInfos().Item(HEIP)) he->LogRequest = false;
}

bool HeTransponderSync::IsOnlineMark(const QString& Mark) {
  const QString m = Mark.toUpper();
  return m == QStringLiteral("√") || m == QLatin1String("OLINE") || m == QLatin1String("ONLINE");
}

void HeTransponderSync::AddListedHeTransponders(const QString& HEIP, const HeTransponderList& List) {
  for (const HeListRow& row : List.Rows) {
    if (const TrsPtr t = gTrsInfos().Item(row.Key)) {
      t->IsSnmpTimerOut = false;
      // Left over from a sync that stopped before its deletion: listed again, so it
      // goes on with its registration instead.
      if (t->DownFlag == cTrsInfo::kRegUnlisted && sameKey(t->HEIP, HEIP)) {
        t->DownFlag = cTrsInfo::kRegPending;
        save(*t);
      }
    }
    ReRegisterTransponder(static_cast<qint16>(row.Number.toInt()), row.Key, HEIP, IsOnlineMark(row.Online),
                          row.Address, row.State);
  }
  if (ListShown) ListShown();
}

void HeTransponderSync::ReRegisterTransponder(qint16 TrsIdInHe, const QString& TrsIndex, const QString& HEIP,
                                              bool IsOnline, const QString& Address, const QString& State) {
  if (!IsMacHex(TrsIndex)) return;
  TrsPtr trs = gTrsInfos().Item(TrsIndex);
  if (trs) {
    if (!sameKey(trs->HEIP, HEIP)) return;  // another head-end's transponder
    if (trs->IpAddress() != Address) {
      trs->SetIpAddress(Address);
      save(*trs);
    }
  } else {
    if (!GetOrCreateTrs) return;
    trs = GetOrCreateTrs(TrsIndex, HEIP, TrsIndex, Address);
    if (!trs) return;
  }
  // A new device takes its row too: the row check asks the head-end for it by number.
  if (trs->TrsIdInHe != TrsIdInHe) {
    trs->TrsIdInHe = TrsIdInHe;
    save(*trs);
  }
  omitted_.remove(trs->TrsIndex.toLower());
  ResetTrsPolling(trs, IsOnline, State);
  updateFace(*trs);
  if (IsOnline) engine_.Walk().RegNextTrs();
  const auto he = trs->ParentHEInfo();
  if (he && he->LogRequest && IsOnline) StartBackPolling(*trs);
}

void HeTransponderSync::ResetTrsPolling(const TrsPtr& Trs, bool IsOnline, const QString& State) {
  engine_.UpdateLinkState(Trs, IsOnline);
  if (Trs->DownFlag != cTrsInfo::kRegistered) return;
  const auto he = Trs->ParentHEInfo();
  if (const auto status = ListStateToNeStatus(he ? he->HeType() : 0, State)) engine_.alarmTables().UpdateNeStatus(Trs, *status);
  if (Trs->TypeID == kTypeHeadEndDevice || Trs->isOnline) return;
  if (EngineTransport* t = engine_.GetManagerOfTrs(*Trs)) {
    t->ClsAllBufferByTrs(Trs->TrsIndex);
    t->ClsAllBufferByTrs(Trs->IpAddress());
  }
}

std::optional<qint32> HeTransponderSync::ListStateToNeStatus(qint32 HeType, const QString& State) {
  if (HeType == kTypeHeProxy) {
    if (State == QLatin1String("2") || State == QLatin1String("24") || State == QLatin1String("8")) return 2;
    if (State == QLatin1String("3") || State == QLatin1String("16")) return 4;
    return 0;
  }
  try {
    return GetAlarmKind(State);
  } catch (const RaisedError&) {
    return std::nullopt;
  }
}

void HeTransponderSync::MarkMissingHeTransponders(const QString& HEIP, const HeTransponderList& List) {
  if (!provesAbsence(List)) return;
  for (const TrsPtr& t : devicesOf(HEIP)) {
    if (IsTrsInList(*t, List)) continue;
    int& count = omitted_[t->TrsIndex.toLower()];
    if (++count < kOmissionsToDelete) continue;
    t->DownFlag = cTrsInfo::kRegUnlisted;
    save(*t);
    updateFace(*t);
  }
}

bool HeTransponderSync::IsTrsInList(const cTrsInfo& Trs, const HeTransponderList& List) {
  for (const HeListRow& row : List.Rows)
    if (sameKey(row.Key, Trs.TrsIndex)) return true;
  return false;
}

void HeTransponderSync::RemoveStaleHeNodes(const QString& HEIP, const HeTransponderList& List) {
  if (!provesAbsence(List) || !DeleteNodeTree) return;
  std::vector<qint32> nodes;
  for (const TrsPtr& t : devicesOf(HEIP))
    if (t->DownFlag == cTrsInfo::kRegUnlisted && !IsTrsInList(*t, List)) {
      nodes.push_back(t->DirID);
      omitted_.remove(t->TrsIndex.toLower());
    }
  for (qint32 dirId : nodes) DeleteNodeTree(dirId);
}

void HeTransponderSync::StartBackPolling(const cTrsInfo& Trs) {
  DbRows rows;
  try {
    rows = DeviceStore::AnalogKeys(Trs.TrsIndex);
  } catch (const RaisedError&) {
    return;
  }
  for (const auto& row : rows.Rows)
    engine_.SendTrsSnmp(Trs.TrsIndex, row[0].toString(), row[1].toString(), QString(), SnmpPdu::kGet, 3,
                        RequestPurpose::BackPolling);
}
