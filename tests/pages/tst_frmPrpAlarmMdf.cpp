// The bulk threshold editor over recording transports: the leaves' counts of devices
// that differ and agree, Send only to the differing devices and columns, each device's
// own scale, the module rule of the two special models, Save refusing what it cannot
// convert, the model texts rebuilt from the stored identity values.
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
  void Row(const QString& key, const QString& oid, const QString& index, int hihi, int phyIndex = 0) {
    conn().Execute("INSERT INTO TrsProperty (TrsIndex, OID, \"Index\", PhyIndex, AlarmHIHI, AlarmHI, AlarmLO, "
                   "AlarmLOLO, AlarmDeadBand) VALUES (?, ?, ?, ?, ?, 500, 0, -100, 20)",
                   {key, oid, index, phyIndex, hihi});
  }
  std::unique_ptr<frmPrpAlarmMdf> Open() {
    auto w = std::make_unique<frmPrpAlarmMdf>(*engine);
    w->Load();
    return w;
  }
  // The devices the sets went to, with the column: "10.0.0.3 HIHI=650".
  QStringList SetsByDevice() const {
    QStringList out;
    const QStringList names = Sets();
    for (size_t i = 0, n = 0; i < log.size(); ++i)
      if (log[i].Message.SnmpCommandType == 163) out << log[i].Message.RemoteIP + " " + names[static_cast<int>(n++)];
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
  EXPECT_EQ(w->stBar->text(), Text("frmPrpAlarmMdf", 5).arg(1).arg(1).arg(0).arg(0));
  emit engine->UpDatePrpValue(gTrsInfos().Item("10.0.0.3"), 4, kParam, "1", "600", 0);
  EXPECT_EQ(w->stBar->text(), Text("frmPrpAlarmMdf", 5).arg(1).arg(1).arg(1).arg(0));

  // An edit not saved yet is saved, then sent to every device that differs from it.
  log.clear();
  w->txtInfo[3]->setText("52");
  emit w->txtInfo[3]->textEdited("52");
  w->cmdSend->click();
  // The third still holds its own HIHI (only the event came back, the row was not stored).
  EXPECT_EQ(SetsByDevice(),
            (QStringList{"10.0.0.1 HI=520", "10.0.0.2 HI=520", "10.0.0.3 HIHI=600", "10.0.0.3 HI=520"}));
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
    Row(key, kParam, "1", 600);
  }
  for (int language : {1, 2}) {
    LoadTexts(language);
    auto w = Open();
    w->NodeClick(w->FindNode(kKey));
    w->tvTrs->expandAll();
    w->show();
    QTest::qWait(20);
    w->grab().save(QStringLiteral("frmPrpAlarmMdf_%1.png").arg(language == 1 ? "zh" : "en"));
    windowchecks::ExpectEveryCaptionTranslated(w.get(), {"stBar"});
    windowchecks::ExpectNothingClipped(w.get());
    EXPECT_EQ(w->cmdSend->text(), language == 1 ? "发送(&D)" : "Sen&d");
    EXPECT_EQ(w->FindNode("R0")->text(0), Text("frmPrpAlarmMdf", 1));
    for (QLineEdit* box : w->txtInfo) EXPECT_GE(box->width(), 60);
  }
}

VELTRIM_INSTANTIATE_ENGINES(BulkEditor);

}  // namespace
