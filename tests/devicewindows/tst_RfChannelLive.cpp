// The RF channel windows against a simulated RF channel device and RF tester (net-snmp
// snmpd) on loopback, opened from the property windows as the station installs them:
// the chart on the device's stored channels; the tester's selection read from the
// tester and written back, as snmpget reads it; and the level chart reading every 2 s
// and following a level moved on the agent.
#include "ChanelMap.h"
#include "LiveStation.h"
#include "ModalAnswerer.h"
#include "StationRfChannelWindows.h"
#include "frmPrpTrs.h"
#include "frmRfChannelTester.h"
#include "frmRftChannelData.h"
#include "frmRftChannelSetting.h"

#include <QCheckBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace dwtest;
using enginetest::WaitFor;

namespace {

const QString kSetting = "1.3.6.1.4.1.33826.1.8.2.3.1.2";
const QString kLevels = "1.3.6.1.4.1.33826.1.8.2.4.1.3";

class RfLive : public LiveStation {
 protected:
  RfLive() : LiveStation("1") {}
  void SetUp() override {
    LiveStation::SetUp();
    windows = std::make_unique<StationRfChannelWindows>(*engine);
    installed = std::make_unique<ScopedService<RfChannelWindows>>(windows.get());
  }
  void TearDown() override {
    installed.reset();
    windows.reset();
    LiveStation::TearDown();
  }
  // The grid row of an index in the property window's grid of a column, made current.
  static void Pick(frmPrpTrs& w, int g, const QString& column, const QString& index) {
    const int row = w.GetGridRow(g, index, false);
    ASSERT_GT(row, 0) << index.toStdString();
    w.Fgid[g]->setCurrentCell(row, column.section('.', -1).toInt());
  }
  std::unique_ptr<StationRfChannelWindows> windows;
  std::unique_ptr<ScopedService<RfChannelWindows>> installed;
};

TEST_P(RfLive, ChartSelectionAndLevelsOfSimulatedDevices) {
  enginetest::HfcSimNetwork net(QJsonArray{
      QJsonObject{{"name", "rfc1"}, {"kind", "rf-channel"}, {"address", "127.0.0.45"}, {"mac", "00A0C9000045"}},
      QJsonObject{{"name", "rft1"}, {"kind", "rf-tester"}, {"address", "127.0.0.46"}, {"mac", "00A0C9000046"}}});
  ASSERT_TRUE(net.Started);
  gCommonInfo().SetCommInfo("RandPollingInterval", "1");

  // The RF channel device: its property window charts its stored channels.
  TrsPtr rfc = Register(net.Keys.value("rfc1"));
  ASSERT_EQ(rfc->DownFlag, cTrsInfo::kRegistered);
  {
    frmPrpTrs window(*engine);
    ASSERT_TRUE(window.ShowTrs(rfc));
    window.show();
    ASSERT_FALSE(window.cmdRfChannel->isHidden());
    std::vector<QStringList> labels;
    ModalAnswerer answer([&](QDialog* d) {
      for (const auto& m : static_cast<frmRfChannelTester*>(d)->ChanelMap1->Drawn().Marks) labels.push_back(m.Label);
      d->reject();
    });
    window.cmdRfChannel->click();
    EXPECT_EQ(answer.Seen, QStringList{"frmRfChannelTester"});
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[0], (QStringList{"115.3MHz", "98.5dBuV"}));
    EXPECT_EQ(labels[4], (QStringList{"858.3MHz", "93.1dBuV"}));
    window.close();
  }

  // The tester: the selection window opens on what its property window read.
  TrsPtr rft = Register(net.Keys.value("rft1"));
  ASSERT_EQ(rft->DownFlag, cTrsInfo::kRegistered);
  frmPrpTrs window(*engine);
  ASSERT_TRUE(window.ShowTrs(rft));
  window.show();
  frmRftChannelSetting& setting = windows->Setting();
  ASSERT_TRUE(WaitFor([&] { return setting.mDataWidth == 8 && setting.mRowCount == 1; }));
  const int gs = window.FindGridOf(kSetting);
  ASSERT_GT(gs, 0);
  Pick(window, gs, kSetting, "1");
  QList<int> checked;
  bool read = false;
  ModalAnswerer select([&](QDialog* d) {
    for (int i = 1; i <= kRftPlanChannels; ++i)
      if (setting.chkChannel[i]->isChecked()) checked << i;
    // Read asks the tester; its answer rebuilds the boxes as they were.
    QPointer<QCheckBox> before = setting.chkChannel[1];
    setting.cmdRead->click();
    read = WaitFor([&] { return before.isNull(); });
    setting.chkChannel[20]->click();  // Z13 at 275 MHz, after DS7 in plan order
    setting.OKButton->click();
    (void)d;
  });
  window.Fgid_DblClick(gs);
  EXPECT_EQ(select.Seen, QStringList{"frmRftChannelSetting"});
  EXPECT_EQ(checked, (QList<int>{1, 2, 3, 8, 9}));
  EXPECT_TRUE(read);
  // The tester holds the new string: DS7 kept its -1.5 dB, Z13 follows in plan order.
  const QString expected = "0100028100000000" "0100028200000000" "0100028300000000" "0100020600000000"
                           "01F1020700000000" "0100028D00000000" + QString(32, '0');
  const auto agentString = [&] {
    QProcess p;
    p.start("snmpget", {"-v1", "-c", "public", "-On", "-Oqv", "-m", "", "-M", "/dev/null", "-r", "1", "-t", "2",
                        net.Keys.value("rft1"), kSetting + ".1"});
    p.waitForFinished(10000);
    return QString::fromLatin1(p.readAllStandardOutput()).remove(' ').remove('"').remove('\n').toUpper();
  };
  EXPECT_TRUE(WaitFor([&] { return agentString() == expected; }, 20000)) << agentString().toStdString();

  // The level window on port 1: it reads every 2 s and follows a level moved on the agent.
  frmRftChannelData& data = windows->Data();
  const int gl = window.FindGridOf(kLevels);
  ASSERT_GT(gl, 0);
  Pick(window, gl, kLevels, "1.1");
  QStringList names, moved;
  int reads = 0;
  ModalAnswerer levels([&](QDialog* d) {
    EXPECT_TRUE(data.tmrGetData.isActive());
    EXPECT_EQ(data.tmrGetData.interval(), 2000);
    const auto ds6 = [&]() -> QString {
      for (const auto& b : data.Bars())
        if (b.Name == "DS6") return b.DbText;
      return {};
    };
    // The changed selection arrives with the next reading: six bars.
    EXPECT_TRUE(WaitFor([&] { return data.Bars().size() == 6; }, 20000)) << data.Bars().size();
    for (const auto& b : data.Bars()) names << b.Name;
    const qint64 sent = engine->Count().Sent;
    EXPECT_EQ(net.Tool({"set", "rft1", "DS6", "913"}), 0);
    EXPECT_TRUE(WaitFor([&] { return ds6() == "91"; }, 20000)) << ds6().toStdString();
    reads = static_cast<int>(engine->Count().Sent - sent);
    moved << ds6();
    d->reject();
  });
  window.Fgid_DblClick(gl);
  EXPECT_EQ(levels.Seen, QStringList{"frmRftChannelData"});
  EXPECT_EQ(names, (QStringList{"Z1", "Z2", "Z3", "DS6", "DS7", "Z13"}));
  EXPECT_EQ(moved, QStringList{"91"});
  EXPECT_GE(reads, 4);  // at least one tick: count, length, the string and its levels
  EXPECT_FALSE(data.tmrGetData.isActive());
  window.close();
}

VELTRIM_INSTANTIATE_ENGINES(RfLive);

}  // namespace
