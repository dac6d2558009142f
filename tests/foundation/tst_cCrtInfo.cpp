// The current-state object's start values and its fixed database names.
#include "cCrtInfo.h"

#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {

TEST(CrtInfo, StartsEmptyAndNamesTheDatabases) {
  cCrtInfo info;
  EXPECT_EQ(info.SysDatabase(), "SysInfo.db");
  EXPECT_EQ(info.UserDataBase(), "Veltrim.db");
  EXPECT_EQ(info.RegTrs, nullptr);
  EXPECT_EQ(info.RootDirInMap, nullptr);
  EXPECT_FALSE(info.IsDebug);
  EXPECT_EQ(info.CrtMapScale, 0.0);
  EXPECT_EQ(info.CoordLeft, 0.0);
  EXPECT_EQ(info.KeyboardShift, 0);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(info.objDrag));
  EXPECT_EQ(&gCrtInfo(), &gCrtInfo());
}

TEST(CrtInfo, DragObjectHoldsATreeNodeUntilCleared) {
  QTreeWidgetItem node;
  gCrtInfo().objDrag = &node;
  ASSERT_TRUE(std::holds_alternative<QTreeWidgetItem*>(gCrtInfo().objDrag));
  EXPECT_EQ(std::get<QTreeWidgetItem*>(gCrtInfo().objDrag), &node);
  gCrtInfo().objDrag = std::monostate{};
  EXPECT_TRUE(std::holds_alternative<std::monostate>(gCrtInfo().objDrag));
}

}  // namespace
