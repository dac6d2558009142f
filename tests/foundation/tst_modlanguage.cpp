// Language texts: loading, lookups, not-found texts and window translation.
#include "LanguageFixture.h"
#include "RaisedError.h"
#include "StationFolder.h"
#include "TranslateForm.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using langfixture::Row;

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(station_.isValid());
    StationFolder::SetAppPath(station_.path());
    gLanguage = 2;
    gLanguageRules() = LanguageRules();
    SetAppLanguageTable("Veltrim");
  }
  void TearDown() override {
    gLanguageRules() = LanguageRules();
    SetAppLanguageTable("Veltrim");
  }
  void Load() {
    LoadLanguageTable("Common", gCommonLanguages());
    LoadLanguageTable(AppLanguageTable(), gAppLanguages());
  }
  QTemporaryDir station_;
};

TEST_F(LanguageTest, LoadReadsBothTablesAndNullsAsEmpty) {
  langfixture::WriteLanguageDb(station_.path(), {{"", "cmdOK", "确定", "OK"}},
                               {{"frmMain", "Caption", "主窗口", "Main"},
                                {QString(), "Loose", QString(), "loose"},
                                {"modX", "lFunction.1", "一", QString()}},
                               {{"frmLogin", "Caption", "登录", "Login"}});
  Load();
  EXPECT_EQ(gCommonLanguages().Count(), 1);
  EXPECT_EQ(gAppLanguages().Count(), 3);
  ASSERT_NE(gAppLanguages().Item("", "Loose"), nullptr);
  EXPECT_EQ(gAppLanguages().Item("", "Loose")->VarCs, "");
  EXPECT_EQ(gAppLanguages().Item("modX", "lFunction.1")->VarEn, "");
  EXPECT_EQ(gAppLanguages().Rows().front()->VarName, "Caption");  // insertion order
  EXPECT_EQ(gCommonLanguages().Item("", "CMDOK")->VarEn, "OK");  // keys without case
  EXPECT_EQ(gAppLanguages().Item("frmLogin", "Caption"), nullptr);

  // Tavrel loads its own table instead.
  SetAppLanguageTable("LibWorker");
  Load();
  EXPECT_EQ(gAppLanguages().Count(), 1);
  EXPECT_EQ(GetLanguageText("frmLogin", "Caption"), "Login");
}

TEST_F(LanguageTest, LoadFailuresReachTheCallerWithEarlierRowsKept) {
  EXPECT_THROW(LoadLanguageTable("Veltrim", gAppLanguages()), RaisedError);  // no database
  langfixture::WriteLanguageDb(station_.path(), {},
                               {{"frmA", "k1", "", "one"}, {"frmA", QString(), "", "null key"},
                                {"frmA", "k2", "", "two"}});
  try {
    LoadLanguageTable("Veltrim", gAppLanguages());
    ADD_FAILURE() << "a Null VarName was loaded";
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number, 94);
  }
  EXPECT_EQ(gAppLanguages().Count(), 1);
  EXPECT_THROW(LoadLanguageTable("NoSuchTable", gAppLanguages()), RaisedError);
  EXPECT_THROW(LoadLanguageTable("Veltrim\"; drop", gAppLanguages()), RaisedError);
}

TEST(LanguageCollection, KeysIgnoreCaseRefuseDuplicatesAndKeepSectionsApart) {
  cLanguages rows;
  rows.Add("frmMain", "lblA");
  try {
    rows.Add("FRMMAIN", "LBLA");
    ADD_FAILURE() << "duplicate accepted";
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number, kErrDuplicateKey);
  }
  // Section and key never run together into one key.
  cLanguage* a = rows.Add("ab", "c");
  cLanguage* b = rows.Add("a", "bc");
  EXPECT_NE(a, b);
  EXPECT_EQ(rows.Item("ab", "c"), a);
  EXPECT_EQ(rows.Item("a", "bc"), b);
  EXPECT_EQ(rows.Item("frmMain", "missing"), nullptr);
  EXPECT_EQ(rows.Count(), 3);
}

TEST_F(LanguageTest, GetLanguageTextAndItsNotFoundTexts) {
  langfixture::SetTexts({{"frmMain", "lFunction.12", "状态", "Status"}},
                        {{"", "lFunction.12", "公共", "common"}});
  EXPECT_EQ(GetLanguageText("frmMain", "lFunction.12"), "Status");
  gLanguage = 1;  // switched without reloading
  EXPECT_EQ(GetLanguageText("FRMMAIN", "lfunction.12"), "状态");
  gLanguage = 2;
  // "Common" is never consulted for run-time texts.
  EXPECT_EQ(GetLanguageText("", "lFunction.12"), "Not Found Language Field:.lFunction.12");
  EXPECT_EQ(GetLanguageText("frmAbout", "lFunction.3"), "Not Found Language Field:frmAbout.lFunction.3");
  gLanguage = 1;
  EXPECT_EQ(GetLanguageText("frmAbout", "lFunction.3"), "未发现语言字段:frmAbout.lFunction.3");

  langfixture::SetTexts({{"modlanguage", "lFunction.1", "缺少：", "missing: "}});
  EXPECT_EQ(GetLanguageText("frmAbout", "lFunction.3"), "缺少：frmAbout.lFunction.3");
  gLanguage = 2;
  EXPECT_EQ(GetLanguageText("frmAbout", "lFunction.3"), "Not Found Language Field:frmAbout.lFunction.3");
  // Tavrel's rule: the fixed prefix, whatever the table holds.
  gLanguageRules().LookUpNotFoundPrefix = false;
  gLanguage = 1;
  EXPECT_EQ(GetLanguageText("frmLogin", "lFunction.1"), "未发现语言字段:frmLogin.lFunction.1");
  gLanguage = 0;  // Tavrel before the host sets a language: English
  EXPECT_EQ(GetLanguageText("frmLogin", "lFunction.1"), "Not Found Language Field:frmLogin.lFunction.1");
}

// A window with one control of every translated kind.
struct SampleWindow {
  SampleWindow() {
    win.setObjectName("frmSample");
    win.setWindowTitle("design title");
    auto* layout = new QVBoxLayout(&win);
    auto add = [&](QWidget* w, const char* name) {
      w->setObjectName(name);
      layout->addWidget(w);
      return w;
    };
    lblName = static_cast<QLabel*>(add(new QLabel("design"), "lblName"));
    lblOnly = static_cast<QLabel*>(add(new QLabel("design"), "lblOnly"));
    lblNone = static_cast<QLabel*>(add(new QLabel("design"), "lblNone"));
    lblArr = static_cast<QLabel*>(add(new QLabel("design"), "lblArr"));
    lblArr->setProperty("Index", 1);
    lblArr0 = static_cast<QLabel*>(add(new QLabel("design"), "lblArr"));
    lblArr0->setProperty("Index", 0);
    cmdOK = static_cast<QPushButton*>(add(new QPushButton("design"), "cmdOK"));
    chkA = static_cast<QCheckBox*>(add(new QCheckBox("design"), "chkA"));
    optB = static_cast<QRadioButton*>(add(new QRadioButton("design"), "optB"));
    fraMain = static_cast<QGroupBox*>(add(new QGroupBox("design"), "fraMain"));
    tabMain = static_cast<QTabWidget*>(add(new QTabWidget, "tabMain"));
    tabMain->addTab(new QWidget, "t0");
    tabMain->addTab(new QWidget, "t1");
    tabEmpty = static_cast<QTabWidget*>(add(new QTabWidget, "tabEmpty"));
    tabEmpty->addTab(new QWidget, "e0");
    lvList = static_cast<QTreeWidget*>(add(new QTreeWidget, "lvList"));
    lvList->setHeaderLabels({"h0", "h1"});
    lvGrid = static_cast<QTableWidget*>(add(new QTableWidget(0, 3), "lvGrid"));
    lvGrid->setHorizontalHeaderLabels({"g0", "g1", "g2"});
    Toolbar1 = static_cast<QToolBar*>(add(new QToolBar, "Toolbar1"));
    Toolbar1->addAction("n");
    Toolbar1->addSeparator();
    Toolbar1->addAction("o");
    picLogo = static_cast<QLabel*>(add(new QLabel, "picLogo"));
    QPixmap pix(4, 4);
    pix.fill(Qt::red);
    picLogo->setPixmap(pix);
    picMap = add(new QWidget, "picMap");
    picMap->setProperty("PictureBox", true);
    auto* bar = new QMenuBar(&win);
    mnuFile = bar->addMenu("design");
    mnuFile->setObjectName("mnuFile");
    mnuFileExit = new QAction("design", &win);
    mnuFileExit->setObjectName("mnuFileExit");
    mnuFile->addAction(mnuFileExit);
  }
  QWidget win;
  QLabel *lblName, *lblOnly, *lblNone, *lblArr, *lblArr0, *picLogo;
  QWidget* picMap;
  QPushButton* cmdOK;
  QCheckBox* chkA;
  QRadioButton* optB;
  QGroupBox* fraMain;
  QTabWidget *tabMain, *tabEmpty;
  QTreeWidget* lvList;
  QTableWidget* lvGrid;
  QToolBar* Toolbar1;
  QMenu* mnuFile;
  QAction* mnuFileExit;
};

void UseSampleTexts() {
  langfixture::SetTexts(
      {
          {"frmSample", "Caption", "样例", "Sample"},
          {"frmSample", "lblName", "自有", "own"},
          {"frmSample", "lblOnly", "仅窗口", "window only"},
          {"frmSample", "lblArr.1", "数组1", "array one"},
          {"frmSample", "lblArr", "无下标", "no index"},
          {"frmSample", "cmdOK", "确定", "OK"},
          {"frmSample", "chkA", "选项A", "Option A"},
          {"frmSample", "optB", "单选B", "Choice B"},
          {"frmSample", "fraMain", "框架", "Frame"},
          {"frmSample", "tabMain", "甲|乙|丙", "First|Second|Third"},
          {"frmSample", "tabEmpty", "", ""},
          {"frmSample", "lvList", "名称|值|多余", "Name|Value|Extra"},
          {"frmSample", "lvGrid", "列1|列2", "Col 1|Col 2"},
          {"frmSample", "Toolbar1", "新建||打开", "New||Open"},
          {"frmSample", "Toolbar1.ToolTipText", "新建提示||打开提示", "New tip||Open tip"},
          {"frmSample", "picLogo", "徽标", "Logo"},
          {"frmSample", "picMap", "地图", "Map"},
          {"frmSample", "mnuFile", "文件", "File"},
          {"frmSample", "mnuFileExit", "退出", "Exit"},
      },
      {{"", "lblName", "公共", "common"}, {"", "Caption", "公共标题", "common title"}});
}

TEST_F(LanguageTest, TranslateFormSetsEveryKindOfControl) {
  UseSampleTexts();
  SampleWindow s;
  TranslateForm(&s.win);
  EXPECT_EQ(s.win.windowTitle(), "Sample");
  EXPECT_EQ(s.lblName->text(), "common");  // "Common" wins over the window's own row
  EXPECT_EQ(s.lblOnly->text(), "window only");
  EXPECT_EQ(s.lblNone->text(), "design");  // no row: the design text stays
  EXPECT_EQ(s.lblArr->text(), "array one");
  EXPECT_EQ(s.lblArr0->text(), "design");  // "lblArr.0" has no row; "lblArr" is not its key
  EXPECT_EQ(s.cmdOK->text(), "OK");
  EXPECT_EQ(s.chkA->text(), "Option A");
  EXPECT_EQ(s.optB->text(), "Choice B");
  EXPECT_EQ(s.fraMain->title(), "Frame");
  EXPECT_EQ(s.tabMain->tabText(0), "First");
  EXPECT_EQ(s.tabMain->tabText(1), "Second");
  EXPECT_EQ(s.tabEmpty->tabText(0), "e0");  // an empty list text sets nothing
  EXPECT_EQ(s.lvList->headerItem()->text(0), "Name");
  EXPECT_EQ(s.lvList->headerItem()->text(1), "Value");
  EXPECT_EQ(s.lvList->columnCount(), 2);
  EXPECT_EQ(s.lvGrid->horizontalHeaderItem(0)->text(), "Col 1");
  EXPECT_EQ(s.lvGrid->horizontalHeaderItem(1)->text(), "Col 2");
  EXPECT_EQ(s.lvGrid->horizontalHeaderItem(2)->text(), "g2");
  const QList<QAction*> tools = s.Toolbar1->actions();
  ASSERT_EQ(tools.size(), 3);
  EXPECT_EQ(tools[0]->text(), "New");
  EXPECT_EQ(tools[0]->toolTip(), "New tip");
  EXPECT_TRUE(tools[1]->isSeparator());
  EXPECT_EQ(tools[2]->text(), "Open");
  EXPECT_EQ(tools[2]->toolTip(), "Open tip");
  EXPECT_EQ(s.picLogo->toolTip(), "Logo");
  EXPECT_TRUE(s.picLogo->text().isEmpty());
  EXPECT_EQ(s.picMap->toolTip(), "Map");
  EXPECT_EQ(s.mnuFile->title(), "File");
  EXPECT_EQ(s.mnuFileExit->text(), "Exit");

  gLanguage = 1;  // a second translation follows the new language
  TranslateForm(&s.win);
  EXPECT_EQ(s.win.windowTitle(), "样例");
  EXPECT_EQ(s.tabMain->tabText(1), "乙");
  EXPECT_EQ(s.Toolbar1->actions()[2]->toolTip(), "打开提示");
}

TEST_F(LanguageTest, CaptionComesOnlyFromTheWindowsOwnSection) {
  UseSampleTexts();
  QWidget other;
  other.setObjectName("frmOther");
  other.setWindowTitle("design title");
  TranslateForm(&other);
  EXPECT_EQ(other.windowTitle(), "design title");
}

TEST_F(LanguageTest, TavrelLeavesPictureBoxesAlone) {
  UseSampleTexts();
  gLanguageRules().PictureBoxToolTips = false;
  SampleWindow s;
  TranslateForm(&s.win);
  EXPECT_TRUE(s.picLogo->toolTip().isEmpty());
  EXPECT_EQ(s.cmdOK->text(), "OK");
}

TEST_F(LanguageTest, ControlKeys) {
  QLabel plain, member;
  plain.setObjectName("lblInfo");
  member.setObjectName("lblInfo");
  member.setProperty("Index", 1);
  EXPECT_EQ(GetControlKey(&plain), "lblInfo");
  EXPECT_EQ(GetControlKey(&member), "lblInfo.1");
  langfixture::SetTexts({{"frmX", "lblInfo.1.ToolTipText", "", "tip"}}, {});
  ASSERT_NE(FindToolTipLanguage("frmX", &member), nullptr);
  EXPECT_EQ(FindControlLanguage("frmX", &member), nullptr);
}

}  // namespace
