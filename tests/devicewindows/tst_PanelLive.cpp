// The meter panel and the discrete-alarm dialog against a simulated receiver (net-snmp
// snmpd) on loopback: the device registered by the engine's walk, the panel's gauge
// and lamp follow values moved on the agent, and a level changed in the dialog is set
// on the device, as snmpget reads it.
#include "BlnPanel.h"
#include "LiveStation.h"
#include "SltPanel.h"
#include "WindowChecks.h"
#include "frmPanel.h"
#include "frmPrpAlarmDsc.h"

#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace dwtest;

namespace {

const QString kTemperature = "1.3.6.1.4.1.17409.1.3.1.13";
const QString kTamper = "1.3.6.1.4.1.17409.1.3.1.12";
const QString kEnableOfTamper = "1.3.6.1.4.1.17409.1.1.2.1.3.12.1.3.6.1.4.1.17409.1.3.1.12.0.2";

using enginetest::WaitFor;

class PanelLive : public LiveStation {
 protected:
  PanelLive() : LiveStation("1") {}
  // What snmpget reads of the device now, as "TYPE: value".
  static QString Get(const QString& key, const QString& oid) {
    QProcess p;
    p.start("snmpget", {"-v1", "-c", "public", "-On", "-m", "", "-M", "/dev/null", "-r", "1", "-t", "2", key, oid});
    p.waitForFinished(15000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return out.mid(out.indexOf(" = ") + 3);
  }
};

TEST_P(PanelLive, FollowsTheDeviceAndSetsADiscreteLevel) {
  enginetest::HfcSimNetwork net(QJsonArray{
      QJsonObject{{"name", "rx1"}, {"kind", "nscrtv-rx"}, {"address", "127.0.0.44"}, {"mac", "00A0C9000044"}}});
  ASSERT_TRUE(net.Started);
  gCommonInfo().SetCommInfo("RandPollingInterval", "1");
  const QString key = net.Keys.value("rx1");
  TrsPtr trs = Register(key);
  ASSERT_EQ(trs->DownFlag, cTrsInfo::kRegistered);

  {
    frmPanel panel(*engine);
    ASSERT_TRUE(panel.ShowTrs(trs));
    panel.show();
    const int g = panel.FindGauge(kTemperature, "0");
    const int l = panel.FindLamp(kTamper, "0");
    ASSERT_GT(g, 0);
    ASSERT_GT(l, 0);
    EXPECT_GT(panel.SltPanel1.size(), 2u);  // the receiver's other analog parameters too
    EXPECT_EQ(panel.BlnPanel1[l]->Value(), 1);
    EXPECT_EQ(panel.BlnPanel1[l]->AlarmEnable(), 2);  // the device's level for state 2
    const QString before = panel.SltPanel1[g]->ValueText();

    ASSERT_EQ(net.Tool({"set", "rx1", "temperature", "47"}), 0);
    ASSERT_EQ(net.Tool({"set", "rx1", "tamper", "2"}), 0);
    ASSERT_TRUE(WaitFor([&] {
      return panel.SltPanel1[g]->ValueText().contains("47") && panel.BlnPanel1[l]->Value() == 2;
    })) << before.toStdString() << " " << panel.SltPanel1[g]->ValueText().toStdString();
    EXPECT_EQ(panel.BlnPanel1[l]->Lamp1Colour(), 0x008000u);
    EXPECT_EQ(panel.BlnPanel1[l]->Lamp2Colour(), 0x0000FFu);
    if (GetParam() == "sqlite") windowchecks::SavePicture(&panel, QStringLiteral("frmPanel_live"));
    panel.close();
    EXPECT_TRUE(panel.IsUnloaded());
  }

  frmPrpAlarmDsc dialog(*engine);
  ASSERT_TRUE(dialog.ShowDisCrete(key, kTamper, "0", "2"));
  ASSERT_EQ(dialog.RowCount(), 1);
  EXPECT_EQ(dialog.RowValue(0), "2");
  EXPECT_EQ(dialog.RowLevel(0), 2);
  EXPECT_EQ(Get(key, kEnableOfTamper), "INTEGER: 2");
  dialog.optMinor[0]->click();
  dialog.cmdApply->click();
  ASSERT_TRUE(WaitFor([&] { return dialog.StateImage() == "OK" && !dialog.RowMarked(0); }))
      << dialog.StateImage().toStdString() << " " << dialog.lblStatus->text().toStdString();
  EXPECT_EQ(Get(key, kEnableOfTamper), "INTEGER: 3");
  EXPECT_EQ(dialog.RowLevel(0), 3);
  EXPECT_FALSE(dialog.cmdApply->isEnabled());
}

VELTRIM_INSTANTIATE_ENGINES(PanelLive);

}  // namespace
