// The RF channel windows as the station installs them: the chart made for each showing,
// the tester's two windows made once and kept for the run, and what the property window
// passes in reaching both (the levels the level window only).
#include "ChanelMap.h"
#include "ModalAnswerer.h"
#include "RftFixture.h"
#include "StationRfChannelWindows.h"
#include "frmRfChannelTester.h"
#include "frmRftChannelData.h"
#include "frmRftChannelSetting.h"

#include <QCheckBox>
#include <QPointer>
#include <QTest>

using namespace rfttest;

namespace {

class Installed : public RftWindows {
 protected:
  void SetUp() override {
    RftWindows::SetUp();
    windows = std::make_unique<StationRfChannelWindows>(*engine);
    installed = std::make_unique<ScopedService<RfChannelWindows>>(windows.get());
  }
  void TearDown() override {
    installed.reset();
    windows.reset();
    RftWindows::TearDown();
  }
  std::unique_ptr<StationRfChannelWindows> windows;
  std::unique_ptr<ScopedService<RfChannelWindows>> installed;
};

TEST_F(Installed, TheChartIsMadeForEachShowing) {
  cRfChannelS list;
  for (int f : {11000, 20000, 30000}) {
    auto c = std::make_shared<cRfChannel>();
    c->Frequency = f;
    c->RfLevel = 900;
    list.Add(c);
  }
  QList<QPointer<QDialog>> shown;
  QStringList titles;
  QList<size_t> marks;
  ModalAnswerer answer([&](QDialog* d) {
    shown << d;
    titles << d->windowTitle();
    marks << static_cast<frmRfChannelTester*>(d)->ChanelMap1->Drawn().Marks.size();
    d->reject();
  });
  gRfChannelWindows()->ShowMap(list, "RF-1");
  gRfChannelWindows()->ShowMap(list, "RF-2");
  EXPECT_EQ(answer.Seen, (QStringList{"frmRfChannelTester", "frmRfChannelTester"}));
  EXPECT_EQ(titles, (QStringList{"RfChannelS - RF-1", "RfChannelS - RF-2"}));
  EXPECT_EQ(marks, (QList<size_t>{3, 3}));
  for (const auto& d : shown) EXPECT_TRUE(d.isNull());  // gone once closed
}

TEST_F(Installed, TheTesterWindowsLiveForTheRunAndHearWhatThePropertyWindowReads) {
  RfChannelWindows* rf = gRfChannelWindows();
  rf->SetChannelCount(8);
  rf->SetSettingCount(1);
  rf->PutSettingData(Row({{1, 0}, {8, 0}}, 8), "1");
  rf->PutDataData("0352000000000000", "2.1");
  frmRftChannelSetting* setting = &windows->Setting();
  frmRftChannelData* data = &windows->Data();
  EXPECT_EQ(setting->mDataWidth, 8);
  EXPECT_EQ(data->mRowCount, 1);
  EXPECT_EQ(data->SettingStrings()[0], Row({{1, 0}, {8, 0}}, 8));
  ModalAnswerer answer([&](QDialog* d) {
    if (d == setting) {
      EXPECT_TRUE(setting->chkChannel[8]->isChecked());
      EXPECT_EQ(setting->mTrsIndex, tester->TrsIndex);
      EXPECT_EQ(setting->mCaption, "RFT-1");
    } else {
      EXPECT_EQ(d->windowTitle(), "RFT-1[2]");
      EXPECT_EQ(data->mCrtPort, 2);
      ASSERT_EQ(data->Bars().size(), 2u);
      EXPECT_EQ(data->Bars()[0].DbText, "85");
    }
    d->reject();
  });
  rf->ShowSetting(tester->TrsIndex, "RFT-1");
  rf->ShowData(tester->TrsIndex, "RFT-1[2]", 2);
  EXPECT_EQ(answer.Seen, (QStringList{"frmRftChannelSetting", "frmRftChannelData"}));
  // Hidden, not gone; the next showing is the same window.
  EXPECT_EQ(&windows->Setting(), setting);
  EXPECT_EQ(&windows->Data(), data);
  ModalAnswerer again;
  rf->ShowSetting(tester->TrsIndex, "RFT-1");
  EXPECT_EQ(again.Seen, QStringList{"frmRftChannelSetting"});
}

}  // namespace
