// The decoder: its primitives as the station reads them, whole datagrams of every PDU it
// takes in, and a table of malformed datagrams from the network, none of which may crash,
// hang or read outside the bytes it was given.
#include "RaisedError.h"
#include "cSnmpMessage.h"
#include "modSnmpPack.h"
#include "modSnmpUNPack.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <thread>

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text)); }

// BER built by hand, independent of the encoder under test.
QByteArray T(int tag, const QByteArray& content) {
  QByteArray out(1, static_cast<char>(tag));
  const int n = content.size();
  if (n < 128) {
    out.append(static_cast<char>(n));
  } else if (n < 256) {
    out.append('\x81');
    out.append(static_cast<char>(n));
  } else {
    out.append('\x82');
    out.append(static_cast<char>(n >> 8));
    out.append(static_cast<char>(n & 0xFF));
  }
  return out + content;
}
QByteArray Int(int v) {
  QByteArray c;
  quint32 u = static_cast<quint32>(v);
  for (int s = 24; s >= 0; s -= 8) c.append(static_cast<char>((u >> s) & 0xFF));
  while (c.size() > 1 && ((c[0] == 0 && !(c[1] & 0x80)) || (c[0] == '\xFF' && (c[1] & 0x80))))
    c.remove(0, 1);
  return T(2, c);
}
QByteArray Oid(const char* content) { return T(6, hex(content)); }
QByteArray Seq(const QByteArray& c) { return T(0x30, c); }
QByteArray VarBind(const QByteArray& name, const QByteArray& value) { return Seq(name + value); }

const char* kSysName = "2B06010201010500";  // 1.3.6.1.2.1.1.5.0
const char* kSysUp = "2B06010201010300";    // 1.3.6.1.2.1.1.3.0

QByteArray Message(int pduTag, const QByteArray& pduContent, const QByteArray& community = "public") {
  return Seq(Int(0) + T(4, community) + T(pduTag, pduContent));
}
QByteArray ResponsePdu(int id, int status, int index, const QByteArray& bindings) {
  return Int(id) + Int(status) + Int(index) + Seq(bindings);
}
QByteArray TrapPdu(const QByteArray& agent, const QByteArray& stampTlv, const QByteArray& tail) {
  return Oid("2B06010401AB57010300") /* 1.3.6.1.4.1.5591.1.3.0 */ + agent + Int(6) + Int(5) +
         stampTlv + tail;
}

QByteArray goodResponse() {
  return Message(0xA2, ResponsePdu(42, 0, 0,
                                   VarBind(Oid(kSysName), T(4, "node-7")) +
                                       VarBind(Oid(kSysUp), T(0x43, hex("0186A0")))));
}
QByteArray goodTrap() {
  return Message(0xA4, TrapPdu(T(0x40, hex("0A000105")), T(0x43, hex("00B2D05E00")),
                               Seq(VarBind(Oid(kSysName), T(2, hex("05"))))));
}
QByteArray goodTrapV2() {
  return Message(0xA7, ResponsePdu(9, 0, 0, VarBind(Oid(kSysUp), T(0x43, hex("64"))) +
                                                VarBind(Oid("2B060106030101040100"), T(6, hex("2B06010401AB5701")))));
}

TEST(modSnmpUNPack, Lengths) {
  int header = 0;
  EXPECT_EQ(DecodeLength(hex("0480"), header), 128);  // no indefinite form
  EXPECT_EQ(header, 2);
  EXPECT_EQ(DecodeLength(hex("047F"), header), 127);
  EXPECT_EQ(DecodeLength(hex("048180"), header), 128);
  EXPECT_EQ(header, 3);
  EXPECT_EQ(DecodeLength(hex("04827FFF"), header), 32767);
  EXPECT_EQ(header, 4);
  EXPECT_EQ(DecodeLength(hex("048400000010"), header), 16);
  EXPECT_EQ(header, 6);
  for (const char* bad : {"048280 00", "04", "", "0482 01", "04850000000010", "048FFF"})
    EXPECT_THROW(DecodeLength(hex(bad), header), RaisedError) << bad;
}

TEST(modSnmpUNPack, ValueTexts) {
  struct Case { const char* tlv; const char* text; };
  const Case cases[] = {
      {"0202FFFF", "-1"},
      {"020200FF", "255"},
      {"020180", "-128"},
      {"0400", ""},
      {"8000", ""},                    // noSuchObject
      {"8100", ""},
      {"4000", ""},
      {"40030A0001", "0.0.0.0"},
      {"40050A000105FF", "10.0.1.5"},  // the first four bytes
      {"050100", "Null"},
      {"3003020101", "Sequence"},
      {"0403414243", "414243"},
      {"0402abcd", "ABCD"},
      {"06082B06010401818801", "1.3.6.1.4.1.17409"},
      {"410500FFFFFFFF", "4294967295"},
      {"46050100000000", "4294967296"},  // just past 32 bits
      {"4605FF00000000", "-4294967296"},
      {"4304B2D05E00", "-1294967296"},  // a signed reading, as the wire says
      {"4607038D7EA4C67FFF", "999999999999999"},
      {"4607038D7EA4C68000", "1E+15"},
      {"4607FC72815B398001", "-999999999999999"},  // the longest text written out
      {"4607FC72815B398000", "-1E+15"},
      {"460900FFFFFFFFFFFFFFFF", "1.84467440737096E+19"},
      {"46087FFFFFFFFFFFFFFF", "9.22337203685478E+18"},
      {"46088000000000000000", "-9.22337203685478E+18"},
      {"4403010203", "66051"},         // Opaque and other tags read as integers
      {"04054142", "4142"},            // cut to the bytes present
      {"028100", "0"},                 // long form of no content
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeValueText(hex(c.tlv)), c.text) << c.tlv;
  for (const char* bad : {"", "02", "460A01020304050607080910", "06062B8FFFFFFF7F", "0482"})
    EXPECT_THROW(DecodeValueText(hex(bad)), RaisedError) << bad;
}

TEST(modSnmpUNPack, Integers) {
  EXPECT_EQ(DecodeInteger(hex("FFFF")), "-1");
  EXPECT_EQ(DecodeInteger(hex("00FF")), "255");
  EXPECT_EQ(DecodeInteger(hex("80000000")), "-2147483648");
  EXPECT_EQ(DecodeInteger(QByteArray()), "0");
  EXPECT_THROW(DecodeInteger(hex("00112233445566778899")), RaisedError);
}

TEST(modSnmpUNPack, Oids) {
  struct Case { const char* content; const char* text; };
  const Case cases[] = {
      {"2B06010401818801", "1.3.6.1.4.1.17409"},
      {"2B", "1.3"},
      {"2B0681", "1.3.6"},  // an arc whose last byte is missing is dropped
      {"2B0687FFFFFF7F", "1.3.6.2147483647"},
      {"2B068080808000", "1.3.6.0"},
      {"2B06808768", "1.3.6.1000"},  // padded arcs: their byte count tells nothing
      {"2B0680808080817F", "1.3.6.255"},
      {"FF", "6.15"},
      {"00", "0.0"},    // the first byte's two arcs at each bound of the second
      {"27", "0.39"},
      {"28", "1.0"},
      {"31", "1.9"},
      {"32", "1.10"},
      {"5009", "2.0.9"},
      {"7F", "3.7"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeOid(hex(c.content)), c.text) << c.content;
  for (const char* bad : {"2B0688808080 00", "2B06FFFFFFFFFFFFFFFFFFFF7F"})
    EXPECT_THROW(DecodeOid(hex(bad)), RaisedError) << bad;
  // An arc of a thousand continuation bytes of zero stays within its bound and ends.
  EXPECT_EQ(DecodeOid(hex("2B") + QByteArray(1000, '\x80') + hex("01")), "1.3.1");
}

// OIDs whose arcs of one digit come in runs of every length, broken by arcs of every
// width, at the front, the middle and the end of the content: the writer takes runs of
// one-digit arcs several at a time and reads the content's last bytes apart.
TEST(modSnmpUNPack, OidsOfEveryRunAndArcWidth) {
  auto base128 = [](quint32 arc) {
    QByteArray b(1, static_cast<char>(arc & 0x7F));
    for (arc >>= 7; arc != 0; arc >>= 7) b.prepend(static_cast<char>(0x80 | (arc & 0x7F)));
    return b;
  };
  const quint32 breakers[] = {10, 99, 127, 128, 16383, 16384, 2097151, 2097152, 2147483647u};
  for (const quint32 breaker : breakers) {
    for (int before = 0; before <= 18; ++before) {
      for (int after = 0; after <= 10; ++after) {
        QString text = QStringLiteral("1.3");
        QByteArray content = hex("2B");
        auto run = [&](int n, int from) {
          for (int i = 0; i < n; ++i) {
            const int digit = (from + i) % 10;
            text += QLatin1Char('.') + QString::number(digit);
            content += static_cast<char>(digit);
          }
        };
        run(before, 3);
        text += QLatin1Char('.') + QString::number(breaker);
        content += base128(breaker);
        run(after, 7);
        EXPECT_EQ(DecodeOid(content), text) << content.toHex().constData();
        // The same name laid out with its binding's text in a message.
        cSnmpMessage m;
        DecodeMessage(Message(0xA2, ResponsePdu(1, 0, 0, VarBind(T(6, content), T(2, hex("05"))))), m);
        ASSERT_EQ(m.Variables->Count(), 1);
        EXPECT_EQ(m.Variables->Item(1)->OID, text) << content.toHex().constData();
        EXPECT_EQ(m.Variables->Item(1)->Value, QStringLiteral("5"));
      }
    }
  }
  // A long name of one-digit arcs only, and one that ends in a run cut after its last byte.
  QString longText = QStringLiteral("1.3");
  QByteArray longContent = hex("2B");
  for (int i = 0; i < 120; ++i) {
    longText += QLatin1Char('.') + QString::number(i % 10);
    longContent += static_cast<char>(i % 10);
  }
  EXPECT_EQ(DecodeOid(longContent), longText);
  EXPECT_EQ(DecodeOid(longContent + hex("81")), longText);  // a last arc missing its end
}

// Numbers of every count of digits, at both ends of it, and at both ends of every
// count of content bytes: the digits are counted before they are written, partly from
// the byte count, so a count one off drops or adds a character at exactly these.
TEST(modSnmpUNPack, NumbersAtEveryPowerOfTen) {
  auto twosComplement = [](qint64 v) {
    QByteArray c;
    for (int s = 56; s >= 0; s -= 8) c.append(static_cast<char>((static_cast<quint64>(v) >> s) & 0xFF));
    while (c.size() > 1 && ((c[0] == 0 && !(c[1] & 0x80)) || (c[0] == '\xFF' && (c[1] & 0x80)))) c.remove(0, 1);
    return c;
  };
  auto base128 = [](quint32 arc) {
    QByteArray b(1, static_cast<char>(arc & 0x7F));
    for (arc >>= 7; arc != 0; arc >>= 7) b.prepend(static_cast<char>(0x80 | (arc & 0x7F)));
    return b;
  };
  std::vector<qint64> numbers{0, 1, 2147483647, 2147483648LL, 4294967295LL, 4294967296LL};
  for (const int bits : {7, 8, 14, 15, 16, 21, 23, 24, 28, 31})
    numbers.insert(numbers.end(), {(1LL << bits) - 1, 1LL << bits});
  for (qint64 p = 10; p <= 1000000000000000LL; p *= 10) numbers.insert(numbers.end(), {p - 1, p});
  for (const qint64 n : numbers) {
    for (const qint64 v : {n, -n}) {
      const QString text = v >= 1000000000000000LL ? QStringLiteral("1E+15")
                           : v <= -1000000000000000LL ? QStringLiteral("-1E+15")
                                                      : QString::number(v);
      EXPECT_EQ(DecodeInteger(twosComplement(v)), text) << v;
      cSnmpMessage m;
      DecodeMessage(Message(0xA2, ResponsePdu(1, 0, 0, VarBind(Oid(kSysName), T(0x46, twosComplement(v))))), m);
      ASSERT_EQ(m.Variables->Count(), 1);
      EXPECT_EQ(m.Variables->Item(1)->Value, text) << v;
    }
    if (n > 2147483647) continue;
    const QString oid = QStringLiteral("1.3.%1.5").arg(n);
    EXPECT_EQ(DecodeOid(hex("2B") + base128(static_cast<quint32>(n)) + hex("05")), oid) << n;
  }
  for (const int b : {0, 9, 10, 99, 100, 255})
    EXPECT_EQ(DecodeIpAddress(QByteArray(1, char(b)) + hex("000A64")), QStringLiteral("%1.0.10.100").arg(b)) << b;
}

TEST(modSnmpUNPack, TlvSplitting) {
  QByteArray rest;
  EXPECT_EQ(SplitFirstTlv(hex("020107 0400"), rest), hex("020107"));
  EXPECT_EQ(rest, hex("0400"));
  EXPECT_THROW(SplitFirstTlv(hex("020107"), rest), RaisedError);    // nothing left behind
  EXPECT_THROW(SplitFirstTlv(hex("02050700"), rest), RaisedError);  // runs past the data
  EXPECT_EQ(GetTlvContent(hex("04054142")), hex("4142"));
  EXPECT_EQ(GetTlvContent(hex("0400FFFF")), QByteArray());
  EXPECT_EQ(GetTlvContent(hex("0402414243")), hex("4142"));
}

TEST(modSnmpUNPack, VarBinds) {
  auto v = DecodeVarBind(VarBind(Oid(kSysName), T(4, "ab")));
  EXPECT_EQ(v->OID, "1.3.6.1.2.1.1.5.0");
  EXPECT_EQ(v->Syntax, 4);
  EXPECT_EQ(v->Value, "6162");
  v = DecodeVarBind(VarBind(Oid(kSysName), hex("0500")));
  EXPECT_EQ(v->Syntax, 5);
  EXPECT_EQ(v->Value, "00");
  v = DecodeVarBind(VarBind(Oid(kSysName), hex("0501FF")));
  EXPECT_EQ(v->Value, "00");
  v = DecodeVarBind(VarBind(hex("0600"), hex("020101")));  // an empty name is still an OID
  EXPECT_EQ(v->OID, "");
  EXPECT_EQ(v->Value, "1");
  // A binding is a SEQUENCE of exactly an OID and a value of a known tag.
  EXPECT_THROW(DecodeVarBind(VarBind(T(4, "ab"), hex("020101"))), RaisedError);         // name not an OID
  EXPECT_THROW(DecodeVarBind(VarBind(Oid(kSysName), hex("020101FFFF"))), RaisedError);  // bytes after the value
  EXPECT_THROW(DecodeVarBind(VarBind(Oid(kSysName), hex("990101"))), RaisedError);      // unknown value tag
  EXPECT_THROW(DecodeVarBind(T(0x31, Oid(kSysName) + hex("0500"))), RaisedError);       // not a SEQUENCE
  EXPECT_THROW(DecodeVarBind(VarBind(Oid(kSysName), hex("0500")).chopped(1)), RaisedError);  // cut
  EXPECT_THROW(DecodeVarBind(Seq(Oid(kSysName))), RaisedError);             // no value
  EXPECT_THROW(DecodeVarBind(Seq(Oid(kSysName) + hex("02"))), RaisedError);  // a lone tag byte
}

TEST(modSnmpUNPack, VarBindLists) {
  const QByteArray b1 = VarBind(Oid(kSysName), T(4, "a"));
  const QByteArray b2 = VarBind(Oid(kSysUp), T(0x43, hex("10")));
  // The third binding declares more than remains: the first two stand.
  const QByteArray b3 = hex("301406082B06010201010100");
  auto list = DecodeVarBindList(b1 + b2 + b3);
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Item(1)->Value, "61");
  EXPECT_EQ(list->Item(2)->Value, "16");
  EXPECT_EQ(DecodeVarBindList(hex("3003050000"))->Count(), 0);  // 5 bytes
  EXPECT_EQ(DecodeVarBindList(QByteArray())->Count(), 0);
  EXPECT_EQ(DecodeVarBindList(b1)->Count(), 1);
  EXPECT_EQ(DecodeVarBindList(b1 + hex("30"))->Count(), 1);     // a header cut at the end
  // A last binding cut anywhere, by a single byte too, is left out (the strict rule
  // refuses the list).
  for (qsizetype cut = 1; cut < b2.size(); ++cut) {
    const QByteArray content = b1 + b2.left(b2.size() - cut);
    EXPECT_EQ(DecodeVarBindList(content)->Count(), 1) << cut;
    EXPECT_THROW(DecodeVarBindList(content, SnmpDecodeOptions::Strict()), RaisedError) << cut;
  }
  // A malformed binding refuses the list, wherever it stands.
  EXPECT_THROW(DecodeVarBindList(b1 + hex("3000") + b2), RaisedError);
  EXPECT_THROW(DecodeVarBindList(b1 + VarBind(Oid(kSysName), T(0x99, "x")) + b2), RaisedError);
  // Every binding made is gone before the decoder is done with their block.
  EXPECT_THROW(DecodeVarBindList(VarBind(Oid(kSysName), T(0x99, "x"))), RaisedError);
  // A thousand bindings come back in order.
  QByteArray many;
  for (int i = 0; i < 1000; ++i) many += VarBind(Oid(kSysName), Int(i));
  list = DecodeVarBindList(many);
  ASSERT_EQ(list->Count(), 1000);
  EXPECT_EQ(list->Item(1000)->Value, "999");
}

TEST(modSnmpUNPack, GetResponse) {
  cSnmpMessage m;
  m.Tag = "3";
  m.RemoteIP = "10.9.9.9";
  m.Enterprise = "kept";
  DecodeMessage(goodResponse(), m);
  EXPECT_EQ(m.Community, "7075626C6963");
  EXPECT_EQ(m.SnmpCommandType, 162);
  EXPECT_EQ(m.ID, 42);
  EXPECT_EQ(m.Exception, 0);
  ASSERT_EQ(m.Variables->Count(), 2);
  EXPECT_EQ(m.Variables->Item(1)->OID, "1.3.6.1.2.1.1.5.0");
  EXPECT_EQ(m.Variables->Item(1)->Value, "6E6F64652D37");
  EXPECT_EQ(m.Variables->Item(2)->Syntax, 67);
  EXPECT_EQ(m.Variables->Item(2)->Value, "100000");
  // Fields the PDU does not carry keep their values.
  EXPECT_EQ(m.Tag, "3");
  EXPECT_EQ(m.RemoteIP, "10.9.9.9");
  EXPECT_EQ(m.Enterprise, "kept");

  // A list someone else still holds is never filled behind their back.
  m.Reset();
  const cSnmpVariableSPtr held = m.Variables;
  DecodeMessage(goodResponse(), m);
  EXPECT_EQ(held->Count(), 0);
  EXPECT_NE(m.Variables, held);
  EXPECT_EQ(m.Variables->Count(), 2);

  // Error status and index, and bytes after the outer SEQUENCE, which are ignored.
  DecodeMessage(Message(0xA2, ResponsePdu(-5, 2, 1, VarBind(Oid(kSysName), hex("0500")))) +
                    hex("DEADBEEF"),
                m);
  EXPECT_EQ(m.ID, -5);
  EXPECT_EQ(m.Exception, 2);
  EXPECT_EQ(m.ExceptionIndex, 1);
  EXPECT_EQ(m.Variables->Item(1)->Value, "00");
}

// A decoded message's texts share one block: each stands alone all the same. Every kind
// of value reads as the one-binding decoder reads it, a binding kept outlives its
// message, a text changed changes no other, and every text ends in a zero. A message
// too large for one block, or whose list is cut, reads the same.
TEST(modSnmpUNPack, DecodedTextsStandAloneThoughLaidOutTogether) {
  const QByteArray bindings[] = {
      VarBind(Oid(kSysName), T(4, "node-7")),
      VarBind(Oid(kSysUp), T(0x43, hex("0186A0"))),
      VarBind(Oid(kSysName), T(2, hex("FF38"))),                      // -200
      VarBind(Oid(kSysName), T(0x46, hex("00FFFFFFFFFFFFFFFF"))),     // a Counter64 past 10^15
      VarBind(Oid(kSysName), T(0x40, hex("0A000105"))),
      VarBind(Oid(kSysName), T(6, hex("2B06010401AB5701"))),
      VarBind(Oid(kSysName), hex("0500")),
      VarBind(Oid(kSysName), hex("0400")),                            // an empty OCTET STRING
      VarBind(Oid("2B0601040181AB57818001"), T(2, hex("7FFFFFFF"))),  // arcs of several bytes
  };
  QByteArray all;
  for (const QByteArray& b : bindings) all += b;
  cSnmpMessage m;
  DecodeMessage(Message(0xA2, ResponsePdu(7, 0, 0, all)), m);
  ASSERT_EQ(m.Variables->Count(), static_cast<int>(std::size(bindings)));
  EXPECT_EQ(m.Community, "7075626C6963");
  for (int i = 0; i < m.Variables->Count(); ++i) {
    const cSnmpVariablePtr alone = DecodeVarBind(bindings[i]);
    const cSnmpVariablePtr v = m.Variables->Item(i + 1);
    EXPECT_EQ(v->OID, alone->OID) << i;
    EXPECT_EQ(v->Value, alone->Value) << i;
    EXPECT_EQ(v->Value.isNull(), alone->Value.isNull()) << i;
    EXPECT_EQ(v->Syntax, alone->Syntax) << i;
    for (const QString* text : {&v->OID, &v->Value})
      EXPECT_EQ(text->utf16()[text->size()], 0) << i;
  }
  EXPECT_EQ(m.Variables->Item(4)->Value, "1.84467440737096E+19");
  EXPECT_EQ(m.Variables->Item(9)->OID, "1.3.6.1.4.1.21975.16385");

  const cSnmpVariablePtr kept = m.Variables->Item(1);
  QString changed = m.Variables->Item(2)->OID;
  changed += QStringLiteral(".9");
  changed[0] = QLatin1Char('7');
  EXPECT_EQ(m.Variables->Item(2)->OID, "1.3.6.1.2.1.1.3.0");
  EXPECT_EQ(kept->OID, "1.3.6.1.2.1.1.5.0");
  m.Reset();
  m.Community.clear();
  EXPECT_EQ(kept->Value, "6E6F64652D37");
  EXPECT_EQ(changed, "7.3.6.1.2.1.1.3.0.9");

  // Messages whose texts take up to one block and just more than one, around the
  // largest block made.
  for (int bytes = 980; bytes <= 1000; ++bytes) {
    const QByteArray value = T(4, QByteArray(bytes, '\xAB'));
    DecodeMessage(Message(0xA2, ResponsePdu(8, 0, 0, VarBind(Oid(kSysName), value) +
                                                         VarBind(Oid(kSysUp), T(2, hex("FC72815B398001"))))),
                  m);
    ASSERT_EQ(m.Variables->Count(), 2) << bytes;
    EXPECT_EQ(m.Variables->Item(1)->OID, "1.3.6.1.2.1.1.5.0") << bytes;
    EXPECT_EQ(m.Variables->Item(1)->Value, QString(bytes, QLatin1Char('x')).replace(QLatin1Char('x'), "AB")) << bytes;
    EXPECT_EQ(m.Variables->Item(2)->OID, "1.3.6.1.2.1.1.3.0") << bytes;
    EXPECT_EQ(m.Variables->Item(2)->Value, "-999999999999999") << bytes;
    for (const QString* text : {&m.Variables->Item(1)->Value, &m.Variables->Item(2)->Value})
      EXPECT_EQ(text->utf16()[text->size()], 0) << bytes;
  }

  // Larger than one block: 200 long values; and a list cut in its last binding.
  QByteArray many;
  for (int i = 0; i < 200; ++i) many += VarBind(Oid(kSysName), T(4, QByteArray(20, char('a' + i % 26))));
  DecodeMessage(Message(0xA2, ResponsePdu(8, 0, 0, many)), m);
  ASSERT_EQ(m.Variables->Count(), 200);
  EXPECT_EQ(m.Variables->Item(200)->Value, QString(40, QLatin1Char('0')).replace(QLatin1String("00"), "72"));
  const QByteArray whole = Message(0xA2, ResponsePdu(9, 0, 0, all));
  DecodeMessage(whole.left(whole.size() - 3), m);
  EXPECT_EQ(m.Variables->Count(), static_cast<int>(std::size(bindings)) - 1);
  EXPECT_EQ(m.Variables->Item(8)->Value, QString(0, Qt::Uninitialized));
}

// Every text of a decoded message: its community and each binding's name, value and
// description (which a caller may fill).
std::vector<const QString*> textsOf(const cSnmpMessage& m) {
  std::vector<const QString*> texts{&m.Community};
  for (const cSnmpVariablePtr& v : *m.Variables) {
    texts.push_back(&v->OID);
    texts.push_back(&v->Value);
    texts.push_back(&v->Description);
  }
  return texts;
}

// Each allocation behind the texts counts exactly the strings that hold it: one count
// more would keep it after its last text (a leak), one fewer would free it under one.
void expectCountsAreHolders(const std::vector<const QString*>& texts) {
  std::map<QArrayData*, int> holders;
  for (const QString* t : texts)
    if (QArrayData* d = const_cast<QString*>(t)->data_ptr().d_ptr()) ++holders[d];
  for (const auto& [d, n] : holders) EXPECT_EQ(d->ref_.loadRelaxed(), n);
}

// Deep copies, which hold nothing of the decoded message's allocations.
QStringList deepCopies(const std::vector<const QString*>& texts) {
  QStringList out;
  for (const QString* t : texts) out.append(QString(t->constData(), t->size()));
  return out;
}

// The decoded texts share one allocation whose holders are counted in bulk: whatever
// order they go in, and wherever a decoding stops, the count ends as the number of
// strings that hold it. Checked after a sound decode, a list cut short and an error
// raised after texts were taken (the community first, then bindings that a refused
// list drops again), with the texts copied out and the message dropped first, or the
// message's other texts dropped first.
TEST(modSnmpUNPack, DecodedTextsCountTheirHoldersExactly) {
  const QByteArray b1 = VarBind(Oid(kSysName), T(4, "node-7"));
  const QByteArray b2 = VarBind(Oid("2B0601040181AB57818001"), T(2, hex("FC72815B398001")));
  const QByteArray b3 = VarBind(Oid(kSysUp), T(6, hex("2B06010401AB5701")));
  const QByteArray sound = b1 + b2 + b3;
  // One binding's texts with the community take 2 * valueBytes + 63 characters: 992
  // value bytes fill the largest shared block, 993 go beyond it.
  const auto sized = [](int valueBytes) { return VarBind(Oid(kSysName), T(4, QByteArray(valueBytes, '\x5A'))); };
  const SnmpDecodeOptions station, strict = SnmpDecodeOptions::Strict();
  const struct {
    const char* name;
    QByteArray bytes;
    bool strict;
    bool refused;
  } cases[] = {
      {"sound answer", Message(0xA2, ResponsePdu(3, 0, 0, sound)), false, false},
      {"sound SNMPv2 trap", Message(0xA7, ResponsePdu(3, 0, 0, sound)), false, false},
      {"null values only", Message(0xA2, ResponsePdu(3, 0, 0, VarBind(Oid(kSysName), hex("0500")))), false, false},
      {"block filled", Message(0xA2, ResponsePdu(3, 0, 0, sized(992))), false, false},
      {"block exceeded", Message(0xA2, ResponsePdu(3, 0, 0, sized(993))), false, false},
      {"block exceeded by many bindings", Message(0xA2, ResponsePdu(3, 0, 0, sound + sized(900))), false, false},
      {"last binding cut short", Message(0xA2, ResponsePdu(3, 0, 0, sound + b1.left(7))), false, false},
      {"last binding cut short, strict", Message(0xA2, ResponsePdu(3, 0, 0, sound + b1.left(7))), true, true},
      {"request-id of 6 bytes", Message(0xA2, T(2, hex("000000000007")) + Int(0) + Int(0) + Seq(sound)), false,
       true},
      {"error-status beyond 32 bits", Message(0xA2, Int(1) + T(2, hex("0100000000")) + Int(0) + Seq(sound)), false,
       true},
      {"error-index not a number", Message(0xA2, Int(1) + Int(0) + T(5, hex("00")) + Seq(sound)), false, true},
      {"empty error-index", Message(0xA2, Int(1) + Int(0) + hex("0200") + Seq(sound)), false, true},
      {"bindings not a SEQUENCE", Message(0xA2, Int(1) + Int(0) + Int(0) + T(0x31, sound)), false, true},
      {"binding list longer than its PDU, strict", Message(0xA2, Int(1) + Int(0) + Int(0) + hex("307F") + sound),
       true, true},
      {"binding not a SEQUENCE", Message(0xA2, ResponsePdu(3, 0, 0, sound + T(0x31, Oid(kSysName) + Int(1)))),
       false, true},
      {"binding name not an OID", Message(0xA2, ResponsePdu(3, 0, 0, sound + VarBind(Int(1), Int(1)))), false, true},
      {"binding name past its binding", Message(0xA2, ResponsePdu(3, 0, 0, sound + Seq(hex("0609") + Int(1)))),
       false, true},
      {"binding with a third TLV", Message(0xA2, ResponsePdu(3, 0, 0, sound + Seq(Oid(kSysName) + Int(1) + Int(2)))),
       false, true},
      {"value of an unknown type", Message(0xA2, ResponsePdu(3, 0, 0, sound + VarBind(Oid(kSysName), T(0x45, "a")))),
       false, true},
      {"OID arc beyond 31 bits", Message(0xA2, ResponsePdu(3, 0, 0, sound + VarBind(Oid("2B8FFFFFFF7F"), Int(1)))),
       false, true},
      {"value OID arc beyond 31 bits",
       Message(0xA2, ResponsePdu(3, 0, 0, sound + VarBind(Oid(kSysName), Oid("2B8FFFFFFF7F")))), false, true},
      {"integer of 10 bytes",
       Message(0xA2, ResponsePdu(3, 0, 0, sound + VarBind(Oid(kSysName), T(2, QByteArray(10, '\x01'))))), false,
       true},
      {"binding length of 5 bytes", Message(0xA2, ResponsePdu(3, 0, 0, sound + hex("30850000000005"))), false, true},
      {"binding length over 32767", Message(0xA2, ResponsePdu(3, 0, 0, sound + hex("308280000000"))), false, true},
      {"value length of 5 bytes",
       Message(0xA2, ResponsePdu(3, 0, 0, sound + Seq(Oid(kSysName) + hex("0485000000000141")))), false, true},
      {"empty binding name, strict", Message(0xA2, ResponsePdu(3, 0, 0, sound + VarBind(hex("0600"), Int(1)))), true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decode = [&](cSnmpMessage& m) {
      try {
        DecodeMessage(c.bytes, m, c.strict ? strict : station);
        EXPECT_FALSE(c.refused);
      } catch (const RaisedError&) {
        EXPECT_TRUE(c.refused);
      }
    };
    {
      // Decoded twice into one message: the second decoding drops the first's texts.
      cSnmpMessage m;
      decode(m);
      decode(m);
      ASSERT_EQ(m.Community, "7075626C6963");
      ASSERT_EQ(m.Variables->Count() == 0, c.refused);
      expectCountsAreHolders(textsOf(m));
      if (m.Variables->Count() >= 2) {
        // Texts passed around by a caller: a second holder in a field the decoder
        // leaves empty, one moved to another binding, one replaced by a string of its own.
        const cSnmpVariablePtr a = m.Variables->Item(1), b = m.Variables->Item(2);
        a->Description = b->OID;
        b->OID = a->OID;
        a->Value = QString::number(c.bytes.size());
        expectCountsAreHolders(textsOf(m));
      }

      // Copied out, then the message dropped.
      const std::vector<const QString*> texts = textsOf(m);
      const QStringList expected = deepCopies(texts);
      QStringList copies;
      for (const QString* t : texts) copies.append(*t);
      m = cSnmpMessage();
      EXPECT_EQ(copies, expected);
      std::vector<const QString*> kept;
      for (const QString& t : copies) kept.push_back(&t);
      expectCountsAreHolders(kept);
    }
    if (c.refused) continue;
    // The texts of every binding but the last dropped first, then the community and the
    // list; the last binding outlives them.
    cSnmpMessage m;
    decode(m);
    const cSnmpVariablePtr last = m.Variables->Item(m.Variables->Count());
    ASSERT_TRUE(last);
    const QStringList expected = deepCopies({&last->OID, &last->Value});
    for (const cSnmpVariablePtr& v : *m.Variables) {
      if (v == last) continue;
      v->OID.clear();
      v->Value.clear();
    }
    expectCountsAreHolders(textsOf(m));
    m.Community.clear();
    m.Reset();
    expectCountsAreHolders({&last->OID, &last->Value});
    EXPECT_EQ(QStringList({last->OID, last->Value}), expected);
  }
}

// A decoded binding is counted by its own holders, as one made alone is: one that is
// dropped goes (a weak reference to it expires) while the others and their texts stay,
// in the station's threads as in one.
TEST(modSnmpUNPack, EachDecodedBindingCountsItsOwnHolders) {
  const QByteArray bindings = VarBind(Oid(kSysName), T(4, "node-7")) + VarBind(Oid(kSysUp), T(0x43, hex("10"))) +
                              VarBind(Oid("2B0601040181AB57818001"), Int(-3));
  for (const bool threads : {false, true}) {
    SCOPED_TRACE(threads ? "threads running" : "one thread");
    std::thread other;
    if (threads) other = std::thread([] {});  // from now on counts change atomically
    cSnmpMessage m;
    DecodeMessage(Message(0xA2, ResponsePdu(3, 0, 0, bindings)), m);
    ASSERT_EQ(m.Variables->Count(), 3);
    cSnmpVariablePtr first = m.Variables->Item(1);
    EXPECT_EQ(first.use_count(), 2);  // the list and `first`
    const std::weak_ptr<cSnmpVariable> watch = first;
    m.Variables->Remove(1);
    EXPECT_EQ(first.use_count(), 1);
    first.reset();
    EXPECT_TRUE(watch.expired());
    const cSnmpVariablePtr last = m.Variables->Item(2);
    m = cSnmpMessage();
    EXPECT_EQ(last.use_count(), 1);
    EXPECT_EQ(last->OID, "1.3.6.1.4.1.21975.16385");
    EXPECT_EQ(last->Value, "-3");
    if (other.joinable()) other.join();
  }
}

// Decoded lists of every length around the room a list keeps for its first bindings:
// each binding read, one removed and let go, the list grown by more, and every binding
// kept sound after its message was moved, copied and dropped.
TEST(modSnmpUNPack, DecodedListsOfEveryLengthAroundTheirInlineRoom) {
  for (const int count : {1, 2, 15, 16, 17, 40}) {
    SCOPED_TRACE(testing::Message() << count << " bindings");
    QByteArray all;
    for (int i = 0; i < count; ++i) all += VarBind(Oid(kSysName), Int(i));
    auto m = std::make_unique<cSnmpMessage>();
    DecodeMessage(Message(0xA2, ResponsePdu(5, 0, 0, all)), *m);
    ASSERT_EQ(m->Variables->Count(), count);
    for (int i = 1; i <= count; ++i) EXPECT_EQ(m->Variables->Item(i)->Value, QString::number(i - 1)) << i;

    const std::weak_ptr<cSnmpVariable> removed = m->Variables->Item(1);
    m->Variables->Remove(1);
    EXPECT_TRUE(removed.expired());
    for (int i = 0; i < 20; ++i) m->Variables->Add(MakeSnmpVariable(QStringLiteral("1.3.6.1.9.%1").arg(i), 2, "7"));
    ASSERT_EQ(m->Variables->Count(), count - 1 + 20);

    const std::vector<cSnmpVariablePtr> kept(m->Variables->begin(), m->Variables->end());
    cSnmpMessage moved = std::move(*m);
    m.reset();
    const cSnmpMessagePtr copy = moved.CopyMe();
    moved = cSnmpMessage();
    ASSERT_EQ(copy->Variables->Count(), static_cast<int>(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i) {
      const QString value = i + 1 < static_cast<size_t>(count) ? QString::number(i + 1) : QStringLiteral("7");
      EXPECT_EQ(kept[i].use_count(), 1) << i;  // the message held it, the copy has its own
      EXPECT_EQ(kept[i]->Value, value) << i;
      EXPECT_EQ(copy->Variables->Item(static_cast<int>(i) + 1)->Value, value) << i;
      EXPECT_EQ(copy->Variables->Item(static_cast<int>(i) + 1)->OID, kept[i]->OID) << i;
    }
  }
}

// Messages decoded one after another, of sizes that fit the room others gave back,
// some held while the next are decoded and some let go on another thread: every
// binding keeps its own name and value, whichever room it was decoded into.
TEST(modSnmpUNPack, BindingsKeepTheirTextsWhileLaterMessagesReuseTheRoomOfEarlierOnes) {
  const auto message = [](int count, int tag) {
    QByteArray all;
    for (int i = 0; i < count; ++i) all += VarBind(Oid(kSysName), Int(tag * 100 + i));
    return Message(0xA2, ResponsePdu(tag, 0, 0, all));
  };
  const auto expectSound = [](const cSnmpMessage& m, int count, int tag) {
    ASSERT_EQ(m.Variables->Count(), count) << tag;
    for (int i = 1; i <= count; ++i) {
      EXPECT_EQ(m.Variables->Item(i)->Value, QString::number(tag * 100 + i - 1)) << tag << " " << i;
      EXPECT_EQ(m.Variables->Item(i)->OID, "1.3.6.1.2.1.1.5.0") << tag << " " << i;
    }
  };
  {
    // One let go, the next decoded into its room and held, a third beside it.
    auto first = std::make_unique<cSnmpMessage>();
    DecodeMessage(message(10, 1), *first);
    first.reset();
    cSnmpMessage second, third;
    DecodeMessage(message(10, 2), second);
    DecodeMessage(message(10, 3), third);
    EXPECT_NE(third.Variables->Item(1).get(), second.Variables->Item(1).get());
    expectSound(second, 10, 2);
    expectSound(third, 10, 3);
  }
  const int counts[] = {10, 10, 3, 12, 40, 10, 1, 10, 9, 11};
  struct Held {
    std::unique_ptr<cSnmpMessage> M;
    int Count, Tag;
  };
  std::vector<Held> held;
  for (int round = 0; round < 3; ++round) {
    for (int k = 0; k < static_cast<int>(std::size(counts)); ++k) {
      const int tag = round * 10 + k + 1;
      auto m = std::make_unique<cSnmpMessage>();
      DecodeMessage(message(counts[k], tag), *m);
      expectSound(*m, counts[k], tag);
      if (k % 3 == 0) held.push_back({std::move(m), counts[k], tag});  // the others go at once
    }
    // Those held are still sound; then half of them go on another thread.
    for (const Held& h : held) expectSound(*h.M, h.Count, h.Tag);
    std::vector<Held> away;
    for (size_t j = held.size() / 2; j < held.size(); ++j) away.push_back(std::move(held[j]));
    held.resize(held.size() / 2);
    std::thread([&] {
      away.clear();
      cSnmpMessage there;
      DecodeMessage(message(10, 99), there);
      expectSound(there, 10, 99);
    }).join();
  }
  for (const Held& h : held) expectSound(*h.M, h.Count, h.Tag);
}

TEST(modSnmpUNPack, Traps) {
  cSnmpMessage m;
  DecodeMessage(goodTrap(), m);
  EXPECT_EQ(m.SnmpCommandType, 164);
  EXPECT_EQ(m.Enterprise, "1.3.6.1.4.1.5591.1.3.0");
  EXPECT_EQ(m.IpInTrap, "10.0.1.5");
  EXPECT_EQ(m.GenericTrap, 6);
  EXPECT_EQ(m.SpecificTrap, 5);
  EXPECT_EQ(m.UpTime, 3000000000u);
  ASSERT_EQ(m.Variables->Count(), 1);
  EXPECT_EQ(m.Variables->Item(1)->Value, "5");

  cSnmpMessage v2;
  DecodeMessage(goodTrapV2(), v2);
  EXPECT_EQ(v2.SnmpCommandType, 167);
  EXPECT_EQ(v2.ID, 9);
  ASSERT_EQ(v2.Variables->Count(), 2);
  EXPECT_EQ(v2.Variables->Item(2)->Value, "1.3.6.1.4.1.5591.1");

  // Fewer than 4 bytes after the time-stamp: no bindings, still a trap.
  cSnmpMessage few;
  few.Variables->Add(std::make_shared<cSnmpVariable>());
  DecodeMessage(Message(0xA4, TrapPdu(T(0x40, hex("0A000105")), T(0x43, hex("01")), hex("300100"))), few);
  EXPECT_EQ(few.UpTime, 1u);
  EXPECT_EQ(few.Variables->Count(), 0);
  DecodeMessage(Message(0xA4, TrapPdu(T(0x40, hex("0A000105")), T(0x43, hex("02")), {})), few);
  EXPECT_EQ(few.UpTime, 2u);
}

TEST(modSnmpUNPack, EncoderOutputDecodes) {
  cSnmpMessage out;
  out.SnmpCommandType = 162;  // the agent side answers with the same layout
  out.ID = 16777216;
  out.Community = "7075626C6963";
  const struct { const char* oid; qint32 syntax; const char* value; } values[] = {
      {"1.3.6.1.4.1.5591.1.3.1.2.0", 2, "-123456"}, {"1.3.6.1.2.1.1.5.0", 4, "00FF10"},
      {"1.3.6.1.2.1.1.2.0", 6, "1.3.6.1.4.1.17409.1"}, {"1.3.6.1.2.1.4.20.1.1.10.0.0.1", 64, "10.0.0.1"},
      {"1.3.6.1.2.1.2.2.1.10.1", 65, "4294967295"}, {"1.3.6.1.2.1.2.2.1.5.1", 66, "2147483648"},
      {"1.3.6.1.2.1.1.3.0", 67, "3000000000"}, {"1.3.6.1.2.1.1.4.0", 4, ""}};
  for (const auto& v : values) {
    auto b = std::make_shared<cSnmpVariable>();
    b->OID = v.oid;
    b->Syntax = v.syntax;
    b->Value = v.value;
    out.Variables->Add(b);
  }
  cSnmpMessage in;
  DecodeMessage(EncodeMessage(out), in);
  EXPECT_EQ(in.ID, 16777216);
  EXPECT_EQ(in.Community, out.Community);
  ASSERT_EQ(in.Variables->Count(), 8);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(in.Variables->Item(i)->OID, out.Variables->Item(i)->OID);
    EXPECT_EQ(in.Variables->Item(i)->Syntax, out.Variables->Item(i)->Syntax);
    EXPECT_EQ(in.Variables->Item(i)->Value, out.Variables->Item(i)->Value) << i;
  }
}

// One malformed datagram and what the decoder must make of it: refuse (RaisedError) or
// decode as far as it is sound and check what came out.
struct Malformed {
  const char* name;
  QByteArray bytes;
  bool refused;
  std::function<void(const cSnmpMessage&)> check;
};

QByteArray nested(int depth) {
  QByteArray v = hex("0500");
  for (int i = 0; i < depth; ++i) v = Seq(v);
  return v;
}

std::vector<Malformed> malformedTable() {
  const QByteArray b1 = VarBind(Oid(kSysName), T(4, "a"));
  const QByteArray b2 = VarBind(Oid(kSysUp), T(0x43, hex("10")));
  auto countIs = [](int n) {
    return [n](const cSnmpMessage& m) { EXPECT_EQ(m.Variables->Count(), n); };
  };
  QByteArray longOuter = goodResponse();
  longOuter[1] = 0x7F;  // declares more than the datagram holds
  QByteArray indefinite = goodResponse();
  indefinite[1] = '\x80';
  QByteArray shortOuter = goodResponse();
  shortOuter[1] = static_cast<char>(shortOuter[1] - 4);  // cuts the last binding
  return {
      {"outer length longer than what remains", longOuter, false, countIs(2)},
      {"indefinite outer length, read as 128", indefinite, false, countIs(2)},
      {"outer length cutting the last binding", shortOuter, false, countIs(1)},
      {"outer long-form length of 5 bytes", hex("30850000000023") + goodResponse().mid(2), true, {}},
      {"community long-form length of 5 bytes",
       Seq(Int(0) + hex("04850000000001") + "p" + T(0xA2, ResponsePdu(1, 0, 0, b1))), true, {}},
      {"long-form length over 32767", hex("3082800002010004"), true, {}},
      {"zero outer length", hex("3000") + goodResponse().mid(2), true, {}},
      {"zero-length PDU", Message(0xA2, {}) + hex("00"), true, {}},
      {"zero-length request-id", Message(0xA2, hex("0200") + Int(0) + Int(0) + Seq(b1)), true, {}},
      {"zero-length binding list", Message(0xA2, ResponsePdu(1, 0, 0, {})), false, countIs(0)},
      {"zero-length binding", Message(0xA2, ResponsePdu(1, 0, 0, hex("3000") + b1)), true, {}},
      {"zero-length value", Message(0xA2, ResponsePdu(1, 0, 0, VarBind(Oid(kSysName), hex("0200")))),
       false,
       [](const cSnmpMessage& m) {
         ASSERT_EQ(m.Variables->Count(), 1);
         EXPECT_EQ(m.Variables->Item(1)->Value, "");
       }},
      {"request-id of 6 bytes", Message(0xA2, T(2, hex("000000000007")) + Int(0) + Int(0) + Seq(b1)), true, {}},
      {"request-id in a long-form length", Message(0xA2, hex("02810107") + Int(0) + Int(0) + Seq(b1)), false,
       [](const cSnmpMessage& m) { EXPECT_EQ(m.ID, 7); }},
      {"request-id beyond 32 bits", Message(0xA2, T(2, hex("0100000000")) + Int(0) + Int(0) + Seq(b1)), true, {}},
      {"error-status not a number", Message(0xA2, Int(1) + T(6, hex("2B06")) + Int(0) + Seq(b1)), true, {}},
      {"error-status as an octet string of digits", Message(0xA2, Int(1) + T(4, hex("07")) + Int(0) + Seq(b1)),
       false, [](const cSnmpMessage& m) { EXPECT_EQ(m.Exception, 7); }},
      {"value integer of 10 bytes",
       Message(0xA2, ResponsePdu(1, 0, 0, b1 + VarBind(Oid(kSysName), T(0x46, QByteArray(10, '\x01'))))),
       true, {}},
      {"negative trap time-stamp",
       Message(0xA4, TrapPdu(T(0x40, hex("0A000105")), T(0x43, hex("FF")), Seq(b1))), true, {}},
      {"trap time-stamp of 6 bytes",
       Message(0xA4, TrapPdu(T(0x40, hex("0A000105")), T(0x43, hex("0000B2D05E00")), Seq(b1))), true, {}},
      {"OID arc over 32 bits in a binding",
       Message(0xA2, ResponsePdu(1, 0, 0, b1 + VarBind(Oid("2B0690808080800001"), hex("0500")))), true, {}},
      {"OID arc over 32 bits in the enterprise",
       Message(0xA4, Oid("2B90808080800001") + T(0x40, hex("0A000105")) + Int(6) + Int(1) + Int(0) + Seq(b1)),
       true, {}},
      {"empty OID as a binding name", Message(0xA2, ResponsePdu(1, 0, 0, VarBind(hex("0600"), Int(3)))), false,
       [](const cSnmpMessage& m) {
         ASSERT_EQ(m.Variables->Count(), 1);
         EXPECT_EQ(m.Variables->Item(1)->OID, "");
         EXPECT_EQ(m.Variables->Item(1)->Value, "3");
       }},
      {"empty enterprise", Message(0xA4, hex("0600") + T(0x40, hex("0A000105")) + Int(6) + Int(1) + Int(0) + Seq(b1)),
       true, {}},
      {"deeply nested value", Message(0xA2, ResponsePdu(1, 0, 0, VarBind(Oid(kSysName), nested(5000)))), true, {}},
      {"deeply nested datagram", nested(5000), true, {}},
      {"binding list stopping mid-TLV", Message(0xA2, ResponsePdu(1, 0, 0, b1 + b2.left(7))), false, countIs(1)},
      {"binding list stopping inside a length field",
       Message(0xA2, ResponsePdu(1, 0, 0, b1 + hex("3084000000"))), false, countIs(1)},
      {"binding list declaring more than the PDU holds",
       Message(0xA2, Int(1) + Int(0) + Int(0) + hex("307F") + b1), false, countIs(1)},
      {"v1 trap with a 3-byte agent address",
       Message(0xA4, TrapPdu(T(0x40, hex("0A0001")), T(0x43, hex("10")), Seq(b1))), true, {}},
      {"v1 trap without a time-stamp", Message(0xA4, Oid("2B06") + T(0x40, hex("0A000105")) + Int(6) + Int(1)), true, {}},
      {"unknown PDU tag", Message(0xA9, ResponsePdu(5, 0, 0, b1)), true, {}},
      {"unknown value tag", Message(0xA2, ResponsePdu(1, 0, 0, VarBind(Oid(kSysName), T(0x99, hex("0102"))))),
       true, {}},
      {"PDU of a lone tag byte", Seq(Int(0) + T(4, "p") + hex("A2")), true, {}},
      {"nothing after the community", Seq(Int(0) + T(4, "p")), true, {}},
      {"one byte", hex("30"), true, {}},
      {"empty datagram", QByteArray(), true, {}},
  };
}

TEST(modSnmpUNPack, MalformedDatagrams) {
  for (const Malformed& row : malformedTable()) {
    SCOPED_TRACE(row.name);
    cSnmpMessage m;
    if (row.refused) {
      EXPECT_THROW(DecodeMessage(row.bytes, m), RaisedError);
    } else {
      ASSERT_NO_THROW(DecodeMessage(row.bytes, m));
      if (row.check) row.check(m);
    }
  }
}

// A v1 trap's fixed fields are read by position, so each is held to its tag and length:
// a field out of place would otherwise become the agent address or trap number of an
// alarm. Only a binding list cut short is taken as far as it goes. The datagram is
// decoded both whole (DecodeMessage) and as the manager takes it (SplitDatagram, then
// DecodeTrap), with the same outcome; a refused trap sets nothing.
TEST(modSnmpUNPack, TrapFieldsAreHeldToTheirTagsAndLengths) {
  const QByteArray agent = T(0x40, hex("0A000105")), stamp = T(0x43, hex("10"));
  const QByteArray b1 = VarBind(Oid(kSysName), T(4, "a"));
  const QByteArray b2 = VarBind(Oid(kSysUp), T(0x43, hex("10")));
  const QByteArray enterprise = Oid("2B06010401AB57010300");
  const QByteArray pdu = TrapPdu(agent, stamp, Seq(b1 + b2));
  const QByteArray whole = Message(0xA4, pdu);
  QByteArray longOuter = whole;
  longOuter[1] = static_cast<char>(longOuter[1] + 5);
  QByteArray pduPastMessage = Seq(Int(0) + T(4, "public") + T(0xA4, pdu));
  pduPastMessage[pduPastMessage.indexOf('\xA4') + 1] = static_cast<char>(pdu.size() + 5);
  const struct {
    const char* name;
    QByteArray bytes;
    int bindings;  // -1: refused
  } cases[] = {
      {"sound", whole, 2},
      {"bytes after the message", whole + hex("FFFF"), 2},
      {"cut inside the binding list", whole.left(whole.size() - 3), 1},
      {"cut right after the time-stamp", whole.left(whole.size() - Seq(b1 + b2).size()), 0},
      {"binding list claiming more than its whole PDU",
       Message(0xA4, TrapPdu(agent, stamp, hex("307F") + b1)), 1},
      {"a TLV inserted before the agent address",
       Message(0xA4, enterprise + hex("0401FF") + agent + Int(6) + Int(5) + stamp + Seq(b1)), -1},
      {"a byte inserted before the agent address",
       Message(0xA4, enterprise + hex("81") + agent + Int(6) + Int(5) + stamp + Seq(b1)), -1},
      {"community with tag 0", Seq(Int(0) + T(0, "public") + T(0xA4, pdu)), -1},
      {"version not an INTEGER", Seq(T(4, "0") + T(4, "public") + T(0xA4, pdu)), -1},
      {"message not a SEQUENCE", T(0x31, Int(0) + T(4, "public") + T(0xA4, pdu)), -1},
      {"message claiming more than arrived", longOuter, -1},
      {"PDU claiming more than its message", pduPastMessage, -1},
      {"enterprise as an OCTET STRING", Message(0xA4, T(4, hex("2B06")) + agent + Int(6) + Int(5) + stamp + Seq(b1)), -1},
      {"agent address of 3 bytes", Message(0xA4, TrapPdu(T(0x40, hex("0A0001")), stamp, Seq(b1))), -1},
      {"agent address of 5 bytes", Message(0xA4, TrapPdu(T(0x40, hex("0A00010500")), stamp, Seq(b1))), -1},
      {"agent address as an OCTET STRING", Message(0xA4, TrapPdu(T(4, hex("0A000105")), stamp, Seq(b1))), -1},
      {"generic-trap as an OCTET STRING of digits",
       Message(0xA4, enterprise + agent + T(4, hex("06")) + Int(5) + stamp + Seq(b1)), -1},
      {"specific-trap of 6 bytes",
       Message(0xA4, enterprise + agent + Int(6) + T(2, hex("000000000005")) + stamp + Seq(b1)), -1},
      {"time-stamp as an INTEGER", Message(0xA4, TrapPdu(agent, Int(16), Seq(b1))), -1},
      {"bindings not a SEQUENCE", Message(0xA4, TrapPdu(agent, stamp, T(0x31, b1))), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool split : {false, true}) {
      cSnmpMessage m;
      m.IpInTrap = "1.2.3.4";
      m.GenericTrap = 99;
      m.Enterprise = "1.3";
      auto decode = [&] {
        if (split)
          DecodeTrap(SplitDatagram(c.bytes), m);
        else
          DecodeMessage(c.bytes, m);
      };
      if (c.bindings < 0) {
        EXPECT_THROW(decode(), RaisedError) << split;
        EXPECT_EQ(m.IpInTrap, "1.2.3.4");
        EXPECT_EQ(m.GenericTrap, 99);
        EXPECT_EQ(m.Enterprise, "1.3");
        continue;
      }
      ASSERT_NO_THROW(decode()) << split;
      EXPECT_EQ(m.Enterprise, "1.3.6.1.4.1.5591.1.3.0");
      EXPECT_EQ(m.IpInTrap, "10.0.1.5");
      EXPECT_EQ(m.GenericTrap, 6);
      EXPECT_EQ(m.SpecificTrap, 5);
      EXPECT_EQ(m.UpTime, 16u);
      EXPECT_EQ(m.Variables->Count(), c.bindings);
    }
  }
}

// Every PDU's message is held to its form (a SEQUENCE of an INTEGER version 0 or 1, an
// OCTET STRING community, a PDU of an SNMP type), and every binding to a SEQUENCE of
// exactly an OID and a value of a known tag. One mutated binding refuses the whole list,
// so nothing is read out of it as another binding; only a list cut short at its end
// keeps what came before the cut. Each row is tried on a GetResponse, an SNMPv2 trap, an SNMPv1 trap and
// a GetRequest as an agent takes it apart.
TEST(modSnmpUNPack, EnvelopesAndBindingsOfEveryPdu) {
  const QByteArray b1 = VarBind(Oid(kSysName), T(4, "node"));
  const QByteArray b2 = VarBind(Oid(kSysUp), T(0x43, hex("0186A0")));
  struct Form {
    QByteArray version = Int(0);
    QByteArray community = T(4, "public");
    int outerTag = 0x30;
    QByteArray bindings;  // the content of the binding list
    int cut = 0;          // bytes cut off the end of the datagram
  };
  auto sound = [&] {
    Form f;
    f.bindings = b1 + b2;
    return f;
  };
  auto with = [&](std::function<void(Form&)> change) {
    Form f = sound();
    change(f);
    return f;
  };
  // b2 with one byte at an offset inside it replaced.
  auto b2With = [&](int at, char byte) {
    QByteArray b = b2;
    b[at] = byte;
    return b;
  };
  const struct {
    const char* name;
    Form form;
    int bindings;  // -1: refused
  } cases[] = {
      {"sound", sound(), 2},
      {"SNMPv2c version 1", with([&](Form& f) { f.version = Int(1); }), 2},
      {"version 2", with([&](Form& f) { f.version = Int(2); }), -1},
      {"version 3", with([&](Form& f) { f.version = Int(3); }), -1},
      {"version 127", with([&](Form& f) { f.version = Int(127); }), -1},
      {"version -1", with([&](Form& f) { f.version = Int(-1); }), -1},
      {"empty version", with([&](Form& f) { f.version = hex("0200"); }), -1},
      {"version as an OCTET STRING", with([&](Form& f) { f.version = T(4, hex("00")); }), -1},
      {"community as an INTEGER", with([&](Form& f) { f.community = T(2, "public"); }), -1},
      {"community with tag 0", with([&](Form& f) { f.community = T(0, "public"); }), -1},
      {"community as an OID", with([&](Form& f) { f.community = T(6, "public"); }), -1},
      {"message as a SET", with([&](Form& f) { f.outerTag = 0x31; }), -1},
      {"binding with tag 0", with([&](Form& f) { f.bindings = b1 + b2With(0, 0x00); }), -1},
      {"binding as a SET", with([&](Form& f) { f.bindings = b1 + b2With(0, 0x31); }), -1},
      {"binding named by an OCTET STRING", with([&](Form& f) { f.bindings = b1 + b2With(2, 0x04); }), -1},
      {"value with tag 0", with([&](Form& f) { f.bindings = b1 + b2With(12, 0x00); }), -1},
      {"value of an unknown tag", with([&](Form& f) { f.bindings = b1 + b2With(12, char(0x99)); }), -1},
      {"value as a SEQUENCE", with([&](Form& f) { f.bindings = b1 + b2With(12, 0x30); }), -1},
      {"value length one short, a byte left in its binding",
       with([&](Form& f) { f.bindings = b1 + b2With(13, 0x02); }), -1},
      {"value length one over, past its binding", with([&](Form& f) { f.bindings = b1 + b2With(13, 0x04); }), -1},
      {"binding length one short", with([&](Form& f) { f.bindings = b2With(1, char(b2[1] - 1)) + b1; }), -1},
      {"binding length one over", with([&](Form& f) { f.bindings = b2With(1, char(b2[1] + 1)) + b1; }), -1},
      {"name length one over", with([&](Form& f) { f.bindings = b1 + b2With(3, 0x09); }), -1},
      {"empty binding between two", with([&](Form& f) { f.bindings = b1 + hex("3000") + b2; }), -1},
      {"binding without a value", with([&](Form& f) { f.bindings = b1 + Seq(Oid(kSysUp)) + b2; }), -1},
      {"binding with a second value", with([&](Form& f) { f.bindings = VarBind(Oid(kSysName), Int(1) + Int(2)) + b2; }),
       -1},
      {"OID arc beyond 32 bits in the first binding",
       with([&](Form& f) { f.bindings = VarBind(Oid("2B0690808080800001"), hex("0500")) + b2; }), -1},
      {"value integer of 10 bytes",
       with([&](Form& f) { f.bindings = VarBind(Oid(kSysName), T(0x46, QByteArray(10, '\x01'))) + b2; }), -1},
      {"noSuchObject in place of a value", with([&](Form& f) { f.bindings = b1 + VarBind(Oid(kSysUp), hex("8000")); }),
       2},
      {"last binding declaring more than remains", with([&](Form& f) { f.bindings = b1 + b2With(1, char(b2[1] + 3)); }),
       1},
      {"list ending inside a binding's header", with([&](Form& f) { f.bindings = b1 + b2 + hex("3084"); }), 2},
      {"datagram cut inside its last binding", with([&](Form& f) { f.cut = 3; }), 1},
  };
  const QByteArray agent = T(0x40, hex("0A000105")), stamp = T(0x43, hex("10"));
  for (int pdu : {0xA2, 0xA7, 0xA4, 0xA0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " in PDU " + std::to_string(pdu));
      const QByteArray content =
          pdu == 0xA4 ? TrapPdu(agent, stamp, Seq(c.form.bindings)) : ResponsePdu(7, 0, 0, c.form.bindings);
      QByteArray bytes = T(c.form.outerTag, c.form.version + c.form.community + T(pdu, content));
      bytes.chop(c.form.cut);
      cSnmpMessage m;
      auto decode = [&] {
        if (pdu == 0xA0)
          DecodeRequestPdu(SplitDatagram(bytes).PduContent, m);
        else
          DecodeMessage(bytes, m);
      };
      if (c.bindings < 0) {
        EXPECT_THROW(decode(), RaisedError);
        EXPECT_EQ(m.Variables->Count(), 0);
        continue;
      }
      ASSERT_NO_THROW(decode());
      ASSERT_EQ(m.Variables->Count(), c.bindings);
      EXPECT_EQ(m.Variables->Item(1)->OID, "1.3.6.1.2.1.1.5.0");
      EXPECT_EQ(m.Variables->Item(1)->Value, "6E6F6465");
    }
  }
  // A PDU of no SNMP type is no message to read either.
  for (int unknown : {0xA9, 0xAF, 0xBF, 0x30, 0x02}) {
    SCOPED_TRACE(unknown);
    cSnmpMessage m;
    EXPECT_THROW(DecodeMessage(Message(unknown, ResponsePdu(7, 0, 0, b1)), m), RaisedError);
    EXPECT_THROW(SplitDatagram(Message(unknown, ResponsePdu(7, 0, 0, b1))), RaisedError);
  }
}

// Every prefix of a sound datagram is either refused or decoded without touching a byte
// outside it (the sanitizer build watches the reads); only RaisedError may escape.
TEST(modSnmpUNPack, TruncationAtEveryByte) {
  for (const QByteArray& whole : {goodResponse(), goodTrap(), goodTrapV2()}) {
    for (qsizetype n = 0; n < whole.size(); ++n) {
      // A copy of exactly n bytes, so a read past it lands outside the heap block.
      const QByteArray cut(whole.constData(), n);
      cSnmpMessage m;
      try {
        DecodeMessage(cut, m);
      } catch (const RaisedError&) {
      }
    }
  }
  // A response cut inside its last binding keeps the first one.
  const QByteArray whole = goodResponse();
  cSnmpMessage m;
  DecodeMessage(whole.left(whole.size() - 2), m);
  EXPECT_EQ(m.Variables->Count(), 1);
}

TEST(modSnmpUNPack, SplitDatagram) {
  const SnmpDatagramParts parts = SplitDatagram(goodTrap());
  EXPECT_EQ(parts.Community, "7075626C6963");
  EXPECT_EQ(parts.PduTag, 0xA4);
  cSnmpMessage m;
  DecodeTrapPdu(parts.PduContent, m);
  EXPECT_EQ(m.IpInTrap, "10.0.1.5");
  // A request PDU, as an agent takes it apart.
  const SnmpDatagramParts get = SplitDatagram(Message(0xA0, ResponsePdu(3, 0, 0, VarBind(Oid(kSysName), hex("0500")))));
  EXPECT_EQ(get.PduTag, 0xA0);
  DecodeRequestPdu(get.PduContent, m);
  EXPECT_EQ(m.ID, 3);
  ASSERT_EQ(m.Variables->Count(), 1);
  EXPECT_EQ(m.Variables->Item(1)->Value, "00");
}

}  // namespace

// The detection tool's strict rule over the same table: nothing but RaisedError escapes,
// whatever the station refuses stays refused, and lengths that do not fit their parent
// are refused with the tool's texts.
TEST(modSnmpUNPack, MalformedDatagramsUnderTheStrictRule) {
  const SnmpDecodeOptions strict = SnmpDecodeOptions::Strict();
  for (const Malformed& row : malformedTable()) {
    SCOPED_TRACE(row.name);
    cSnmpMessage m;
    try {
      DecodeMessage(row.bytes, m, strict);
      EXPECT_FALSE(row.refused);
    } catch (const RaisedError&) {
    }
  }
  const QByteArray b1 = VarBind(Oid(kSysName), T(4, "a"));
  const QByteArray b2 = VarBind(Oid(kSysUp), T(0x43, hex("10")));
  QByteArray longOuter = goodResponse();
  longOuter[1] = 0x7F;
  QByteArray shortOuter = goodResponse();
  shortOuter[1] = static_cast<char>(shortOuter[1] - 4);
  const struct {
    const char* name;
    QByteArray bytes;
    const char* error;
  } refused[] = {
      {"two stray bytes after the message", goodResponse() + hex("0000"), "PDU长度错误"},
      {"outer length longer than the datagram", longOuter, "PDU长度错误"},
      {"outer length shorter than the datagram", shortOuter, "PDU长度错误"},
      {"binding list declaring more than the PDU holds",
       Message(0xA2, Int(1) + Int(0) + Int(0) + hex("307F") + b1), "PDU长度错误"},
      {"binding running past its list", Message(0xA2, ResponsePdu(1, 0, 0, b1 + b2.left(7))),
       "SNMP变量中的头部长度出错"},
      {"bytes after the binding list in its PDU", Message(0xA2, ResponsePdu(1, 0, 0, b1) + hex("0500")),
       "PDU长度错误"},
      {"bytes after the PDU in its message",
       Seq(Int(0) + T(4, "public") + T(0xA2, ResponsePdu(1, 0, 0, b1)) + hex("0500")), "PDU长度错误"},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(row.name);
    cSnmpMessage m;
    try {
      DecodeMessage(row.bytes, m, strict);
      ADD_FAILURE() << "decoded";
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number, 3000);
      EXPECT_EQ(e.Source, QString::fromUtf8("自定义错误"));
      EXPECT_EQ(e.Description, QString::fromUtf8(row.error));
    }
  }
  for (const QByteArray& sound : {goodResponse(), goodTrap(), goodTrapV2()}) {
    cSnmpMessage strictM, stationM;
    ASSERT_NO_THROW(DecodeMessage(sound, strictM, strict));
    DecodeMessage(sound, stationM);
    EXPECT_EQ(strictM.Variables->Count(), stationM.Variables->Count());
    EXPECT_GT(strictM.Variables->Count(), 0);
  }
}
