#pragma once
// One named value of an enumerated object (a row of table MIBEnum).
#include <QString>
#include <QtGlobal>

class MibEnumItem {
 public:
  QString EName;
  qint16 EValue = 0;
  QString VarCs;
  QString VarEn;

  // VarCs in Simplified Chinese (language 1), VarEn otherwise.
  QString DspName() const;
};
