#include "cRsDir.h"

#include "CmtsChannelTexts.h"
#include "DirectoryFaces.h"
#include "HeadEndRefresh.h"
#include "RegistrationSteps.h"
#include "cDba.h"
#include "cDirInfo.h"
#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"

#include <QSet>

namespace {

DirectoryFaces* faces() { return StationContext::Current().Get<DirectoryFaces>(); }
RegistrationSteps* steps() { return StationContext::Current().Get<RegistrationSteps>(); }

// Walks from the node up through its parents; stops at the first node `stop` accepts
// (returned) or at the top. A cycle in the stored parents ends the walk.
template <class F>
cRsDir::DirPtr walkUp(cRsDir::DirPtr dir, F&& stop) {
  QSet<qint32> met;
  for (; dir; dir = dir->ParentDir()) {
    if (stop(*dir)) return dir;
    if (met.contains(dir->DirID)) return nullptr;
    met.insert(dir->DirID);
  }
  return nullptr;
}

// Devices whose own node lies at or below myDir and whose state is `from` go to `to`,
// saved and redrawn; then the walk takes the next device.
void moveSubtreeRegistration(const cDirInfo& myDir, qint32 from, qint32 to) {
  RegistrationSteps* s = steps();
  cSubtreeTest below(myDir);
  for (const auto& trs : gTrsInfos().Snapshot()) {
    if (trs->DownFlag != from) continue;
    const auto own = trs->DirInfo();
    if (!own || !below.Contains(*own)) continue;
    trs->DownFlag = to;
    trs->SaveMe();
    if (s) s->UpdateFace(*trs);
  }
  if (s) s->RegNextTrs();
}

// The smart head-ends whose own node lies at or below myDir.
template <class F>
void visitSmartHeadEnds(const cDirInfo& myDir, F&& visit) {
  cSubtreeTest below(myDir);
  for (const auto& he : gHEInfos().Snapshot()) {
    const auto own = he->DirInfo();
    if (own && own->DirType == cDirInfo::kSmartHeadEnd && below.Contains(*own)) visit(*he);
  }
}

}  // namespace

cRsDir::DirPtr cRsDir::DirAddNew(qint32 myParentID, qint32 myDirType, const QString& myDirName) {
  const qint32 id = gDirInfos().GetNextDirID();
  auto dir = gDirInfos().Add(id);
  dir->ParentID = myParentID;
  dir->DirName = myDirName;
  dir->DirType = myDirType;
  dir->CoordX = 1000;
  dir->CoordY = 1000;
  gDba().DirSaveNew(*dir);
  if (DirectoryFaces* f = faces()) {
    f->AddDirNode(*dir);
    f->UpdateFace(*dir);
  }
  return dir;
}

cRsDir::DirPtr cRsDir::Node2Dir(const QString& key) {
  if (key.size() < 2 || key.at(0) != QLatin1Char('D')) return nullptr;
  const QString rest = key.mid(1);
  for (const QChar c : rest)
    if (!c.isDigit()) return nullptr;
  bool ok = false;
  const qint32 id = rest.toInt(&ok);
  return ok ? gDirInfos().Item(id) : nullptr;
}

QString cRsDir::GetDirDspString(const cDirInfo& myDir) {
  // A CMTS channel's figures come with the CMTS view.
  if (myDir.DirType == cDirInfo::kCmtsChannel)
    if (auto* texts = StationContext::Current().Get<CmtsChannelTexts>()) return texts->ChannelDirText(myDir);
  return myDir.DirName;
}

void cRsDir::UpdateFace(cDirInfo& myDir) {
  if (DirectoryFaces* f = faces()) f->UpdateFace(myDir);
}

cRsDir::DirPtr cRsDir::FindHeDirIncludeMe(const DirPtr& tmpDir) {
  return walkUp(tmpDir, [](const cDirInfo& d) { return d.IsHe(); });
}

cRsDir::DirPtr cRsDir::FindHeDirIncludeMe(const cDirInfo& tmpDir) {
  if (tmpDir.IsHe()) return gDirInfos().Item(tmpDir.DirID);
  return FindHeDirIncludeMe(tmpDir.ParentDir());
}

bool cRsDir::IsInheritChild(const cDirInfo& SourceDir, const cDirInfo& ChildDir) {
  return SourceDir.IsInChildTrs(ChildDir);
}

cRsDir::DropRefusal cRsDir::CheckDrop(const DirPtr& SourceDir, const DirPtr& TargetDir) {
  if (!SourceDir || !TargetDir) return DropRefusal::IntoOwnSubtree;
  if (SourceDir->DirType == cDirInfo::kCmtsChannel || TargetDir->DirType == cDirInfo::kCmtsChannel)
    return DropRefusal::CmtsChannel;
  if (const auto trs = TargetDir->IncludedTrs(); trs && trs->TypeID == kTypeCmts) return DropRefusal::OntoCmts;
  if (SourceDir->ParentID == TargetDir->DirID) return DropRefusal::AlreadyThere;
  if (IsInheritChild(*SourceDir, *TargetDir)) return DropRefusal::IntoOwnSubtree;
  if (SourceDir->IsHe()) {
    if (FindHeDirIncludeMe(TargetDir)) return DropRefusal::NestedHeadEnd;
  } else if (FindHeDirIncludeMe(SourceDir) != FindHeDirIncludeMe(TargetDir)) {
    return DropRefusal::AcrossHeadEnds;
  }
  return DropRefusal::None;
}

bool cRsDir::DropToDir(const DirPtr& SourceDir, const DirPtr& TargetDir) {
  if (CheckDrop(SourceDir, TargetDir) != DropRefusal::None) return false;
  const qint32 before = SourceDir->ParentID;
  SourceDir->ParentID = TargetDir->DirID;
  try {
    gDba().DirSave(*SourceDir);
  } catch (...) {
    // Not stored: the node stays where the database has it.
    SourceDir->ParentID = before;
    throw;
  }
  UpdateFace(*SourceDir);
  return true;
}

void cRsDir::TrsRegGo(const cDirInfo& myDir) {
  moveSubtreeRegistration(myDir, cTrsInfo::kRegPaused, cTrsInfo::kRegPending);
}

void cRsDir::TrsRegPause(const cDirInfo& myDir) {
  moveSubtreeRegistration(myDir, cTrsInfo::kRegPending, cTrsInfo::kRegPaused);
}

void cRsDir::HeRefreshGo(const cDirInfo& myDir) {
  visitSmartHeadEnds(myDir, [](cHeInfo& he) {
    he.LogRequest = false;
    if (HeadEndRefresh* r = gHeadEndRefresh()) r->RefreshHe(he);
  });
}

void cRsDir::HeRefreshPause(const cDirInfo& myDir) {
  RegistrationSteps* s = steps();
  visitSmartHeadEnds(myDir, [s](cHeInfo& he) {
    // The table being read now is read to its end.
    if (gHEInfos().ReflashHEIP.compare(he.HEIP, Qt::CaseInsensitive) == 0) return;
    he.ReflashRequest = false;
    if (const auto own = he.ToTrsInfo(); own && s) s->UpdateFace(*own);
  });
}
