// The objects that both the SCTE HMS and the NSCRTV trees hold, as the shipped
// dictionary shows them: each pair shows the same quantity with the same unit and scale,
// except where the NSCRTV module's own SYNTAX fixes another unit (then the same level
// still reads the same); the identity texts read as text in both; and the option to
// show optical power in dBm covers the fibre nodes of both trees.
#include "../dictionary/MibDictionaryFixture.h"
#include "ModStringTrans.h"
#include "QVADO2.h"
#include "modPublicFunction.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>

namespace {

const QString kScte = QStringLiteral("1.3.6.1.4.1.5591.");
const QString kNscrtv = QStringLiteral("1.3.6.1.4.1.17409.");

// Twins that the two trees name apart: the NSCRTV forward receiver's input and output
// tables are the SCTE head-end receiver's.
const std::pair<const char*, const char*> kRenamedTwins[] = {
    {"1.3.6.1.4.1.5591.1.11.1.2.1.1.1.1.2", "1.3.6.1.4.1.17409.1.9.3.1.2"},  // input power
    {"1.3.6.1.4.1.5591.1.11.1.2.1.1.1.1.3", "1.3.6.1.4.1.17409.1.9.3.1.3"},  // input wavelength
    {"1.3.6.1.4.1.5591.1.11.1.2.1.1.1.1.4", "1.3.6.1.4.1.17409.1.9.3.1.4"},  // input status
    {"1.3.6.1.4.1.5591.1.11.1.2.1.1.2.1.2", "1.3.6.1.4.1.17409.1.9.5.1.2"},  // output control
    {"1.3.6.1.4.1.5591.1.11.1.2.1.1.2.1.3", "1.3.6.1.4.1.17409.1.9.5.1.3"},  // output gain type
    {"1.3.6.1.4.1.5591.1.11.1.2.1.1.2.1.4", "1.3.6.1.4.1.17409.1.9.5.1.4"},  // output level
};

// Where the modules themselves differ, by NSCRTV OID.
enum class Difference {
  WholeDbuv,   // SCTE 0.1 dBmV, NSCRTV INTEGER (0..127): whole dBuV, 60 dB apart
  DbmAsDbuv,   // SCTE 0.1 dBm, which the formatting moves into dBuV; NSCRTV 0.1 dBuV
  NotANumber,  // NSCRTV carries a text or a named value where SCTE has a number or a text
};
const std::map<QString, Difference>& Differences() {
  static const std::map<QString, Difference> d{
      {"1.3.6.1.4.1.17409.1.3.2.2.3", Difference::WholeDbuv},  // commonProvisionedReturnPowerLevel
      {"1.3.6.1.4.1.17409.1.3.2.2.4", Difference::WholeDbuv},  // commonForwardPathReceiveLevel
      {"1.3.6.1.4.1.17409.1.3.2.2.5", Difference::WholeDbuv},  // commonMaxReturnPower
      {"1.3.6.1.4.1.17409.1.10.8.1.3", Difference::WholeDbuv},  // fnRFActiveOutputLevel
      {"1.3.6.1.4.1.17409.1.10.11.1.4", Difference::WholeDbuv},  // fnRFPortOutputRFLevel
      {"1.3.6.1.4.1.17409.1.9.5.1.4", Difference::DbmAsDbuv},    // dorOutputLevel
      {"1.3.6.1.4.1.17409.1.10.3.1.6", Difference::NotANumber},  // fnReturnLaserWavelength
      {"1.3.6.1.4.1.17409.1.10.8.1.2", Difference::NotANumber},  // fnRFActiveControlType
      {"1.3.6.1.4.1.17409.1.10.11.1.2", Difference::NotANumber},  // fnRFPortControlType
  };
  return d;
}

QString UnitOf(const QString& name) {
  static const QRegularExpression unit(QStringLiteral("\\(([^()]*)\\)\\s*$"));
  const QRegularExpressionMatch m = unit.match(name);
  return m.hasMatch() ? m.captured(1) : QString();
}

class FamilyUnits : public mibfixture::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    gADO().ConADO().Engine = "QSQLITE";
    gADO().ConADO().DBPath = testsupport::BuiltStation();
    gADO().ConADO().DBName = "SysInfo.db";
    gADO().ConADO().OpenDB();
    LoadMibInfos([](int, int) {});
    LoadMibEnums();
    gADO().ConADO().CloseDB();
    SetIni("FnMwToDbm", "0");
  }

  // The SCTE and NSCRTV OIDs of every object both trees hold: the same MIB name, the
  // same place in the common admin group, and the renamed twins.
  static std::vector<std::pair<QString, QString>> Pairs() {
    std::map<QString, QString> scteByName;
    for (const auto& o : gMIBInfos())
      if (o->MibOid.startsWith(kScte)) scteByName[o->OIDName] = o->MibOid;
    std::vector<std::pair<QString, QString>> out;
    for (const auto& o : gMIBInfos()) {
      if (!o->MibOid.startsWith(kNscrtv)) continue;
      if (auto it = scteByName.find(o->OIDName); it != scteByName.end()) out.emplace_back(it->second, o->MibOid);
    }
    for (int n = 1; n <= 17; ++n) {
      const QString scte = QStringLiteral("1.3.6.1.4.1.5591.1.3.1.%1").arg(n);
      const QString nscrtv = QStringLiteral("1.3.6.1.4.1.17409.1.3.1.%1").arg(n);
      if (gMIBInfos().Item(scte) && gMIBInfos().Item(nscrtv) &&
          gMIBInfos().Item(scte)->OIDName != gMIBInfos().Item(nscrtv)->OIDName)
        out.emplace_back(scte, nscrtv);
    }
    for (const auto& [scte, nscrtv] : kRenamedTwins) out.emplace_back(QLatin1String(scte), QLatin1String(nscrtv));
    return out;
  }
  static double Shown(const QString& oid, const QString& raw) { return EValueToDsp(oid, raw, nullptr).toDouble(); }
};

TEST_F(FamilyUnits, EachPairShowsTheSameQuantityWithTheSameUnitAndScale) {
  const auto pairs = Pairs();
  ASSERT_GT(pairs.size(), 100u);
  int numbers = 0;
  for (const auto& [scteOid, nscrtvOid] : pairs) {
    const cMIBInfo* scte = gMIBInfos().Item(scteOid);
    const cMIBInfo* nscrtv = gMIBInfos().Item(nscrtvOid);
    ASSERT_TRUE(scte && nscrtv) << scteOid.toStdString() << " " << nscrtvOid.toStdString();
    SCOPED_TRACE((scte->OIDName + " " + scteOid + " / " + nscrtv->OIDName + " " + nscrtvOid).toStdString());
    const auto known = Differences().find(nscrtvOid);
    if (known == Differences().end()) {
      EXPECT_EQ(scte->DataType, nscrtv->DataType);
      if (scte->DataType != MibDataType::kScaledInteger) continue;
      ++numbers;
      EXPECT_FLOAT_EQ(scte->ValueScale, nscrtv->ValueScale);
      for (int language : {1, 2}) {
        gLanguage = language;
        EXPECT_EQ(UnitOf(scte->DspName()), UnitOf(nscrtv->DspName())) << language;
      }
      gLanguage = 2;
      for (const char* raw : {"-15", "1050"})
        EXPECT_EQ(EValueToDsp(scteOid, raw, nullptr), EValueToDsp(nscrtvOid, raw, nullptr)) << raw;
      continue;
    }
    switch (known->second) {
      case Difference::WholeDbuv:
        EXPECT_EQ(UnitOf(scte->VarEn), "dBmV");
        EXPECT_EQ(UnitOf(nscrtv->VarEn), QString::fromUtf8("dBμV"));
        EXPECT_FLOAT_EQ(nscrtv->ValueScale, 1);
        EXPECT_FLOAT_EQ(nscrtv->MaxValue, 127);
        // 45.0 dBmV is 105 dBuV.
        EXPECT_DOUBLE_EQ(Shown(scteOid, "450") + 60, Shown(nscrtvOid, "105"));
        break;
      case Difference::DbmAsDbuv:
        EXPECT_EQ(UnitOf(scte->VarEn), UnitOf(nscrtv->VarEn));
        EXPECT_FLOAT_EQ(scte->ValueScale, nscrtv->ValueScale);
        // -5.0 dBm is 103.7 dBuV.
        EXPECT_DOUBLE_EQ(Shown(scteOid, "-50"), Shown(nscrtvOid, "1037"));
        break;
      case Difference::NotANumber:
        EXPECT_TRUE(nscrtv->DataType == MibDataType::kText || nscrtv->DataType == MibDataType::kEnumerated);
        EXPECT_NE(scte->DataType, nscrtv->DataType);
        break;
    }
  }
  EXPECT_GT(numbers, 40);
}

TEST_F(FamilyUnits, IdentityTextsReadAsTextInBothTrees) {
  const QString text = QStringLiteral("Node East 1");
  for (const char* tree : {"1.3.6.1.4.1.5591.1.3.1.", "1.3.6.1.4.1.17409.1.3.1."})
    for (int n : {1, 2, 3, 4, 5}) {  // logical ID, vendor, model, serial number, vendor info
      const QString oid = QLatin1String(tree) + QString::number(n);
      ASSERT_NE(gMIBInfos().Item(oid), nullptr) << oid.toStdString();
      EXPECT_EQ(EValueToDsp(oid, StringToHex(text), nullptr), text) << oid.toStdString();
      EXPECT_EQ(DspToEValue(oid, text, nullptr), StringToHex(text)) << oid.toStdString();
    }
}

TEST_F(FamilyUnits, OpticalPowerInDbmCoversTheFibreNodesOfBothTrees) {
  const char* powers[] = {"1.3.6.1.4.1.5591.1.5.5.1.2", "1.3.6.1.4.1.5591.1.5.3.1.7",
                          "1.3.6.1.4.1.17409.1.10.5.1.2", "1.3.6.1.4.1.17409.1.10.3.1.7"};
  for (const char* on : {"1", "0"}) {
    SetIni("FnMwToDbm", on);
    for (const char* oid : powers) {
      SCOPED_TRACE(std::string(oid) + " FnMwToDbm=" + on);
      const cMIBInfo* power = gMIBInfos().Item(QLatin1String(oid));
      ASSERT_NE(power, nullptr);
      // 5 tenths of a milliwatt.
      EXPECT_EQ(EValueToDsp(QLatin1String(oid), "5", nullptr), on[0] == '1' ? "-3.0" : "0.5");
      EXPECT_EQ(UnitOf(power->DspName()), on[0] == '1' ? "dBm" : "mW");
      if (on[0] == '1') {
        EXPECT_EQ(DspToEValue(QLatin1String(oid), "-3", nullptr), "5");
      }
    }
  }
}

}  // namespace
