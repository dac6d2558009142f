// The summary report window on each engine: the station lists, the query of the page
// shown with its bold cells, the message without a station, a failing statement's
// error, the titles kept, printing under "Report2-" and the page, and its pictures.
#include "ModelFixture.h"
#include "ReportFixture.h"
#include "cIniFile.h"
#include "cOidMib.h"
#include "frmReport2.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SummaryWindow : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    reporttest::LoadPictures();
    gLanguage = 2;
    before_ = gIniFile().FileName;
    gIniFile().FileName = ini.filePath("AppSet.INI");
    gHEInfos().Add("10.0.0.1");
    gHEInfos().Add("10.0.0.2");
    auto he = gTrsInfos().Add("10.0.0.1");
    he->TypeID = 11;
    he->LogicID = "North";
    auto hec = gTrsInfos().Add("10.0.0.2");
    hec->TypeID = 10;
    hec->LogicID = "Hill";
    gTrsInfos().Add("0XA1")->HEIP = "10.0.0.1";
    gTrsInfos().Add("0XB1")->HEIP = "10.0.0.2";
    gOidMib().MIBType = 1;
    const QString rx = gOidMib().heOpRxInputPower(), tx = gOidMib().heOpTxOutputPower();
    const QString temp = gOidMib().Oid(cOidMib::rfnTemp, 2);
    for (const auto& [trs, oid, index, value] :
         {std::tuple{"0XA1", rx, "1", "-12"}, {"0XA1", rx, "2", "-3"}, {"0XA1", tx, "1.1", "7"}, {"0XB1", temp, "0", "45"}})
      conn().Execute("INSERT INTO TrsVariable (TrsIndex, OID, \"Index\", EValue, ReceiveTime) VALUES (?, ?, ?, ?, '')",
                     {QString(trs), oid, QString(index), QString(value)});
    conn().Execute("INSERT INTO TrsProperty (TrsIndex, OID, \"Index\", AlarmEnable, AlarmHI, AlarmLO) VALUES (?, ?, '1', '6', 0, -10)",
                   {"0XA1", rx});
  }
  void TearDown() override {
    gIniFile().FileName = before_;
    ModelDb::TearDown();
  }
  QTemporaryDir ini;
  reporttest::RecordingPrinter printer;
  testsupport::MessageBoxRecorder boxes;
  const QDate today{2026, 3, 10};

 private:
  QString before_;
};

TEST_P(SummaryWindow, TheQueryFillsTheShownPageWithItsBoldCells) {
  frmReport2 w(nullptr, today);
  EXPECT_EQ(w.tabReport->count(), 3);
  EXPECT_EQ(w.CurrentPage(), 0);
  ASSERT_EQ(w.Pages[0].cboHe->count(), 1);
  EXPECT_EQ(w.Pages[0].cboHe->currentText(), "North[10.0.0.1]");
  EXPECT_EQ(w.Pages[4].cboHe->currentText(), "Hill[10.0.0.2]");
  EXPECT_EQ(w.Pages[0].DTPicker1->date(), today);
  w.cmdQuery->click();
  QTreeWidget* list = w.Pages[0].lvRpt;
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->topLevelItem(0)->text(0), "0XA1");
  EXPECT_EQ(list->topLevelItem(0)->text(4), "-12");
  EXPECT_TRUE(list->topLevelItem(0)->font(4).bold());
  EXPECT_FALSE(list->topLevelItem(1)->font(4).bold());
  EXPECT_TRUE(w.cmdQuery->isEnabled());
  EXPECT_EQ(w.Pages[2].lvRpt->topLevelItemCount(), 0) << "another page keeps its list";
  w.SetCurrentPage(4);
  w.cmdQuery->click();
  ASSERT_EQ(w.Pages[4].lvRpt->topLevelItemCount(), 1);
  EXPECT_EQ(w.Pages[4].lvRpt->topLevelItem(0)->text(8), "45");
  EXPECT_EQ(gOidMib().MIBType, 2);
  EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_P(SummaryWindow, WithoutAStationTheQuerySaysSoAndAFailingStatementShowsItsError) {
  gHEInfos().Clear();
  {
    frmReport2 w(nullptr, today);
    w.cmdQuery->click();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].Text, GetLanguageText("frmReport2", "lFunction.1"));
  }
  gHEInfos().Add("10.0.0.1");
  conn().Execute("DROP TABLE LogVariable");
  boxes.Boxes.clear();
  frmReport2 w(nullptr, today);
  w.cmdQuery->click();
  ASSERT_EQ(boxes.Boxes.size(), 1);
  EXPECT_NE(boxes.Boxes[0].Text, GetLanguageText("frmReport2", "lFunction.1"));
  EXPECT_TRUE(boxes.Boxes[0].Text.contains("LogVariable", Qt::CaseInsensitive)) << boxes.Boxes[0].Text.toStdString();
  EXPECT_EQ(w.Pages[0].lvRpt->topLevelItemCount(), 2) << "what the current values placed stays";
  EXPECT_TRUE(w.cmdQuery->isEnabled());
}

TEST_P(SummaryWindow, TitlesAreKeptAndPrintedWithStationAndDay) {
  {
    frmReport2 w(nullptr, today);
    w.Pages[2].txtCaption->setText("Daily transmitters");
    w.Pages[2].cmdSaveCaption->click();
    w.Pages[4].cmdSaveCaption->click();  // saved empty
  }
  EXPECT_EQ(gIniFile().GetString("ReportSetting", "Caption2", "x"), "Daily transmitters");
  frmReport2 w(nullptr, today);
  EXPECT_EQ(w.Pages[2].txtCaption->text(), "Daily transmitters");
  EXPECT_EQ(w.Pages[4].txtCaption->text(), "");
  w.SetCurrentPage(2);
  w.Pages[2].DTPicker1->setDate(QDate(2026, 3, 8));
  w.cmdPrint->click();
  ASSERT_EQ(printer.Prints.size(), 1);
  EXPECT_EQ(printer.Prints[0].List, w.Pages[2].lvRpt);
  EXPECT_EQ(printer.Prints[0].Name, "Report2-2");
  EXPECT_EQ(printer.Prints[0].Title, "Daily transmitters-North[10.0.0.1]-2026-03-08");
}

TEST_P(SummaryWindow, PicturesInBothLanguages) {
  for (int language : {1, 2}) {
    gLanguage = language;
    const QString tag = language == 1 ? "zh" : "en";
    frmReport2 w(nullptr, today);
    for (int page : SummaryReport::kPages) {
      w.SetCurrentPage(page);
      w.cmdQuery->click();
      reporttest::Picture(&w, QString("frmReport2_%1_page%2").arg(tag).arg(page));
    }
  }
  gLanguage = 2;
}

VELTRIM_INSTANTIATE_ENGINES(SummaryWindow);

}  // namespace
