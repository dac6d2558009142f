#pragma once
// The SNMPv1 encoder: a cSnmpMessage to the bytes of one UDP datagram (BER as RFC 1157
// uses it). Every routine raises RaisedError when its input cannot be encoded; the
// message is then not sent.
#include "cSnmpMessage.h"

#include <QByteArray>
#include <QString>

// The whole datagram: SEQUENCE { version 0, community, PDU }; the PDU tag is the low
// byte of SnmpCommandType, its fields ID, 0, 0 and the bindings; a GetResponse (162)
// carries Exception and ExceptionIndex as its error-status and error-index. A Trap (164)
// carries Enterprise, IpInTrap, GenericTrap, SpecificTrap and the time-stamp 0 instead of
// the three fields. Needs a binding.
QByteArray EncodeMessage(const cSnmpMessage& Message);
// SEQUENCE OF SEQUENCE { name OID, value TLV tagged Syntax }.
QByteArray EncodeVarBindList(const cSnmpVariableS& Variables);
// 0x30, length field, content.
QByteArray EncodeSequence(const QByteArray& content);
// One TLV: tag and 00 for an empty value or NULL (5), else the tag, the length and
// EncodeValue's content.
QByteArray EncodeTlv(const QString& value, qint32 tag);
// The content bytes of a value text for its tag: 4 hex, 6 OID, 64 dotted quad, anything
// else an integer.
QByteArray EncodeValue(const QString& value, qint32 tag);
// One byte a digit pair; an odd last digit is dropped.
QByteArray HexTextToBytes(const QString& hex);
// Four bytes, or none when the text is not four parts each reading 0..255.
QByteArray IpTextToBytes(const QString& ip);
// Short form below 128, 81 xx to 255, 82 hi lo to 32,767.
QByteArray EncodeLength(qint16 length);
// The content of an OBJECT IDENTIFIER from its dotted text.
QByteArray EncodeOid(const QString& oid);
// Base-128 digits of one arc, most significant first.
QByteArray EncodeSubId(qint32 arc);
