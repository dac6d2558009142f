// The directory behaviour: new nodes take the smallest free number and are stored and
// shown; node keys; the head-end a node lies in; the refusals of a move and a move
// stored, on SQLite and PostgreSQL; registration and head-end refresh of a subtree.
#include "DirectoryFaces.h"
#include "HeadEndRefresh.h"
#include "ModelFixture.h"
#include "cDba.h"
#include "cDirInfo.h"
#include "cHeInfo.h"
#include "cRsDir.h"
#include "cTrsInfo.h"

namespace {

using modeltest::ModelDb;
using Refusal = cRsDir::DropRefusal;

// Every request of the directory behaviour as "add N" or "face N".
class RecordingFaces : public DirectoryFaces {
 public:
  RecordingFaces() : installed_(this) {}
  void AddDirNode(const cDirInfo& dir) override { Calls << QStringLiteral("add %1").arg(dir.DirID); }
  void UpdateFace(cDirInfo& dir) override { Calls << QStringLiteral("face %1").arg(dir.DirID); }
  QStringList Calls;

 private:
  ScopedService<DirectoryFaces> installed_;
};

// The head-end refreshes asked for, as "refresh HEIP".
class RecordingRefresh : public HeadEndRefresh {
 public:
  RecordingRefresh() : installed_(this) {}
  void RefreshHe(cHeInfo& he) override {
    Calls << QStringLiteral("refresh ") + he.HEIP;
    he.ReflashRequest = true;
  }
  void HeDected(const QString& heip) override { Calls << QStringLiteral("detect ") + heip; }
  QStringList Calls;

 private:
  ScopedService<HeadEndRefresh> installed_;
};

// Root 1 ─ area 2 ─ head-end A 3 ─ area 4 ─ device 5
//        │                        └ area 6
//        ├ head-end B 7 ─ area 8
//        ├ area 9 ─ device 10
//        └ CMTS 11 ─ channel 12
class Directory : public ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    Dir(1, 0, "Network", cDirInfo::kRoot);
    Dir(2, 1, "North", cDirInfo::kArea);
    HeadEnd(3, 2, "10.0.0.1:161");
    Dir(4, 3, "Room", cDirInfo::kArea);
    Device(5, 4, "0X00AA00000005", "10.0.0.1:161");
    Dir(6, 3, "Rack", cDirInfo::kArea);
    HeadEnd(7, 1, "10.0.0.2:161");
    Dir(8, 7, "Hall", cDirInfo::kArea);
    Dir(9, 1, "South", cDirInfo::kArea);
    Device(10, 9, "10.1.1.10", "");
    Device(11, 1, "10.1.1.11", "", cRsDir::kTypeCmts);
    Dir(12, 11, "3", cDirInfo::kCmtsChannel);
  }
  std::shared_ptr<cDirInfo> Dir(qint32 id, qint32 parent, const char* name, qint32 kind) {
    auto d = gDirInfos().Add(id);
    d->ParentID = parent;
    d->DirName = QLatin1String(name);
    d->DirType = kind;
    d->CoordX = d->CoordY = 500;
    gDba().DirSaveNew(*d);
    return d;
  }
  std::shared_ptr<cTrsInfo> Device(qint32 id, qint32 parent, const char* key, const char* heip, qint32 type = 1) {
    Dir(id, parent, key, cDirInfo::kDevice);
    auto t = gTrsInfos().Add(QLatin1String(key));
    t->DirID = id;
    t->HEIP = QLatin1String(heip);
    t->TypeID = type;
    gDba().TrsSaveNew(*t);
    return t;
  }
  void HeadEnd(qint32 id, qint32 parent, const char* key) {
    Device(id, parent, key, "", 10);
    gDirInfos().Item(id)->DirType = cDirInfo::kSmartHeadEnd;
    gHEInfos().Add(QLatin1String(key));
  }
  static std::shared_ptr<cDirInfo> D(qint32 id) { return gDirInfos().Item(id); }
  qint32 StoredParent(qint32 id) { return one("SELECT ParentID FROM DirInfo WHERE DirID = ?", {id}).toInt(); }
  RecordingFaces faces_;
  RecordingRefresh refresh_;
  modeltest::RecordingSteps steps_;
};

TEST_P(Directory, ANewNodeTakesTheSmallestFreeNumberAndIsStoredAndShown) {
  gDirInfos().Remove(6);  // a gap below the highest number
  auto north = cRsDir::DirAddNew(2, cDirInfo::kArea, "East");
  EXPECT_EQ(north->DirID, 6);
  EXPECT_EQ(north->ParentID, 2);
  EXPECT_EQ(north->CoordX, 1000);
  EXPECT_EQ(north->CoordY, 1000);
  EXPECT_EQ(faces_.Calls, (QStringList{"add 6", "face 6"}));
  EXPECT_EQ(one("SELECT DirName FROM DirInfo WHERE DirID = 6").toString(), "East");
  EXPECT_EQ(StoredParent(6), 2);
  EXPECT_EQ(one("SELECT CoordX FROM DirInfo WHERE DirID = 6").toDouble(), 1000.0);
  EXPECT_EQ(cRsDir::DirAddNew(1, cDirInfo::kArea, "West")->DirID, 13);
  // A CMTS channel lives in memory only.
  const qint32 channel = cRsDir::DirAddNew(11, cDirInfo::kCmtsChannel, "4")->DirID;
  EXPECT_EQ(channel, 14);
  EXPECT_EQ(one("SELECT COUNT(*) FROM DirInfo WHERE DirID = 14").toInt(), 0);
}

TEST_P(Directory, AFullDirectoryMakesNothing) {
  for (qint32 id = 13; id <= cDirInfos::kMaxNewDirID; ++id) gDirInfos().Add(id);
  const qint32 before = gDirInfos().Count();
  EXPECT_THROW(cRsDir::DirAddNew(1, cDirInfo::kArea, "Full"), RaisedError);
  EXPECT_EQ(gDirInfos().Count(), before);
  EXPECT_TRUE(faces_.Calls.isEmpty());
}

TEST_P(Directory, NodeKeys) {
  for (const char* key : {"D", "Dx", "X12", "D1x", "", "d12", "D-3"}) EXPECT_EQ(cRsDir::Node2Dir(key), nullptr) << key;
  EXPECT_EQ(cRsDir::Node2Dir("D12"), D(12));
  EXPECT_EQ(cRsDir::Node2Dir("D99"), nullptr);
}

TEST_P(Directory, TheHeadEndANodeLiesIn) {
  EXPECT_EQ(cRsDir::FindHeDirIncludeMe(D(5)), D(3));
  EXPECT_EQ(cRsDir::FindHeDirIncludeMe(D(3)), D(3));
  EXPECT_EQ(cRsDir::FindHeDirIncludeMe(D(8)), D(7));
  EXPECT_EQ(cRsDir::FindHeDirIncludeMe(D(10)), nullptr);
  EXPECT_EQ(cRsDir::FindHeDirIncludeMe(D(1)), nullptr);
  EXPECT_TRUE(cRsDir::IsInheritChild(*D(2), *D(5)));
  EXPECT_TRUE(cRsDir::IsInheritChild(*D(5), *D(5)));
  EXPECT_FALSE(cRsDir::IsInheritChild(*D(5), *D(2)));
  // A loop in stored parents ends the walk.
  D(2)->ParentID = 4;
  EXPECT_EQ(cRsDir::FindHeDirIncludeMe(D(9)), nullptr);
  EXPECT_EQ(cRsDir::FindHeDirIncludeMe(D(2)), D(3));
}

TEST_P(Directory, RefusedMovesChangeNothing) {
  const struct Case {
    const char* what;
    qint32 source, target;
    Refusal why;
  } cases[] = {
      {"onto itself", 4, 4, Refusal::IntoOwnSubtree},
      {"onto its own child", 3, 4, Refusal::IntoOwnSubtree},
      {"onto a grandchild", 2, 5, Refusal::IntoOwnSubtree},
      {"onto its own parent", 4, 3, Refusal::AlreadyThere},
      {"a head-end into another head-end", 7, 6, Refusal::NestedHeadEnd},
      {"a head-end onto another head-end", 7, 3, Refusal::NestedHeadEnd},
      {"out of its head-end", 5, 9, Refusal::AcrossHeadEnds},
      {"into another head-end", 5, 8, Refusal::AcrossHeadEnds},
      {"from outside into a head-end", 10, 6, Refusal::AcrossHeadEnds},
      {"a CMTS channel", 12, 9, Refusal::CmtsChannel},
      {"onto a CMTS channel", 10, 12, Refusal::CmtsChannel},
      {"onto a CMTS", 9, 11, Refusal::OntoCmts},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qint32 before = D(c.source)->ParentID;
    EXPECT_EQ(cRsDir::CheckDrop(D(c.source), D(c.target)), c.why);
    EXPECT_FALSE(cRsDir::DropToDir(D(c.source), D(c.target)));
    EXPECT_EQ(D(c.source)->ParentID, before);
    if (c.source != 12) {
      EXPECT_EQ(StoredParent(c.source), before);
    }
  }
  EXPECT_TRUE(faces_.Calls.isEmpty());
}

TEST_P(Directory, AcceptedMovesAreStoredAndRedrawn) {
  const struct Case {
    const char* what;
    qint32 source, target;
  } cases[] = {
      {"between two areas of one head-end", 5, 6},
      {"a head-end onto an area outside every head-end", 3, 9},
      {"an area with its devices outside every head-end", 9, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    faces_.Calls.clear();
    EXPECT_EQ(cRsDir::CheckDrop(D(c.source), D(c.target)), Refusal::None);
    EXPECT_TRUE(cRsDir::DropToDir(D(c.source), D(c.target)));
    EXPECT_EQ(D(c.source)->ParentID, c.target);
    EXPECT_EQ(StoredParent(c.source), c.target);
    EXPECT_EQ(faces_.Calls, QStringList{QStringLiteral("face %1").arg(c.source)});
  }
}

TEST_P(Directory, AMoveTheDatabaseRefusesLeavesTheNodeWhereItWas) {
  conn().Execute("DROP TABLE DirInfo");
  EXPECT_THROW(cRsDir::DropToDir(D(5), D(6)), RaisedError);
  EXPECT_EQ(D(5)->ParentID, 4);
  EXPECT_TRUE(faces_.Calls.isEmpty());
}

TEST_P(Directory, SubtreeRegistrationPauseAndResume) {
  auto inA = gTrsInfos().Item("0X00AA00000005");
  auto direct = gTrsInfos().Item("10.1.1.10");
  const auto stored = [&](const char* key) {
    return one("SELECT DownFlag FROM TrsInfo WHERE TrsIndex = ?", {QString(key)}).toInt();
  };
  for (qint32 state : {0, 1, 3, 4}) {
    SCOPED_TRACE(state);
    inA->DownFlag = state;
    direct->DownFlag = 1;
    steps_.Calls.clear();
    cRsDir::TrsRegPause(*D(2));
    EXPECT_EQ(inA->DownFlag, state == 1 ? 3 : state);
    EXPECT_EQ(direct->DownFlag, 1);  // not below North
    EXPECT_EQ(steps_.Calls.last(), "next");
    if (state == 1) {
      EXPECT_EQ(stored("0X00AA00000005"), 3);
      EXPECT_TRUE(steps_.Calls.contains("face 0X00AA00000005"));
    }
    inA->DownFlag = state;
    cRsDir::TrsRegGo(*D(2));
    EXPECT_EQ(inA->DownFlag, state == 3 ? 1 : state);
  }
}

TEST_P(Directory, SubtreeHeadEndRefresh) {
  auto a = gHEInfos().Item("10.0.0.1:161");
  auto b = gHEInfos().Item("10.0.0.2:161");
  a->LogRequest = b->LogRequest = true;
  cRsDir::HeRefreshGo(*D(2));
  EXPECT_EQ(refresh_.Calls, QStringList{"refresh 10.0.0.1:161"});
  EXPECT_FALSE(a->LogRequest);
  EXPECT_TRUE(b->LogRequest);
  cRsDir::HeRefreshGo(*D(1));
  EXPECT_TRUE(b->ReflashRequest);

  // The table being read now is read to its end.
  gHEInfos().ReflashHEIP = "10.0.0.1:161";
  steps_.Calls.clear();
  cRsDir::HeRefreshPause(*D(1));
  EXPECT_TRUE(a->ReflashRequest);
  EXPECT_FALSE(b->ReflashRequest);
  EXPECT_EQ(steps_.Calls, QStringList{"face 10.0.0.2:161"});
  gHEInfos().ReflashHEIP.clear();
}

VELTRIM_INSTANTIATE_ENGINES(Directory);

}  // namespace
