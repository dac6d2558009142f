// The encoder, byte for byte: the golden request, lengths, integers, OIDs and the inputs
// that cannot be encoded.
#include "RaisedError.h"
#include "cSnmpMessage.h"
#include "modPublicFunction.h"
#include "modSnmpPack.h"
#include "modSnmpUNPack.h"

#include <QList>
#include <gtest/gtest.h>

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text)); }

TEST(modSnmpPack, GoldenGetRequest) {
  cSnmpMessage m;
  m.SnmpCommandType = 160;
  m.ID = 7;
  m.Community = StringToHex("abc");
  m.Variables->Add(MakeSnmpVariable("1.3.6.1.2.1.1.5.0", 5));
  const QByteArray d = EncodeMessage(m);
  EXPECT_EQ(d.size(), 37);
  EXPECT_EQ(d, hex("30230201000403616263A019020107020100020100300E300C06082B060102010105000500"))
      << d.toHex(' ').toStdString();
}

TEST(modSnmpPack, PduTagIsTheLowByteOfTheCommandType) {
  cSnmpMessage m;
  m.ID = 1;
  m.Variables->Add(MakeSnmpVariable("1.3.6.1.2.1.1.5.0", 0));
  for (int type : {161, 163, 0x1A3}) {
    m.SnmpCommandType = type;
    const QByteArray d = EncodeMessage(m);
    EXPECT_EQ(static_cast<quint8>(d[5]), 0x04);  // empty community: 04 00
    EXPECT_EQ(static_cast<quint8>(d[6]), 0x00);
    EXPECT_EQ(static_cast<quint8>(d[7]), type & 0xFF);
  }
  // A binding with neither Syntax nor Value goes out as 00 00.
  EXPECT_TRUE(EncodeMessage(m).endsWith(hex("0000")));
}

TEST(modSnmpPack, OnlyAnAnswerCarriesItsErrorStatus) {
  cSnmpMessage m;
  m.ID = 7;
  m.Community = StringToHex("abc");
  m.Variables->Add(MakeSnmpVariable("1.3.6.1.2.1.1.5.0", 5));
  m.Exception = 14;
  m.ExceptionIndex = 1;
  // A request reuses a message that last held an answer: still 0 and 0 on the wire.
  for (int type : {160, 161, 163}) {
    m.SnmpCommandType = type;
    EXPECT_EQ(EncodeMessage(m).mid(15, 6), hex("020100020100")) << type;
  }
  m.SnmpCommandType = 162;
  const QByteArray d = EncodeMessage(m);
  EXPECT_EQ(d, hex("30230201000403616263A21902010702010E020101300E300C06082B060102010105000500"))
      << d.toHex(' ').toStdString();
  cSnmpMessage back;
  DecodeMessage(d, back);
  EXPECT_EQ(back.Exception, 14);
  EXPECT_EQ(back.ExceptionIndex, 1);
  m.Exception = 0;
  m.ExceptionIndex = 0;
  EXPECT_EQ(EncodeMessage(m).mid(15, 6), hex("020100020100"));
}

TEST(modSnmpPack, AnSnmpV1TrapCarriesItsOwnFields) {
  cSnmpMessage m;
  m.SnmpCommandType = 164;
  m.Community = StringToHex("public");
  m.Enterprise = "1.3.6.1.4.1.17409.1.88";
  m.IpInTrap = "127.0.0.20";
  m.GenericTrap = 3;
  m.Variables->Add(MakeSnmpVariable("1.3.6.1.2.1.2.2.1.1.1", 2, "1"));
  const QByteArray d = EncodeMessage(m);
  // ... A4 len, enterprise OID, agent address 40 04 7F 00 00 14, generic 3, specific 0, ticks 0.
  EXPECT_TRUE(d.contains(hex("40047F000014020103020100430100"))) << d.toHex(' ').toStdString();
  cSnmpMessage back;
  DecodeMessage(d, back);
  EXPECT_EQ(back.SnmpCommandType, 164);
  EXPECT_EQ(back.Enterprise, "1.3.6.1.4.1.17409.1.88");
  EXPECT_EQ(back.IpInTrap, "127.0.0.20");
  EXPECT_EQ(back.GenericTrap, 3);
  EXPECT_EQ(back.SpecificTrap, 0);
  ASSERT_EQ(back.Variables->Count(), 1);
  EXPECT_EQ(back.Variables->Item(1)->OID, "1.3.6.1.2.1.2.2.1.1.1");
}

TEST(modSnmpPack, Lengths) {
  struct Case { qint16 length; const char* bytes; };
  const Case cases[] = {{0, "00"},     {127, "7F"},     {128, "8180"},      {255, "81FF"},
                        {256, "820100"}, {32767, "827FFF"}};
  for (const Case& c : cases) EXPECT_EQ(EncodeLength(c.length), hex(c.bytes)) << c.length;
  EXPECT_THROW(EncodeLength(-1), RaisedError);
  EXPECT_EQ(EncodeSequence(QByteArray(300, 'x')).left(4), hex("3082012C"));
  // A SEQUENCE's length field written after its content, at each width's bounds.
  for (const Case& c : cases) {
    const QByteArray sequence = EncodeSequence(QByteArray(c.length, 'x'));
    EXPECT_EQ(sequence.left(1 + hex(c.bytes).size()), hex("30") + hex(c.bytes)) << c.length;
    EXPECT_EQ(sequence.size(), 1 + hex(c.bytes).size() + c.length) << c.length;
  }
  EXPECT_NO_THROW(EncodeSequence(QByteArray(32767, 'x')));
  EXPECT_THROW(EncodeSequence(QByteArray(32768, 'x')), RaisedError);
}

TEST(modSnmpPack, IntegerValues) {
  struct Case { const char* text; qint32 tag; const char* tlv; };
  const Case cases[] = {
      {"0", 2, "020100"},       {"127", 2, "02017F"},     {"128", 2, "02020080"},
      {"-1", 2, "0201FF"},      {"-129", 2, "0202FF7F"},  {"2.5", 2, "020102"},
      {"3.5", 2, "020104"},     {"-2.5", 2, "0201FE"},    {"2147483647", 2, "02047FFFFFFF"},
      {"-2147483648", 2, "020480000000"},
      {" 12abc", 2, "02010C"},  {"abc", 2, "020100"},     {"1e3", 2, "020203E8"},
      // Counter, Gauge and TimeTicks take the unsigned range as BER writes it.
      {"2147483648", 65, "41050080000000"}, {"4294967295", 66, "420500FFFFFFFF"},
      {"3000000000", 67, "430500B2D05E00"}, {"-1", 67, "4301FF"},
      {"12", 67, "43010C"},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeTlv(c.text, c.tag), hex(c.tlv)) << c.text;
  const struct { const char* text; qint32 tag; } refused[] = {
      {"2147483648", 2}, {"-2147483649", 2}, {"4294967296", 66}, {"-2147483649", 65},
      {"2147483648", 70}, {"1e300", 2}};
  for (const auto& r : refused) EXPECT_THROW(EncodeTlv(r.text, r.tag), RaisedError) << r.text;
}

TEST(modSnmpPack, OtherValues) {
  struct Case { const char* text; qint32 tag; const char* tlv; };
  const Case cases[] = {
      {"", 4, "0400"},          {"", 2, "0200"},           {"", 64, "4000"},
      {"anything", 5, "0500"},  {"", 5, "0500"},           {"414243", 4, "0403414243"},
      {"41424", 4, "04024142"}, {"abcd", 4, "0402ABCD"},   {"10.0.0.255", 64, "40040A0000FF"},
      {"1.3.6.1.4.1.17409", 6, "06082B06010401818801"},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeTlv(c.text, c.tag), hex(c.tlv)) << c.text;
  // A value of more than 127 bytes gets a long-form length.
  EXPECT_EQ(EncodeTlv(QString(400, 'A'), 4).left(4), hex("0481C8AA"));
  EXPECT_EQ(EncodeTlv(QString(600, 'A'), 4).left(4), hex("0482012C"));
  const struct { const char* text; qint32 tag; } refused[] = {
      {"A", 4}, {"GG", 4}, {"10.0.0", 64}, {"10.0.0.256", 64}, {"10.0.0.1.2", 64},
      {"-1.0.0.1", 64}, {"1", 300}, {"1", -1}};
  for (const auto& r : refused) EXPECT_THROW(EncodeTlv(r.text, r.tag), RaisedError) << r.text;
}

TEST(modSnmpPack, IpTextToBytes) {
  EXPECT_EQ(IpTextToBytes("192.168.1.20"), hex("C0A80114"));
  EXPECT_EQ(IpTextToBytes("1..2.3"), hex("01000203"));  // an empty part reads as 0
  EXPECT_TRUE(IpTextToBytes("1.2.3").isEmpty());
  EXPECT_TRUE(IpTextToBytes("1.2.3.4.5").isEmpty());
  EXPECT_TRUE(IpTextToBytes("1.2.3.300").isEmpty());
  EXPECT_TRUE(IpTextToBytes("").isEmpty());
}

TEST(modSnmpPack, Oids) {
  struct Case { const char* text; const char* content; };
  const Case cases[] = {
      {"1.3.6.1.4.1.17409", "2B06010401818801"},
      {"1.3", "2B00"},                   // an empty third arc reads as 0
      {"1.3.6.1.", "2B060100"},          // so does an empty last arc
      {"1.3.6.128", "2B068100"},
      {"1.3.6.16384", "2B06818000"},
      {"1.3.6.0", "2B0600"},
      {"1.3.6.2147483647", "2B0687FFFFFF7F"},
      {"2.9.1", "5901"},
      {"1.3.6.1.4.1.5591.1.3.1.2.0", "2B06010401AB570103010200"},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeOid(c.text), hex(c.content)) << c.text;
  // Every width of an arc, at both ends.
  const Case arcs[] = {{"0", "00"},           {"127", "7F"},           {"128", "8100"},
                       {"16383", "FF7F"},     {"16384", "818000"},     {"2097151", "FFFF7F"},
                       {"2097152", "81808000"}, {"268435455", "FFFFFF7F"}, {"268435456", "8180808000"},
                       {"2147483647", "87FFFFFF7F"}};
  for (const Case& c : arcs) {
    EXPECT_EQ(EncodeSubId(QString::fromLatin1(c.text).toInt()), hex(c.content)) << c.text;
    EXPECT_EQ(EncodeOid(QStringLiteral("1.3.") + QLatin1String(c.text)), hex("2B") + hex(c.content)) << c.text;
  }
  EXPECT_EQ(EncodeOid(QStringLiteral("0.9.5")), hex("0905"));
  EXPECT_EQ(EncodeOid(QStringLiteral("1.0.16383")), hex("28FF7F"));
  EXPECT_THROW(EncodeSubId(-1), RaisedError);
  for (const char* bad : {"", "1", "13", "x.3.6", "1.x.6", "7.0.1", "1.3.6.2147483648", "1.3.-1"})
    EXPECT_THROW(EncodeOid(bad), RaisedError) << bad;
}

// Runs of one-digit arcs of every length, starting at every place, between wider arcs: each
// arc is read as its own, whatever step of the reading takes it.
TEST(modSnmpPack, OidRunsOfOneDigitArcs) {
  for (const quint32 wide : {10u, 99u, 128u, 5591u, 17409u, 2147483647u}) {
    for (int lead = 0; lead < 4; ++lead) {
      for (int run = 0; run <= 17; ++run) {
        QList<quint32> arcs;
        for (int i = 0; i < lead; ++i) arcs << static_cast<quint32>(i % 10);
        arcs << wide;
        for (int i = 0; i < run; ++i) arcs << static_cast<quint32>((i * 7 + lead) % 10);
        arcs << wide << static_cast<quint32>(run % 10);
        QString text = QStringLiteral("1.3");
        QByteArray expected = hex("2B");
        for (const quint32 a : arcs) {
          text += QLatin1Char('.') + QString::number(a);
          expected += EncodeSubId(static_cast<qint32>(a));
        }
        EXPECT_EQ(EncodeOid(text), expected) << text.toStdString();
      }
    }
  }
  // A character that is neither a digit nor a dot inside such a run makes its piece a
  // number read from its start, as anywhere else; characters beyond Latin-1 whose low byte
  // is a digit or a dot are neither.
  struct Case { const char16_t* text; const char* content; };
  const Case odd[] = {
      {u"1.3.1.2.3.4.5.6.7.8.9", "2B010203040506070809"},
      {u"1.3.1.2.3:.4.5.6.7.8", "2B0102030405060708"},
      {u"1.3.1/2.3.4.5.6.7.8", "2B01030405060708"},
      {u"1.3.1.2.3.4.5.6.7/8.9", "2B0102030405060709"},
      {u"1.3.1\u012E2.3.4.5.6.7.8", "2B01030405060708"},
      {u"1.3.\u0133.2.3.4.5.6.7.8", "2B0002030405060708"},
      {u"1.3.1.2.3.4.5.6.7.\u0138", "2B0102030405060700"},
      {u"1.3. .2.3.4.5.6.7.8", "2B0002030405060708"},
  };
  for (const Case& c : odd) EXPECT_EQ(EncodeOid(QString::fromUtf16(c.text)), hex(c.content)) << QString::fromUtf16(c.text).toStdString();
}

TEST(modSnmpPack, MessagesThatCannotBeEncoded) {
  cSnmpMessage empty;
  empty.SnmpCommandType = 160;
  EXPECT_THROW(EncodeMessage(empty), RaisedError);  // no binding

  cSnmpMessage badCommunity;
  badCommunity.Community = "ZZ";
  badCommunity.Variables->Add(MakeSnmpVariable("1.3.6.1.2.1.1.5.0", 5));
  EXPECT_THROW(EncodeMessage(badCommunity), RaisedError);

  cSnmpMessage tooLong;
  tooLong.Variables->Add(MakeSnmpVariable("1.3.6.1.2.1.1.5.0", 4, QString(70000, 'A')));
  EXPECT_THROW(EncodeMessage(tooLong), RaisedError);

  cSnmpMessage nullBinding;
  nullBinding.Variables->Add(nullptr);
  EXPECT_THROW(EncodeMessage(nullBinding), RaisedError);
}

TEST(modSnmpPack, VarBindListKeepsOrder) {
  cSnmpVariableS list;
  list.Add(MakeSnmpVariable("1.3.6.1.2.1.1.5.0", 4, "4142"));
  list.Add(MakeSnmpVariable("1.3.6.1.2.1.1.3.0", 67, "100"));
  EXPECT_EQ(EncodeVarBindList(list),
            hex("301F"
                "300E06082B06010201010500" "04024142"
                "300D06082B06010201010300" "430164"));
}

}  // namespace
