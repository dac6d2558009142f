#include "HeDetection.h"

#include "HeRefreshCycle.h"
#include "HeTransponderSync.h"
#include "ModFunction.h"
#include "ModStringTrans.h"
#include "RegistrationSteps.h"
#include "SnmpEngine.h"
#include "cDba.h"
#include "cDirInfo.h"
#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cRsDir.h"
#include "cSnmpMessage.h"
#include "cStationOptions.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "cTrsType.h"
#include "cTrsTypeS.h"
#include "modFrmHE.h"
#include "modHE.h"
#include "modNmsFunction.h"
#include "modOid.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QTimer>
#include <optional>

VELTRIM_LANG_SECTION("frmPrpHEs")

namespace {

constexpr qint32 kNoSuchName = 2;
constexpr qint32 kRootDir = 1;
constexpr qint16 kHeadEndLevel = 2;

QString firstOid(const cSnmpMessage& m) { return m.Variables->Count() >= 1 ? m.Variables->Item(1)->OID : QString(); }

// The key the station holds for the sender of an answer: a head-end or device typed
// without its port is the one on port 161; a sender the station does not know keeps
// its address and port.
QString knownKeyOf(const cSnmpMessage& msg) {
  for (const auto& he : gHEInfos().Snapshot())
    if (KeyNamesEndpoint(he->HEIP, msg.RemoteIP, msg.RemotePort)) return he->HEIP;
  const QString full = msg.RemoteIP + QLatin1Char(':') + QString::number(msg.RemotePort);
  if (gTrsInfos().Item(full)) return full;
  if (msg.RemotePort == 161 && gTrsInfos().Item(msg.RemoteIP)) return msg.RemoteIP;
  return full;
}

void face(cTrsInfo& trs) {
  if (RegistrationSteps* steps = StationContext::Current().Get<RegistrationSteps>()) steps->UpdateFace(trs);
}

cSnmpVariableSPtr scalars(const QStringList& objects) {
  auto vars = std::make_shared<cSnmpVariableS>();
  for (const QString& o : objects) vars->Add(MakeSnmpVariable(o + QStringLiteral(".0")));
  return vars;
}

// What one answer says, worked out before anything is stored.
struct CommInfo {
  std::optional<QString> SysName, SerialNo, LocalAddress, VerName;
  std::optional<QString> Version, UpTime, LocalMask, DefaultGateway, Segment, HEMask, TrapIP;
  std::optional<QString> RfIp, RfCommunity;
  std::optional<qint32> RfPort;
};

// Raises when a variable cannot be read; nothing is stored then.
CommInfo readCommInfo(qint32 heType, const cSnmpMessage& msg) {
  const HeOidTables t = InitHeOidTable(heType);
  CommInfo c;
  for (const auto& v : *msg.Variables) {
    const QString object = GetOidParent(v->OID);
    const QString text = EValueToDsp(object, v->Value);
    const auto at = [&](int i) { return object == t.HeOidTable[i]; };
    if (at(HeOid::kSysName)) c.SysName = text;
    else if (at(HeOid::kSerialNo)) c.SerialNo = text;
    else if (at(HeOid::kVersion)) c.Version = text;
    else if (at(HeOid::kUpTime)) c.UpTime = text;
    else if (at(HeOid::kLocalAddress)) c.LocalAddress = text;
    else if (at(HeOid::kLocalMask)) c.LocalMask = text;
    else if (at(HeOid::kDefaultGateway)) c.DefaultGateway = text;
    else if (at(HeOid::kSegment)) c.Segment = text;
    else if (at(HeOid::kHEMask)) c.HEMask = text;
    else if (at(HeOid::kTrapIP)) c.TrapIP = text;
    else if (at(HeOid::kVerName)) c.VerName = text;
    else if (t.HeRfOidTable.size() == HeOid::kRfCount) {
      if (object == t.HeRfOidTable[HeOid::kRfAddress]) c.RfIp = text;
      else if (object == t.HeRfOidTable[HeOid::kRfPort]) c.RfPort = text.trimmed().toInt();
      else if (object == t.HeRfOidTable[HeOid::kRfCommunity]) c.RfCommunity = text;
    }
  }
  return c;
}

template <typename T>
bool take(T& field, const std::optional<T>& value) {
  if (!value || field == *value) return false;
  field = *value;
  return true;
}

// The stored fields of a head-end and its device record, to put back when a save fails.
struct Fields {
  QString SysName, SerialNo, LocalAddress, VerName;
  QString Version, UpTime, LocalMask, DefaultGateway, Segment, HEMask, TrapIP, RfIp, RfCommunity;
  qint32 RfPort = 0;
  static Fields Of(const cTrsInfo& r, const cHeInfo& h) {
    return {r.SysName,  r.SerialNo,        r.LocalAddress, r.VerName,  h.Version, h.UpTime,         h.LocalMask,
            h.DefaultGateway, h.Segment, h.HEMask, h.TrapIP, h.RfChannelDvcIp, h.RfChannelDvcCommunity,
            h.RfChannelDvcPort};
  }
  void Restore(cTrsInfo& r, cHeInfo& h) const {
    r.SysName = SysName;
    r.SerialNo = SerialNo;
    r.LocalAddress = LocalAddress;
    r.VerName = VerName;
    h.Version = Version;
    h.UpTime = UpTime;
    h.LocalMask = LocalMask;
    h.DefaultGateway = DefaultGateway;
    h.Segment = Segment;
    h.HEMask = HEMask;
    h.TrapIP = TrapIP;
    h.RfChannelDvcIp = RfIp;
    h.RfChannelDvcCommunity = RfCommunity;
    h.RfChannelDvcPort = RfPort;
  }
};

}  // namespace

HeDetection::HeDetection(SnmpEngine& engine, HeRefreshCycle& cycle, QObject* parent)
    : QObject(parent), engine_(engine), cycle_(cycle) {
  DetectEnabled = [] { return gStationOptions().HeAutoDetect(); };
  RefreshNewHe = [] { return gStationOptions().AutoRefreshHe(); };
  connect(&engine_, &SnmpEngine::UpDateMessage, this, &HeDetection::mSnmp_UpDateMessage);
  connect(&engine_, &SnmpEngine::HELinkUp, this, &HeDetection::mSnmp_HELinkUp);
  connect(&engine_, &SnmpEngine::HETrsListFail, this, &HeDetection::mSnmp_HETrsListFail);
  cycle_.SendHeCommInfo = [this](const QString& HEIP, qint32 TypeID) { SendHeCommInfo(HEIP, TypeID); };
}

HeDetection::~HeDetection() { cycle_.SendHeCommInfo = nullptr; }

void HeDetection::RefreshHe(cHeInfo& he) { cycle_.RefreshHe(he); }

void HeDetection::HeDected(const QString& HEIP) { SendHeCommInfo(HEIP, kHeTypeHec); }

void HeDetection::SendHeCommInfo(const QString& HEIP, qint32 TypeID) {
  const HeOidTables t = InitHeOidTable(TypeID);
  const QStringList common(t.HeOidTable.begin(), t.HeOidTable.end());
  engine_.SendHeSnmp(HEIP, scalars(common), SnmpPdu::kGet, RequestPurpose::HeCommonInfo);
  if (TypeID == kHeTypeHec)
    engine_.SendHeSnmp(HEIP, scalars(common + t.HeRfOidTable), SnmpPdu::kGet, RequestPurpose::HeCommonInfo);
}

void HeDetection::mSnmp_HELinkUp(const QString& address) {
  if (DetectEnabled && DetectEnabled()) HeDected(address);
}

void HeDetection::mSnmp_UpDateMessage(const cSnmpMessage& msg) {
  if (ClassifyHeOid(firstOid(msg)) != HeOidClass::kCommonInfo) return;
  const QString key = knownKeyOf(msg);
  try {
    if (probes_.contains(key.toLower())) return probeAnswered(key, msg);
    HndHeCommInfoReply(key, msg);
  } catch (...) {
    if (const auto he = gHEInfos().Item(key)) he->ReflashRequest = false;
  }
}

void HeDetection::HndHeCommInfoReply(const QString& key, const cSnmpMessage& msg) {
  if (msg.Exception != 0) {
    // No controller's objects: a proxy, asked again with its own.
    if (msg.Exception == kNoSuchName && firstOid(msg) == HeMibRoot(kHeTypeHec) + QStringLiteral(".1.1.0"))
      SendHeCommInfo(key, kHeTypeHech);
    return;
  }
  UpdateHeFromCommInfo(key, msg);
  CheckMovedHe(key);
}

void HeDetection::UpdateHeFromCommInfo(const QString& key, const cSnmpMessage& msg) {
  const qint16 type = GetTypeIdBySysObjectId(firstOid(msg));
  const auto kind = gTrsTypeS().Item(type);
  if (!kind || kind->Level != kHeadEndLevel) return;
  HeTransponderSync& tree = engine_.HeSync();
  TrsPtr record = gTrsInfos().Item(key);
  bool changed = false;
  if (!record) {
    if (!tree.AddHeadEndDevice) return;  // no tree to add it to
    tree.AddHeadEndDevice(kRootDir, key, type);
    record = gTrsInfos().Item(key);
    if (!record) return;
    changed = true;
    if (RefreshNewHe && RefreshNewHe())
      if (const auto he = record->ToHEInfo()) cycle_.RefreshHe(*he);
  }
  if (!record->ToHEInfo()) return;  // a device of another kind at that address
  if (record->TypeID != type) {
    record->TypeID = type;
    changed = true;
  }
  if (const auto node = record->DirInfo(); node && node->DirType != cDirInfo::kSmartHeadEnd) {
    node->DirType = cDirInfo::kSmartHeadEnd;
    gDba().DirSave(*node);
  }
  if (StoreHeCommInfo(*record, msg)) changed = true;
  if (!record->isOnline) {
    record->isOnline = true;
    changed = true;
  }
  if (changed) {
    record->SaveMe();
    face(*record);
  }
}

bool HeDetection::StoreHeCommInfo(cTrsInfo& record, const cSnmpMessage& msg) {
  const auto he = record.ToHEInfo();
  if (!he) return false;
  CommInfo c;
  try {
    c = readCommInfo(record.TypeID, msg);
  } catch (...) {
    return false;  // an answer that cannot be read changes nothing
  }
  const Fields before = Fields::Of(record, *he);
  const bool segmentChanged = c.Segment && *c.Segment != he->Segment;
  // The old segment's route goes before the new segment is stored; a route deleted is
  // always followed by the rebuild, whatever happens in between.
  bool rebuild = false;
  struct RebuildAtEnd {
    SnmpEngine& engine;
    bool& due;
    ~RebuildAtEnd() {
      if (!due) return;
      try {
        engine.RebuildHeRoutes();
      } catch (...) {
      }
    }
  } atEnd{engine_, rebuild};
  if (segmentChanged) {
    rebuild = true;
    engine_.DeleteHeRoute(*he);
  }
  bool recordChanged = false, heChanged = false;
  recordChanged |= take(record.SysName, c.SysName);
  recordChanged |= take(record.SerialNo, c.SerialNo);
  recordChanged |= take(record.LocalAddress, c.LocalAddress);
  recordChanged |= take(record.VerName, c.VerName);
  heChanged |= take(he->Version, c.Version);
  if (c.UpTime) he->UpTime = *c.UpTime;  // followed, never a change
  heChanged |= take(he->LocalMask, c.LocalMask);
  heChanged |= take(he->DefaultGateway, c.DefaultGateway);
  heChanged |= take(he->Segment, c.Segment);
  heChanged |= take(he->HEMask, c.HEMask);
  heChanged |= take(he->TrapIP, c.TrapIP);
  heChanged |= take(he->RfChannelDvcIp, c.RfIp);
  heChanged |= take(he->RfChannelDvcPort, c.RfPort);
  heChanged |= take(he->RfChannelDvcCommunity, c.RfCommunity);
  if (!heChanged) return recordChanged;
  try {
    he->SaveMe();
  } catch (...) {
    before.Restore(record, *he);
    throw;
  }
  rebuild = true;
  return recordChanged;
}

void HeDetection::CheckMovedHe(const QString& key) {
  const TrsPtr record = gTrsInfos().Item(key);
  if (!record) return;
  const QString serial = record->SerialNo;
  // A head-end that reports no serial number is never taken for another.
  if (serial.trimmed().isEmpty()) return;
  for (const auto& he : gHEInfos().Snapshot()) {
    if (SameDeviceKey(he->HEIP, key)) continue;
    const TrsPtr own = he->ToTrsInfo();
    if (!own || own->SerialNo != serial) continue;
    // Moved only when the old address no longer answers as itself: asked once.
    const QString lower = he->HEIP.toLower();
    if (probes_.contains(lower)) return;
    probes_.insert(lower, {key, serial});
    const HeOidTables t = InitHeOidTable(own->TypeID);
    engine_.SendHeSnmp(he->HEIP, scalars(QStringList(t.HeOidTable.begin(), t.HeOidTable.end())), SnmpPdu::kGet,
                       RequestPurpose::HeCommonInfo);
    return;
  }
}

void HeDetection::probeAnswered(const QString& oldKey, const cSnmpMessage& msg) {
  const Probe probe = probes_.take(oldKey.toLower());
  // The answer only decides the move; it is no fresh detection.
  QString serial;
  bool itself = false;
  if (msg.Exception == 0) {
    const TrsPtr own = gTrsInfos().Item(oldKey);
    const HeOidTables t = InitHeOidTable(own ? own->TypeID : kHeTypeHec);
    for (const auto& v : *msg.Variables)
      if (GetOidParent(v->OID) == t.HeOidTable[HeOid::kSerialNo]) itself = EValueToDsp(GetOidParent(v->OID), v->Value) == probe.Serial;
  }
  if (itself) {
    ShowStatusMessage(LangText(4) + oldKey + QStringLiteral(", ") + probe.NewKey, true);
    return;
  }
  startMove(probe.NewKey, oldKey);
}

void HeDetection::mSnmp_HETrsListFail(const TrsPtr& TrsHe) {
  if (!TrsHe) return;
  for (auto it = probes_.begin(); it != probes_.end(); ++it) {
    if (!SameDeviceKey(it.key(), TrsHe->TrsIndex)) continue;
    const QString newKey = it->NewKey;
    probes_.erase(it);
    startMove(newKey, TrsHe->TrsIndex);
    return;
  }
}

void HeDetection::startMove(const QString& newKey, const QString& oldKey) {
  ShowStatusMessage(LangText(2) + oldKey + QStringLiteral(" => ") + newKey + LangText(3), true);
  // A step of the event loop, so that answers and ticks go on meanwhile.
  QTimer::singleShot(kMoveWaitMs, this, [this, newKey, oldKey] {
    try {
      MoveHeContents(newKey, oldKey);
    } catch (...) {
      // What was moved stays moved; the old head-end stays when it could not go.
    }
  });
}

void HeDetection::MoveHeContents(const QString& newKey, const QString& oldKey) {
  const auto newHe = gHEInfos().Item(newKey);
  const auto oldHe = gHEInfos().Item(oldKey);
  const TrsPtr newRec = gTrsInfos().Item(newKey);
  const TrsPtr oldRec = gTrsInfos().Item(oldKey);
  if (!newHe || !oldHe || !newRec || !oldRec) return;
  newHe->ReflashRequest = false;
  const auto newNode = newRec->DirInfo();
  const auto oldNode = oldRec->DirInfo();
  if (newNode && oldNode) {
    newNode->ParentID = oldNode->ParentID;
    gDba().DirSave(*newNode);
    cRsDir::UpdateFace(*newNode);
  }
  for (const auto& dir : gDirInfos().Snapshot()) {
    if (dir->ParentID != oldRec->DirID || dir->DirID == newRec->DirID) continue;
    dir->ParentID = newRec->DirID;
    gDba().DirSave(*dir);
    cRsDir::UpdateFace(*dir);
  }
  for (const TrsPtr& trs : gTrsInfos().Snapshot()) {
    if (trs == oldRec || !SameDeviceKey(trs->HEIP, oldKey)) continue;
    trs->HEIP = newKey;
    trs->SaveMe();
  }
  HeTransponderSync& tree = engine_.HeSync();
  if (tree.DeleteNodeTree) tree.DeleteNodeTree(oldRec->DirID);
  if (tree.ShowMovedHeNode) tree.ShowMovedHeNode(newRec->DirID);
  cycle_.ReflashNextHE();
}
