// The kept item beside a plain item given the same cells: every role as read, whether a
// change is signalled, before and after the items enter a view.
#include "cKeptItem.h"
#include "modListView.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QPixmap>
#include <QSet>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QIcon solid(Qt::GlobalColor colour) {
  QPixmap p(16, 16);
  p.fill(colour);
  return QIcon(p);
}

// The columns a view's model signalled as changed.
std::shared_ptr<QSet<int>> signalled(QTreeWidget& view) {
  auto cells = std::make_shared<QSet<int>>();
  QObject::connect(view.model(), &QAbstractItemModel::dataChanged, &view,
                   [cells](const QModelIndex& from, const QModelIndex& to) {
                     for (int c = from.column(); c <= to.column(); ++c) cells->insert(c);
                   });
  return cells;
}

void expectSameCells(const QTreeWidgetItem& kept, const QTreeWidgetItem& plain, const char* step) {
  const int roles[] = {Qt::DisplayRole, Qt::EditRole, Qt::DecorationRole, Qt::ToolTipRole, kListItemKeyRole};
  for (int c = 0; c < 4; ++c)
    for (const int role : roles) {
      const QVariant a = kept.data(c, role), b = plain.data(c, role);
      ASSERT_EQ(a.typeId(), b.typeId()) << step << ": column " << c << " role " << role;
      if (a.typeId() == QMetaType::QIcon)
        EXPECT_EQ(a.value<QIcon>().cacheKey(), b.value<QIcon>().cacheKey()) << step << ": column " << c;
      else
        EXPECT_EQ(a, b) << step << ": column " << c << " role " << role;
    }
  EXPECT_EQ(kept.text(0), plain.text(0)) << step;
  EXPECT_EQ(kept.icon(0).cacheKey(), plain.icon(0).cacheKey()) << step;
}

}  // namespace

TEST(KeptItem, ReadsAndSignalsAsAPlainItem) {
  const QIcon red = solid(Qt::red), blue = solid(Qt::blue);
  auto* kept = new cKeptItem;
  auto* plain = new QTreeWidgetItem;
  expectSameCells(*kept, *plain, "empty");
  // Filled outside a view, as the tree and the list fill theirs.
  kept->SetTexts({QStringLiteral("name"), QString(), QStringLiteral("third")});
  kept->SetIcon(red);
  kept->SetKey(QStringLiteral("D7"));
  plain->setText(0, QStringLiteral("name"));
  plain->setText(1, QStringLiteral(""));
  plain->setText(2, QStringLiteral("third"));
  plain->setIcon(0, red);
  plain->setData(0, kListItemKeyRole, QStringLiteral("D7"));
  expectSameCells(*kept, *plain, "filled");

  QTreeWidget keptView, plainView;
  for (QTreeWidget* v : {&keptView, &plainView}) v->setColumnCount(4);
  keptView.addTopLevelItem(kept);
  plainView.addTopLevelItem(plain);
  const auto ours = signalled(keptView), theirs = signalled(plainView);

  struct Change {
    const char* name;
    std::function<void(QTreeWidgetItem*)> apply;
  };
  const Change changes[] = {
      {"a text", [](QTreeWidgetItem* it) { it->setText(0, QStringLiteral("renamed")); }},
      {"the same text", [](QTreeWidgetItem* it) { it->setText(0, it->text(0)); }},
      {"a text past the kept ones", [](QTreeWidgetItem* it) { it->setText(3, QStringLiteral("fourth")); }},
      {"another picture", [&](QTreeWidgetItem* it) { it->setIcon(0, blue); }},
      {"the same picture", [&](QTreeWidgetItem* it) { it->setIcon(0, blue); }},
      {"a null picture", [](QTreeWidgetItem* it) { it->setIcon(0, QIcon()); }},
      {"a colour as decoration", [](QTreeWidgetItem* it) { it->setData(0, Qt::DecorationRole, QColor(Qt::green)); }},
      {"a picture after the colour", [&](QTreeWidgetItem* it) { it->setIcon(0, red); }},
      {"a picture in the second column", [&](QTreeWidgetItem* it) { it->setIcon(1, blue); }},
      {"the same key", [](QTreeWidgetItem* it) { it->setData(0, kListItemKeyRole, QStringLiteral("D7")); }},
      {"a number as key", [](QTreeWidgetItem* it) { it->setData(0, kListItemKeyRole, 5); }},
      {"a key after the number", [](QTreeWidgetItem* it) { it->setData(0, kListItemKeyRole, QStringLiteral("D9")); }},
      {"a key in the second column", [](QTreeWidgetItem* it) { it->setData(1, kListItemKeyRole, QStringLiteral("x")); }},
      {"no key", [](QTreeWidgetItem* it) { it->setData(0, kListItemKeyRole, QVariant()); }},
      {"a tooltip", [](QTreeWidgetItem* it) { it->setToolTip(0, QStringLiteral("tip")); }},
  };
  for (const Change& change : changes) {
    ours->clear();
    theirs->clear();
    change.apply(kept);
    change.apply(plain);
    expectSameCells(*kept, *plain, change.name);
    // A plain item signals the cell it changed; the kept one at least that cell.
    EXPECT_TRUE(ours->contains(*theirs)) << change.name;
    EXPECT_EQ(ours->isEmpty(), theirs->isEmpty()) << change.name;
  }
}

// The kept setters signal a change once they are in a view, over every column shown.
TEST(KeptItem, SettersSignalInAView) {
  QTreeWidget view;
  view.setColumnCount(3);
  auto* kept = new cKeptItem;
  view.addTopLevelItem(kept);
  const auto cells = signalled(view);
  const struct {
    const char* name;
    std::function<void()> apply;
    bool changes;
  } steps[] = {
      {"texts", [&] { kept->SetTexts({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}); }, true},
      {"the same texts", [&] { kept->SetTexts({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}); }, false},
      {"a picture", [&] { kept->SetIcon(solid(Qt::red)); }, true},
      {"a key", [&] { kept->SetKey(QStringLiteral("D1")); }, true},
      {"the same key", [&] { kept->SetKey(QStringLiteral("D1")); }, false},
      {"the same key as a node's", [&] { kept->SetNodeKey(1); }, false},
      {"a node's key", [&] { kept->SetNodeKey(-12); }, true},
      {"the same node's key", [&] { kept->SetNodeKey(-12); }, false},
      {"the same key as text", [&] { kept->SetKey(QStringLiteral("D-12")); }, false},
      {"a key as text after a node's", [&] { kept->SetKey(QStringLiteral("D1")); }, true},
  };
  for (const auto& step : steps) {
    cells->clear();
    step.apply();
    EXPECT_EQ(!cells->isEmpty(), step.changes) << step.name;
    if (step.changes) {
      EXPECT_TRUE(cells->contains(2) && cells->contains(0)) << step.name;
    }
  }
  EXPECT_EQ(view.topLevelItem(0)->text(1), QStringLiteral("b"));
  EXPECT_EQ(view.model()->data(view.model()->index(0, 2)).toString(), QStringLiteral("c"));
  EXPECT_EQ(view.topLevelItem(0)->data(0, kListItemKeyRole).toString(), QStringLiteral("D1"));
}

// The tree's forms, one text and a node's key, read as a plain item's cells do, and a
// later change of either kind leaves no part of the other behind.
TEST(KeptItem, OneTextAndANodesKeyReadAsPlainCells) {
  const QIcon red = solid(Qt::red);
  struct Step {
    const char* name;
    std::function<void(cKeptItem&)> kept;
    std::function<void(QTreeWidgetItem&)> plain;
  };
  const Step steps[] = {
      {"one text", [](cKeptItem& k) { k.SetText(QStringLiteral("node")); },
       [](QTreeWidgetItem& p) { p.setText(0, QStringLiteral("node")); }},
      {"a node's key", [](cKeptItem& k) { k.SetNodeKey(65000); },
       [](QTreeWidgetItem& p) { p.setData(0, kListItemKeyRole, QStringLiteral("D65000")); }},
      {"a null text", [](cKeptItem& k) { k.SetText(QString()); },
       [](QTreeWidgetItem& p) { p.setText(0, QStringLiteral("")); }},
      {"three texts", [](cKeptItem& k) { k.SetTexts({"a", "b", "c"}); },
       [](QTreeWidgetItem& p) {
         p.setText(0, "a");
         p.setText(1, "b");
         p.setText(2, "c");
       }},
      {"one text after three",
       [](cKeptItem& k) { k.SetText(QStringLiteral("only")); },
       [](QTreeWidgetItem& p) {
         p.setText(0, "only");
         p.setData(1, Qt::DisplayRole, QVariant());
         p.setData(2, Qt::DisplayRole, QVariant());
       }},
      {"one text in a list", [](cKeptItem& k) { k.SetTexts({"alone"}); },
       [](QTreeWidgetItem& p) { p.setText(0, "alone"); }},
      {"a text in the third column", [](cKeptItem& k) { k.setText(2, "far"); },
       [](QTreeWidgetItem& p) { p.setText(2, "far"); }},
      {"no texts", [](cKeptItem& k) { k.SetTexts({}); },
       [](QTreeWidgetItem& p) {
         for (int c = 0; c < 3; ++c) p.setData(c, Qt::DisplayRole, QVariant());
       }},
      {"a number in the first column", [](cKeptItem& k) { k.setData(0, Qt::DisplayRole, 4); },
       [](QTreeWidgetItem& p) { p.setData(0, Qt::DisplayRole, 4); }},
      {"a key as text", [](cKeptItem& k) { k.SetKey(QStringLiteral("T5")); },
       [](QTreeWidgetItem& p) { p.setData(0, kListItemKeyRole, QStringLiteral("T5")); }},
      {"a node's key again", [](cKeptItem& k) { k.SetNodeKey(-2147483647 - 1); },
       [](QTreeWidgetItem& p) { p.setData(0, kListItemKeyRole, QStringLiteral("D-2147483648")); }},
      {"a number as key", [](cKeptItem& k) { k.setData(0, kListItemKeyRole, 3); },
       [](QTreeWidgetItem& p) { p.setData(0, kListItemKeyRole, 3); }},
      {"a picture", [&](cKeptItem& k) { k.SetIcon(red); }, [&](QTreeWidgetItem& p) { p.setIcon(0, red); }},
  };
  cKeptItem kept;
  QTreeWidgetItem plain;
  for (const Step& step : steps) {
    step.kept(kept);
    step.plain(plain);
    expectSameCells(kept, plain, step.name);
    // The kept texts; a number is the base's, as a plain item holds it.
    for (int c = 0; c < 4; ++c) {
      const QVariant shown = plain.data(c, Qt::DisplayRole);
      EXPECT_EQ(kept.Text(c), shown.typeId() == QMetaType::QString ? shown.toString() : QString()) << step.name << c;
    }
  }
}
