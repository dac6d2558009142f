// Adding head-ends and devices and deleting nodes, on SQLite and PostgreSQL: the fields,
// rows and faces of each kind of new device; a two-level subtree deleted leaves no row
// of its devices, head-ends or directories, and the head-end's route goes; a delete that
// fails half-way leaves that device whole, keeps what went before and says why.
#include "ModelFixture.h"
#include "DeviceBehaviour.h"
#include "DirectoryBehaviour.h"
#include "NetworkEditor.h"
#include "RecordingBoxes.h"
#include "cDba.h"
#include "cDeviceList.h"
#include "cDeviceTree.h"
#include "cHeInfo.h"
#include "cRsDir.h"
#include "modListView.h"

#include <QLabel>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using modeltest::ModelDb;
using modeltest::RecordingRunner;

const QStringList kDeviceTables = {"EntityPhy", "TrsVariable", "TrsProperty", "TrsPropertyDst",
                                   "TrsInfo",   "LogVariable", "LogTrap",     "CrtAlarm"};

class Editor : public ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    auto root = gDirInfos().Add(1);
    root->DirName = "Network";
    root->DirType = cDirInfo::kRoot;
    gDba().DirSaveNew(*root);
    tree.LoadTree();
  }
  void TearDown() override {
    gCrtInfo().objDrag = std::monostate{};
    ModelDb::TearDown();
  }
  // A row of the device in every device table, and an unhandled-alarm row.
  void FillRows(const QString& key) {
    DbConnection& c = conn();
    c.Execute("INSERT INTO EntityPhy (TrsIndex, PhyIndex) VALUES (?, 1)", {key});
    c.Execute("INSERT INTO TrsVariable (TrsIndex, OID, \"Index\", EValue) VALUES (?, '1.3', '0', '1')", {key});
    gDba().PropertySaveNew(key, "1.3.6.1.2", "1");
    gDba().PropertyDstSaveNew(key, "1.3.6.1.3", "1", 2);
    gDba().LogVariableSaveNew(key, "1.3.6.1.2", "1", 5);
    const qint32 id = gDba().LogTrapSaveNew(key, "1.3.6.1.2", "1", "5", 2, "m");
    gDba().CrtAlarmSaveNew(key, "1.3.6.1.2", "1", "5", 2, "m", id);
    auto* row = new QTreeWidgetItem(&lvAlarm);
    row->setData(0, kListItemKeyRole, QStringLiteral("%1,%2,1.3.6.1.2,1").arg(id).arg(key));
  }
  int Rows(const QString& table, const QString& column, const QVariant& key) {
    return one(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {key}).toInt();
  }
  int AlarmRows(const QString& key) {
    int n = 0;
    for (int i = 0; i < lvAlarm.topLevelItemCount(); ++i)
      n += lvAlarm.topLevelItem(i)->data(0, kListItemKeyRole).toString().contains("," + key + ",");
    return n;
  }
  QTreeWidget tv, lv, lvAlarm;
  QLabel label;
  cDeviceTree tree{&tv};
  cDeviceList list{&lv, &label};
  DeviceBehaviour devices{tree, list, nullptr};
  DirectoryBehaviour dirs{tree, devices, nullptr};
  NetworkEditor editor{tree, list, &lvAlarm, devices};
  RecordingRunner runner;
  testsupport::RecordingBoxes dialogs;
};

TEST_P(Editor, EachKindOfNewDevice) {
  editor.AddHeadEndDevice(1, "10.0.0.1:161", 10);
  auto he = gTrsInfos().Item("10.0.0.1:161");
  ASSERT_TRUE(he);
  EXPECT_EQ(he->DirInfo()->DirType, cDirInfo::kSmartHeadEnd);
  EXPECT_EQ(he->DirInfo()->ParentID, 1);
  EXPECT_EQ(he->DirInfo()->DirName, "10.0.0.1:161");
  EXPECT_TRUE(he->isOnline);
  EXPECT_EQ(he->DownFlag, 0);
  EXPECT_TRUE(he->IsHe());
  EXPECT_EQ(one("SELECT Segment FROM HEInfo WHERE HEIP = '10.0.0.1:161'").toString(), "0");
  EXPECT_EQ(Rows("TrsInfo", "TrsIndex", "10.0.0.1:161"), 1);
  EXPECT_EQ(Rows("DirInfo", "DirID", he->DirID), 1);
  ASSERT_TRUE(tree.GetNodeByDirId(he->DirID));
  EXPECT_EQ(tree.GetNodeByDirId(he->DirID)->parent(), tree.GetNodeByDirId(1));

  editor.AddHeProxyDevice(1, "10.0.0.2:161", 10);
  auto proxy = gTrsInfos().Item("10.0.0.2:161");
  EXPECT_EQ(proxy->DirInfo()->DirType, cDirInfo::kProxyHeadEnd);
  EXPECT_FALSE(proxy->isOnline);
  EXPECT_EQ(proxy->DownFlag, 0);
  EXPECT_FALSE(proxy->SerialNo.isEmpty());
  EXPECT_EQ(one("SELECT HEMask FROM HEInfo WHERE HEIP = '10.0.0.2:161'").toString(), " ");

  auto ip = editor.AddIpTransponder(he->DirID, "10.1.1.7", "r", "w");
  EXPECT_EQ(ip->DirInfo()->DirType, cDirInfo::kDevice);
  EXPECT_EQ(ip->DirInfo()->ParentID, he->DirID);
  EXPECT_TRUE(ip->isOnline);
  EXPECT_EQ(ip->DownFlag, 1);
  EXPECT_EQ(ip->CommunityRead, "r");
  EXPECT_EQ(one("SELECT DownFlag FROM TrsInfo WHERE TrsIndex = '10.1.1.7'").toInt(), 1);

  auto listed = editor.GetOrCreateTrs("0X00AA00000009", "10.0.0.1:161", "0X00AA00000009", "10.9.0.9");
  EXPECT_EQ(listed->DirInfo()->ParentID, he->DirID);
  EXPECT_EQ(listed->HEIP, "10.0.0.1:161");
  EXPECT_EQ(listed->CommunityWrite, "0X00AA00000009");
  EXPECT_EQ(listed->IpAddress(), "10.9.0.9");
  EXPECT_THROW(editor.GetOrCreateTrs("0X00AA0000000A", "10.0.0.9:161", "0X00AA0000000A", "10.9.0.10"), RaisedError);
  EXPECT_EQ(gTrsInfos().Item("0X00AA0000000A"), nullptr);
}

TEST_P(Editor, ATwoLevelSubtreeLeavesNoRowBehind) {
  // Network ─ North ─ Room ─ 10.1.1.7
  //                 └ head-end 10.0.0.1 ─ 0X…09
  //        └ 10.1.1.8 (kept)
  const qint32 north = cRsDir::DirAddNew(1, cDirInfo::kArea, "North")->DirID;
  const qint32 room = cRsDir::DirAddNew(north, cDirInfo::kArea, "Room")->DirID;
  editor.AddIpTransponder(room, "10.1.1.7", "r", "w");
  editor.AddHeadEndDevice(north, "10.0.0.1:161", 10);
  auto he = gHEInfos().Item("10.0.0.1:161");
  he->Segment = "10.20.0.0";
  he->HEMask = "255.255.0.0";
  he->SaveMe();
  editor.GetOrCreateTrs("0X00AA00000009", "10.0.0.1:161", "0X00AA00000009", "10.20.0.9");
  tree.AddDirNodeAndParents(gTrsInfos().Item("0X00AA00000009")->DirInfo());
  editor.AddIpTransponder(1, "10.1.1.8", "r", "w");
  const QStringList gone = {"10.1.1.7", "10.0.0.1:161", "0X00AA00000009"};
  QList<qint32> goneDirs = {north, room};
  for (const QString& key : gone) {
    FillRows(key);
    goneDirs << gTrsInfos().Item(key)->DirID;
  }
  FillRows("10.1.1.8");
  list.ShowDirTransponders(tree.GetNodeByDirId(room));
  ASSERT_EQ(list.RowCount(), 1);
  gCrtInfo().objDrag = list.Row(NodeKey(gTrsInfos().Item("10.1.1.7")->DirID));

  editor.DeleteNodeTree(tree.GetNodeByDirId(north));

  EXPECT_TRUE(dialogs.Boxes.isEmpty());
  for (const QString& key : gone) {
    SCOPED_TRACE(key.toStdString());
    for (const QString& t : kDeviceTables) EXPECT_EQ(Rows(t, "TrsIndex", key), 0) << t.toStdString();
    EXPECT_EQ(Rows("HEInfo", "HEIP", key), 0);
    EXPECT_EQ(gTrsInfos().Item(key), nullptr);
    EXPECT_EQ(AlarmRows(key), 0);
  }
  for (qint32 id : goneDirs) {
    EXPECT_EQ(Rows("DirInfo", "DirID", id), 0) << id;
    EXPECT_EQ(gDirInfos().Item(id), nullptr) << id;
    EXPECT_EQ(tree.GetNodeByDirId(id), nullptr) << id;
  }
  EXPECT_EQ(gHEInfos().Item("10.0.0.1:161"), nullptr);
  ASSERT_TRUE(modeltest::DrainRouteCommands());
  EXPECT_EQ(runner.Lines, QStringList{"ip route del 10.20.0.0/16 via 10.0.0.1"});
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(gCrtInfo().objDrag));
  // The rest stays.
  for (const QString& t : kDeviceTables) EXPECT_EQ(Rows(t, "TrsIndex", "10.1.1.8"), 1) << t.toStdString();
  EXPECT_EQ(AlarmRows("10.1.1.8"), 1);
  EXPECT_EQ(tv.topLevelItem(0)->childCount(), 1);

  // A root is never deleted.
  editor.DeleteNodeTree(tree.GetNodeByDirId(1));
  EXPECT_TRUE(gDirInfos().Item(1));
  EXPECT_EQ(Rows("DirInfo", "DirID", 1), 1);
}

TEST_P(Editor, ADeleteFailingHalfWayLeavesThatDeviceWhole) {
  // North ─ 10.1.1.7, 10.1.1.8: the second one's alarm rows refuse to go.
  const qint32 north = cRsDir::DirAddNew(1, cDirInfo::kArea, "North")->DirID;
  // Named A and B, the two are deleted in that order.
  editor.AddIpTransponder(north, "10.1.1.7", "r", "w")->SysName = "A";
  editor.AddIpTransponder(north, "10.1.1.8", "r", "w")->SysName = "B";
  devices.UpdateFace(*gTrsInfos().Item("10.1.1.8"));
  devices.UpdateFace(*gTrsInfos().Item("10.1.1.7"));
  ASSERT_EQ(KeyOf(tree.GetNodeByDirId(north)->child(0)),
            NodeKey(gTrsInfos().Item("10.1.1.7")->DirID));
  FillRows("10.1.1.7");
  FillRows("10.1.1.8");
  if (source_.IsPostgres()) {
    conn().Execute("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'injected'; END $$ "
                   "LANGUAGE plpgsql");
    conn().Execute("CREATE TRIGGER refuse BEFORE DELETE ON CrtAlarm FOR EACH ROW WHEN (OLD.TrsIndex = '10.1.1.8') "
                   "EXECUTE FUNCTION refuse()");
  } else {
    conn().Execute("CREATE TRIGGER refuse BEFORE DELETE ON CrtAlarm WHEN OLD.TrsIndex = '10.1.1.8' "
                   "BEGIN SELECT RAISE(ABORT, 'injected'); END");
  }
  auto kept = gTrsInfos().Item("10.1.1.8");
  const qint32 keptDir = kept->DirID;

  editor.DeleteNodeTree(tree.GetNodeByDirId(north));

  // The first device went; the second failed in its last table and is whole.
  EXPECT_EQ(gTrsInfos().Item("10.1.1.7"), nullptr);
  for (const QString& t : kDeviceTables) {
    EXPECT_EQ(Rows(t, "TrsIndex", "10.1.1.7"), 0) << t.toStdString();
    EXPECT_EQ(Rows(t, "TrsIndex", "10.1.1.8"), 1) << t.toStdString();
  }
  EXPECT_EQ(Rows("DirInfo", "DirID", keptDir), 1);
  EXPECT_EQ(Rows("DirInfo", "DirID", north), 1);
  EXPECT_EQ(gTrsInfos().Item("10.1.1.8"), kept);
  EXPECT_EQ(kept->DownFlag, 1);  // not even paused
  EXPECT_TRUE(gDirInfos().Item(keptDir));
  EXPECT_TRUE(tree.GetNodeByDirId(keptDir));
  EXPECT_TRUE(tree.GetNodeByDirId(north));
  EXPECT_EQ(AlarmRows("10.1.1.8"), 1);
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_TRUE(dialogs.Boxes[0].contains("injected")) << dialogs.Boxes[0].toStdString();
}

TEST_P(Editor, DeletingADevicesAlarmsTouchesOnlyThatDevice) {
  editor.AddIpTransponder(1, "10.1.1.7", "r", "w");
  editor.AddIpTransponder(1, "10.1.1.8", "r", "w");
  FillRows("10.1.1.7");
  editor.DeleteTrsAlarms("10.1.1.8");  // nothing to delete
  EXPECT_EQ(lvAlarm.topLevelItemCount(), 1);
  EXPECT_EQ(Rows("LogTrap", "TrsIndex", "10.1.1.7"), 1);
  FillRows("10.1.1.8");
  editor.DeleteTrsAlarms("10.1.1.7");
  EXPECT_EQ(AlarmRows("10.1.1.7"), 0);
  EXPECT_EQ(AlarmRows("10.1.1.8"), 1);
  EXPECT_EQ(Rows("LogTrap", "TrsIndex", "10.1.1.7"), 0);
  EXPECT_EQ(Rows("CrtAlarm", "TrsIndex", "10.1.1.7"), 0);
  EXPECT_EQ(Rows("TrsVariable", "TrsIndex", "10.1.1.7"), 1);
  EXPECT_EQ(Rows("LogTrap", "TrsIndex", "10.1.1.8"), 1);
}

VELTRIM_INSTANTIATE_ENGINES(Editor);

}  // namespace
