#pragma once
// The station's own dictionary and device types over a fresh network database, for the
// head-end service's tests: the transponder tables' objects and enumerations as the
// start-up loads them, and the two head-end kinds with their NSCRTV roots.
#include "DbConnection.h"
#include "ModelFixture.h"
#include "QVADO2.h"
#include "TestSupport.h"
#include "cMIBInfos.h"
#include "cMibEnums.h"
#include "cMibTables.h"
#include "cTrsType.h"
#include "cTrsTypeS.h"
#include "modLoadMib.h"

#include <QDir>

namespace headendtest {

class DictionaryDb : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    DbSource sys;
    sys.FilePath = QDir(testsupport::BuiltStation()).filePath("SysInfo.db");
    gADO().Connection().Open(sys);
    clearDictionary();
    LoadMibInfos();
    LoadMibEnums();
    gADO().Connection().Close();
    ModelDb::SetUp();
    for (const auto& [id, root] : {std::pair{10, "1.3.6.1.4.1.17409.1.88"}, std::pair{11, "1.3.6.1.4.1.17409.1.89"}}) {
      auto t = gTrsTypeS().Add(static_cast<qint16>(id));
      t->mibNscrtv = root;
      t->Level = 2;
    }
  }
  void TearDown() override {
    ModelDb::TearDown();
    clearDictionary();
  }
  static void clearDictionary() {
    gMIBInfos().Clear();
    gMibTables().Clear();
    gMibEnums().Clear();
  }
};

}  // namespace headendtest
