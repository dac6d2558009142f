// Value formatting by MIB syntax and scale, both directions, and the split of
// alarm-property table columns.
#include "MibDictionaryFixture.h"
#include "ModStringTrans.h"
#include "RaisedError.h"
#include "cMIBInfos.h"
#include "cOidMib.h"

#include <QDateTime>
#include <gtest/gtest.h>

using mibfixture::AddEnum;
using mibfixture::AddObject;

namespace {

const QString kScaled01 = "1.3.6.1.4.1.5591.1.5.19.1.2";
const QString kScteFnDown = "1.3.6.1.4.1.5591.1.5.5.1.2";
const QString kScaled001 = "1.3.6.1.4.1.5591.1.5.3.1.6";
const QString kScaled1 = "1.3.6.1.4.1.5591.1.5.3.1.2";
const QString kScaled02 = "1.3.6.1.4.1.5591.1.5.3.1.9";
const QString kFnDown = "1.3.6.1.4.1.17409.1.10.5.1.2";
const QString kEnum = "1.3.6.1.4.1.5591.1.5.6";
const QString kText = "1.3.6.1.4.1.5591.1.3.1.2";
const QString kMask = "1.3.6.1.4.1.33826.3.1.2";
const QString kIp = "1.3.6.1.4.1.17409.1.90.7.1.1";
const QString kTicks = "1.3.6.1.2.1.1.3";
const QString kDate = "1.3.6.1.4.1.17409.1.90.1.4.9";
const QString kHex = "1.3.6.1.4.1.17409.1.90.7.1.5";
const QString kPosix = "1.3.6.1.4.1.17409.1.3.1.14";
const QString kUnknown = "1.3.6.1.4.1.5591.1.99";

class ValueFormatTest : public mibfixture::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    AddObject(kScaled01, 2, 0.1f, "直流电压(V)", "DC Voltage(V)");
    AddObject(kScaled001, 2, 0.01f, "波长(nm)", "Wavelength(nm)");
    AddObject(kScaled1, 2, 1, "电流(mA)", "Current(mA)");
    AddObject(kScaled02, 2, 0.2f, "系数", "Factor");
    AddObject(kFnDown, 2, 0.1f, "光节点接收光功率(mW)", "Receiver Power(mW)");
    AddObject(kScteFnDown, 2, 0.1f, "光节点光接收机功率(mW)", "Optical Receiver Power(mW)");
    AddObject(kEnum, 128, 1, "光放大器", "Optical Amplifier");
    AddEnum(kEnum, {{1, "否", "No"}, {2, "是", "Yes"}});
    AddObject(kText, 3, 1, "厂商", "Vendor");
    AddObject(kMask, 63, 1, "子网掩码", "Subnet Mask");
    AddObject(kIp, 64, 1, "IP地址", "IP Address");
    AddObject(kTicks, 67, 1, "运行时间", "Up Time");
    AddObject(kDate, 402, 1, "时钟", "Clock");
    AddObject(kHex, 4, 1, "MAC地址", "MAC Address");
    AddObject(kPosix, 403, 1, "时间", "Time");
    cOidMib he(1);
    for (const QString& oid : {he.heOpTxInputRFPower(), he.heOpRxOutputPower(), he.heRFAmpOutputLevel(),
                               he.heRFSwitchInputRFLevel(), he.heOpTxUnitRFLevelDriveStatus()})
      AddObject(oid, 2, 1, "前端", "Head-end");
  }
  static QString Set(const QString& oid, const QString& text, const TrsValueSource* d = nullptr) {
    return DspToEValue(oid, text, d);
  }
  // The number and description of the error a Set raises, {0, ""} when none.
  static std::pair<int, QString> SetError(const QString& oid, const QString& text) {
    try {
      DspToEValue(oid, text, nullptr);
    } catch (const RaisedError& e) {
      return {e.Number, e.Description};
    }
    return {0, QString()};
  }
};

TEST_F(ValueFormatTest, ScaledIntegersShowTheirDecimals) {
  const struct {
    const QString& oid;
    const char* value;
    const char* shown;
  } cases[] = {
      {kScaled01, "123", "12.3"}, {kScaled001, "5", "0.05"}, {kScaled1, "123", "123"},
      {kScaled01, "", "0.0"},     {kScaled01, "abc", "abc"}, {kScaled01, "-7", "-0.7"},
      {kScaled01, "5", "0.5"},    {kScaled001, "-1", "-0.01"},
      // Scale 0.2 keeps the single-precision error of the product.
      {kScaled02, "3", "0.600000008940697"},
      // Half away from zero at the pattern's last decimal.
      {kScaled01, "25", "2.5"},
      {kUnknown, "77", "77"},
  };
  for (const auto& c : cases) EXPECT_EQ(EValueToDsp(c.oid, c.value), c.shown) << c.value;
}

TEST_F(ValueFormatTest, FibreNodePowerIsShownInDbmWhileTheKeyIsOne) {
  const std::pair<const char*, const char*> dbm[] = {
      {"0", "-30.0"}, {"5", "-3.0"}, {"100", "10.0"}, {"-5", "-5"}, {"1", "-10.0"}};
  // The fibre nodes of both trees.
  for (const QString& oid : {kFnDown, kScteFnDown})
    for (const auto& [value, shown] : dbm) EXPECT_EQ(EValueToDsp(oid, value), shown) << value;
  EXPECT_TRUE(IniText().contains("FnMwToDbm=1"));
  // The same scale elsewhere is no power conversion.
  EXPECT_EQ(EValueToDsp(kScaled01, "5"), "0.5");
  SetIni("FnMwToDbm", "0");
  EXPECT_EQ(EValueToDsp(kFnDown, "5"), "0.5");
  EXPECT_EQ(EValueToDsp(kScteFnDown, "5"), "0.5");
}

TEST_F(ValueFormatTest, SetTextsDivideByTheScale) {
  const struct {
    const QString& oid;
    const char* text;
    const char* value;
  } cases[] = {
      {kScaled01, "12.5", "125"}, {kScaled1, "2.5", "2"}, {kScaled1, "3.5", "4"},
      // The quotient in double precision falls just below 123.5.
      {kScaled01, "12.35", "123"},
      {kScaled001, "0.05", "5"}, {kScaled01, "-3", "-30"},
      {kFnDown, "-3", "5"}, {kFnDown, "0", "10"}, {kFnDown, "10", "100"},
  };
  for (const auto& c : cases) EXPECT_EQ(Set(c.oid, c.text), c.value) << c.text;
  SetIni("FnMwToDbm", "0");
  EXPECT_EQ(Set(kFnDown, "0.5"), "5");
}

TEST_F(ValueFormatTest, SetsThatWouldSendAWrongValueAreRefused) {
  const struct {
    const QString& oid;
    const char* text;
  } refused[] = {
      {kUnknown, "5"},                // an object the dictionary lacks
      {kEnum, "Maybe"},               // not one of the object's values
      {kEnum, "是"},                  // a Chinese text after switching to English
      {kDate, "2024-13-05 14:07:09"}, // no date
      {kDate, ""},
      {kDate, "yesterday"},
      {kFnDown, "-20"},               // 0.01 mW would go out as 0
      {kScaled01, "abc"},             // no number
      {kScaled01, ""},
      {kTicks, "1-02:03:04"},         // no hundredths
      {kTicks, "a-02:03:04.05"},
      {kIp, "10.0.0"},
      {kMask, "255.0.255.0"},
  };
  for (const auto& c : refused) {
    const auto [number, description] = SetError(c.oid, c.text);
    EXPECT_EQ(number, kUserError) << c.text;
    EXPECT_FALSE(description.isEmpty()) << c.text;
  }
  EXPECT_TRUE(SetError(kUnknown, "5").second.contains(kUnknown));
  EXPECT_TRUE(SetError(kEnum, "Maybe").second.startsWith("Optical Amplifier"));
}

TEST_F(ValueFormatTest, ANumberTheObjectCannotHoldIsRefusedNamingItsRange) {
  const struct {
    const QString& oid;
    const char* text;
    const char* low;   // the range the refusal names; empty: accepted
    const char* high;
  } cases[] = {
      {kScaled01, "99999999999999999999999", "-214748364.8", "214748364.7"},
      {kScaled01, "-214748364.9", "-214748364.8", "214748364.7"},
      {kScaled001, "21474836.48", "-21474836.48", "21474836.47"},
      {kScaled1, "2147483648", "-2147483648", "2147483647"},
      {kScaled1, "2147483647", "", ""},
      {kScaled1, "-2147483648", "", ""},
      // A level in dBm: up to what the milliwatts the object holds come to.
      {kFnDown, "84", "-13", "83.3"},
      {kFnDown, "83.3", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const auto [number, description] = SetError(c.oid, c.text);
    if (!*c.low) {
      EXPECT_EQ(number, 0) << description.toStdString();
      continue;
    }
    // An operator's mistake, never the run-time overflow.
    EXPECT_EQ(number, kUserError);
    EXPECT_TRUE(description.startsWith(gMIBInfos().Item(c.oid)->DspName())) << description.toStdString();
    EXPECT_TRUE(description.contains(QLatin1String(c.low)) && description.contains(QLatin1String(c.high)))
        << description.toStdString();
  }
  EXPECT_FALSE(ScaledValueRange(kEnum).has_value());
  EXPECT_FALSE(ScaledValueRange(kUnknown).has_value());
  const auto range = ScaledValueRange(kScaled01);
  ASSERT_TRUE(range.has_value());
  EXPECT_DOUBLE_EQ(range->Maximum, 214748364.7);
}

TEST_F(ValueFormatTest, NamedValuesBothWays) {
  EXPECT_EQ(EValueToDsp(kEnum, "2"), "Yes");
  EXPECT_EQ(EValueToDsp(kEnum, "2.4"), "Yes");
  EXPECT_EQ(EValueToDsp(kEnum, "1abc"), "No");
  EXPECT_EQ(EValueToDsp(kEnum, "7"), "N/A");
  EXPECT_EQ(EValueToDsp(kEnum, "x"), "N/A");   // reads as 0, which the list lacks
  EXPECT_EQ(EValueToDsp(kEnum, "40000"), "40000");  // beyond 16 bits
  EXPECT_EQ(Set(kEnum, "Yes"), "2");
  gLanguage = 1;
  EXPECT_EQ(EValueToDsp(kEnum, "1"), "否");
  EXPECT_EQ(Set(kEnum, "是"), "2");
  // An enumerated object without a list shows its value, and cannot be set.
  AddObject("1.3.6.1.4.1.5591.1.5.99", 128, 1, "无列表", "No List");
  EXPECT_EQ(EValueToDsp("1.3.6.1.4.1.5591.1.5.99", "1"), "1");
  EXPECT_THROW(Set("1.3.6.1.4.1.5591.1.5.99", "1"), RaisedError);
}

TEST_F(ValueFormatTest, VendorScales) {
  AddObject("1.3.6.1.4.1.17409.1.11.4.1.4", 2, 0.5f, "泵浦温度", "Pump Temp");
  const cMIBInfo& pump = *gMIBInfos().Item("1.3.6.1.4.1.17409.1.11.4.1.4");
  const TrsValueSource lightwave{"Shanghai LightWave Co.", 2};
  const TrsValueSource teraband{"teraband", 2};
  const TrsValueSource onlan{"xONLANx", 2};
  const TrsValueSource plain{"Other Vendor", 2};
  const TrsValueSource none{"", 2};
  EXPECT_FLOAT_EQ(GetValueScale(pump, &lightwave), 1.0f);
  EXPECT_FLOAT_EQ(GetValueScale(pump, &teraband), 0.1f);
  EXPECT_FLOAT_EQ(GetValueScale(pump, &onlan), 0.1f);
  EXPECT_FLOAT_EQ(GetValueScale(pump, &plain), 0.5f);
  EXPECT_FLOAT_EQ(GetValueScale(pump, &none), 0.5f);
  EXPECT_FLOAT_EQ(GetValueScale(pump, nullptr), 0.5f);
  // An object outside the vendor table keeps the dictionary's scale.
  EXPECT_FLOAT_EQ(GetValueScale(*gMIBInfos().Item(kScaled1), &lightwave), 1.0f);
  const struct {
    const char* oid;
    float lightwave, others;
  } table[] = {
      {"1.3.6.1.4.1.17409.1.3.1.13", 0.1f, 0.1f},    {"1.3.6.1.4.1.17409.1.11.4.1.2", 0.1f, 0.1f},
      {"1.3.6.1.4.1.17409.1.11.4.1.3", 0.0001f, 0.0001f}, {"1.3.6.1.4.1.17409.1.11.7.1.2", 0.001f, 0.1f},
      {"1.3.6.1.4.1.17409.1.11.2", 0.01f, 0.1f},
  };
  for (const auto& t : table) {
    const cMIBInfo& o = *AddObject(t.oid, 2, 1, "x", "x");
    EXPECT_FLOAT_EQ(GetValueScale(o, &lightwave), t.lightwave) << t.oid;
    EXPECT_FLOAT_EQ(GetValueScale(o, &teraband), t.others) << t.oid;
  }
  EXPECT_EQ(EValueToDsp("1.3.6.1.4.1.17409.1.11.4.1.4", "253", &teraband), "25.3");
  EXPECT_EQ(EValueToDsp("1.3.6.1.4.1.17409.1.11.4.1.4", "253", &lightwave), "253");
  EXPECT_EQ(Set("1.3.6.1.4.1.17409.1.11.4.1.4", "25.3", &teraband), "253");
}

TEST_F(ValueFormatTest, HeadEndOffsetsAndSpecialTexts) {
  cOidMib he(1);
  EXPECT_EQ(EValueToDsp(he.heOpTxInputRFPower(), "2001"), "Module fault");
  EXPECT_EQ(EValueToDsp(he.heOpTxInputRFPower(), "100"), "1187");
  EXPECT_EQ(EValueToDsp(he.heOpRxOutputPower(), "600"), "600");
  EXPECT_EQ(EValueToDsp(he.heOpRxOutputPower(), "1997"), "Not calibrated");
  EXPECT_EQ(EValueToDsp(he.heRFAmpOutputLevel(), "450"), "1050");
  EXPECT_EQ(EValueToDsp(he.heRFAmpOutputLevel(), "550"), "550");
  EXPECT_EQ(EValueToDsp(he.heRFAmpOutputLevel(), "2001"), "2001");
  EXPECT_EQ(EValueToDsp(he.heRFSwitchInputRFLevel(), "-10"), "590");
  EXPECT_EQ(EValueToDsp(he.heOpTxUnitRFLevelDriveStatus(), "2002"), "Module not inserted");
  EXPECT_EQ(EValueToDsp(he.heOpTxUnitRFLevelDriveStatus(), "12"), "12");
  const char* specials[] = {"2002", "2001", "2000", "1999", "1998", "1997"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NE(SpecialValueText(specials[i]), specials[i]);
    EXPECT_EQ(SpecialValueText(specials[i]),
              GetLanguageText("ModStringTrans", QString("lFunction.%1").arg(i + 1)));
  }
  for (const char* plain : {"2002.0", " 2002", "2003", ""}) EXPECT_EQ(SpecialValueText(plain), plain);
  gLanguage = 1;
  EXPECT_EQ(SpecialValueText("2002"), "未插入模块");
}

TEST_F(ValueFormatTest, DateAndTimeBothWays) {
  EXPECT_EQ(DateAndTimeToDsp("07E803050E070900"), "2024-03-05 14:07:09");
  EXPECT_EQ(EValueToDsp(kDate, "07E803050E0709"), "2024-03-05 14:07:09");
  EXPECT_EQ(Set(kDate, "2024-03-05 14:07:09"), "07E803050E070900");
  EXPECT_EQ(DspToDateAndTime("2024-3-5 4:07:09"), "07E8030504070900");
  // Unreadable octets show the current time.
  for (const char* bad : {"07E8", "ZZE803050E070900", "87E803050E070900", "07E80D050E070900", "07E8030519070900"}) {
    const QDateTime shown = QDateTime::fromString(DateAndTimeToDsp(bad), "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(shown.isValid()) << bad;
    EXPECT_LE(std::abs(shown.secsTo(QDateTime::currentDateTime())), 5) << bad;
  }
}

// Seconds since the Epoch read as the local date and time, and typed back; the count is
// unsigned, so a negative INTEGER is a time after 2038.
TEST_F(ValueFormatTest, PosixSecondsShowAsTheLocalDateAndTime) {
  const auto local = [](qint64 s) { return QDateTime::fromSecsSinceEpoch(s).toString("yyyy-MM-dd HH:mm:ss"); };
  const struct {
    const char* value;
    qint64 seconds;
  } shown[] = {{"1700000000", 1700000000}, {"0", 0}, {"-1", 4294967295LL}, {"2147483647", 2147483647}};
  for (const auto& c : shown) {
    EXPECT_EQ(EValueToDsp(kPosix, c.value), local(c.seconds)) << c.value;
    EXPECT_EQ(Set(kPosix, EValueToDsp(kPosix, c.value)), QLatin1String(c.value)) << c.value;
  }
  EXPECT_EQ(EValueToDsp(kPosix, "soon"), "soon");
  EXPECT_EQ(GetSetValueType(kPosix), 2);
  for (const char* bad : {"", "yesterday", "2024-13-40 25:00:00"})
    EXPECT_EQ(SetError(kPosix, bad).first, 3000) << bad;
}

TEST_F(ValueFormatTest, TimeTicksBothWays) {
  const std::pair<double, const char*> shown[] = {
      {8640000, "01-00:00:00"}, {12345, "00-00:02:03"}, {150, "00-00:00:02"},
      {250, "00-00:00:02"},     {0, "00-00:00:00"},     {864000000, "100-00:00:00"}};
  for (const auto& [ticks, text] : shown) EXPECT_EQ(TimeTicksToDsp(ticks), text) << ticks;
  EXPECT_EQ(EValueToDsp(kTicks, "12345"), "00-00:02:03");
  EXPECT_EQ(DspToTimeTicks("1-02:03:04.05"), "9378405");
  EXPECT_EQ(DspToTimeTicks("1-02:03:04.5"), "9378405");  // "5" adds 5 hundredths, not 50
  EXPECT_EQ(DspToTimeTicks("0-00:00:01.50"), "150");
  EXPECT_EQ(DspToTimeTicks("1-02:03:04"), "0");
  EXPECT_EQ(DspToTimeTicks("x-02:03:04.05"), "0");
  EXPECT_EQ(DspToTimeTicks(""), "0");
  EXPECT_EQ(Set(kTicks, "1-02:03:04.05"), "9378405");
  EXPECT_EQ(Set(kTicks, "0-00:00:00.0"), "0");
}

TEST_F(ValueFormatTest, MasksTextsAndAddresses) {
  EXPECT_EQ(EValueToDsp(kMask, "24"), "255.255.255.0");
  EXPECT_EQ(EValueToDsp(kMask, "0"), "0.0.0.0");
  EXPECT_EQ(EValueToDsp(kMask, "70000"), "70000");
  EXPECT_EQ(Set(kMask, "255.255.240.0"), "20");
  EXPECT_EQ(EValueToDsp(kText, "414243"), "ABC");
  EXPECT_EQ(Set(kText, "ABC"), "414243");
  EXPECT_EQ(Set(kIp, "10.1.2.3"), "10.1.2.3");
  EXPECT_EQ(EValueToDsp(kHex, "00112233AABB"), "00112233AABB");
  EXPECT_EQ(Set(kHex, "00112233AABB"), "00112233AABB");
}

TEST_F(ValueFormatTest, SetSyntaxFollowsTheDataType) {
  EXPECT_EQ(GetSetValueType(kEnum), 2);
  EXPECT_EQ(GetSetValueType(kMask), 2);
  EXPECT_EQ(GetSetValueType(kText), 4);
  EXPECT_EQ(GetSetValueType(kDate), 4);
  EXPECT_EQ(GetSetValueType(kScaled1), 2);
  EXPECT_EQ(GetSetValueType(kHex), 4);
  EXPECT_EQ(GetSetValueType(kIp), 64);
  EXPECT_EQ(GetSetValueType(kTicks), 67);
  EXPECT_THROW(GetSetValueType(kUnknown), RaisedError);
}

// ---- alarm-property columns ----

class TableOidTest : public ValueFormatTest {
 protected:
  void TearDown() override {
    gOidMib().MIBType = 0;
    ValueFormatTest::TearDown();
  }
  // The column, the announced length and the index OID, joined; the position of the
  // index OID's "1.3.6.1.4.1" counted from 1.
  static std::pair<QString, qint16> Column(const QString& column, int announced, const QString& index) {
    const QString head = column + "." + QString::number(announced);
    return {head + "." + index, static_cast<qint16>(head.size() + 2)};
  }
};

TEST_F(TableOidTest, TheIndexLengthDecidesTheSecondIndex) {
  AddObject("1.3.6.1.4.1.17409.1.10.5.1", 130, 1, "条目", "Entry");
  const QString state = cOidMib(2).analogAlarmState();
  // 12 sub-identifiers: 1.3.6.1.4.1.17409.1.10.5.1.2 is 12 long with its instance .1 -> 13.
  const QString param = "1.3.6.1.4.1.17409.1.10.5.1.2.1";
  {
    const auto [oid, pos] = Column(state, 13, param);
    const TableOidParts p = SplitTableOid(oid, pos, 2);
    EXPECT_EQ(p.ColumnOid, state);
    EXPECT_EQ(p.ParamOid, "1.3.6.1.4.1.17409.1.10.5.1.2");
    EXPECT_EQ(p.ParamIndex, "1");
    EXPECT_EQ(p.SecondIndex, 0);
    EXPECT_EQ(p.Kind, 3);
  }
  {
    const QString discrete = cOidMib(2).discreteAlarmState();
    const auto [oid, pos] = Column(discrete, 12, "1.3.6.1.4.1.17409.1.3.1.12.0.2");
    const TableOidParts p = SplitTableOid(oid, pos, 2);
    EXPECT_EQ(p.SecondIndex, 2);
    EXPECT_EQ(p.ParamOid, "1.3.6.1.4.1.17409.1.3.1.12");
    EXPECT_EQ(p.ParamIndex, "0");
    EXPECT_EQ(p.Kind, 12);
  }
  for (int announced : {14, 11}) {
    const auto [oid, pos] = Column(state, announced, param);
    try {
      SplitTableOid(oid, pos, 2);
      FAIL() << announced;
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number, kUserError);
      EXPECT_EQ(e.Description, "Oid Nodes Error:" + oid);
    }
  }
  EXPECT_THROW(SplitTableOid(state + ".13." + param, 1, 2), RaisedError);
}

TEST_F(TableOidTest, KindFollowsTheTreeInForce) {
  const QString scteState = cOidMib(1).analogAlarmState();
  const auto [oid, pos] = Column(scteState, 11, "1.3.6.1.4.1.5591.1.3.1.2.0");
  gOidMib().MIBType = 1;
  EXPECT_EQ(SplitTableOid(oid, pos).Kind, 3);
  gOidMib().MIBType = 2;
  EXPECT_EQ(SplitTableOid(oid, pos).Kind, 14);
  EXPECT_EQ(SplitTableOid(oid, pos, 1).Kind, 3);
  EXPECT_EQ(gOidMib().MIBType, 2);

  const cOidMib::Role columns[] = {
      cOidMib::ranalogParameterOID,  cOidMib::ranalogAlarmEnable,   cOidMib::ranalogAlarmState,
      cOidMib::ranalogAlarmHIHI,     cOidMib::ranalogAlarmHI,       cOidMib::ranalogAlarmLO,
      cOidMib::ranalogAlarmLOLO,     cOidMib::ranalogAlarmDeadband, cOidMib::rdiscreteParameterOID,
      cOidMib::rdiscreteAlarmValue,  cOidMib::rdiscreteAlarmEnable, cOidMib::rdiscreteAlarmState,
      cOidMib::rcurrentAlarmAlarmState};
  for (int tree : {1, 2}) {
    for (int i = 0; i < 13; ++i) {
      TableOidParts p;
      p.ColumnOid = cOidMib::Oid(columns[i], tree);
      GetTableOidKind(p, tree);
      EXPECT_EQ(p.Kind, i + 1) << tree << " " << i;
    }
  }
  // The dead band and the tables that trade places differ between the trees.
  TableOidParts deadband;
  deadband.ColumnOid = cOidMib(1).analogAlarmDeadband();
  GetTableOidKind(deadband, 2);
  EXPECT_EQ(deadband.Kind, 14);
  TableOidParts current;
  current.ColumnOid = cOidMib(2).currentAlarmAlarmState();
  GetTableOidKind(current, 1);
  EXPECT_EQ(current.Kind, 14);
}

}  // namespace
