#include "cDirInfo.h"

#include "cCrtInfo.h"
#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cTrsInfos.h"
#include "cTrsType.h"

#include <QSet>

namespace {

// The walk slot that holds the device while its registration walk runs: its head-end's
// for a device behind one, the station's for a device reached directly. A head-end
// that is not loaded walks nothing.
bool isBeingWalked(const cTrsInfo& trs) {
  if (trs.HEIP.isEmpty()) return gCrtInfo().RegTrs.get() == &trs;
  const auto he = trs.ParentHEInfo();
  return he && he->RegTrs.get() == &trs;
}

QString registrationMark(const cTrsInfo& trs) {
  const bool noAnswerYet = trs.LastOID.isEmpty();
  if (!trs.isOnline) return QStringLiteral("R3");
  if (trs.DownFlag == cTrsInfo::kRegPending && isBeingWalked(trs))
    return noAnswerYet ? QStringLiteral("R9") : QStringLiteral("R10");
  if (trs.DownFlag == cTrsInfo::kRegPaused && trs.IsSnmpTimerOut)
    return noAnswerYet ? QStringLiteral("R11") : QStringLiteral("R12");
  return QStringLiteral("R") + QString::number(2 * trs.DownFlag - (noAnswerYet ? 1 : 0));
}

}  // namespace

std::shared_ptr<cDirInfo> cDirInfo::ParentDir() const {
  return ParentID == 0 ? nullptr : gDirInfos().Item(ParentID);
}

std::shared_ptr<cTrsInfo> cDirInfo::IncludedTrs() const { return gTrsInfos().Item(DirName); }

bool cDirInfo::IsHe() const {
  const auto trs = IncludedTrs();
  return trs && trs->IsHe();
}

float cDirInfo::CoordXRelative() const {
  return static_cast<float>((static_cast<double>(CoordX) - gCrtInfo().CoordLeft) * gCrtInfo().CrtMapScale);
}

float cDirInfo::CoordYRelative() const {
  return static_cast<float>((static_cast<double>(CoordY) - gCrtInfo().CoordTop) * gCrtInfo().CrtMapScale);
}

QString cDirInfo::GetDirIconName() const { return GetDirIconName(IncludedTrs().get()); }

QString cDirInfo::GetDirIconName(const cTrsInfo* trs) const {
  if (!trs) {
    switch (DirType) {
      case kRoot: return QStringLiteral("Root");
      case kSubHeadEnd: return QStringLiteral("OptHead,4");
      case kCmtsChannel: return QStringLiteral("Model,0");
      default: return QStringLiteral("Dir");
    }
  }
  if (trs->DownFlag != cTrsInfo::kRegistered) return registrationMark(*trs);
  if (const auto he = trs->ToHEInfo()) {
    const auto own = trs->DirInfo();
    if (own && own->DirType == kProxyHeadEnd) return QStringLiteral("HE,4");
    if (he->ReflashRequest)
      return gHEInfos().ReflashHEIP.compare(he->HEIP, Qt::CaseInsensitive) == 0 ? QStringLiteral("Reflashb")
                                                                                 : QStringLiteral("Reflasha");
  }
  const auto type = trs->TypeInfo();
  if (!type) return QString();  // no icon for a type that is not loaded
  return type->Icon + QLatin1Char(',') + QString::number(GetTrsStateIcon(*trs));
}

bool cDirInfo::IsInChildTrs(const cDirInfo& myDir) const {
  if (myDir.DirID == DirID) return true;
  // A stored tree is a few levels deep: the walk notes the nodes it met (to stop at a
  // cycle) only past that, since the search asks this of every device.
  constexpr int kPlainSteps = 64;
  int steps = 0;
  for (auto p = myDir.ParentDir(); p && steps < kPlainSteps; p = p->ParentDir(), ++steps)
    if (p->DirID == DirID) return true;
  if (steps < kPlainSteps) return false;
  QSet<qint32> met{myDir.DirID};
  for (auto p = myDir.ParentDir(); p; p = p->ParentDir()) {
    if (p->DirID == DirID) return true;
    if (met.contains(p->DirID)) return false;  // a stored cycle that does not pass this node
    met.insert(p->DirID);
  }
  return false;
}
