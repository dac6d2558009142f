#pragma once
// One variable binding. Values travel as text: decimal for integer types, upper-case
// hex for OCTET STRING, dotted for OBJECT IDENTIFIER and IpAddress, "00" for a
// received NULL. Only the codec sees bytes.
#include <QString>
#include <memory>

class cSnmpVariable {
 public:
  qint32 Accessible = 0;  // carried and copied only
  QString Description;    // carried and copied only
  QString VarName;        // carried and copied only
  QString OID;            // dotted, instance included: "1.3.6.1.2.1.1.5.0"
  bool Repeat = false;    // carried and copied only
  qint32 Status = 0;      // carried and copied only
  qint32 Syntax = 0;      // BER tag byte of the value; 0 when the caller set nothing
  QString Value;          // text form of the value; empty when there is none
  QString Tag;            // carried and copied only
  qint32 Exception = 0;   // carried and copied only
};

using cSnmpVariablePtr = std::shared_ptr<cSnmpVariable>;

// A new binding of that OID, syntax and value; by default a request's NULL value.
inline cSnmpVariablePtr MakeSnmpVariable(const QString& oid, qint32 syntax = 5, const QString& value = {}) {
  auto v = std::make_shared<cSnmpVariable>();
  v->OID = oid;
  v->Syntax = syntax;
  v->Value = value;
  return v;
}
