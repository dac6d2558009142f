// The groups' rows and rights: a right is held only through a membership, storing the
// rights changes only those listed, and deleting a group leaves nothing of it behind.
#include "GroupStore.h"
#include "MembershipStore.h"
#include "OperatorFixture.h"

#include <algorithm>

namespace {

class GroupStoreTest : public OperatorDb {
 protected:
  void SetUp() override {
    OperatorDb::SetUp();
    Main();
    gLoginState().ConnectionName = Name();
  }
  QList<int> sorted(QList<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

TEST_P(GroupStoreTest, RightsAreStoredPerListedRightAndHeldThroughMembership) {
  const qint32 g = OperatorDb::AddGroup(QStringLiteral("G"));
  const qint32 ann = AddWorker(QStringLiteral("ann"), QVariant());
  Grant(g, 3);
  Grant(g, 99);  // a right no host registered stays

  StoreGroupRights(g, {{3, false}, {4, true}, {5, false}, {6, true}});
  EXPECT_EQ(sorted(GroupRights(g)), (QList<int>{4, 6, 99}));

  EXPECT_FALSE(WorkerHoldsRight(ann, 4));
  AddMemberships(ann, {g, g});
  EXPECT_EQ(WorkerGroups(ann).size(), 1);
  EXPECT_TRUE(WorkerHoldsRight(ann, 4));
  EXPECT_FALSE(WorkerHoldsRight(ann, 3));
  RemoveMembership(ann, g);
  EXPECT_FALSE(WorkerHoldsRight(ann, 4));
}

TEST_P(GroupStoreTest, AddDescribeRenameAndDelete) {
  TavrelLib::AddGroup(QStringLiteral("Night"), QString());
  TavrelLib::AddGroup(QStringLiteral("Day"), QStringLiteral("shift"));
  const QList<GroupRecord> all = ListGroups();
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(all[0].Name, QStringLiteral("Day"));
  EXPECT_EQ(all[0].Description, QStringLiteral("shift"));
  const qint32 night = all[1].Id;
  EXPECT_EQ(GroupDescription(night), QString());  // stored as NULL, read as empty
  EXPECT_TRUE(GroupNameTaken(QStringLiteral("NIGHT")));

  SetGroupDescription(night, QStringLiteral("late"));
  RenameGroup(QStringLiteral("Night"), QStringLiteral("Late"));
  EXPECT_EQ(GroupDescription(night), QStringLiteral("late"));
  EXPECT_FALSE(GroupNameTaken(QStringLiteral("Night")));

  const qint32 ann = AddWorker(QStringLiteral("ann"), QVariant());
  AddMembers(night, {ann});
  Grant(night, 1);
  DeleteGroup(night);
  EXPECT_FALSE(GroupDescription(night));
  EXPECT_TRUE(GroupRights(night).isEmpty());
  EXPECT_TRUE(WorkerGroups(ann).isEmpty());
  EXPECT_TRUE(FindWorker(ann));
  EXPECT_EQ(ListGroups().size(), 1);
}

VELTRIM_INSTANTIATE_ENGINES(GroupStoreTest);

}  // namespace
