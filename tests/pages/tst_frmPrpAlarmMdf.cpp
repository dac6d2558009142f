// The bulk threshold editor over recording transports: the leaves' counts of devices
// that differ and agree, Send only to the differing devices and columns, each device's
// own scale, the module rule of the two special models, Save refusing what it cannot
// convert, the order and dead-band checks per device with its enable bits before Save
// and Send, the read-back of what was sent with each device's outcome, the model texts
// rebuilt from the stored identity values, Enter saving what was typed.
#include "PagesFixture.h"
#include "cDba.h"
#include "cPrpInfos.h"
#include "frmPrpAlarmMdf.h"
#include "modPublicFunction.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace pagestest;

namespace {

const QString kEntity = QStringLiteral("1.3.6.1.4.1.5591.1.11.5.1.2");  // a module's parameter
const QString kKey = "PM\\\\" + kParam + "\\1";

class BulkEditor : public PagesDb {
 protected:
  void SetUp() override {
    PagesDb::SetUp();
    conn().Execute("DELETE FROM TrsProperty");
    gTrsInfos().Clear();
    enginetest::AddObject(kEntity, 2, 2)->VarEn = QStringLiteral("Module power");
    gMIBInfos().Item(kEntity)->ValueScale = 1;
    gMIBInfos().Item(kEntity)->VarCs = QStringLiteral("Module power");
  }
  TrsPtr Device(const QString& key, const QString& model, int mibType = 2) {
    TrsPtr t = gTrsInfos().Add(key);
    t->VerName = model;
    t->MIBType = mibType;
    t->CommunityWrite = "private";
    t->isOnline = true;
    return t;
  }
  // HIHI as given, HI 500, LO 0, LOLO -100, dead band 20; enable bits as given (none stored: "").
  void Row(const QString& key, const QString& oid, const QString& index, int hihi, int phyIndex = 0,
           const QString& enable = QString()) {
    conn().Execute("INSERT INTO TrsProperty (TrsIndex, OID, \"Index\", PhyIndex, AlarmHIHI, AlarmHI, AlarmLO, "
                   "AlarmLOLO, AlarmDeadBand, AlarmEnable) VALUES (?, ?, ?, ?, ?, 500, 0, -100, 20, ?)",
                   {key, oid, index, phyIndex, hihi, enable.isEmpty() ? QVariant() : QVariant(enable)});
  }
  static void Edit(QLineEdit* box, const QString& text) {
    box->setText(text);
    emit box->textEdited(text);
  }
  // Each device's line in the list of the last Send: "10.0.0.1: result".
  static QStringList Results(const frmPrpAlarmMdf& w) {
    QStringList out;
    for (int i = 0; i < w.lvResult->topLevelItemCount(); ++i)
      out << w.lvResult->topLevelItem(i)->text(0) + ": " + w.lvResult->topLevelItem(i)->text(1);
    return out;
  }
  static QString Rule(int n, const char* a, const char* b, const char* c = nullptr) {
    return c ? Text("ThresholdCheck", n).arg(a, b, c) : Text("ThresholdCheck", n).arg(a, b);
  }
  std::unique_ptr<frmPrpAlarmMdf> Open() {
    auto w = std::make_unique<frmPrpAlarmMdf>(*engine);
    w->Load();
    return w;
  }
  // The devices the sets went to, with the column: "10.0.0.3 HIHI=650".
  QStringList SetsByDevice() const { return ByDevice(163); }
  // The devices the reads went to, with the column: "10.0.0.3 HIHI".
  QStringList GetsByDevice() const { return ByDevice(160); }
  QStringList ByDevice(qint32 pdu) const {
    QStringList out;
    const QStringList names = Requests(pdu);
    for (size_t i = 0, n = 0; i < log.size(); ++i)
      if (log[i].Message.SnmpCommandType == pdu) out << log[i].Message.RemoteIP + " " + names[static_cast<int>(n++)];
    return out;
  }
};

TEST_P(BulkEditor, CountsOfDifferingAndAgreeingDevicesAndSendToTheDifferingOnly) {
  for (const char* key : {"10.0.0.1", "10.0.0.2"}) {
    Device(key, "M");
    Row(key, kParam, "1", 600);
  }
  auto w = Open();
  QTreeWidgetItem* leaf = w->FindNode(kKey);
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->text(0), "Output level.1 [0/2]");
  // The first row met made the key's preset, stored.
  EXPECT_EQ(one("SELECT HIHI FROM PropertySetting WHERE PrpKey = ?", {kKey}).toInt(), 600);

  Device("10.0.0.3", "M");
  Row("10.0.0.3", kParam, "1", 650);
  w->cmdRefalsh->click();
  leaf = w->FindNode(kKey);
  EXPECT_EQ(leaf->text(0), "Output level.1 [1/2]");

  w->NodeClick(leaf);
  EXPECT_TRUE(w->frmSelect->isEnabled());
  EXPECT_EQ(w->txtInfo[0]->text(), "M");
  EXPECT_EQ(w->txtInfo[2]->text(), "60.0");
  EXPECT_FALSE(w->cmdSave->isEnabled());
  w->cmdSend->click();
  EXPECT_EQ(SetsByDevice(), QStringList{"10.0.0.3 HIHI=600"});
  EXPECT_EQ(w->stBar->text(), "1 set sent to 1 device; 0 confirmed, 0 failed.");
  emit engine->UpDatePrpValue(gTrsInfos().Item("10.0.0.3"), 4, kParam, "1", "600", 0);
  EXPECT_EQ(w->stBar->text(), "1 set sent to 1 device; 1 confirmed, 0 failed.");

  // An edit not saved yet is saved, then sent to every device that differs from it.
  log.clear();
  w->txtInfo[3]->setText("52");
  emit w->txtInfo[3]->textEdited("52");
  w->cmdSend->click();
  // The third still holds its own HIHI (only the event came back, the row was not stored).
  EXPECT_EQ(SetsByDevice(),
            (QStringList{"10.0.0.1 HI=520", "10.0.0.2 HI=520", "10.0.0.3 HIHI=600", "10.0.0.3 HI=520"}));
  EXPECT_EQ(w->stBar->text(), "4 sets sent to 3 devices; 0 confirmed, 0 failed.");
  EXPECT_EQ(one("SELECT HI FROM PropertySetting WHERE PrpKey = ?", {kKey}).toInt(), 520);
}

TEST_P(BulkEditor, TheSavedPresetIsSentInTheParametersUnits) {
  TrsPtr a = Device("10.0.0.1", "M");
  Row("10.0.0.1", kParam, "1", 600);
  auto w = Open();
  w->NodeClick(w->FindNode(kKey));
  w->txtInfo[2]->setText("61");
  emit w->txtInfo[2]->textEdited("61");
  w->cmdSave->click();
  EXPECT_EQ(gPrpInfos().Item(kKey)->HIHI, 610);
  w->cmdSend->click();
  EXPECT_EQ(SetsByDevice(), QStringList{"10.0.0.1 HIHI=610"});
}

TEST_P(BulkEditor, EnterInAThresholdBoxSavesThePreset) {
  Device("10.0.0.1", "M");
  Row("10.0.0.1", kParam, "1", 600);
  auto w = Open();
  w->show();
  w->NodeClick(w->FindNode(kKey));
  EXPECT_TRUE(w->cmdSave->isDefault());
  Edit(w->txtInfo[2], "61");
  QTest::keyClick(w->txtInfo[2], Qt::Key_Return);
  EXPECT_EQ(gPrpInfos().Item(kKey)->HIHI, 610);
  EXPECT_FALSE(w->cmdSave->isEnabled());
  // With nothing to save Enter does nothing, and the window stays.
  QTest::keyClick(w->txtInfo[3], Qt::Key_Return);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(SetsByDevice().isEmpty());
}

TEST_P(BulkEditor, SaveRefusesWhatItCannotConvertAndKeepsThePreset) {
  Device("10.0.0.1", "M");
  Row("10.0.0.1", kParam, "1", 600);
  auto w = Open();
  w->NodeClick(w->FindNode(kKey));
  w->txtInfo[2]->setText("abc");
  emit w->txtInfo[2]->textEdited("abc");
  w->txtInfo[3]->setText("55");
  w->cmdSave->click();
  EXPECT_TRUE(w->cmdSave->isEnabled());
  EXPECT_FALSE(w->stBar->text().isEmpty());
  EXPECT_EQ(gPrpInfos().Item(kKey)->HIHI, 600);
  EXPECT_EQ(gPrpInfos().Item(kKey)->HI, 500);
  EXPECT_EQ(one("SELECT HI FROM PropertySetting WHERE PrpKey = ?", {kKey}).toInt(), 500);
  // Send with the refused edit sends nothing.
  w->cmdSend->click();
  EXPECT_TRUE(log.empty());
}

// A preset is saved only when every device of its key would take it by the rules of its
// alarm page, with that device's own enable bits.
TEST_P(BulkEditor, SaveChecksTheOrderAndTheDeadBandForEveryDevice) {
  // The rows: HIHI 60.0, HI 50.0, LO 0.0, LOLO -10.0, dead band 2.0.
  const struct {
    const char* Name;
    QStringList Enables;  // of 10.0.0.1, 10.0.0.2, ...
    int Box;              // txtInfo: 2 HIHI .. 6 dead band
    const char* Text;
    QString Refusal;      // "" saved
  } cases[] = {
      {"in order", {"0F", "08"}, 3, "55", ""},
      {"HI above HIHI", {"0F", "08"}, 3, "61", Text("frmPrpAlarmMdf", 9).arg("10.0.0.1", Rule(1, "HI", "HIHI"))},
      {"the second device refuses", {"08", "0C"}, 3, "61", Text("frmPrpAlarmMdf", 9).arg("10.0.0.2", Rule(1, "HI", "HIHI"))},
      {"HI above HIHI, but disabled everywhere", {"08", "0B"}, 3, "61", ""},
      {"a dead band as wide as the smallest gap", {"0F"}, 6, "10",
       Text("frmPrpAlarmMdf", 9).arg("10.0.0.1", Rule(2, "Dead band", "LOLO", "LO"))},
      {"no bits stored: checked as all enabled", {""}, 5, "1", Text("frmPrpAlarmMdf", 9).arg("10.0.0.1", Rule(1, "LOLO", "LO"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    conn().Execute("DELETE FROM TrsProperty");
    conn().Execute("DELETE FROM PropertySetting");
    gTrsInfos().Clear();
    for (int d = 0; d < c.Enables.size(); ++d) {
      const QString key = QStringLiteral("10.0.0.%1").arg(d + 1);
      Device(key, "M");
      Row(key, kParam, "1", 600, 0, c.Enables[d]);
    }
    auto w = Open();
    w->NodeClick(w->FindNode(kKey));
    Edit(w->txtInfo[static_cast<size_t>(c.Box)], c.Text);
    w->cmdSave->click();
    const int column = c.Box == 2 ? 0 : c.Box == 3 ? 1 : c.Box == 4 ? 2 : c.Box == 5 ? 3 : 4;
    const char* columns[] = {"HIHI", "HI", "LO", "LOLO", "DeadBand"};
    const int stored = one(QStringLiteral("SELECT %1 FROM PropertySetting WHERE PrpKey = ?").arg(columns[column]), {kKey}).toInt();
    const int typed = static_cast<int>(QString(c.Text).toDouble() * 10);
    if (c.Refusal.isEmpty()) {
      EXPECT_EQ(w->stBar->text(), Text("frmPrpAlarmMdf", 8));
      EXPECT_EQ(stored, typed);
      continue;
    }
    EXPECT_EQ(w->stBar->text(), c.Refusal);
    EXPECT_TRUE(w->cmdSave->isEnabled());
    EXPECT_NE(stored, typed);
    // Send saves first: refused, nothing goes out.
    w->cmdSend->click();
    EXPECT_TRUE(Sets().isEmpty());
  }
}

// A stored preset that breaks a device's rules is not sent to that device; every device
// of the key is listed with what became of the preset there.
TEST_P(BulkEditor, SendSkipsTheDevicesThatWouldRefuseAndReadsBackTheOthers) {
  Device("10.0.0.1", "M");
  Row("10.0.0.1", kParam, "1", 600, 0, "0F");
  for (const char* key : {"10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5"}) {
    Device(key, "M");
    Row(key, kParam, "1", 600, 0, "08");
  }
  Device("10.0.0.6", "M");
  Row("10.0.0.6", kParam, "1", 600, 0, "08");
  Open();
  // HI 65.0 above HIHI 60.0, stored by an earlier station; 10.0.0.6 already holds it.
  conn().Execute("UPDATE PropertySetting SET HI = 650 WHERE PrpKey = ?", {kKey});
  conn().Execute("UPDATE TrsProperty SET AlarmHI = 650 WHERE TrsIndex = '10.0.0.6'");
  auto w = Open();
  w->NodeClick(w->FindNode(kKey));
  EXPECT_EQ(w->txtInfo[3]->text(), "65.0");
  w->cmdSend->click();
  EXPECT_EQ(SetsByDevice(), (QStringList{"10.0.0.2 HI=650", "10.0.0.3 HI=650", "10.0.0.4 HI=650", "10.0.0.5 HI=650"}));
  EXPECT_EQ(w->stBar->text(), "4 sets sent to 4 devices; 0 confirmed, 0 failed.");
  const QString waiting = Text("frmPrpAlarmMdf", 14);
  EXPECT_EQ(Results(*w), (QStringList{"10.0.0.1: " + Text("frmPrpAlarmMdf", 12).arg(Rule(1, "HI", "HIHI")),
                                      "10.0.0.2: " + waiting, "10.0.0.3: " + waiting, "10.0.0.4: " + waiting,
                                      "10.0.0.5: " + waiting, "10.0.0.6: " + Text("frmPrpAlarmMdf", 13)}));

  // Confirmed sets are read back, on the on-demand queue.
  const auto report = [&](const char* key, const char* value) {
    emit engine->UpDatePrpValue(gTrsInfos().Item(key), 5, kParam, "1", value, 0);
  };
  for (const char* key : {"10.0.0.2", "10.0.0.3"}) report(key, "650");
  EXPECT_EQ(GetsByDevice(), (QStringList{"10.0.0.2 HI", "10.0.0.3 HI"}));
  EXPECT_EQ(log.back().Level, 1);
  EXPECT_EQ(w->stBar->text(), "4 sets sent to 4 devices; 2 confirmed, 0 failed.");
  EXPECT_EQ(Results(*w)[1], "10.0.0.2: " + Text("frmPrpAlarmMdf", 15));
  report("10.0.0.2", "650");
  report("10.0.0.3", "640");  // the device kept another value
  // No answer from one, a refusal from another.
  const QString hi = kColumns + "5";
  emit engine->SNMPTimeout(gTrsInfos().Item("10.0.0.4"), hi, kRowIndex);
  cSnmpMessage refused = enginetest::Answer("10.0.0.5", 161, "private", "0", {{hi + "." + kRowIndex, "650"}}, 4);
  emit engine->TrsSnmpError(gTrsInfos().Item("10.0.0.5"), refused);
  EXPECT_EQ(Results(*w).mid(1, 4),
            (QStringList{"10.0.0.2: " + Text("frmPrpAlarmMdf", 16),
                         "10.0.0.3: " + Text("frmPrpAlarmMdf", 17).arg(Text("frmPrpAlarmMdf", 18).arg("HI", "65.0", "64.0")),
                         "10.0.0.4: " + Text("frmPrpAlarmMdf", 19),
                         "10.0.0.5: " + Text("frmPrpAlarmMdf", 21).arg("HI", SnmpEngine::SnmpErrorText(4))}));
  EXPECT_EQ(w->stBar->text(), "4 sets sent to 4 devices; 2 confirmed, 2 failed.");
  // Another device's report or a late one changes nothing.
  report("10.0.0.4", "650");
  EXPECT_EQ(Results(*w)[3], "10.0.0.4: " + Text("frmPrpAlarmMdf", 19));
  EXPECT_EQ(GetsByDevice().size(), 2);
}

TEST_P(BulkEditor, TheModuleRuleOfTheSpecialModels) {
  EXPECT_EQ(frmPrpAlarmMdf::ModuleName("xZEVK6020", "Receiver"), "ZEVK6020");
  EXPECT_EQ(frmPrpAlarmMdf::ModuleName("ZEVK6020", "Receiver"), "Receiver");
  EXPECT_EQ(frmPrpAlarmMdf::ModuleName("ab-ZEMA3900", "Receiver"), "ZEMA3900");
  EXPECT_EQ(frmPrpAlarmMdf::ClassIconKey(9, "1.3.6.1.4.1.5591.1.11.1.2.1"), "OR,0");
  EXPECT_EQ(frmPrpAlarmMdf::ClassIconKey(9, "1.3.6.1.4.1.5591.9"), "Class9,0");

  for (const char* model : {"xZEVK6020", "ZEVK6020"}) {
    const QString key = QString("10.0.1.") + (model[0] == 'x' ? "1" : "2");
    Device(key, model, 1);
    conn().Execute("INSERT INTO EntityPhy (TrsIndex, PhyIndex, PhyDescr, PhyClass, PhyVdType) VALUES (?, 3, ?, 9, ?)",
                   {key, QString("Receiver"), QString("1.3.6.1.4.1.5591.1.11.1.2.1")});
    Row(key, kEntity, "3.2", 10, 3);
    Row(key, kEntity, "4.1", 10, 3);  // not on its module: not shown
  }
  auto w = Open();
  EXPECT_NE(w->FindNode("MxZEVK6020\\ZEVK6020"), nullptr);
  EXPECT_EQ(w->FindNode("MxZEVK6020\\Receiver"), nullptr);
  EXPECT_NE(w->FindNode("MZEVK6020\\Receiver"), nullptr);
  QTreeWidgetItem* leaf = w->FindNode("PxZEVK6020\\ZEVK6020\\" + kEntity + "\\2");
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->text(0), "Module power.2 [0/1]");
  // Under its module's table node.
  EXPECT_EQ(leaf->parent()->data(0, Qt::UserRole).toString(), "MxZEVK6020\\ZEVK6020\\1.3.6.1.4.1.5591.1.11.5");
  EXPECT_NE(w->FindNode("PZEVK6020\\Receiver\\" + kEntity + "\\2"), nullptr);
  EXPECT_EQ(w->FindNode("PxZEVK6020\\ZEVK6020\\" + kEntity + "\\1"), nullptr);
}

TEST_P(BulkEditor, InitVerNameTakesTheModelNumberOverTheDescription) {
  TrsPtr t = Device("10.0.0.1", "old");
  gDba().TrsSaveNew(*t);
  t->SaveNewTrsVariable("1.3.6.1.2.1.1.1", "0", StringToHex("Receiver system"));
  t->SaveNewTrsVariable("1.3.6.1.4.1.17409.1.3.1.3", "0", StringToHex("OR-1000"));
  auto w = Open();
  w->cmdInitTrsVerName->click();
  EXPECT_EQ(t->VerName, "OR-1000");
  EXPECT_EQ(one("SELECT VerName FROM TrsInfo WHERE TrsIndex = ?", {t->TrsIndex}).toString(), "OR-1000");
}

TEST_P(BulkEditor, PicturesInBothLanguages) {
  for (const char* key : {"10.0.0.1", "10.0.0.2"}) {
    Device(key, "M");
    Row(key, kParam, "1", 600, 0, "0F");
  }
  Device("10.0.0.3", "M");
  Row("10.0.0.3", kParam, "1", 650, 0, "0F");
  for (int language : {1, 2}) {
    LoadTexts(language);
    auto w = Open();
    w->NodeClick(w->FindNode(kKey));
    w->tvTrs->expandAll();
    // The list of a Send: one device confirmed and read back, the others as the preset.
    w->cmdSend->click();
    emit engine->UpDatePrpValue(gTrsInfos().Item("10.0.0.3"), 4, kParam, "1", "600", 0);
    emit engine->UpDatePrpValue(gTrsInfos().Item("10.0.0.3"), 4, kParam, "1", "600", 0);
    EXPECT_EQ(w->lvResult->topLevelItemCount(), 3);
    // Numbers and nouns agree: one set to one device.
    EXPECT_EQ(w->stBar->text(), language == 1 ? "已发送 1 个设置到 1 台设备；已确认 1，失败 0。"
                                              : "1 set sent to 1 device; 1 confirmed, 0 failed.");
    w->show();
    QTest::qWait(20);
    windowchecks::SavePicture(w.get(), QStringLiteral("frmPrpAlarmMdf_%1").arg(language == 1 ? "zh" : "en"));
    windowchecks::ExpectEveryCaptionTranslated(w.get(), {"stBar"});
    windowchecks::ExpectNothingClipped(w.get());
    EXPECT_EQ(w->cmdSend->text(), language == 1 ? "发送(&D)" : "Sen&d");
    EXPECT_EQ(w->FindNode("R0")->text(0), Text("frmPrpAlarmMdf", 1));
    for (QLineEdit* box : w->txtInfo) EXPECT_GE(box->width(), 60);
  }
}

VELTRIM_INSTANTIATE_ENGINES(BulkEditor);

}  // namespace
