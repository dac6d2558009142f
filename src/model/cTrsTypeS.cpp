#include "cTrsTypeS.h"

#include "RaisedError.h"

std::shared_ptr<cTrsType> cTrsTypeS::Add(qint16 TypeID) {
  auto type = std::make_shared<cTrsType>();
  type->TypeID = TypeID;
  if (!items_.Insert(TypeID, type))
    throw RaisedError(kErrDuplicateKey, QStringLiteral("cTrsTypeS"),
                      QStringLiteral("This key is already associated with an element of this collection: ") +
                          QString::number(TypeID));
  return type;
}

void cTrsTypeS::Remove(qint32 TypeID) {
  if (!items_.Remove(TypeID))
    throw RaisedError(kErrInvalidArgument, QStringLiteral("cTrsTypeS"),
                      QStringLiteral("Invalid procedure call or argument: ") + QString::number(TypeID));
}

cTrsTypeS& gTrsTypeS() {
  static cTrsTypeS instance;
  return instance;
}
