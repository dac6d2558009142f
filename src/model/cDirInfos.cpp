#include "cDirInfos.h"

#include "RaisedError.h"
#include "modErr.h"
#include "modlanguage.h"

VELTRIM_LANG_SECTION("DirInfos")

std::shared_ptr<cDirInfo> cDirInfos::Add(qint32 DirID) {
  auto dir = std::make_shared<cDirInfo>();
  dir->DirID = DirID;
  items_.InsertOrRaise(DirID, dir, QStringLiteral("cDirInfos"));
  return dir;
}

void cDirInfos::Remove(qint32 DirID) {
  items_.RemoveOrRaise(DirID, QStringLiteral("cDirInfos"));
}

qint32 cDirInfos::GetNextDirID() const {
  for (qint32 id = 1; id <= kMaxNewDirID; ++id)
    if (!items_.Contains(id)) return id;
  RaiseUserError(LangText(1));
}

cDirInfos& gDirInfos() {
  static cDirInfos instance;
  return instance;
}
