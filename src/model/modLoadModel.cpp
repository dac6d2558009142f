#include "modLoadModel.h"

#include "LoadedRow.h"
#include "QVADO2.h"
#include "RaisedError.h"
#include "cDba.h"
#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cTrsInfos.h"
#include "cTrsTypeS.h"
#include "modDbUpgrade.h"
#include "modErr.h"
#include "modPublicFunction.h"

#include <QHash>
#include <QPointF>
#include <QSet>
#include <cmath>
#include <vector>

namespace {

DbRows select(const QString& sql) { return gADO().Connection().Select(sql); }

// The grid for nodes without a place: a row (or more) for each depth of the tree, the
// root on top, five places to a row, far enough apart for an icon and its name, clear
// of the hawk-eye in the map's top-right corner.
constexpr float kGridLeft = 900, kGridTop = 900, kGridStepX = 1650, kGridStepY = 1200;
constexpr int kGridColumns = 5;

// The nodes depth by depth, each depth in tree order (siblings together, by number).
std::vector<std::vector<std::shared_ptr<cDirInfo>>> byDepth() {
  const auto all = gDirInfos().Snapshot();
  QHash<qint32, std::vector<std::shared_ptr<cDirInfo>>> children;
  std::vector<std::shared_ptr<cDirInfo>> level;
  for (const auto& d : all) {
    if (d->ParentDir() && d->ParentID != d->DirID)
      children[d->ParentID].push_back(d);
    else
      level.push_back(d);
  }
  std::vector<std::vector<std::shared_ptr<cDirInfo>>> depths;
  QSet<qint32> met;
  while (!level.empty()) {
    std::vector<std::shared_ptr<cDirInfo>> next;
    std::vector<std::shared_ptr<cDirInfo>> here;
    for (const auto& d : level) {
      if (met.contains(d->DirID)) continue;  // a loop in the stored parents
      met.insert(d->DirID);
      here.push_back(d);
      const auto& below = children.value(d->DirID);
      next.insert(next.end(), below.begin(), below.end());
    }
    if (!here.empty()) depths.push_back(std::move(here));
    level = std::move(next);
  }
  // Nodes on a parent loop that no root reaches.
  std::vector<std::shared_ptr<cDirInfo>> rest;
  for (const auto& d : all)
    if (!met.contains(d->DirID)) rest.push_back(d);
  if (!rest.empty()) depths.push_back(std::move(rest));
  return depths;
}

// Gives each node of `unplaced` the next free place of its depth's rows (one no other
// node stands on) and stores it, in one transaction: the next start finds it placed.
void placeOnGrid(const QSet<qint32>& unplaced) {
  if (unplaced.isEmpty()) return;
  std::vector<QPointF> taken;
  for (const auto& d : gDirInfos())
    if (!unplaced.contains(d->DirID)) taken.emplace_back(d->CoordX, d->CoordY);
  const auto isFree = [&](const QPointF& cell) {
    for (const QPointF& p : taken)
      if (std::fabs(p.x() - cell.x()) < kGridStepX / 2 && std::fabs(p.y() - cell.y()) < kGridStepY / 2) return false;
    return true;
  };
  DbConnection& conn = gADO().Connection();
  conn.BeginTrans();
  try {
    int row = 0;  // the first row of the depth
    for (const auto& depth : byDepth()) {
      int cell = 0;
      for (const auto& d : depth) {
        if (!unplaced.contains(d->DirID)) continue;
        QPointF at;
        do {
          at = QPointF(kGridLeft + (cell % kGridColumns) * kGridStepX, kGridTop + (row + cell / kGridColumns) * kGridStepY);
          ++cell;
        } while (!isFree(at));
        d->CoordX = static_cast<float>(at.x());
        d->CoordY = static_cast<float>(at.y());
        taken.push_back(at);
        gDba().DirSave(*d);
      }
      if (cell > 0) row += (cell + kGridColumns - 1) / kGridColumns;
    }
    conn.CommitTrans();
  } catch (const RaisedError& e) {
    conn.RollbackTrans();
    // The places hold in memory for this run; the next start places the nodes again.
    LogError(QStringLiteral("LoadDirInfos"), e.Number, e.Description);
  }
}

}  // namespace

void LoadTrsTypes() {
  const DbRows rows = select(QStringLiteral("Select * From TrsType order By TrsTypeID"));
  LoadedRow r(rows, QStringLiteral("TrsType"), QStringLiteral("LoadTrsTypes"));
  for (int i = 0; i < rows.Rows.size(); ++i) {
    r.Seek(i);
    qint64 id = 0;
    if (!r.LongKey(QStringLiteral("TrsTypeID"), -32768, 32767, [](qint64 k) { return gTrsTypeS().Item(k) != nullptr; },
                   &id))
      continue;
    const auto t = gTrsTypeS().Add(static_cast<qint16>(id));
    r.StrictText(QStringLiteral("TrsTypeName"), &t->TypeNameCn);
    r.StrictText(QStringLiteral("TypeNameEn"), &t->TypeNameEn);
    r.StrictText(QStringLiteral("Icon"), &t->Icon);
    t->IsManaged = r.Boolean(QStringLiteral("IsManaged"), false);
    t->Level = r.Integer(QStringLiteral("Level"), 0);
    t->mibScteHms = r.Text(QStringLiteral("scteHmsOID"));
    t->mibNscrtv = r.Text(QStringLiteral("nscrtvOID"));
    t->VerName = r.Text(QStringLiteral("VerName"));
    t->Image = r.Text(QStringLiteral("Image"));
    r.Finish();
  }
}

void LoadHeInfos() {
  const DbRows rows = select(QStringLiteral("Select * from HEInfo Order By HEIP"));
  LoadedRow r(rows, QStringLiteral("HEInfo"), QStringLiteral("LoadHeInfos"));
  for (int i = 0; i < rows.Rows.size(); ++i) {
    r.Seek(i);
    QString key;
    if (!r.TextKey(QStringLiteral("HEIP"), [](const QString& k) { return gHEInfos().Item(k) != nullptr; }, &key))
      continue;
    const auto he = gHEInfos().Add(key);
    he->Segment = r.Text(QStringLiteral("Segment"));
    he->HEMask = r.Text(QStringLiteral("HEMask"));
    he->Version = r.Text(QStringLiteral("Version"));
    he->LocalMask = r.Text(QStringLiteral("LocalMask"));
    he->DefaultGateway = r.Text(QStringLiteral("DefaultGateway"));
    he->TrapIP = r.Text(QStringLiteral("TrapIP"));
    he->RfChannelDvcCommunity = r.Text(QStringLiteral("RfChannelDvcCommunity"));
    he->RfChannelDvcIp = r.Text(QStringLiteral("RfChannelDvcIp"));
    qint32 port = 161;
    if (r.TryLong(QStringLiteral("RfChannelDvcPort"), &port) && port < 0 && port >= -32768)
      port += 65536;  // a port above 32767 as the 16-bit column keeps it
    he->RfChannelDvcPort = port;
  }
}

void LoadTrsInfos(const LoadProgress& progress) {
  const DbRows rows = select(QStringLiteral("Select * FROM TrsInfo ORDER BY TrsIndex"));
  const int count = static_cast<int>(rows.Rows.size());
  if (count == 0) return;
  LoadedRow r(rows, QStringLiteral("TrsInfo"), QStringLiteral("LoadTrsInfos"));
  for (int i = 0; i < count; ++i) {
    if (progress) progress(i + 1, count);
    r.Seek(i);
    QString key;
    if (!r.TextKey(QStringLiteral("TrsIndex"), [](const QString& k) { return gTrsInfos().Item(k) != nullptr; }, &key))
      continue;
    const auto t = gTrsInfos().Add(key);
    t->LogicID = r.Text(QStringLiteral("LogicID"));
    t->SysName = CleanString(r.Text(QStringLiteral("SysName")));
    t->MIBType = r.Long(QStringLiteral("MibType"), 0);
    t->SetUseState(r.Long(QStringLiteral("UseState"), 0));
    t->SerialNo = r.Text(QStringLiteral("SerialNo"));
    t->VerName = r.Text(QStringLiteral("VerName"));
    t->TypeID = r.Long(QStringLiteral("TypeID"), 1);  // the generic transponder
    t->HEIP = r.Text(QStringLiteral("HEIP"));
    t->LastOID = r.Text(QStringLiteral("LastOID"));
    t->DownFlag = r.Long(QStringLiteral("DownFlag"), 0);
    t->DirID = r.Long(QStringLiteral("DirID"), 0);
    t->Remark = r.Text(QStringLiteral("Remark"));
    t->MacAddress = r.Text(QStringLiteral("MacAddress"));
    t->SetIpAddress(r.Text(QStringLiteral("IPAddress")));
    t->CommunityRead = r.Text(QStringLiteral("CommunityRead"));
    t->CommunityWrite = r.Text(QStringLiteral("CommunityWrite"));
    t->LocalAddress = r.Text(QStringLiteral("LocalAddress"));
    t->TrsIdInHe = r.Integer(QStringLiteral("TrsIdInHe"), 0, true);
    t->IsUseSysName = r.Boolean(QStringLiteral("IsUseSysName"), false, true);
    t->MainFactory = r.Text(QStringLiteral("MainFactory"));
    t->Comport = r.Long(QStringLiteral("Comport"), 0, true);
    // Asked now, while the key is at hand: the tree's first fill asks it of every device.
    t->IsHe();
    r.Finish();
  }
}

void LoadDirInfos(const LoadProgress& progress) {
  const DbRows rows = select(QStringLiteral("select * from DirInfo Order by DirID"));
  const int count = static_cast<int>(rows.Rows.size());
  LoadedRow r(rows, QStringLiteral("DirInfo"), QStringLiteral("LoadDirInfos"));
  QSet<qint32> unplaced;
  for (int i = 0; i < count; ++i) {
    if (progress) progress(i + 1, count);
    r.Seek(i);
    qint64 id = 0;
    if (!r.LongKey(QStringLiteral("DirID"), -2147483648LL, 2147483647LL,
                   [](qint64 k) { return gDirInfos().Item(static_cast<qint32>(k)) != nullptr; }, &id))
      continue;
    const auto d = gDirInfos().Add(static_cast<qint32>(id));
    d->DirName = r.Text(QStringLiteral("DirName"));
    d->ParentID = r.Long(QStringLiteral("ParentID"), 0);
    // A node without a readable place (a station laid out without coordinates) is
    // placed on the grid below rather than on the map's corner with the others.
    if (!r.TrySingle(QStringLiteral("CoordX"), &d->CoordX) || !r.TrySingle(QStringLiteral("CoordY"), &d->CoordY))
      unplaced.insert(d->DirID);
    d->Map = r.Text(QStringLiteral("Map"));
    // A null kind is what the upgrade leaves when it has just added the column.
    d->DirType = r.Long(QStringLiteral("DirType"), 0, gDirTypeAdded);
    // A device's node holds its name in the device's own key text rather than a copy
    // of it: the tree's fill and the device list read both for every device, and a
    // large network's texts are no longer in the cache by then.
    if (d->DirType >= cDirInfo::kSmartHeadEnd && d->DirType <= cDirInfo::kProxyTransponder)
      if (const cTrsInfo* trs = gTrsInfos().Find(d->DirName); trs && trs->TrsIndex == d->DirName)
        d->DirName = trs->TrsIndex;
    r.Finish();
  }
  placeOnGrid(unplaced);
  if (gDirTypeAdded) {
    FixDirTypes();
    gDirTypeAdded = false;
  }
}

void FixDirTypes() {
  auto kindOf = [](const cDirInfo& d) {
    if (const auto trs = d.IncludedTrs()) return trs->IsHe() ? cDirInfo::kSmartHeadEnd : cDirInfo::kDevice;
    if (d.ParentID == 0) return cDirInfo::kRoot;
    const auto parent = gDirInfos().Item(d.ParentID);
    return parent && parent->ParentID == 0 ? cDirInfo::kSubHeadEnd : cDirInfo::kArea;
  };
  DbConnection& conn = gADO().Connection();
  conn.BeginTrans();
  try {
    for (const auto& d : gDirInfos()) {
      d->DirType = kindOf(*d);
      gDba().DirSave(*d);
    }
    conn.CommitTrans();
  } catch (const RaisedError& e) {
    conn.RollbackTrans();
    // The kinds hold in memory for this run; the trace says why they were not stored.
    LogError(QStringLiteral("FixDirTypes"), e.Number, e.Description);
  }
}

void ReleaseNetwork() {
  gTrsInfos().Clear();
  gHEInfos().Clear();
  gDirInfos().Clear();
  gTrsTypeS().Clear();
}
