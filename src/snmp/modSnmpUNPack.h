#pragma once
// The SNMPv1 decoder. A datagram is outside input from anyone on the network: every
// routine stays inside the bytes it is given, loops only over them and raises
// RaisedError where a field cannot be read, rather than reading past the data.
//
// Every message is held to its form, whoever decodes it: a SEQUENCE of an INTEGER
// version 0 or 1, an OCTET STRING community and a PDU of an SNMP PDU type; every binding a
// SEQUENCE of exactly an OID and a value of a known tag. A binding list that holds a
// malformed binding is refused whole: a mutated binding read as far as it goes would
// become a different binding of the sender's choosing. The one leniency is a list cut
// short at its end (the datagram was cut): the bindings before the cut stand.
// Lengths follow the station's lenient rule unless the options ask for the strict one:
// a declared length longer than the data is cut to the bytes present.
// An SNMPv1 trap is held closer: its fixed fields and its message must be sound, since
// a field misread by position becomes a wrong alarm.
#include "cSnmpMessage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Switches of the decoding rules; the defaults are the station's rules.
struct SnmpDecodeOptions {
  // The detection tool's rule: the outer SEQUENCE spans exactly the datagram, every
  // nested TLV ends inside its parent, the PDU ends its message and the binding list its
  // PDU, a binding that runs past its list fails the whole datagram, and no binding is
  // named by an empty OID. Length refusals are the user error 3000 ("PDU长度错误", or
  // "SNMP变量中的头部长度出错" for a binding) instead of a cut or a quiet stop.
  bool StrictRule = false;

  static SnmpDecodeOptions Strict() {
    SnmpDecodeOptions o;
    o.StrictRule = true;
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
// A new binding with OID, Syntax and Value from one VarBind TLV. Raises unless it is a
// whole SEQUENCE of exactly an OID and a value of a known tag.
cSnmpVariablePtr DecodeVarBind(QByteArrayView tlv, const SnmpDecodeOptions& options = {});
// True for the tag of a value a binding may carry: the universal INTEGER, OCTET STRING,
// NULL and OBJECT IDENTIFIER, the application types IpAddress to Counter64, and the
// SNMPv2 exceptions noSuchObject, noSuchInstance and endOfMibView.
bool IsValueTag(quint8 tag);
// The bindings of a variable-bindings SEQUENCE's content. Raises for a malformed
// binding; a last binding cut short (its header or content runs past the end) is left
// out and the ones before it stand.
cSnmpVariableSPtr DecodeVarBindList(QByteArrayView content,
                                    const SnmpDecodeOptions& options = {});

// Whole datagrams, as the transports take them apart.

// How far a message and its PDU claim more bytes than arrived, which a trap is held to.
struct SnmpEnvelope {
  qsizetype Missing = 0;        // bytes the message claims beyond the datagram's end
  qsizetype PduMissing = 0;     // bytes the PDU claims beyond those present
  bool PduPastMessage = false;  // the PDU claims to end after its message
};

// The outer SEQUENCE of a datagram: version (0 or 1), community and PDU. Raises for a
// message not of that form or a PDU tag of no SNMP PDU type (0xA0 to 0xA8).
struct SnmpDatagramParts {
  QString Community;       // the community TLV's text: the octets as hex
  qint32 PduTag = 0;       // the PDU's tag byte
  QByteArray PduContent;   // the PDU's content, cut to the bytes present
  SnmpEnvelope Envelope;
};
SnmpDatagramParts SplitDatagram(QByteArrayView datagram, const SnmpDecodeOptions& options = {});

// A PDU laid out as request-id, error-status, error-index, bindings (every request,
// GetResponse, SNMPv2-Trap): sets ID, Exception, ExceptionIndex and Variables. The
// bindings must be a SEQUENCE of sound bindings.
void DecodeRequestPdu(QByteArrayView pduContent, cSnmpMessage& Message,
                      const SnmpDecodeOptions& options = {});
// An SNMPv1 Trap PDU: sets Enterprise, IpInTrap, GenericTrap, SpecificTrap, UpTime and
// Variables (empty unless at least 4 bytes follow the time-stamp). Every fixed field must
// carry its own tag (OBJECT IDENTIFIER, IpAddress of 4 bytes, INTEGER, INTEGER,
// TimeTicks) and a sound length, and the bindings must be a SEQUENCE of sound bindings;
// otherwise it raises and sets nothing. Only a binding list cut short is decoded as far
// as it goes.
void DecodeTrapPdu(QByteArrayView pduContent, cSnmpMessage& Message,
                   const SnmpDecodeOptions& options = {});
// The same for a whole trap datagram: besides, the message and its PDU may claim more
// bytes than arrived only as far as the binding list does.
void DecodeTrap(const SnmpDatagramParts& parts, cSnmpMessage& Message,
                const SnmpDecodeOptions& options = {});
// The fields a received datagram carries, as the manager takes them: Community and
// SnmpCommandType always; then by tag 162 and 167 DecodeRequestPdu, 164 DecodeTrap,
// the requests nothing more. Fields the datagram does not carry keep their values.
// On a failure, fields decoded before it have been set.
void DecodeMessage(QByteArrayView datagram, cSnmpMessage& Message,
                   const SnmpDecodeOptions& options = {});
