// The discrete-alarm dialog over recording transports: its rows from the stored
// alarm-property rows, the heights, the shown state (major above minor), one set at a
// time with confirmation, OK sending every marked row before it closes, polls that
// never send, and only the dialog's own time-outs and refusals counting; pictures in
// both languages.
#include "DeviceWindowsFixture.h"
#include "EngineFixture.h"
#include "QVADO2.h"
#include "SnmpEngine.h"
#include "UiUnits.h"
#include "WindowChecks.h"
#include "cMibEnumItems.h"
#include "frmPrpAlarmDsc.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace dwtest;

namespace {

const QString kTamper = "1.3.6.1.4.1.17409.1.3.1.12";
const QString kEnable = "1.3.6.1.4.1.17409.1.1.2.1.3";
const QString kState = "1.3.6.1.4.1.17409.1.1.2.1.4";
const QString kRowIndex = "12.1.3.6.1.4.1.17409.1.3.1.12.0";

void Enumerate(const QString& oid, std::initializer_list<std::pair<int, const char*>> items) {
  cMibEnumItems* list = gMibEnums().Find(oid) ? gMibEnums().Find(oid) : gMibEnums().Add(oid);
  for (const auto& [value, name] : items) {
    MibEnumItem* i = list->Add(static_cast<qint16>(value));
    i->VarCs = i->VarEn = i->EName = QString::fromLatin1(name);
  }
}

class DiscreteDialog : public Station {
 protected:
  void SetUp() override {
    Station::SetUp();
    ClearDictionary();
    Object(kTamper, 128, 3, 1, "Lid");
    Enumerate(kTamper, {{1, "closed"}, {2, "open"}, {3, "gone"}});
    Object(kEnable, 128, 1, 1, "Alarm enable");
    Enumerate(kEnable, {{1, "disable"}, {2, "enableMajor"}, {3, "enableMinor"}});
    Object(kState, 128, 3, 1, "State");
    Enumerate(kState, {{1, "nominal"}, {6, "major"}, {7, "minor"}});
    settings.Keys["LocalPort"] = "0";
    engine = enginetest::MakeEngine(settings, log);
    trs = AddDevice("10.0.0.9");
  }
  void TearDown() override {
    engine.reset();
    ClearDictionary();
    Station::TearDown();
  }
  void Row(int value, int enable, int state, bool twice = true, const QString& key = "10.0.0.9") {
    conn().Execute("INSERT INTO TrsPropertyDst (TrsIndex, OID, \"Index\", AlarmValue, IsDoubleIndex, AlarmEnable, "
                   "CrtAlarmState) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {key, kTamper, "0", value, twice, enable, state});
  }
  std::unique_ptr<frmPrpAlarmDsc> Open() {
    auto d = std::make_unique<frmPrpAlarmDsc>(*engine);
    EXPECT_TRUE(d->ShowDisCrete("10.0.0.9", kTamper, "0", "closed"));
    return d;
  }
  // The sets sent, as "index=level".
  QStringList Sets() const {
    QStringList out;
    for (const auto& r : log) {
      if (r.Message.SnmpCommandType != 163) continue;
      const auto v = r.Message.Variables->Item(1);
      out << v->OID.mid(kEnable.size() + 1) + "=" + v->Value;
    }
    return out;
  }
  // The device confirming the level of the row of an alarm value.
  void Confirm(int alarmValue, int level) {
    emit engine->UpDatePrpValue(trs, 11, kTamper, "0", QString::number(level), static_cast<qint16>(alarmValue));
  }
  static QColor BackOf(QLineEdit* box) {
    return box->grab().toImage().pixelColor(box->width() / 2, box->height() / 2);
  }

  enginetest::Settings settings;
  std::vector<enginetest::SentRequest> log;
  std::unique_ptr<SnmpEngine> engine;
  TrsPtr trs;
};

TEST_P(DiscreteDialog, NoRowOpensNothing) {
  frmPrpAlarmDsc d(*engine);
  EXPECT_FALSE(d.ShowDisCrete("10.0.0.9", kTamper, "0", "closed"));
  Row(2, 2, 1, true, "10.0.0.10");  // another device's row
  EXPECT_FALSE(d.ShowDisCrete("10.0.0.9", kTamper, "0", "closed"));
}

TEST_P(DiscreteDialog, ThreeRowsFromTheStoredRows) {
  Row(1, 1, 1);
  Row(2, 2, 1);
  Row(3, 3, 1);
  auto d = Open();
  ASSERT_EQ(d->RowCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d->RowValue(i), QString::number(i + 1));
    EXPECT_EQ(d->RowLevel(i), i + 1);
    EXPECT_FALSE(d->RowMarked(i));
    EXPECT_EQ(d->RowTopOf(i), 360 + 935 * i);
    EXPECT_EQ(d->fraOption[static_cast<size_t>(i)]->y(), UiUnits::TwipsToPixels(360 + 935 * i));
    EXPECT_EQ(d->optMajor[static_cast<size_t>(i)]->text(), d->optMajor[0]->text());
  }
  EXPECT_EQ(d->fraOption[1]->title(), "open");
  EXPECT_EQ(d->FraSetHeight(), 3085);
  EXPECT_EQ(d->WindowHeight(), 4960);
  EXPECT_EQ(d->height(), UiUnits::TwipsToPixels(4960 - 375));
  EXPECT_EQ(d->txtPrp->text(), "closed");
  EXPECT_EQ(d->txtState->text(), "nominal");
  EXPECT_EQ(d->StateImage(), "OK");
  EXPECT_FALSE(d->cmdApply->isEnabled());
  EXPECT_TRUE(d->IsDoubleIndex());
  EXPECT_TRUE(d->windowTitle().endsWith("10.0.0.9]"));
}

TEST_P(DiscreteDialog, OneRowPerValueTheLaterLevelWins) {
  Row(2, 2, 1);
  Row(2, 3, 1);
  auto d = Open();
  EXPECT_EQ(d->RowCount(), 1);
  EXPECT_EQ(d->RowLevel(0), 3);
  EXPECT_EQ(d->FraSetHeight(), 1215);
  EXPECT_EQ(d->height(), UiUnits::TwipsToPixels(2715));
}

TEST_P(DiscreteDialog, MajorRanksAboveMinor) {
  const struct {
    int first, second, shown;
    QColor colour;
  } cases[] = {{7, 6, 6, Qt::red}, {6, 7, 6, Qt::red}, {7, 1, 7, Qt::yellow}, {1, 1, 1, Qt::green}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "," << c.second);
    conn().Execute("DELETE FROM TrsPropertyDst");
    Row(2, 2, c.first);
    Row(3, 3, c.second);
    auto d = Open();
    EXPECT_EQ(d->ShownState(), c.shown);
    EXPECT_EQ(BackOf(d->txtPrp), c.colour);
  }
  // A row's reported state counts with the others': the minor row recovering leaves
  // the major one shown; a state for the whole parameter is shown as it comes.
  auto d = Open();
  emit engine->UpDatePrpValue(trs, 12, kTamper, "0", "7", 2);
  EXPECT_EQ(d->ShownState(), 7);
  emit engine->UpDatePrpValue(trs, 12, kTamper, "0", "6", 3);
  emit engine->UpDatePrpValue(trs, 12, kTamper, "0", "1", 2);
  EXPECT_EQ(d->ShownState(), 6);
  EXPECT_EQ(d->txtState->text(), "major");
  emit engine->UpDatePrpValue(trs, 12, kTamper, "0", "1", 0);
  EXPECT_EQ(d->ShownState(), 1);
  // Other parameters, devices and kinds change nothing.
  emit engine->UpDatePrpValue(trs, 12, kTamper, "1", "6", 2);
  emit engine->UpDatePrpValue(AddDevice("10.0.0.10"), 12, kTamper, "0", "6", 2);
  emit engine->UpDatePrpValue(trs, 3, kTamper, "0", "6", 2);
  EXPECT_EQ(d->ShownState(), 1);
  emit engine->UpDateEvalue(trs, kTamper, "0", "2");
  EXPECT_EQ(d->txtPrp->text(), "open");
}

TEST_P(DiscreteDialog, MarkedRowsGoOneAtATime) {
  Row(1, 1, 1);
  Row(2, 2, 1);
  Row(3, 3, 1);
  auto d = Open();
  d->optMinor[2]->click();
  d->optMajor[0]->click();
  EXPECT_TRUE(d->RowMarked(0) && d->RowMarked(2) && !d->RowMarked(1));
  ASSERT_TRUE(d->cmdApply->isEnabled());
  const auto next = d->NextPendingChange();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->Oid + "." + next->Index, kEnable + "." + kRowIndex + ".1");
  d->cmdApply->click();
  EXPECT_EQ(Sets(), QStringList{kRowIndex + ".1=2"});
  EXPECT_EQ(log.back().Level, 0);
  EXPECT_EQ(log.back().Message.Tag, "0");
  EXPECT_EQ(d->StateImage(), "Go");
  EXPECT_FALSE(d->cmdApply->isEnabled());
  // A poll of another row sends nothing.
  Confirm(2, 2);
  EXPECT_EQ(Sets().size(), 1);
  Confirm(1, 2);
  EXPECT_EQ(Sets(), (QStringList{kRowIndex + ".1=2", kRowIndex + ".3=3"}));
  EXPECT_FALSE(d->RowMarked(0));
  EXPECT_TRUE(d->RowMarked(2));
  Confirm(3, 3);
  EXPECT_EQ(Sets().size(), 2);
  EXPECT_FALSE(d->RowMarked(2));
  EXPECT_FALSE(d->cmdApply->isEnabled());
  EXPECT_EQ(d->StateImage(), "OK");
  // Apply with nothing marked sends nothing.
  d->cmdApply->setEnabled(true);
  d->cmdApply->click();
  EXPECT_EQ(Sets().size(), 2);
  EXPECT_FALSE(d->cmdApply->isEnabled());
}

TEST_P(DiscreteDialog, PollsNeverSendAndKeepTheOperatorsChoice) {
  Row(1, 1, 1);
  Row(2, 2, 1);
  auto d = Open();
  d->optMinor[1]->click();
  Confirm(2, 1);  // a poll reporting the marked row, not applied yet
  EXPECT_TRUE(Sets().isEmpty());
  EXPECT_EQ(d->RowLevel(1), 3);
  EXPECT_TRUE(d->RowMarked(1));
  Confirm(1, 3);  // an unmarked row follows the device
  EXPECT_EQ(d->RowLevel(0), 3);
  EXPECT_TRUE(Sets().isEmpty());
  // A value the dialog has no row for gets one.
  Confirm(3, 2);
  EXPECT_EQ(d->RowCount(), 3);
  EXPECT_EQ(d->RowLevel(2), 2);
  EXPECT_EQ(d->WindowHeight(), 4960);
  // A choice made while its row is on its way stays marked when the older one is
  // confirmed, and goes next.
  d->cmdApply->click();
  ASSERT_EQ(Sets(), QStringList{kRowIndex + ".2=3"});
  d->optMajor[1]->click();
  Confirm(2, 3);
  EXPECT_EQ(d->RowLevel(1), 2);
  EXPECT_EQ(Sets(), (QStringList{kRowIndex + ".2=3", kRowIndex + ".2=2"}));
}

TEST_P(DiscreteDialog, OnlyItsOwnTimeOutsAndRefusalsCount) {
  Row(1, 1, 1);
  Row(2, 2, 1);
  auto d = Open();
  d->optMinor[0]->click();
  d->optMinor[1]->click();
  d->cmdApply->click();
  ASSERT_EQ(Sets().size(), 1);
  // Another device's, another request's time-out: nothing changes.
  emit engine->SNMPTimeout(AddDevice("10.0.0.10"), kEnable, kRowIndex + ".1");
  emit engine->SNMPTimeout(trs, "1.3.6.1.4.1.17409.1.3.1.13", "0");
  EXPECT_EQ(d->StateImage(), "Go");
  EXPECT_FALSE(d->cmdApply->isEnabled());
  emit engine->SNMPTimeout(trs, kEnable, kRowIndex + ".1");
  EXPECT_EQ(d->StateImage(), "TimeOut");
  EXPECT_TRUE(d->cmdApply->isEnabled());
  EXPECT_FALSE(d->lblStatus->text().isEmpty());
  EXPECT_TRUE(d->RowMarked(0) && d->RowMarked(1));
  // The next Apply starts again with the first marked row.
  d->cmdApply->click();
  EXPECT_EQ(Sets(), (QStringList{kRowIndex + ".1=3", kRowIndex + ".1=3"}));

  // A refusal of the set on its way shows why and opens Apply again.
  cSnmpMessage refused;
  refused.Exception = 3;
  auto v = std::make_shared<cSnmpVariable>();
  v->OID = kEnable + "." + kRowIndex + ".2";
  refused.Variables->Add(v);
  emit engine->TrsSnmpError(trs, refused);  // not the one on its way
  EXPECT_EQ(d->StateImage(), "Go");
  v->OID = kEnable + "." + kRowIndex + ".1";
  emit engine->TrsSnmpError(trs, refused);
  EXPECT_EQ(d->StateImage(), "TimeOut");
  EXPECT_TRUE(d->cmdApply->isEnabled());
  EXPECT_TRUE(d->lblStatus->text().contains(SnmpEngine::SnmpErrorText(3))) << d->lblStatus->text().toStdString();
  EXPECT_TRUE(d->RowMarked(0));
}

TEST_P(DiscreteDialog, OkSendsEveryMarkedRowThenCloses) {
  Row(1, 1, 1);
  Row(2, 2, 1);
  Row(3, 3, 1);
  auto d = Open();
  d->show();
  d->optMajor[2]->click();
  d->optMinor[0]->click();
  d->cmdOK->click();
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(Sets(), QStringList{kRowIndex + ".1=3"});
  Confirm(1, 3);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(Sets(), (QStringList{kRowIndex + ".1=3", kRowIndex + ".3=2"}));
  Confirm(3, 2);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(d->result(), QDialog::Accepted);

  // A failure on the way closes it too, and the status bar says why.
  d = Open();
  d->show();
  d->optMajor[0]->click();
  d->cmdOK->click();
  emit engine->SNMPTimeout(trs, kEnable, kRowIndex + ".1");
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(d->result(), QDialog::Rejected);
  ASSERT_FALSE(hooks.Status.isEmpty());
  EXPECT_EQ(hooks.Status.last(), d->lblStatus->text());

  // OK with nothing marked closes at once.
  d = Open();
  d->show();
  d->cmdOK->click();
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(Sets().size(), 3);
}

TEST_P(DiscreteDialog, SingleIndexAndAMissingDevice) {
  Row(2, 2, 1, false);
  auto d = Open();
  EXPECT_FALSE(d->IsDoubleIndex());
  d->optMinor[0]->click();
  d->cmdApply->click();
  EXPECT_EQ(Sets(), QStringList{kRowIndex + "=3"});
  Confirm(2, 3);

  // The device leaves the model: Apply says so and sends nothing.
  gTrsInfos().Remove("10.0.0.9");
  d->optNormal[0]->click();
  d->cmdApply->click();
  EXPECT_EQ(Sets().size(), 1);
  EXPECT_FALSE(dialogs.Boxes.isEmpty());
}

TEST_P(DiscreteDialog, Pictures) {
  Row(1, 1, 1);
  Row(2, 2, 7);
  Row(3, 3, 1);
  for (int language : {1, 2}) {
    gLanguage = language;
    SCOPED_TRACE(language);
    auto d = Open();
    d->show();
    QTest::qWait(20);
    windowchecks::ExpectEveryCaptionTranslated(d.get(), {"imgDown", "lblStatus", "fraOption", "optNormal", "optMajor",
                                                          "optMinor"});
    windowchecks::ExpectNothingClipped(d.get());
    EXPECT_TRUE(d->cmdOK->isDefault());
    EXPECT_EQ(d->optNormal[0]->text(), GetLanguageText("frmPrpAlarmDsc", "optNormal.0"));
    EXPECT_FALSE(d->cmdApply->text().contains("&&"));
    windowchecks::SavePicture(d.get(), QStringLiteral("frmPrpAlarmDsc_%1").arg(language == 1 ? "zh" : "en"));
  }
}

VELTRIM_INSTANTIATE_ENGINES(DiscreteDialog);

}  // namespace
