// The directory collection: free numbers for new nodes, their limit, and its errors.
#include "ModelFixture.h"
#include "StationFolder.h"
#include "modlanguage.h"

namespace {

using modeltest::EmptyModel;

TEST_F(EmptyModel, GetNextDirIdTakesTheSmallestFreeNumber) {
  struct Case {
    std::vector<qint32> Held;
    qint32 Next;
  } cases[] = {
      {{}, 1},
      {{1, 2, 4}, 3},
      {{2, 3}, 1},
      {{1, 2, 3}, 4},
      {{40000, 1}, 2},  // a loaded number above the limit takes nothing below it
  };
  for (const Case& c : cases) {
    gDirInfos().Clear();
    for (qint32 id : c.Held) gDirInfos().Add(id);
    EXPECT_EQ(gDirInfos().GetNextDirID(), c.Next) << c.Held.size();
  }
}

TEST_F(EmptyModel, AFreedNumberIsUsedAgainAndAFullDirectoryRefusesANewNode) {
  StationFolder::SetAppPath(testsupport::BuiltStation());
  LoadLanguageTable("Veltrim", gAppLanguages());
  const int saved = gLanguage;
  gLanguage = 2;
  for (qint32 id = 1; id <= 32767; ++id) gDirInfos().Add(id);
  gDirInfos().Add(32768);  // loaded from a large network; not a number for a new node
  try {
    gDirInfos().GetNextDirID();
    FAIL() << "a number above 32,767 was given";
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number, kUserError);
    EXPECT_EQ(e.Description, GetLanguageText("DirInfos", "lFunction.1"));
    EXPECT_TRUE(e.Description.contains("32,767")) << e.Description.toStdString();
  }
  gLanguage = saved;
  gDirInfos().Remove(500);
  EXPECT_EQ(gDirInfos().GetNextDirID(), 500);
}

TEST_F(EmptyModel, RepeatedAndMissingNodesRaiseTheCollectionsErrors) {
  gDirInfos().Add(7)->DirName = "Area";
  EXPECT_THROW(gDirInfos().Add(7), RaisedError);
  EXPECT_EQ(gDirInfos().Item(7)->DirName, "Area");
  EXPECT_EQ(gDirInfos().Item(8), nullptr);
  EXPECT_THROW(gDirInfos().Remove(8), RaisedError);
  gDirInfos().Remove(7);
  EXPECT_EQ(gDirInfos().Count(), 0);
}

}  // namespace
