#include "cDirInfo.h"

#include "cCrtInfo.h"
#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cTrsInfos.h"
#include "cTrsType.h"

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
  // The state is one digit; one allocation, as the tree's fill names every device's.
  QString name;
  name.reserve(type->Icon.size() + 2);
  return name.append(type->Icon).append(QLatin1Char(',')).append(QChar(u'0' + GetTrsStateIcon(*trs)));
}

bool cDirInfo::IsInChildTrs(const cDirInfo& myDir) const { return cSubtreeTest(*this).Contains(myDir); }

bool cSubtreeTest::Contains(const cDirInfo& dir) {
  if (dir.DirID == top_) return true;
  walked_.clear();
  bool inside = false;
  for (qint32 id = dir.ParentID; id != 0;) {
    if (const auto k = known_.constFind(id); k != known_.constEnd()) {
      inside = *k == Known::Inside;  // a node of this walk again is a cycle: outside
      break;
    }
    const cDirInfo* parent = gDirInfos().Find(id);
    if (!parent) break;  // a parent not loaded is a root
    if (parent->DirID == top_) {
      inside = true;
      break;
    }
    known_.insert(id, Known::Walking);
    walked_.push_back(id);
    id = parent->ParentID;
  }
  for (const qint32 id : walked_) known_.insert(id, inside ? Known::Inside : Known::Outside);
  return inside;
}
