// The alarm and count report window: its captions and columns, the rows and icons it
// draws, printing under the report names by column count, the count's columns all in
// view, and its pictures in both languages.
#include "DemoNetwork.h"
#include "StatusPanel.h"
#include "ModalAnswerer.h"
#include "ModelFixture.h"
#include "StationReportWindows.h"
#include "ReportFixture.h"
#include "cMIBInfo.h"
#include "cMIBInfos.h"
#include "cTrsType.h"
#include "cTrsTypeS.h"
#include "frmReport.h"
#include "modListView.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using reporttest::Column;

class ReportWindow : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    reporttest::LoadPictures();
    gLanguage = 2;
    auto he = gTrsTypeS().Add(11);
    he->Level = 2;
    he->TypeNameEn = "Head-End";
    he->TypeNameCn = "前端";
    auto tp = gTrsTypeS().Add(4);
    tp->Level = 3;
    tp->TypeNameEn = "Transponder";
    tp->TypeNameCn = "应答器";
    auto hec = gTrsInfos().Add("10.0.0.1");
    hec->TypeID = 11;
    hec->LogicID = "North";
    auto d = gTrsInfos().Add("10.0.0.7");
    d->TypeID = 4;
    d->LogicID = "Node 7";
    d->HEIP = "10.0.0.1";
    d->isOnline = true;
    d->NeStatus = 2;
    d->MacAddress = "0011223344AA";
    const QString temperature = "1.3.6.1.4.1.17409.1.3.1.13";
    if (!gMIBInfos().Item(temperature)) gMIBInfos().Add(temperature)->VarEn = "Temperature";
  }
  void TearDown() override {
    gTrsTypeS().Clear();
    ModelDb::TearDown();
  }
  void trap(int state, const QString& occ, const QString& message) {
    conn().Execute("INSERT INTO LogTrap (TrsIndex, OID, \"Index\", AlarmState, OccTime, RcvTime, Message, IsHandel) "
                   "VALUES ('10.0.0.7', '1.3.6.1.4.1.17409.1.3.1.13', '0', ?, ?, '', ?, 0)",
                   {state, occ, message});
  }
  reporttest::RecordingPrinter printer;
};

TEST_P(ReportWindow, AnAlarmReportNamesTheDeviceAndPrintsUnderEightColumns) {
  trap(1, "2026-03-01 10:00:00", "recovered");
  trap(2, "2026-03-02 10:00:00", "major");
  frmReport w;
  w.ShowLogVariable("10.0.0.7", "1.3.6.1.4.1.17409.1.3.1.13", "0");
  EXPECT_EQ(w.windowTitle(), "Alarm History - Transponder[10.0.0.7]Node 7@Temperature");
  ASSERT_EQ(w.lvInfo->columnCount(), 8);
  EXPECT_EQ(w.lvInfo->headerItem()->text(2), "Occurred");
  EXPECT_EQ(w.lvInfo->headerItem()->text(7), "Handled");
  EXPECT_EQ(Column(w.lvInfo, 4), (QStringList{"major", "recovered"}));
  EXPECT_EQ(Column(w.lvInfo, 0), (QStringList{"10.0.0.7", "10.0.0.7"}));
  EXPECT_EQ(w.lvInfo->topLevelItem(0)->data(0, Qt::UserRole + 1).toString(), "TrapOID1");
  EXPECT_EQ(w.lvInfo->topLevelItem(1)->data(0, Qt::UserRole + 1).toString(), "TrapOID3");
  EXPECT_FALSE(w.lvInfo->topLevelItem(0)->icon(0).isNull());
  w.cmdPrint->click();
  ASSERT_EQ(printer.Prints.size(), 1);
  EXPECT_EQ(printer.Prints[0].List, w.lvInfo);
  EXPECT_EQ(printer.Prints[0].Name, "frmReport-Cols8");
  EXPECT_EQ(printer.Prints[0].Title, w.windowTitle());
}

TEST_P(ReportWindow, TheCurrentAlarmReportOfADeviceWithoutAlarmsStillNamesIt) {
  frmReport w;
  w.ShowCrtAlarm("10.0.0.7");
  EXPECT_EQ(w.windowTitle(), "Current Alarms - Transponder[10.0.0.7]Node 7");
  EXPECT_EQ(w.lvInfo->columnCount(), 8);
  EXPECT_EQ(w.lvInfo->topLevelItemCount(), 0);
  // A device not in the model, or a parameter the dictionary does not know, fails.
  EXPECT_THROW(w.ShowLogTrs("10.9.9.9"), RaisedError);
  EXPECT_THROW(w.ShowLogVariable("10.0.0.7", "1.9", "0"), RaisedError);
}

TEST_P(ReportWindow, TheCountReportListsEachHeadEndAndPrintsUnderNineColumns) {
  frmReport w;
  w.ShowTrsContInfo();
  EXPECT_EQ(w.windowTitle(), "Devices per Head-End");
  ASSERT_EQ(w.lvInfo->columnCount(), 9);
  ASSERT_EQ(w.lvInfo->topLevelItemCount(), 1);
  QStringList cells;
  for (int c = 0; c < 9; ++c) cells << w.lvInfo->topLevelItem(0)->text(c);
  EXPECT_EQ(cells, (QStringList{"10.0.0.1", "Head-End", "North", "1", "1", "0", "1", "0", "0"}));
  EXPECT_EQ(w.lvInfo->topLevelItem(0)->data(0, kListItemKeyRole).toString(), "T10.0.0.1");
  EXPECT_EQ(w.lvInfo->headerItem()->data(3, kColumnTagRole).toString(), "Number");
  w.cmdPrint->click();
  ASSERT_EQ(printer.Prints.size(), 1);
  EXPECT_EQ(printer.Prints[0].Name, "frmReport-Cols9");
}

TEST_P(ReportWindow, CountsShowEveryColumnWithoutScrolling) {
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    gLanguage = language;
    frmReport counts;
    counts.ShowTrsContInfo();
    counts.show();
    QApplication::processEvents();
    QHeaderView* header = counts.lvInfo->header();
    const int last = header->count() - 1;
    EXPECT_EQ(counts.lvInfo->horizontalScrollBar()->maximum(), 0);
    EXPECT_LE(header->sectionViewportPosition(last) + header->sectionSize(last), counts.lvInfo->viewport()->width());
    EXPECT_GE(header->sectionSize(last), header->sectionSizeHint(last)) << "the last header whole";
  }
  gLanguage = 2;
}

TEST_P(ReportWindow, PicturesInBothLanguages) {
  trap(1, "2026-03-01 10:00:00", "Temperature normal");
  trap(3, "2026-03-02 10:00:00", "Temperature high");
  trap(2, "2026-03-03 10:00:00", "Temperature very high");
  for (int language : {1, 2}) {
    gLanguage = language;
    const QString tag = language == 1 ? "zh" : "en";
    frmReport alarms;
    alarms.ShowLogTrs("10.0.0.7");
    reporttest::Picture(&alarms, "frmReport_" + tag + "_alarms");
    frmReport counts;
    counts.ShowTrsContInfo();
    reporttest::Picture(&counts, "frmReport_" + tag + "_counts");
  }
  gLanguage = 2;
}

VELTRIM_INSTANTIATE_ENGINES(ReportWindow);

}  // namespace

namespace {

// The station's report windows on the demo network: the count report lists hec1 with
// its three transponders (t3 off line), and printing waits for the list printer.
class DemoReports : public shelltest::DemoStation {};

TEST_P(DemoReports, TheCountReportListsTheHeadEndWithItsTransponders) {
  reporttest::LoadPictures();
  // The head-end's type is of the head-end level, as the system database says.
  gTrsTypeS().Item(10)->Level = 2;
  StationReportWindows windows([] { return nullptr; });
  ScopedService<ReportWindows> installed(&windows);
  QStringList cells;
  ModalAnswerer answer([&](QDialog* d) {
    auto* w = qobject_cast<frmReport*>(d);
    if (w && w->lvInfo->topLevelItemCount() == 1)
      for (int c = 0; c < w->lvInfo->columnCount(); ++c) cells << w->lvInfo->topLevelItem(0)->text(c);
    d->reject();
  });
  gReportWindows()->ShowTrsContInfo(nullptr);
  EXPECT_EQ(answer.Seen, QStringList{"frmReport"});
  EXPECT_EQ(cells, (QStringList{"127.0.0.20", "Head-end controller", "Head-end North", "3", "2", "2", "0", "1", "0"}));
}

VELTRIM_INSTANTIATE_ENGINES(DemoReports);

// A report that cannot be filled is not shown and says why; the backup window without a
// backup list says it is not there.
TEST(StationReports, WhatCannotOpenSaysSoInTheStatusText) {
  reporttest::LoadPictures();
  modeltest::ResetModel();
  StatusPanel panel;
  StationReportWindows windows([] { return nullptr; });
  ModalAnswerer answer;
  windows.ShowLogTrs("10.9.9.9", nullptr);
  EXPECT_TRUE(answer.Seen.isEmpty());
  EXPECT_TRUE(panel.Message.contains("10.9.9.9")) << panel.Message.toStdString();
  const QString notThere = GetLanguageText("frmMain", "lFunction.80");
  windows.ShowBackDB(nullptr);
  EXPECT_EQ(panel.Message, notThere + "frmBackDB");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
