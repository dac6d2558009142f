// List-view sorting by column kind, remembered column widths, look-up by key, Delay.
#include "Delay.h"
#include "cIniFile.h"
#include "modListView.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A report-mode list of one column per kind: IP, Number, text.
class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list_.setColumnCount(3);
    list_.headerItem()->setData(0, kColumnTagRole, "IP");
    list_.headerItem()->setData(1, kColumnTagRole, "Number");
    list_.setRootIsDecorated(false);
  }
  void Fill(int column, const QStringList& cells) {
    list_.clear();
    for (const QString& c : cells) {
      auto* it = new QTreeWidgetItem(&list_);
      it->setText(column, c);
    }
  }
  QStringList Column(int column) const {
    QStringList out;
    for (int i = 0; i < list_.topLevelItemCount(); ++i) out << list_.topLevelItem(i)->text(column);
    return out;
  }
  QTreeWidget list_;
};

TEST_F(ListViewTest, ColumnsSortByTheirKindInBothDirectionsAndCellsStayAsTheyWere) {
  struct Case {
    const char* what;
    int column;
    QStringList cells, ascending;
  } cases[] = {
      {"IP", 0, {"10.0.0.2", "9.0.0.1", "192.168.0.1", "010.0.0.3"},
       {"9.0.0.1", "10.0.0.2", "010.0.0.3", "192.168.0.1"}},
      {"IP with a port sorts by its text", 0, {"10.0.0.1:161", "9.0.0.1", "2.0.0.1"},
       {"2.0.0.1", "9.0.0.1", "10.0.0.1:161"}},
      {"whole numbers", 1, {"100", "9", "10"}, {"9", "10", "100"}},
      {"negative and decimal numbers", 1, {"10", "-2", "9.5", "1", "-10.25", "0"},
       {"-10.25", "-2", "0", "1", "9.5", "10"}},
      {"long numbers and texts", 1, {"12345678901", "n/a", "2", " 3 "},
       {"2", " 3 ", "12345678901", "n/a"}},
      {"text", 2, {"b", "B", "a", "10", "9"}, {"10", "9", "B", "a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(c.column, c.cells);
    list_.setProperty("SortKey", QVariant());
    list_.setProperty("SortOrder", QVariant());
    SortListView(&list_, (c.column + 1) % 3);  // another column first
    SortListView(&list_, c.column);
    EXPECT_EQ(Column(c.column), c.ascending);
    EXPECT_EQ(list_.property("SortOrder").toInt(), 0);
    SortListView(&list_, c.column);
    QStringList descending = c.ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(Column(c.column), descending);
    EXPECT_EQ(list_.property("SortOrder").toInt(), 1);
    SortListView(&list_, c.column);
    EXPECT_EQ(Column(c.column), c.ascending);
  }
}

TEST_F(ListViewTest, SortTogglesPerColumnAndDoesNotSortLaterRows) {
  Fill(2, {"b", "c", "a"});
  // The list starts out sorted by its first column, ascending: clicking it reverses.
  SortListView(&list_, 0);
  EXPECT_EQ(list_.property("SortOrder").toInt(), 1);
  SortListView(&list_, 2);
  EXPECT_EQ(list_.property("SortKey").toInt(), 2);
  EXPECT_EQ(Column(2), QStringList({"a", "b", "c"}));
  (new QTreeWidgetItem(&list_))->setText(2, "0");
  EXPECT_EQ(Column(2), QStringList({"a", "b", "c", "0"}));
  EXPECT_FALSE(list_.isSortingEnabled());
}

TEST(ListViewPadding, PadIpAndNumberForms) {
  EXPECT_EQ(PadIp("10.0.0.2", true), "010.000.000.002");
  EXPECT_EQ(PadIp("010.000.1000.2", false), "10.0.1000.2");
  EXPECT_EQ(PadIp("192.168.0.1:161", true), "192.168.0.1:161");
  EXPECT_EQ(PadIp("1.2.3", true), "1.2.3");
  EXPECT_EQ(PadIp("a.b.c.d", true), "a.b.c.d");
  EXPECT_EQ(PadLeft10("42"), "        42");
  EXPECT_EQ(PadLeft10("12345678901"), "12345678901");
  EXPECT_EQ(TrimText("  4 2  "), "4 2");
  QTreeWidget list;
  list.setColumnCount(2);
  auto* it = new QTreeWidgetItem(&list);
  it->setText(1, "7");
  PadListViewNumbers(&list, 1, true);
  EXPECT_EQ(it->text(1), "         7");
  PadListViewNumbers(&list, 1, false);
  EXPECT_EQ(it->text(1), "7");
  it->setText(0, "1.2.3.4");
  PadListViewIps(&list, 0, true);
  EXPECT_EQ(it->text(0), "001.002.003.004");
  PadListViewIps(&list, 5, true);  // no such column: nothing happens
}

class ColumnWidthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    saved_ = gIniFile().FileName;
    gIniFile().FileName = dir_.filePath("AppSet.INI");
    window_.setObjectName("frmPrpHE");
    list_ = new QTreeWidget(&window_);
    list_->setObjectName("lvTrs");
    list_->setColumnCount(5);
  }
  void TearDown() override { gIniFile().FileName = saved_; }
  QTemporaryDir dir_;
  QString saved_;
  QWidget window_;
  QTreeWidget* list_;
};

TEST_F(ColumnWidthTest, WidthsAreReadClampedAndWrittenPerWindowAndList) {
  EXPECT_EQ(ListViewWidthSection(&window_, list_), "frmPrpHE-lvTrs");
  const char* section = "frmPrpHE-lvTrs";
  gIniFile().SetString(section, "Col1", "5");
  gIniFile().SetString(section, "Col2", "9000");
  gIniFile().SetString(section, "Col3", "wide");
  gIniFile().SetString(section, "Col4", "1502.5");
  LoadListViewColumnWidths(&window_, list_);
  // Twips to pixels, 15 to one.
  EXPECT_EQ(ReadColumnWidth(section, "Col1"), 10);
  EXPECT_EQ(list_->columnWidth(1), 467);   // 7000
  EXPECT_EQ(list_->columnWidth(2), 67);    // 1000
  EXPECT_EQ(list_->columnWidth(3), 100);   // 1502
  EXPECT_EQ(list_->columnWidth(4), 67);    // missing: 1000, written back
  EXPECT_EQ(gIniFile().GetString(section, "Col5", "x"), "1000");

  EXPECT_EQ(ReadColumnWidth(section, "Col4"), 1502);  // halves to the even one
  gIniFile().SetString(section, "Col4", "1503.5");
  EXPECT_EQ(ReadColumnWidth(section, "Col4"), 1504);
  gIniFile().SetString(section, "Col4", "");
  EXPECT_EQ(ReadColumnWidth(section, "Col4"), 1000);

  list_->setColumnWidth(0, 40);
  list_->setColumnWidth(4, 200);
  SaveListViewColumnWidths(&window_, list_);
  EXPECT_EQ(gIniFile().GetString(section, "Col1", "x"), "600");
  EXPECT_EQ(gIniFile().GetString(section, "Col5", "x"), "3000");
  QTreeWidget fresh(&window_);
  fresh.setObjectName("lvTrs");
  fresh.setColumnCount(5);
  LoadListViewColumnWidths(&window_, &fresh);
  EXPECT_EQ(fresh.columnWidth(0), 40);
  EXPECT_EQ(fresh.columnWidth(4), 200);
}

TEST_F(ColumnWidthTest, ControlArrayMemberAddsItsIndex) {
  list_->setProperty("Index", 2);
  EXPECT_EQ(ListViewWidthSection(&window_, list_), "frmPrpHE-lvTrs2");
  list_->setColumnWidth(0, 50);
  SaveListViewColumnWidths(&window_, list_);
  EXPECT_EQ(gIniFile().GetString("frmPrpHE-lvTrs2", "Col1", "x"), "750");
}

TEST(ListItemByKey, FindsTheRowWhoseKeyMatches) {
  QTreeWidget list;
  for (const char* k : {"K1", "K12", "k2"}) {
    auto* it = new QTreeWidgetItem(&list);
    it->setData(0, kListItemKeyRole, k);
    it->setText(0, QString(k) + " row");
  }
  (void)new QTreeWidgetItem(&list);  // a row without a key
  ASSERT_NE(GetListItemByKey(&list, "K12"), nullptr);
  EXPECT_EQ(GetListItemByKey(&list, "K12")->text(0), "K12 row");
  EXPECT_EQ(GetListItemByKey(&list, "K3"), nullptr);
  EXPECT_EQ(GetListItemByKey(&list, ""), nullptr);
  EXPECT_EQ(GetListItemByKey(nullptr, "K1"), nullptr);
}

// A clock that moves on by a step each time it is read: no real waiting.
struct SteppingClock {
  SteppingClock(qint64 step) {
    previous = SetDelayClock([this, step] { return now += step; });
  }
  ~SteppingClock() { SetDelayClock(previous); }
  qint64 now = 0;
  DelayClock previous;
};

TEST(DelayTest, WaitsForTheClockAndKeepsEventsFlowing) {
  SteppingClock clock(100);
  int delivered = 0;
  QObject context;
  QMetaObject::invokeMethod(&context, [&] { ++delivered; }, Qt::QueuedConnection);
  Delay(1000);
  EXPECT_GE(clock.now, 1000 + 100);  // the start reading and at least ten steps
  EXPECT_EQ(delivered, 1);
  const qint64 before = clock.now;
  Delay(0);
  Delay(-5);
  EXPECT_EQ(clock.now, before);  // returned at once, without reading the clock
}

}  // namespace
