// The real-time trend: what its timer sends and when it holds back, the answers it
// draws and the ones it leaves, stopping and resuming, the subscription dropped on
// close; against a silent peer on loopback at most one read waits at a time, and
// against the simulated network the curve follows a value moved on the device.
#include "HfcSimNetwork.h"
#include "PagesFixture.h"
#include "TrendChart.h"
#include "cDba.h"
#include "frmGrow.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QNetworkDatagram>
#include <QUdpSocket>

using namespace pagestest;
using enginetest::At;
using enginetest::WaitFor;

namespace {

const QString kTemp = "1.3.6.1.4.1.5591.1.3.1.13";
const QString kKey = "10.0.0.9";

class Grow : public PageDb {
 protected:
  void SetUp() override {
    PageDb::SetUp();
    AddEntry(kTemp, "Temperature", 2, 2, 1);
    trs = addDevice(kKey);
    exec("INSERT INTO TrsProperty (TrsIndex, OID, \"Index\", AlarmHIHI, AlarmHI, AlarmLO, AlarmLOLO) "
         "VALUES (?, ?, '0', 60, 50, 0, -10)",
         {kKey, kTemp});
  }
  // The window's reads so far.
  std::vector<cSnmpMessage> reads() const {
    std::vector<cSnmpMessage> out;
    for (const auto& r : sent)
      if (r.Level == 1) out.push_back(r.Message);
    return out;
  }
  void answer(const QString& value, const QString& index = "0") { emit engine->UpDateEvalue(trs, kTemp, index, value); }

  TrsPtr trs;
};

TEST_P(Grow, EachTickReadsTheParameterWhileNothingWaits) {
  At(*engine, 0)->Queued[1] = 3;  // reads of an earlier window
  frmGrow w(*engine);
  w.ShowParameter(kKey, kTemp, "0");
  EXPECT_TRUE(At(*engine, 0)->Cleared.contains("rnd " + kKey));
  EXPECT_TRUE(w.IsPolling());
  EXPECT_EQ(w.tmrPolling.interval(), 200);
  w.show();
  w.tmrPolling_Timer();
  ASSERT_EQ(reads().size(), 1u);
  const cSnmpMessage m = reads()[0];
  EXPECT_EQ(m.SnmpCommandType, 160);
  EXPECT_EQ(m.Tag, "0");
  ASSERT_EQ(m.Variables->Count(), 1);
  EXPECT_EQ(m.Variables->Item(1)->OID, kTemp + ".0");
  // While it waits (the transport counts it), the ticks send nothing more.
  for (int i = 0; i < 10; ++i) w.tmrPolling_Timer();
  EXPECT_EQ(reads().size(), 1u);
  At(*engine, 0)->Queued[1] = 0;
  w.tmrPolling_Timer();
  EXPECT_EQ(reads().size(), 2u);
  // A device that has gone gets nothing.
  At(*engine, 0)->Queued[1] = 0;
  gTrsInfos().Remove(kKey);
  w.tmrPolling_Timer();
  EXPECT_EQ(reads().size(), 2u);
}

TEST_P(Grow, OverTwoSecondsWithoutAnswersOneReadWaits) {
  frmGrow w(*engine);
  w.ShowParameter(kKey, kTemp, "0");
  w.show();
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 2100) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(reads().size(), 1u);
}

TEST_P(Grow, AnswersForTheParameterAreDrawn) {
  frmGrow w(*engine);
  w.ShowParameter(kKey, kTemp, "0");
  w.show();
  const TrendModel& m = w.Model();
  answer("25");
  answer("40");
  answer("99", "1");  // another index of the same object
  emit engine->UpDateEvalue(gTrsInfos().Add("10.0.0.10"), kTemp, "0", "7");  // another device
  ASSERT_EQ(m.SampleNumber(), 2);
  EXPECT_EQ(w.lblValue->text(), "40");
  EXPECT_DOUBLE_EQ(m.Raw()[2].ToX, 480 + 48);
  EXPECT_NEAR(m.YOf(m.Raw()[2].ToValue), m.YOf(40), 0.01);
  EXPECT_NEAR(m.YOf(60), 300, 1);
  // The blue scan line stands at the newest sample.
  const QImage img = w.picWave->grab().toImage();
  EXPECT_EQ(img.pixelColor(w.picWave->PointOf(480 + 48, 3000)), QColor(0, 0, 255));
  // After the sweep's 349th sample the next starts again at the left.
  for (int i = 3; i <= 349; ++i) answer(QString::number(i % 50));
  EXPECT_EQ(m.SampleNumber(), 349);
  answer("12");
  EXPECT_EQ(m.SampleNumber(), 1);
  EXPECT_DOUBLE_EQ(m.LastRawX(), 504);
}

TEST_P(Grow, StopLeavesTheChartAndResumeContinuesTheNumbering) {
  windowchecks::LoadBuiltTexts();
  gLanguage = 2;
  frmGrow w(*engine);
  w.ShowParameter(kKey, kTemp, "0");
  w.show();
  answer("10");
  answer("11");
  const QString stopCaption = w.cmdStop->text();
  EXPECT_EQ(stopCaption, "Stop Scanning");
  w.cmdStop->click();
  EXPECT_FALSE(w.IsPolling());
  EXPECT_EQ(w.cmdStop->text(), "Resume Scanning");
  EXPECT_EQ(w.Model().SampleNumber(), 2);
  w.tmrPolling.stop();
  w.cmdStop->click();
  EXPECT_TRUE(w.IsPolling());
  EXPECT_EQ(w.cmdStop->text(), stopCaption);
  answer("12");
  EXPECT_EQ(w.Model().SampleNumber(), 3);
}

TEST_P(Grow, ClosingDropsTheSubscriptionAndAHiddenWindowUnloads) {
  {
    frmGrow w(*engine);
    w.ShowParameter(kKey, kTemp, "0");
    w.show();
    answer("10");
    w.close();
    gTrsInfos().Remove(kKey);  // the device gone or not, nothing arrives any more
    answer("20");
    EXPECT_EQ(w.Model().SampleNumber(), 1);
    EXPECT_FALSE(w.IsPolling());
  }
  frmGrow hidden(*engine);
  hidden.ShowParameter(kKey, kTemp, "0");
  hidden.tmrPolling_Timer();  // never shown
  EXPECT_FALSE(hidden.IsPolling());
  EXPECT_TRUE(reads().empty());
}

TEST_P(Grow, WithoutThresholdsTheFirstAnswersSetTheScale) {
  exec("DELETE FROM TrsProperty");
  frmGrow w(*engine);
  w.ShowParameter(kKey, kTemp, "0");
  EXPECT_EQ(boxes.Shown.size(), 1);
  EXPECT_FALSE(w.lblScale->isHidden());
  answer("30");
  answer("50");
  EXPECT_EQ(w.Model().Kind(), TrendModel::ScaleKind::Automatic);
  for (double v : {30.0, 50.0}) {
    const double y = w.Model().YOf(v);
    EXPECT_GE(y, 299);
    EXPECT_LE(y, 2941);
  }
}

TEST_P(Grow, PicturesInBothLanguages) {
  InBothLanguages("frmGrow", [&]() -> QWidget* {
    auto* w = new frmGrow(*engine);
    w->ShowParameter(kKey, kTemp, "0");
    for (int i = 1; i <= 200; ++i) answer(QString::number(25 + static_cast<int>(30 * std::sin(i / 12.0))));
    EXPECT_TRUE(w->cmdClose->isDefault());
    return w;
  }, {"lblDevice", "lblValue", "lblScale"});
}

VELTRIM_INSTANTIATE_ENGINES(Grow);

class GrowLoopback : public PageDb {};

TEST_P(GrowLoopback, ASilentDeviceGetsOneReadAtATime) {
  QUdpSocket peer;
  ASSERT_TRUE(peer.bind(QHostAddress("127.0.0.1"), 0));
  settings.Keys["SnmpTimeOut"] = "5";
  settings.Keys["SnmpRetryTimes"] = "0";
  auto station = enginetest::StationEngine(settings);
  const QString key = "127.0.0.1:" + QString::number(peer.localPort());
  AddEntry(kTemp, "Temperature");
  addDevice(key);
  frmGrow w(*station);
  w.ShowParameter(key, kTemp, "0");
  w.show();
  int datagrams = 0;
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 2200) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    while (peer.hasPendingDatagrams()) {
      peer.receiveDatagram();
      ++datagrams;
    }
  }
  EXPECT_EQ(datagrams, 1);
  w.close();
}

TEST_P(GrowLoopback, TheCurveFollowsAValueMovedOnTheDevice) {
  enginetest::HfcSimNetwork net(QJsonArray{QJsonObject{
      {"name", "node1"}, {"kind", "scte-node"}, {"address", "127.0.0.41"}, {"mac", "00A0C9000041"}}});
  ASSERT_TRUE(net.Started);
  const QString key = net.Keys.value("node1");
  settings.Keys["SnmpTimeOut"] = "1";
  settings.Keys["SnmpRetryTimes"] = "0";
  auto station = enginetest::StationEngine(settings);
  AddEntry(kTemp, "Temperature");
  TrsPtr trs = addDevice(key);
  trs->MIBType = 1;
  gDba().TrsSaveNew(*trs);
  exec("INSERT INTO TrsProperty (TrsIndex, OID, \"Index\", AlarmHIHI, AlarmHI, AlarmLO, AlarmLOLO) "
       "VALUES (?, ?, '0', 60, 50, 0, -10)",
       {key, kTemp});
  frmGrow w(*station);
  w.ShowParameter(key, kTemp, "0");
  w.show();
  ASSERT_TRUE(WaitFor([&] { return w.Model().SampleNumber() >= 3; }));
  EXPECT_EQ(w.lblValue->text(), "35");
  ASSERT_EQ(net.Tool({"set", "node1", "temperature", "55"}), 0);
  ASSERT_TRUE(WaitFor([&] { return w.lblValue->text() == "55"; }));
  const int n = w.Model().SampleNumber();
  EXPECT_DOUBLE_EQ(w.Model().Raw()[n].ToValue, 55);
  EXPECT_NEAR(w.Model().YOf(55), 300 + (60 - 55) * 2640.0 / 70, 1);
  // About five samples a second.
  const qint64 before = w.Model().SamplesSeen();
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_GE(w.Model().SamplesSeen() - before, 3);
  EXPECT_LE(w.Model().SamplesSeen() - before, 6);
  w.close();
}

VELTRIM_INSTANTIATE_ENGINES(GrowLoopback);

}  // namespace
