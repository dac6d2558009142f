// The unhandled-alarm list and the alarm log: filled from LogTrap at the start, rows
// added at the top, the log's 200-row limit, recovery times, the operator's
// confirmation with its ready-made texts, and their columns in both languages, on each
// database engine.
#include "AlarmTag.h"
#include "DbConnection.h"
#include "QVADO2.h"
#include "StationFolder.h"
#include "TestSupport.h"
#include "WindowChecks.h"
#include "cAlarmLists.h"
#include "cDba.h"
#include "cDeviceIcons.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "modDbUpgrade.h"
#include "modListView.h"
#include "modlanguage.h"

#include "MainWindowHooks.h"
#include "cIniFile.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QString kLink = QStringLiteral("1.3.6.1.6.3.1.1.5.3");
const QString kRegist = QStringLiteral("1.3.6.1.6.3.1.1.5.2");
const QString kTemp = QStringLiteral("1.3.6.1.4.1.5591.1.3.1.13");

// The status bar's message panel, as the main window would show it.
class StatusPanel : public MainWindowHooks {
 public:
  StatusPanel() : installed_(this) {}
  QWidget* MainWindow() override { return nullptr; }
  bool IsPanelInset(const QString&) override { return false; }
  void SetPanelText(const QString& key, const QString& text) override {
    if (key == QLatin1String("Message")) Message = text;
  }
  void SetMsgTimer(qint16) override {}
  bool chkAuth(int) override { return true; }
  QString WorkerName() override { return {}; }
  QString LoginName() override { return {}; }
  QString Message;

 private:
  ScopedService<MainWindowHooks> installed_;
};

class AlarmLists : public ::testing::TestWithParam<std::string> {
 protected:
  AlarmLists() { QSqlDatabase::contains(QString()); }
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char* f : {"Language.db", "SysInfo.db"})
      QFile::copy(testsupport::BuiltStation() + "/" + f, dir.filePath(f));
    StationFolder::SetAppPath(dir.path());
    Language(2);
    gADO().Connection().Open(testsupport::NewSource(GetParam(), dir), true);
    UpgradeDatabase(gADO().Connection(), AdminSeed{});
    gTrsInfos().Clear();
    trs = gTrsInfos().Add("127.0.0.31:16100");
    trs->LogicID = "Node 31";
    trs->MacAddress = "00A0C9000031";
    gDba().TrsSaveNew(*trs);
    gDeviceIcons().LoadDeviceIcons();
    tabs.addTab(lvAlarm, "Unhandled Alarms");
    tabs.addTab(lvLogAlarm, "Alarm Log");
    tabs.resize(1100, 360);
  }
  void TearDown() override {
    lists.reset();
    gTrsInfos().Clear();
    gADO().Connection().Close();
  }
  static void Language(int n) {
    gLanguage = n;
    LoadLanguageTable(QStringLiteral("Common"), gCommonLanguages());
    LoadLanguageTable(QStringLiteral("Veltrim"), gAppLanguages());
  }
  qint32 store(const QString& oid, qint16 state, const QString& text = "Temperature") {
    return gDba().LogTrapSaveNew(trs->TrsIndex, oid, "0", "70", state, text);
  }
  AlarmListRow row(qint32 id, const QString& oid, qint16 state) {
    AlarmListRow r;
    r.LogId = id;
    r.TrsIndex = trs->TrsIndex;
    r.OID = oid;
    r.Index = "0";
    r.AlarmState = state;
    r.OccTime = "2026-12-26 20:15:00";
    r.Message = QStringLiteral("alarm %1").arg(id);
    return r;
  }
  void load() {
    lists = std::make_unique<cAlarmLists>(lvAlarm, lvLogAlarm);
    lists->LoadUnhandledAlarms();
    lists->LoadAlarmLog();
  }
  QString cell(QTreeWidget* list, int rowIndex, const QString& column) {
    return list->topLevelItem(rowIndex)->text(cAlarmLists::Column(list, column));
  }

  QTemporaryDir dir;
  std::shared_ptr<cTrsInfo> trs;
  QTabWidget tabs;
  QTreeWidget* lvAlarm = new QTreeWidget;
  QTreeWidget* lvLogAlarm = new QTreeWidget;
  std::unique_ptr<cAlarmLists> lists;
};

TEST_P(AlarmLists, StartupFillsNewestFirstWithinTheLimits) {
  // 300 rows: the log shows the newest 200 with the newest on top; registration rows
  // and rows of a device that is gone are logged or skipped, never unhandled.
  gDba().LogTrapSaveNew("10.9.9.9", kTemp, "0", "1", 2, "gone");
  QList<qint32> ids;
  for (int i = 0; i < 300; ++i) ids << store(i == 5 ? kRegist : kTemp, i % 2 ? 2 : 3);
  load();
  EXPECT_EQ(lvLogAlarm->topLevelItemCount(), 200);
  EXPECT_EQ(lvLogAlarm->topLevelItem(0)->text(0), QString::number(ids.last()));
  EXPECT_EQ(lvLogAlarm->topLevelItem(199)->text(0), QString::number(ids[100]));
  EXPECT_EQ(lvAlarm->topLevelItemCount(), 299);
  EXPECT_EQ(lvAlarm->topLevelItem(0)->text(0), QString::number(ids.last()));
  EXPECT_EQ(cell(lvAlarm, 0, "LogicID"), "Node 31");
  EXPECT_EQ(cell(lvAlarm, 0, "MAC"), "00A0C9000031");
  EXPECT_EQ(cell(lvAlarm, 0, "IP"), "127.0.0.31:16100");
  EXPECT_FALSE(cell(lvAlarm, 0, "OccTime").isEmpty());
  EXPECT_EQ(lvAlarm->topLevelItem(0)->data(0, cAlarmLists::kAlarmStateRole).toInt(), 2);
  const QString newest = AlarmTag{ids.last(), trs->TrsIndex, kTemp, "0"}.Key();
  EXPECT_EQ(lvAlarm->topLevelItem(0)->data(0, kListItemKeyRole).toString(), newest);
  EXPECT_EQ(lvLogAlarm->columnCount(), 11);
  EXPECT_EQ(lvAlarm->columnCount(), 8);
  EXPECT_EQ(cAlarmLists::Column(lvLogAlarm, "Message"), 7);
  EXPECT_EQ(cAlarmLists::Column(lvAlarm, "VarName"), 7);
}

TEST_P(AlarmLists, NewRowsGoOnTopAndTheLogKeepsTwoHundred) {
  for (int i = 0; i < 200; ++i) store(kTemp, 2);
  load();
  lists->AddUnhandledAlarmItem(row(900, kTemp, 2));
  lists->AddAlarmLogItem(row(900, kTemp, 2));
  EXPECT_EQ(lvLogAlarm->topLevelItemCount(), 200);
  EXPECT_EQ(lvLogAlarm->topLevelItem(0)->text(0), "900");
  EXPECT_EQ(lvLogAlarm->currentItem(), lvLogAlarm->topLevelItem(0));
  EXPECT_EQ(lvAlarm->topLevelItemCount(), 201);
  // A registration entry is logged only; a nominal state is listed nowhere.
  lists->AddUnhandledAlarmItem(row(901, kRegist, 7));
  lists->AddAlarmLogItem(row(901, kRegist, 7));
  lists->AddUnhandledAlarmItem(row(902, kTemp, 1));
  lists->AddAlarmLogItem(row(902, kTemp, 1));
  EXPECT_EQ(lvAlarm->topLevelItem(0)->text(0), "900");
  EXPECT_EQ(lvLogAlarm->topLevelItem(0)->text(0), "901");
}

TEST_P(AlarmLists, RecoveryShowsOnlyWhileTheAlarmIsUnhandled) {
  load();
  const QString a = AlarmTag{41, trs->TrsIndex, kTemp, "0"}.Key();
  const QString b = AlarmTag{42, trs->TrsIndex, kLink, ""}.Key();
  for (const AlarmListRow& r : {row(41, kTemp, 2), row(42, kLink, 6)}) {
    AlarmListRow x = r;
    if (x.OID == kLink) x.Index.clear();
    lists->AddUnhandledAlarmItem(x);
    lists->AddAlarmLogItem(x);
  }
  lists->ShowAlarmRecovered(a, "2026-12-26 20:20:00");
  EXPECT_EQ(lists->UnhandledRow(a)->text(cAlarmLists::Column(lvAlarm, "RcvTime")), "2026-12-26 20:20:00");
  EXPECT_EQ(lists->LogRow(a)->text(cAlarmLists::Column(lvLogAlarm, "RcvTime")), "2026-12-26 20:20:00");
  // The operator confirmed b: its unhandled row is gone, and the log keeps no time.
  delete lvAlarm->takeTopLevelItem(lvAlarm->indexOfTopLevelItem(lists->UnhandledRow(b)));
  EXPECT_EQ(lists->UnhandledRow(b), nullptr);
  lists->ShowAlarmRecovered(b, "2026-12-26 20:21:00");
  EXPECT_TRUE(lists->LogRow(b)->text(cAlarmLists::Column(lvLogAlarm, "RcvTime")).isEmpty());
}

TEST_P(AlarmLists, DoubleClicksAndFindLocateTheSelectedAlarmsDevice) {
  auto other = gTrsInfos().Add("127.0.0.32");
  load();
  QStringList calls;
  lists->SetHooks({[&](const QString& key) { calls << "locate " + key; },
                   [&](const QPoint&) { calls << "menu"; }});
  AlarmListRow r = row(51, kTemp, 2);
  lists->AddUnhandledAlarmItem(r);
  lists->AddAlarmLogItem(r);
  r = row(52, kTemp, 3);
  r.TrsIndex = other->TrsIndex;
  lists->AddUnhandledAlarmItem(r);
  lists->AddAlarmLogItem(r);
  // Nothing selected: nothing is located and no menu opens.
  lvAlarm->clearSelection();
  lvLogAlarm->clearSelection();
  lists->lvAlarm_DblClick();
  lists->lvLogAlarm_DblClick();
  lists->mnuLogFind_Click();
  lists->lvAlarm_MouseUp(Qt::RightButton, QPoint(5, 5));
  EXPECT_TRUE(calls.isEmpty());

  lists->UnhandledRow(AlarmTag{51, trs->TrsIndex, kTemp, "0"}.Key())->setSelected(true);
  lists->LogRow(AlarmTag{52, other->TrsIndex, kTemp, "0"}.Key())->setSelected(true);
  lists->lvAlarm_DblClick();
  lists->mnuLogFind_Click();
  lists->lvLogAlarm_DblClick();
  lists->lvAlarm_MouseUp(Qt::LeftButton, QPoint(5, 5));
  lists->lvAlarm_MouseUp(Qt::RightButton, QPoint(5, 5));
  EXPECT_EQ(calls, (QStringList{"locate " + trs->TrsIndex, "locate " + trs->TrsIndex, "locate 127.0.0.32", "menu"}));

  // A sort by a column keeps every row found by its key.
  lists->lvAlarm_ColumnClick(1);  // by address, ascending
  EXPECT_EQ(lvAlarm->topLevelItem(0)->text(0), "51");
  EXPECT_NE(lists->UnhandledRow(AlarmTag{52, other->TrsIndex, kTemp, "0"}.Key()), nullptr);
}

// The name column holds the logical ID and, when it says something else, the system
// name: a device whose two names are the same text shows it once, in both lists.
TEST_P(AlarmLists, TheDevicesNameShowsOnce) {
  const struct {
    const char* logicId;
    const char* sysName;
    const char* shown;
  } cases[] = {{"Node East 1", "Node East 1", "Node East 1"},
               {"Node East 1", " ", "Node East 1"},
               {"", "north-31", "north-31"},
               {"Node East 1", "north-31", "Node East 1 / north-31"}};
  load();
  qint32 id = 60;
  for (const auto& c : cases) {
    trs->LogicID = QLatin1String(c.logicId);
    trs->SysName = QLatin1String(c.sysName);
    lists->AddUnhandledAlarmItem(row(++id, kTemp, 2));
    lists->AddAlarmLogItem(row(id, kTemp, 2));
    EXPECT_EQ(cell(lvAlarm, 0, "LogicID"), QLatin1String(c.shown)) << c.sysName;
    EXPECT_EQ(cell(lvLogAlarm, 0, "LogicID"), QLatin1String(c.shown)) << c.sysName;
  }
}

TEST_P(AlarmLists, KeysSplitIntoTheirParts) {
  const AlarmTag t = SplitAlarmTag("17,0X0011223344AA,1.3.6.1.4.1.5591.1.3.1.6,0,extra");
  EXPECT_EQ(t.LogID, 17);
  EXPECT_EQ(t.TrsIndex, "0X0011223344AA");
  EXPECT_EQ(t.OID, "1.3.6.1.4.1.5591.1.3.1.6");
  EXPECT_EQ(t.Index, "0");
  EXPECT_THROW(SplitAlarmTag("17,0X0011223344AA,1.3.6"), RaisedError);
  EXPECT_THROW(SplitAlarmTag("x,a,b,c"), RaisedError);
}

TEST_P(AlarmLists, BothLanguagesShowWholeHeadings) {
  for (int language : {1, 2}) {
    Language(language);
    load();
    lists->AddUnhandledAlarmItem(row(7, kTemp, 2));
    lists->AddAlarmLogItem(row(7, kTemp, 4));
    lists->AddAlarmLogItem(row(8, kTemp, 1 + 2));
    for (QTreeWidget* list : {lvAlarm, lvLogAlarm}) {
      for (int c = 0; c < list->columnCount(); ++c) {
        const QString heading = list->headerItem()->text(c);
        EXPECT_FALSE(heading.isEmpty());
        EXPECT_FALSE(heading.startsWith("Not Found")) << heading.toStdString();
        EXPECT_GE(list->header()->sectionSize(c), list->header()->fontMetrics().horizontalAdvance(heading));
      }
      EXPECT_FALSE(list->topLevelItem(0)->icon(0).isNull());
    }
    tabs.show();
    for (int t = 0; t < 2; ++t) {
      tabs.setCurrentIndex(t);
      windowchecks::SavePicture(&tabs, QStringLiteral("AlarmLists_%1_%2").arg(t ? "log" : "unhandled").arg(language));
    }
    tabs.hide();
  }
}

struct Handled {
  int IsHandel;
  QString LoginName, HndMessage;
  bool HasTime;
};

class AlarmConfirmation : public AlarmLists {
 protected:
  void SetUp() override {
    AlarmLists::SetUp();
    for (int i = 0; i < 3; ++i) ids << store(kTemp, 2, QStringLiteral("alarm %1").arg(i));
    load();
    ASSERT_EQ(lvAlarm->topLevelItemCount(), 3);
  }
  Handled handled(qint32 id) {
    const DbRows r = gADO().Connection().Select(
        "SELECT IsHandel, LoginName, HndMessage, TimeHandel FROM LogTrap WHERE LogId = ?", {id});
    const auto& v = r.Rows.at(0);
    return {v[0].toInt(), v[1].toString(), v[2].toString(), !v[3].isNull() && !v[3].toString().isEmpty()};
  }
  QTreeWidgetItem* unhandled(qint32 id) { return lists->UnhandledRow(AlarmTag{id, trs->TrsIndex, kTemp, "0"}.Key()); }
  QTreeWidgetItem* logged(qint32 id) { return lists->LogRow(AlarmTag{id, trs->TrsIndex, kTemp, "0"}.Key()); }
  QString logCell(qint32 id, const char* column) {
    return logged(id)->text(cAlarmLists::Column(lvLogAlarm, column));
  }
  void select(std::initializer_list<int> which) {
    lvAlarm->clearSelection();
    for (int i : which) unhandled(ids[i])->setSelected(true);
  }
  // A database that refuses to change one alarm's row.
  void refuseUpdateOf(qint32 id) {
    DbConnection& c = gADO().Connection();
    if (c.IsPostgres()) {
      c.Execute(QStringLiteral("CREATE FUNCTION refuse_confirm() RETURNS trigger AS $$ BEGIN IF NEW.LogId = %1 "
                               "THEN RAISE EXCEPTION 'injected failure'; END IF; RETURN NEW; END $$ "
                               "LANGUAGE plpgsql")
                    .arg(id));
      c.Execute("CREATE TRIGGER refuse BEFORE UPDATE ON LogTrap FOR EACH ROW EXECUTE FUNCTION refuse_confirm()");
    } else {
      c.Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON LogTrap WHEN NEW.LogId = %1 "
                               "BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                    .arg(id));
    }
  }

  QList<qint32> ids;
  StatusPanel status;
};

TEST_P(AlarmConfirmation, TwoOfThreeSelectedAreConfirmedInDatabaseListAndLog) {
  select({0, 2});
  const QDateTime now(QDate(2009, 3, 7), QTime(14, 5, 9));
  EXPECT_EQ(lists->ConfirmSelected("it's ok", "ana", now), 2);
  for (int i : {0, 2}) {
    SCOPED_TRACE(i);
    const Handled h = handled(ids[i]);
    EXPECT_EQ(h.IsHandel, 1);
    EXPECT_EQ(h.LoginName, "ana");
    EXPECT_EQ(h.HndMessage, "it's ok");
    EXPECT_TRUE(h.HasTime);
    EXPECT_EQ(unhandled(ids[i]), nullptr);
    EXPECT_EQ(logCell(ids[i], "LoginName"), "ana");
    EXPECT_EQ(logCell(ids[i], "HndMessage"), "it's ok");
    EXPECT_EQ(logCell(ids[i], "TimeHandel"), "2009-03-07 14:05:09");
  }
  // The one not selected stays as it was.
  EXPECT_EQ(handled(ids[1]).IsHandel, 0);
  EXPECT_FALSE(handled(ids[1]).HasTime);
  ASSERT_NE(unhandled(ids[1]), nullptr);
  EXPECT_EQ(lvAlarm->topLevelItemCount(), 1);
  EXPECT_TRUE(logCell(ids[1], "LoginName").isEmpty());
  EXPECT_TRUE(status.Message.isEmpty());
}

TEST_P(AlarmConfirmation, EmptyTextIsStoredAsOneBlankAndShownEmpty) {
  select({1});
  EXPECT_EQ(lists->ConfirmSelected("", "ana"), 1);
  EXPECT_EQ(handled(ids[1]).HndMessage, " ");
  EXPECT_EQ(logCell(ids[1], "HndMessage"), "");
  // Nothing selected: nothing is written.
  lvAlarm->clearSelection();
  EXPECT_EQ(lists->ConfirmSelected("x", "ana"), 0);
  EXPECT_EQ(handled(ids[0]).IsHandel, 0);
  EXPECT_EQ(lvAlarm->topLevelItemCount(), 2);
}

TEST_P(AlarmConfirmation, AlarmBeyondTheLogIsConfirmedWithoutALogRow) {
  delete logged(ids[0]);
  select({0});
  EXPECT_EQ(lists->ConfirmSelected("done", "ana"), 1);
  EXPECT_EQ(handled(ids[0]).IsHandel, 1);
  EXPECT_EQ(unhandled(ids[0]), nullptr);
}

TEST_P(AlarmConfirmation, DatabaseErrorLeavesEverySelectedAlarmUnconfirmed) {
  refuseUpdateOf(ids[2]);
  select({0, 1, 2});
  EXPECT_EQ(lists->ConfirmSelected("it's ok", "ana"), 0);
  for (qint32 id : ids) {
    SCOPED_TRACE(id);
    EXPECT_EQ(handled(id).IsHandel, 0);
    EXPECT_FALSE(handled(id).HasTime);
    ASSERT_NE(unhandled(id), nullptr);
    EXPECT_TRUE(unhandled(id)->isSelected());
    EXPECT_TRUE(logCell(id, "LoginName").isEmpty());
  }
  EXPECT_TRUE(status.Message.startsWith("The alarms were not confirmed: ")) << status.Message.toStdString();
  EXPECT_TRUE(status.Message.contains("injected failure")) << status.Message.toStdString();
}

TEST_P(AlarmConfirmation, ReadyMadeTextsFollowTheirNumbersAndSkipEmptyOnes) {
  gIniFile().FileName = dir.filePath("AppSet.INI");
  QComboBox box;
  box.setEditable(true);
  // Missing count: "0" is written back and the list is empty.
  box.addItem("old");
  cAlarmLists::LoadAlarmHandelMessages(&box);
  EXPECT_EQ(box.count(), 0);
  EXPECT_EQ(gIniFile().GetString("SysOption", "AlarmHandelMessageCount", "x"), "0");
  gIniFile().SetString("SysOption", "AlarmHandelMessageCount", "3");
  gIniFile().SetString("AlarmHandelMessage", "Message1", "Fibre cut, crew sent");
  gIniFile().SetString("AlarmHandelMessage", "Message3", "Power restored");
  box.setEditText("typed");
  cAlarmLists::LoadAlarmHandelMessages(&box);
  ASSERT_EQ(box.count(), 2);
  EXPECT_EQ(box.itemText(0), "Fibre cut, crew sent");
  EXPECT_EQ(box.itemText(1), "Power restored");
  EXPECT_EQ(box.currentText(), "");
  // A count that is no number changes nothing.
  gIniFile().SetString("SysOption", "AlarmHandelMessageCount", "many");
  box.setEditText("typed");
  cAlarmLists::LoadAlarmHandelMessages(&box);
  EXPECT_EQ(box.count(), 2);
  EXPECT_EQ(box.currentText(), "typed");
}

VELTRIM_INSTANTIATE_ENGINES(AlarmLists);
VELTRIM_INSTANTIATE_ENGINES(AlarmConfirmation);

}  // namespace
