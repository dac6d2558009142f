#pragma once
// The tag bytes of SNMP messages: BER's universal types, the SNMP application types
// (RFC 1155, with Counter64 of RFC 2578) and the PDU types (RFC 1157, with the
// SNMPv2-Trap of RFC 3416). Message records carry them as whole numbers.
#include <QtGlobal>

namespace BerTag {
constexpr qint32 kInteger = 0x02, kOctetString = 0x04, kNull = 0x05, kObjectId = 0x06,
                 kSequence = 0x30;
constexpr qint32 kIpAddress = 0x40, kCounter = 0x41, kGauge = 0x42, kTimeTicks = 0x43,
                 kOpaque = 0x44, kCounter64 = 0x46;
// What an SNMPv2 agent answers in place of a value (RFC 3416).
constexpr qint32 kNoSuchObject = 0x80, kNoSuchInstance = 0x81, kEndOfMibView = 0x82;
}  // namespace BerTag

namespace PduTag {
constexpr qint32 kGetRequest = 0xA0, kGetNextRequest = 0xA1, kGetResponse = 0xA2,
                 kSetRequest = 0xA3, kTrap = 0xA4, kTrapV2 = 0xA7;
// The last of the SNMPv2 PDU types (GetBulk 0xA5, Inform 0xA6 and Report come only from
// SNMPv2 peers; the agent takes them as requests).
constexpr qint32 kReport = 0xA8;
}  // namespace PduTag
