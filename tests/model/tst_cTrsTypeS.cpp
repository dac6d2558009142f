// Device types: their collection's errors and the name in the interface language.
#include "ModelFixture.h"
#include "modlanguage.h"

namespace {

using modeltest::EmptyModel;

TEST_F(EmptyModel, TypesAreKeyedByNumberAndRefuseRepeatsAndMissingRemovals) {
  auto amp = gTrsTypeS().Add(4);
  amp->Icon = "Amp";
  EXPECT_EQ(gTrsTypeS().Item(4), amp);
  EXPECT_EQ(gTrsTypeS().Item(5), nullptr);
  EXPECT_EQ(gTrsTypeS().Item(65540), nullptr);  // beyond 16 bits: never held
  try {
    gTrsTypeS().Add(4);
    FAIL() << "a repeated type was added";
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number, kErrDuplicateKey);
  }
  EXPECT_EQ(gTrsTypeS().Item(4)->Icon, "Amp");
  try {
    gTrsTypeS().Remove(5);
    FAIL() << "a missing type was removed";
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number, kErrInvalidArgument);
  }
  gTrsTypeS().Remove(4);
  EXPECT_EQ(gTrsTypeS().Count(), 0);
}

TEST_F(EmptyModel, TypeNameFollowsTheLanguageSwitchAtOnce) {
  const int saved = gLanguage;
  auto t = gTrsTypeS().Add(1);
  t->TypeNameCn = "应答器";
  t->TypeNameEn = "Transponder";
  gLanguage = 1;
  EXPECT_EQ(t->TypeName(), "应答器");
  gLanguage = 2;
  EXPECT_EQ(t->TypeName(), "Transponder");
  gLanguage = saved;
}

}  // namespace
