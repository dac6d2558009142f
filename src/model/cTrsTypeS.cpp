#include "cTrsTypeS.h"

#include "RaisedError.h"

std::shared_ptr<cTrsType> cTrsTypeS::Add(qint16 TypeID) {
  auto type = std::make_shared<cTrsType>();
  type->TypeID = TypeID;
  items_.InsertOrRaise(TypeID, type, QStringLiteral("cTrsTypeS"));
  return type;
}

void cTrsTypeS::Remove(qint32 TypeID) {
  items_.RemoveOrRaise(TypeID, QStringLiteral("cTrsTypeS"));
}

cTrsTypeS& gTrsTypeS() {
  static cTrsTypeS instance;
  return instance;
}
