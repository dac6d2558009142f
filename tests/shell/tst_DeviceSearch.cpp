// The query frame on the demo network: its reset, the head-end it shows for the
// selected node, and the search it runs from the button and from Enter.
#include "DemoNetwork.h"
#include "DeviceSearch.h"
#include "cDeviceIcons.h"
#include "cDeviceList.h"
#include "cDeviceTree.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class Search : public shelltest::DemoStation {
 protected:
  void SetUp() override {
    shelltest::DemoStation::SetUp();
    tabs.addTab(new QWidget, "list");
    tabs.addTab(new QWidget, "map");
    tabs.setCurrentIndex(1);
    gDeviceIcons().LoadDeviceIcons();
    tree.LoadTree();
  }
  void Select(qint32 dirId) { tv.setCurrentItem(tree.GetNodeByDirId(dirId)); }
  QStringList Listed() {
    QStringList keys;
    for (int i = 0; i < lv.topLevelItemCount(); ++i) keys << lv.topLevelItem(i)->text(0);
    keys.sort();
    return keys;
  }
  QTreeWidget tv, lv;
  QLabel label;
  QTabWidget tabs;
  cDeviceTree tree{&tv};
  cDeviceList list{&lv, &label};
  DeviceSearch frame{tree, list, tabs};
};

TEST_P(Search, EveryResetEmptiesTheChoicesAndShowsTheNodesHeadEnd) {
  Select(22);  // t2, behind hec1
  frame.InitQueryFrame();
  ASSERT_EQ(frame.cboHE->count(), 2);
  EXPECT_EQ(frame.cboHE->itemText(0), "Root");
  EXPECT_EQ(frame.cboHE->itemText(1), "[127.0.0.20] Head-end North");
  EXPECT_EQ(frame.cboHE->currentIndex(), 1);
  EXPECT_FALSE(frame.cboHE->itemIcon(1).isNull());
  EXPECT_EQ(frame.cboSerch->count(), 2);
  EXPECT_EQ(frame.cboSerch->itemText(1), "HE");  // never translated
  EXPECT_EQ(frame.cboUseState->count(), 6);
  EXPECT_TRUE(frame.cmdSerch->isEnabled());
  EXPECT_FALSE(frame.cmdStop->isEnabled());

  frame.txtSerch0->setText("x");
  frame.txtSerch1->setText("y");
  frame.cboSerch->setCurrentIndex(1);
  frame.cboUseState->setCurrentIndex(4);
  Select(13);  // rx1, below no head-end
  frame.InitQueryFrame();
  EXPECT_TRUE(frame.txtSerch0->text().isEmpty());
  EXPECT_TRUE(frame.txtSerch1->text().isEmpty());
  EXPECT_EQ(frame.cboSerch->currentIndex(), 0);
  EXPECT_EQ(frame.cboUseState->currentIndex(), 0);
  EXPECT_EQ(frame.cboHE->currentIndex(), 0);
}

TEST_P(Search, ChoicesBecomeTheSearchOfTheSelectedNode) {
  struct Case {
    const char* name;
    qint32 selected;  // 0: nothing selected
    const char* key;
    const char* text;
    int kind, state;
    QStringList listed;
  };
  const Case cases[] = {
      {"every device below the root", 1, "", "", 0, 0,
       {"127.0.0.11", "127.0.0.12", "127.0.0.13", "127.0.0.14", "127.0.0.21", "127.0.0.22", "127.0.0.23"}},
      {"head-ends only", 1, "", "", 1, 0, {"127.0.0.20"}},
      {"a lower-case part of the name", 1, "", "north", 0, 0, {"127.0.0.21", "127.0.0.22", "127.0.0.23"}},
      {"off line", 1, "", "", 0, 4, {"127.0.0.23"}},
      {"major alarm", 1, "", "", 0, 3, {"127.0.0.13"}},
      {"scope is the selected area", 3, "", "", 0, 0, {"127.0.0.13", "127.0.0.14"}},
      {"nothing selected lists nothing", 0, "", "", 0, 0, {}},
      {"a key wins over scope, kind and state", 2, "0X00A0C9100023", "zzz", 1, 1, {"127.0.0.23"}},
      {"an unknown key lists nothing", 1, "10.9.9.9", "", 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.selected)
      Select(c.selected);
    else
      tv.setCurrentItem(nullptr);
    frame.InitQueryFrame();
    frame.txtSerch0->setText(QLatin1String(c.key));
    frame.txtSerch1->setText(QLatin1String(c.text));
    frame.cboSerch->setCurrentIndex(c.kind);
    frame.cboUseState->setCurrentIndex(c.state);
    tabs.setCurrentIndex(1);
    frame.cmdSerch->click();
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(tabs.currentIndex(), 0);  // the list is shown
    EXPECT_TRUE(frame.cmdSerch->isEnabled());
    EXPECT_FALSE(frame.cmdStop->isEnabled());
  }
}

TEST_P(Search, EnterInEitherBoxRunsTheSameSearch) {
  Select(1);
  for (QLineEdit* box : {frame.txtSerch0, frame.txtSerch1}) {
    frame.InitQueryFrame();
    box->setText(box == frame.txtSerch0 ? "127.0.0.14" : "WEST 2");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Listed(), QStringList{"127.0.0.14"});
  }
}

TEST(SearchChoices, TheStateTable) {
  struct Row {
    bool all, filter;
    int value;
    bool match;
  };
  const Row rows[] = {{true, false, 0, false}, {false, true, 0, true},   {false, true, 4, true},
                      {false, true, 2, true},  {false, false, 0, false}, {false, true, 0, false}};
  for (int i = 0; i < 6; ++i) {
    const auto* c = DeviceSearch::StateChoiceOf(i);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->AllStates, rows[i].all) << i;
    EXPECT_EQ(c->StateFilter, rows[i].filter) << i;
    EXPECT_EQ(c->StateValue, rows[i].value) << i;
    EXPECT_EQ(c->StateMatch, rows[i].match) << i;
  }
  EXPECT_EQ(DeviceSearch::StateChoiceOf(-1), nullptr);
  EXPECT_EQ(DeviceSearch::StateChoiceOf(6), nullptr);
}

VELTRIM_INSTANTIATE_ENGINES(Search);

}  // namespace
