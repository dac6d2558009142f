#pragma once
// One table entry object of the dictionary (a MIB row of DataType 130).
#include <QString>
#include <QtGlobal>

class cMIBInfo;

class cMibTable {
 public:
  QString TableOID;
  qint32 IndexCount = 0;
  // The dictionary object of the entry itself; nullptr when gMIBInfos lacks it.
  cMIBInfo* MIBInfo() const;
};
