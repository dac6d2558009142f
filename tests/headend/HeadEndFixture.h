#pragma once
// The station's own dictionary and device types over a fresh network database, for the
// head-end service's tests: the transponder tables' objects and enumerations as the
// start-up loads them, and the two head-end kinds with their NSCRTV roots.
#include "EngineFixture.h"
#include "ModelFixture.h"
#include "cTrsType.h"
#include "cTrsTypeS.h"
#include "modLoadMib.h"

namespace headendtest {

class DictionaryDb : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    enginetest::LoadStationDictionary();
    ModelDb::SetUp();
    for (const auto& [id, root] : {std::pair{10, "1.3.6.1.4.1.17409.1.88"}, std::pair{11, "1.3.6.1.4.1.17409.1.89"}}) {
      auto t = gTrsTypeS().Add(static_cast<qint16>(id));
      t->mibNscrtv = root;
      t->Level = 2;
    }
  }
  void TearDown() override {
    ModelDb::TearDown();
    ReleaseMibs();
  }
};

}  // namespace headendtest
