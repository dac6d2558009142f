#pragma once
// One detected transponder as the tool sees it: what a report trap, a response or a
// list row tells of it. The tool's own record, apart from the station's device model.
#include <QString>
#include <QtGlobal>

namespace sondrel {

struct cTrsInfo {
  QString IpAddress;    // dotted quad, the sender of the datagram that described it
  qint32 IpPort = 161;  // the sender's UDP port
  QString Mask;         // prefix length as decimal text, as the device reports it
  QString Gateway;
  QString Mac;          // hex text, two upper-case digits a byte
  QString SysDescr;
  QString SysName;
  qint32 IpGroup = 0;   // 17409 or 33826: the private MIB family it answered in
  QString TrapEntryOid; // the trap-receiver table entry it implements, once found
};

}  // namespace sondrel
