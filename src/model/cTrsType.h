#pragma once
// A device type: one row of the system database's TrsType table.
#include <QString>
#include <QtGlobal>

class cTrsType {
 public:
  qint32 TypeID = 0;
  QString TypeNameCn;
  QString TypeNameEn;
  QString Icon;
  bool IsManaged = false;
  QString mibScteHms;
  QString mibNscrtv;
  qint16 Level = 0;
  QString VerName;  // default model name, saved to TypeInfo by cDba::TypeSave
  QString Image;    // default picture file (folder DvcPic)
};
