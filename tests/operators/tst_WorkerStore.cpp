// The operators' rows: stored passwords are never clear text, names ignore letter case,
// and deleting an operator leaves no membership behind.
#include "MembershipStore.h"
#include "OperatorFixture.h"
#include "WorkerStore.h"

namespace {

class WorkerStoreTest : public OperatorDb {
 protected:
  void SetUp() override {
    OperatorDb::SetUp();
    Main();
    gLoginState().ConnectionName = Name();
  }
};

TEST_P(WorkerStoreTest, AddStoresTheOneWayFormAndReadsBack) {
  TavrelLib::AddWorker({QStringLiteral("ann"), QStringLiteral("7"), QStringLiteral("Ann Lee"), QStringLiteral("s3cret"), true});
  TavrelLib::AddWorker({QStringLiteral("bob"), QString(), QString(), QString(), false});
  const QVariant stored = StoredPwd(QStringLiteral("ann"));
  EXPECT_NE(stored.toString(), QStringLiteral("s3cret"));
  EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("s3cret"), stored.toString()));
  EXPECT_TRUE(StoredPwd(QStringLiteral("bob")).isNull());

  const std::optional<WorkerRecord> ann = FindWorkerByLogin(QStringLiteral("ANN"));
  ASSERT_TRUE(ann);
  EXPECT_EQ(ann->LoginName, QStringLiteral("ann"));
  EXPECT_EQ(ann->WorkerNo, QStringLiteral("7"));
  EXPECT_EQ(ann->WorkerName, QStringLiteral("Ann Lee"));
  EXPECT_TRUE(ann->Paused);
  EXPECT_TRUE(PasswordMatches(QStringLiteral("s3cret"), ann->Password));
  const std::optional<WorkerRecord> bob = FindWorker(FindWorkerByLogin(QStringLiteral("bob"))->Id);
  ASSERT_TRUE(bob);
  EXPECT_FALSE(bob->Password.isValid());  // NULL: only an empty password matches
  EXPECT_TRUE(PasswordMatches(QString(), bob->Password));
  EXPECT_FALSE(FindWorker(9999));

  EXPECT_TRUE(LoginNameTaken(QStringLiteral("aNN")));
  EXPECT_TRUE(WorkerNoTaken(QStringLiteral("7")));
  EXPECT_FALSE(WorkerNoTaken(QStringLiteral("8")));
  // By login name, the built-in administrator first.
  QStringList names;
  for (const WorkerRecord& w : ListWorkers()) names << w.LoginName;
  EXPECT_EQ(names, (QStringList{QStringLiteral("admin"), QStringLiteral("ann"), QStringLiteral("bob")}));
}

TEST_P(WorkerStoreTest, UpdateRenameAndDeleteTouchOnlyTheirOperator) {
  const qint32 ann = OperatorDb::AddWorker(QStringLiteral("ann"), QVariant());
  const qint32 bob = OperatorDb::AddWorker(QStringLiteral("bob"), QVariant());
  const qint32 g = OperatorDb::AddGroup(QStringLiteral("G"));
  Join(ann, g);
  Join(bob, g);

  UpdateWorker(ann, QStringLiteral("12"), QString(), true);
  RenameWorker(QStringLiteral("ann"), QStringLiteral("anna"));
  const std::optional<WorkerRecord> a = FindWorker(ann);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->LoginName, QStringLiteral("anna"));
  EXPECT_EQ(a->WorkerNo, QStringLiteral("12"));
  EXPECT_TRUE(a->Paused);
  EXPECT_EQ(FindWorker(bob)->LoginName, QStringLiteral("bob"));

  DeleteWorker(ann);
  EXPECT_FALSE(FindWorker(ann));
  const QList<WorkerRecord> left = GroupMembers(g);
  ASSERT_EQ(left.size(), 1);
  EXPECT_EQ(left[0].Id, bob);
  EXPECT_TRUE(conn->Select(QStringLiteral("SELECT * FROM WorkerToGroup WHERE WorkerID = ?"), {ann}).Rows.isEmpty());
}

VELTRIM_INSTANTIATE_ENGINES(WorkerStoreTest);

}  // namespace
