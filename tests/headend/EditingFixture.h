#pragma once
// The head-end windows' tests: a network database on each engine with the root node and
// the two head-end kinds, the built texts, an AppSet.INI of the test's own, the main
// window's real editing of the network (its NetworkEditor over a tree and a list) as the
// windows reach it, the registration steps recorded and every message box recorded.
#include "DeviceBehaviour.h"
#include "DirectoryBehaviour.h"
#include "IniStore.h"
#include "ModelFixture.h"
#include "NetworkEditing.h"
#include "NetworkEditor.h"
#include "RecordingBoxes.h"
#include "StationFolder.h"
#include "WindowChecks.h"
#include "cDba.h"
#include "cDeviceList.h"
#include "cDeviceTree.h"
#include "cDirInfos.h"
#include "cIniFile.h"
#include "cStationOptions.h"
#include "cTrsType.h"
#include "cTrsTypeS.h"

#include <QDir>
#include <QLabel>
#include <QTreeWidget>

namespace headendtest {

using testsupport::RecordingBoxes;

// The main window's editing, without the main window: ManualAddHe is recorded.
class ShellEditing : public NetworkEditing {
 public:
  ShellEditing() : installed_(this) {}
  std::shared_ptr<cTrsInfo> AddIpTransponder(qint32 parentDirId, const QString& key, const QString& r,
                                             const QString& w) override {
    return editor.AddIpTransponder(parentDirId, key, r, w);
  }
  std::shared_ptr<cTrsInfo> GetOrCreateTrs(const QString& key, const QString& heKey, const QString& mac,
                                           const QString& address) override {
    return editor.GetOrCreateTrs(key, heKey, mac, address);
  }
  void ManualAddHe(const QString& HEIP, bool PopupException) override {
    AddedHe << HEIP + (PopupException ? QStringLiteral(" popup") : QStringLiteral(" quiet"));
  }
  QStringList AddedHe;
  QTreeWidget tv, lv, lvAlarm;
  QLabel label;
  cDeviceTree tree{&tv};
  cDeviceList list{&lv, &label};
  DeviceBehaviour devices{tree, list, nullptr};
  DirectoryBehaviour dirs{tree, devices, nullptr};
  NetworkEditor editor{tree, list, &lvAlarm, devices};

 private:
  ScopedService<NetworkEditing> installed_;
};

class EditingDb : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    windowchecks::LoadBuiltTexts();
    iniBefore_ = gIniFile().FileName;
    gIniFile().FileName = QDir(dir_.path()).filePath(QStringLiteral("AppSet.INI"));
    // The station's own communities, which the windows offer: none is built in.
    for (const auto& [name, value] : {std::pair{"SnmpCommunity0", "stationread"}, std::pair{"SnmpCommunity1", "stationwrite"}})
      conn().Execute(QStringLiteral("INSERT INTO CommInfo (CommName, CommValue) VALUES (?, ?)"),
                     {QString::fromLatin1(name), QString::fromLatin1(value)});
    gStationOptions().Unload();
    for (const auto& [id, root] : {std::pair{10, "1.3.6.1.4.1.17409.1.88"}, std::pair{11, "1.3.6.1.4.1.17409.1.89"}}) {
      auto t = gTrsTypeS().Add(static_cast<qint16>(id));
      t->mibNscrtv = root;
      t->Level = 2;
    }
    auto root = gDirInfos().Add(1);
    root->DirName = "Network";
    root->DirType = cDirInfo::kRoot;
    gDba().DirSaveNew(*root);
    editing = std::make_unique<ShellEditing>();
    editing->tree.LoadTree();
  }
  void TearDown() override {
    editing.reset();
    gStationOptions().Unload();
    gIniFile().FileName = iniBefore_;
    gLanguage = 2;
    ModelDb::TearDown();
  }
  QString Ini(const QString& section, const QString& key) {
    return IniStore::GetProfileString(gIniFile().FileName, section, key, 1440);
  }
  std::unique_ptr<ShellEditing> editing;
  modeltest::RecordingSteps steps;
  RecordingBoxes boxes;
  QString iniBefore_;
};

}  // namespace headendtest
