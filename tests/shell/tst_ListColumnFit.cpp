// A list's column grows to the widest cell it was given, exactly as measuring every
// cell would make it, whatever the texts (kerned pairs, ligatures, Chinese, tabs) and
// after the list's font changes.
#include "ListColumnFit.h"

#include <QFont>
#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ListColumnFit, ColumnsGrowToTheWidestCellAsMeasured) {
  const QStringList texts = {
      QStringLiteral("AVAVAVAVAV"),      QStringLiteral("To Te Ty Yo"),  QStringLiteral("office fluff"),
      QStringLiteral("iiiiiiiiiiiiiii"), QStringLiteral("WWWWWWWW"),    QString::fromUtf8("光纤节点 12"),
      QStringLiteral("Node 123456789"),  QStringLiteral("tab\there"),   QString::fromUtf8("Größe ÄÖÜ ß"),
      QStringLiteral("0X0011AB34CD56"),  QStringLiteral("172.16.0.250"), QStringLiteral("1"),
  };
  QTreeWidget list;
  list.setColumnCount(2);
  list.header()->setStretchLastSection(false);
  for (const int pointSize : {9, 14}) {
    QFont font = list.font();
    font.setPointSize(pointSize);
    list.setFont(font);
    for (int c = 0; c < 2; ++c) list.header()->resizeSection(c, 10);
    int widest[2] = {10, 10};
    for (const QString& text : texts) {
      for (int c = 0; c < 2; ++c) {
        ListColumnFit::WidenToCell(&list, c, text);
        widest[c] = std::max(widest[c], ListColumnFit::CellWidth(&list, c, text));
        EXPECT_EQ(list.header()->sectionSize(c), widest[c]) << text.toStdString() << " column " << c;
      }
    }
  }
}

}  // namespace
