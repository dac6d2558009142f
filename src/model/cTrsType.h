#pragma once
// A device type: one row of the system database's TrsType table.
#include <QString>
#include <QtGlobal>

class cTrsType {
 public:
  qint32 TypeID = 0;
  QString TypeNameCn;
  QString TypeNameEn;
  QString Icon;  // base key of the type's icon; state variants add "," and the state
  bool IsManaged = false;
  QString mibScteHms;
  QString mibNscrtv;
  qint16 Level = 0;
  QString VerName;  // default model name, saved to TypeInfo by cDba::TypeSave
  QString Image;    // default picture file (folder DvcPic)

  // Types with a fixed meaning.
  static constexpr qint32 kTransponder = 1;
  static constexpr qint32 kHec = 10;
  static constexpr qint32 kHech = 11;
  static constexpr qint32 kCmts = 29;
  static constexpr qint32 kCamera = 43;

  // The name in the interface language, read at every call.
  QString TypeName() const;
};
