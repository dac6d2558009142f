#pragma once
// One SNMP message, as built, queued, sent or received. Every field is text or a plain
// integer; the codec (modSnmpPack, modSnmpUNPack) turns it into bytes and back.
#include "cSnmpVariableS.h"

#include <QByteArray>
#include <QString>
#include <memory>

class cSnmpMessage {
 public:
  cSnmpMessage();
  // Copies are deep (as CopyMe): two messages never share bindings by accident.
  cSnmpMessage(const cSnmpMessage& other);
  cSnmpMessage& operator=(const cSnmpMessage& other);
  cSnmpMessage(cSnmpMessage&&) noexcept = default;
  cSnmpMessage& operator=(cSnmpMessage&&) noexcept = default;
  ~cSnmpMessage() = default;

  QString IpInTrap;           // agent-addr of a received SNMPv1 trap, dotted
  QString RemoteIP;           // target of a request; sender of a received datagram
  qint32 RemotePort = 0;
  QString Community;          // the community octets as upper-case hex text
  QString Enterprise;         // enterprise OID of a received SNMPv1 trap
  qint32 Exception = 0;       // error-status of an answer or SNMPv2 trap
  qint32 ExceptionIndex = 0;  // error-index of an answer or SNMPv2 trap
  qint32 GenericTrap = 0;
  qint32 ID = 0;              // request-id
  qint32 MaxRepetition = 0;   // carried and copied only
  qint32 SpecificTrap = 0;
  qint32 SnmpCommandType = 0; // PDU tag byte: 160 Get, 161 GetNext, 162 Response, 163 Set, 164 Trap, 167 SNMPv2-Trap
  quint32 UpTime = 0;         // time-stamp of a received SNMPv1 trap, hundredths of a second
  cSnmpVariableSPtr Variables;  // never null
  qint32 PollingLevel = 0;    // send queue the request came from: 0 set .. 3 background polling
  QString Tag;                // purpose tag of the sender, copied into the matched answer
  QString LogicInfo;          // sender's free text, not on the wire
  qint16 WaitingInterval = 0; // remaining 10 ms ticks of a queued or outstanding request

  // Replaces Variables with a new empty collection; every other field keeps its value
  // (the receive path relies on fields a PDU does not carry surviving).
  void Reset();
  // Kept in the record's interface; encoding and decoding are the codec's.
  void Decode(const QByteArray& Message);
  void Encode(const QByteArray& Message);
  // A new message with every field copied and a new binding for each binding.
  std::shared_ptr<cSnmpMessage> CopyMe() const;
};

using cSnmpMessagePtr = std::shared_ptr<cSnmpMessage>;
