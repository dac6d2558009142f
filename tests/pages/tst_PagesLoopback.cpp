// The alarm page and the value-setting dialog against a simulated receiver (net-snmp
// snmpd with writable thresholds) on loopback: thresholds set from the page reach the
// device, as snmpget reads them, and are read back and shown; a refused order sends no
// datagram at all; a value set from the dialog is read back.
#include "HfcSimNetwork.h"
#include "PagesFixture.h"
#include "StationSnmpSetChannel.h"
#include "cDba.h"
#include "frmPrpAlarm.h"
#include "frmSnmpSet.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace pagestest;

namespace {

const QString kOutput = QStringLiteral("1.3.6.1.4.1.17409.1.9.5.1.4");     // index 1, raw in 0.1 dBuV
const QString kDetection = QStringLiteral("1.3.6.1.4.1.17409.1.3.1.8");    // writable, 1 to 3
const QString kRow = QStringLiteral("13.1.3.6.1.4.1.17409.1.9.5.1.4.1");

class PagesLoopback : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    ASSERT_TRUE(UseStationFolder(station));
    gMIBInfos().Clear();
    cMIBInfo* level = enginetest::AddObject(kOutput, 2, 2);
    level->ValueScale = 0.1f;
    level->VarEn = level->VarCs = QStringLiteral("Output level");
    cMIBInfo* detection = enginetest::AddObject(kDetection, 2, 1);
    detection->ValueScale = 1;
    detection->VarEn = detection->VarCs = QStringLiteral("Detection");
    for (int c = 4; c <= 8; ++c) enginetest::AddObject(kColumns + QString::number(c), 2);
    enginetest::AddObject(kColumns + "2", 4);
    settings.Keys["SnmpTimeOut"] = "1";
    settings.Keys["SnmpRetryTimes"] = "0";
    engine = enginetest::StationEngine(settings);
  }
  void TearDown() override {
    engine.reset();
    gMIBInfos().Clear();
    ModelDb::TearDown();
  }
  // What snmpget reads of the device now, as "TYPE: value".
  QString Get(const QString& key, const QString& oid) const {
    QProcess p;
    p.start("snmpget", {"-v1", "-c", "public", "-On", "-m", "", "-M", "/dev/null", "-r", "1", "-t", "2", key, oid});
    p.waitForFinished(15000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return out.mid(out.indexOf(" = ") + 3);
  }

  QTemporaryDir station;
  enginetest::Settings settings;
  std::unique_ptr<SnmpEngine> engine;
};

TEST_P(PagesLoopback, ThresholdsAndAValueSetOnTheDevice) {
  enginetest::HfcSimNetwork net(QJsonArray{QJsonObject{
      {"name", "rx1"}, {"kind", "nscrtv-rx"}, {"address", "127.0.0.41"}, {"mac", "00A0C9000041"}}});
  ASSERT_TRUE(net.Started);
  const QString key = net.Keys.value("rx1");
  ASSERT_FALSE(key.isEmpty());
  TrsPtr trs = gTrsInfos().Add(key);
  trs->CommunityRead = "public";
  trs->CommunityWrite = "private";
  trs->MIBType = 2;
  trs->isOnline = true;
  gDba().TrsSaveNew(*trs);
  gDba().PropertySaveNew(key, kOutput, "1");
  int cells = 0;
  QObject::connect(engine.get(), &SnmpEngine::UpDatePrpValue, [&] { ++cells; });
  engine->RefreshTrsProperties(key);
  ASSERT_TRUE(enginetest::WaitFor([&] { return cells >= 7; }));

  int datagrams = 0;
  QObject::connect(engine->ManagerAt(0), &EngineTransport::Sent, [&] { ++datagrams; });
  {
    frmPrpAlarm page(*engine);
    ASSERT_TRUE(page.ShowAnalog(key, kOutput, "1", "100.0"));
    EXPECT_EQ(page.txtLevel[0]->text(), "115.0");
    page.txtLevel[0]->setText("118");
    emit page.txtLevel[0]->textEdited("118");
    page.txtLevel[2]->setText("91.5");
    emit page.txtLevel[2]->textEdited("91.5");
    page.cmdApply->click();
    ASSERT_TRUE(enginetest::WaitFor([&] { return page.lblStatus->text() == Text("frmPrpAlarm", 6); }))
        << page.lblStatus->text().toStdString();
    EXPECT_EQ(Get(key, kColumns + "4." + kRow), "INTEGER: 1180");
    EXPECT_EQ(Get(key, kColumns + "6." + kRow), "INTEGER: 915");
    EXPECT_EQ(page.txtLevel[0]->text(), "118.0");
    EXPECT_EQ(page.txtLevel[2]->text(), "91.5");

    // LO above HI and HIHI (all four enabled on the device): refused before anything
    // leaves the station.
    datagrams = 0;
    page.txtLevel[2]->setText("120");
    emit page.txtLevel[2]->textEdited("120");
    page.cmdApply->click();
    QTest::qWait(300);
    EXPECT_EQ(datagrams, 0);
    EXPECT_EQ(page.lblStatus->text(), Text("frmPrpAlarm", 4).arg(Text("ThresholdCheck", 1).arg("LO", "HI")));
    EXPECT_EQ(Get(key, kColumns + "6." + kRow), "INTEGER: 915");
  }

  StationSnmpSetChannel channel(*engine);
  frmSnmpSet dialog(channel);
  dialog.ShowSettingWithCommunityWrite(key, "public", "private", kDetection, "0", "");
  ASSERT_TRUE(enginetest::WaitFor([&] { return dialog.StateImage() == "OK"; }));
  EXPECT_EQ(dialog.lblValue->text(), "2");
  dialog.txtValue->setText("3");
  dialog.cmdApply_Click();
  ASSERT_TRUE(enginetest::WaitFor([&] { return dialog.StateImage() == "OK"; }));
  EXPECT_EQ(Get(key, kDetection + ".0"), "INTEGER: 3");
  dialog.cmdRead_Click();
  ASSERT_TRUE(enginetest::WaitFor([&] { return dialog.StateImage() == "OK"; }));
  EXPECT_EQ(dialog.lblValue->text(), "3");
}

VELTRIM_INSTANTIATE_ENGINES(PagesLoopback);

}  // namespace
