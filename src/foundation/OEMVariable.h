#pragma once
// One record of the OEM information file.
#include <QString>
#include <QtGlobal>

class OEMVariable {
 public:
  QString VarName;
  QString Value;     // the text of the value element
  quint8 Syntax = 0; // the tag byte of the value element
};
