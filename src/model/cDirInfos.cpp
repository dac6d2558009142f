#include "cDirInfos.h"

#include "RaisedError.h"
#include "modErr.h"
#include "modlanguage.h"

VELTRIM_LANG_SECTION("DirInfos")

std::shared_ptr<cDirInfo> cDirInfos::Add(qint32 DirID) {
  auto dir = std::make_shared<cDirInfo>();
  dir->DirID = DirID;
  if (!items_.Insert(DirID, dir))
    throw RaisedError(kErrDuplicateKey, QStringLiteral("cDirInfos"),
                      QStringLiteral("This key is already associated with an element of this collection: ") +
                          QString::number(DirID));
  return dir;
}

void cDirInfos::Remove(qint32 DirID) {
  if (!items_.Remove(DirID))
    throw RaisedError(kErrInvalidArgument, QStringLiteral("cDirInfos"),
                      QStringLiteral("Invalid procedure call or argument: ") + QString::number(DirID));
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
