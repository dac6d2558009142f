#pragma once
// The format of "OEMinfo.bin", read by OEMInfo and written by the OEM tool:
//   body (scrambled) | check byte (CRC-8/MAXIM of the scrambled body)
// The body is a run of records, each one BER-like element holding a name element and
// a value element (tag 6/3 UTF-16LE text, 4 bytes shown as hex, 5 "Null",
// 0x30 "Sequence", any other tag a signed big-endian integer).
#include "OEMVariables.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace OEMFormat {

// The one byte every body byte is XORed with; reader and writer share it.
constexpr quint8 kScrambleByte = 0xA7;
// Lengths and positions of the format are 16-bit signed.
constexpr int kMaxLength = 32767;

// Tags the writer uses.
constexpr quint8 kTagText = 6;
constexpr quint8 kTagBytes = 4;
constexpr quint8 kTagInteger = 2;

// XOR with kScrambleByte: scrambles and descrambles alike.
QByteArray DescrambleBytes(const QByteArray& bytes);

// Reading. Every routine raises RaisedError on malformed input.
// Header length and content length of the element at the start of `element`.
void ReadBerLength(const QByteArray& element, int* headerLength, int* contentLength);
// Cuts the first element off `bytes`; the bytes after it go to `rest`, which must not
// be empty.
QByteArray TakeBerElement(const QByteArray& bytes, QByteArray* rest);
// The content of an element that is exactly one element long.
QByteArray GetBerContent(const QByteArray& element);
QString BerValueText(const QByteArray& element);
OEMVariable ParseOemRecord(const QByteArray& content);
QString BytesToUnicodeText(const QByteArray& bytes);
// Replaces `records` by the body's records; on a failure the records read before it
// stay and the error is raised.
void ParseOemRecords(const QByteArray& body, OEMVariables* records);
// The whole file: check byte, descrambling, records. False on any failure, with the
// records read before it in `records`.
bool ReadFile(const QByteArray& file, OEMVariables* records);

// Writing. Raise RaisedError for what the reader could not read back (an element over
// kMaxLength bytes, an empty content).
QByteArray EncodeLength(int length);
QByteArray Element(quint8 tag, const QByteArray& content);
QByteArray TextElement(const QString& text);
QByteArray IntegerElement(qint64 value);
QByteArray Record(const QString& name, const QByteArray& valueElement);
// A file from a body: scrambled, with its check byte appended.
QByteArray FileFromBody(const QByteArray& body);

}  // namespace OEMFormat
