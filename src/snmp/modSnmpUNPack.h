#pragma once
// The SNMPv1 decoder. A datagram is outside input from anyone on the network: every
// routine stays inside the bytes it is given, loops only over them and raises
// RaisedError where a field cannot be read, rather than reading past the data.
//
// Lengths follow the station's lenient rule unless the options ask for the strict one:
// a declared length longer than the data is cut to the bytes present, and a binding
// list stops quietly at a malformed binding.
// An SNMPv1 trap is held closer: its fixed fields and its message must be sound, since
// a field misread by position becomes a wrong alarm.
#include "cSnmpMessage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Switches of the decoding rules; the defaults are the station's rules.
struct SnmpDecodeOptions {
  // The detection tool's rule: the outer SEQUENCE spans exactly the datagram, every
  // nested TLV ends inside its parent, and a binding that runs past its list fails the
  // whole datagram; each refusal is the user error 3000 ("PDU长度错误", or
  // "SNMP变量中的头部长度出错" for a binding) instead of a cut or a quiet stop.
  bool StrictLengths = false;

  static SnmpDecodeOptions Strict() {
    SnmpDecodeOptions o;
    o.StrictLengths = true;
    return o;
  }
};

// The first complete TLV (header and declared content); `rest` gets the bytes after it,
// at least one. Raises when the TLV runs past the data or nothing is left behind.
QByteArray SplitFirstTlv(QByteArrayView bytes, QByteArray& rest);
// The content of one TLV, cut to the bytes actually present.
QByteArray GetTlvContent(QByteArrayView tlv, const SnmpDecodeOptions& options = {});
// The declared content length; headerLength gets 2 plus the long-form length bytes.
// Raises for length bytes past the data, more than 4 of them, or a length over 32,767.
qint16 DecodeLength(QByteArrayView tlv, int& headerLength);
// The text form of a TLV's value: "" when its first length byte is 0; else by tag:
// 4 hex, 5 "Null", 6 dotted OID, 48 "Sequence", 64 dotted quad, any other integer.
QString DecodeValueText(QByteArrayView tlv, const SnmpDecodeOptions& options = {});
// Signed big-endian two's complement as decimal text (exponent form beyond 15 digits).
// Raises for more than 9 bytes: no SNMP integer type (Counter64 included) needs more.
QString DecodeInteger(QByteArrayView content);
// The first four bytes as a dotted quad; "0.0.0.0" when there are fewer.
QString DecodeIpAddress(QByteArrayView content);
// Dotted OID text; "" for no content. Raises for an arc beyond 2,147,483,647.
QString DecodeOid(QByteArrayView content);
// A new binding with OID, Syntax and Value from one VarBind TLV.
cSnmpVariablePtr DecodeVarBind(QByteArrayView tlv, const SnmpDecodeOptions& options = {});
// The bindings of a variable-bindings SEQUENCE's content. Never raises: a malformed
// binding ends the list with the bindings decoded before it.
cSnmpVariableSPtr DecodeVarBindList(QByteArrayView content,
                                    const SnmpDecodeOptions& options = {});

// Whole datagrams, as the transports take them apart.

// What a trap's message around its PDU is held to: the tags of the message, the
// version and the community, and how far the message and the PDU claim more bytes than
// arrived.
struct SnmpEnvelope {
  quint8 OuterTag = 0, VersionTag = 0, CommunityTag = 0;
  qsizetype Missing = 0;        // bytes the message claims beyond the datagram's end
  qsizetype PduMissing = 0;     // bytes the PDU claims beyond those present
  bool PduPastMessage = false;  // the PDU claims to end after its message
};

// The outer SEQUENCE of a datagram: version skipped (any is accepted), community and PDU.
struct SnmpDatagramParts {
  QString Community;       // the community TLV's text: the octets as hex
  qint32 PduTag = 0;       // the PDU's tag byte
  QByteArray PduContent;   // the PDU's content, cut to the bytes present
  SnmpEnvelope Envelope;
};
SnmpDatagramParts SplitDatagram(QByteArrayView datagram, const SnmpDecodeOptions& options = {});

// A PDU laid out as request-id, error-status, error-index, bindings (every request,
// GetResponse, SNMPv2-Trap): sets ID, Exception, ExceptionIndex and Variables.
void DecodeRequestPdu(QByteArrayView pduContent, cSnmpMessage& Message,
                      const SnmpDecodeOptions& options = {});
// An SNMPv1 Trap PDU: sets Enterprise, IpInTrap, GenericTrap, SpecificTrap, UpTime and
// Variables (empty unless at least 4 bytes follow the time-stamp). Every fixed field must
// carry its own tag (OBJECT IDENTIFIER, IpAddress of 4 bytes, INTEGER, INTEGER,
// TimeTicks) and a sound length, and the bindings must be a SEQUENCE; otherwise it
// raises and sets nothing. Only a binding list cut short is decoded as far as it goes.
void DecodeTrapPdu(QByteArrayView pduContent, cSnmpMessage& Message,
                   const SnmpDecodeOptions& options = {});
// The same for a whole trap datagram: besides, the message must be a SEQUENCE with an
// INTEGER version and an OCTET STRING community, and it and its PDU may claim more bytes
// than arrived only as far as the binding list does.
void DecodeTrap(const SnmpDatagramParts& parts, cSnmpMessage& Message,
                const SnmpDecodeOptions& options = {});
// The fields a received datagram carries, as the manager takes them: Community and
// SnmpCommandType always; then by tag 162 and 167 DecodeRequestPdu, 164 DecodeTrap,
// any other tag nothing more. Fields the datagram does not carry keep their values.
// On a failure, fields decoded before it have been set.
void DecodeMessage(QByteArrayView datagram, cSnmpMessage& Message,
                   const SnmpDecodeOptions& options = {});
