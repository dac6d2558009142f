// Directory nodes: their links to parent and device, map position, icon keys with every
// registration mark, and the subtree check, also over a stored cycle.
#include "ModelFixture.h"

namespace {

using modeltest::EmptyModel;

std::shared_ptr<cDirInfo> node(qint32 id, qint32 parent, qint32 type, const QString& name = QString()) {
  auto d = gDirInfos().Add(id);
  d->ParentID = parent;
  d->DirType = type;
  d->DirName = name;
  return d;
}

TEST_F(EmptyModel, NodesLeadToTheirParentAndDevice) {
  auto root = node(1, 0, cDirInfo::kRoot, "Net");
  auto area = node(2, 1, cDirInfo::kSubHeadEnd, "East");
  auto dev = node(3, 2, cDirInfo::kDevice, "10.0.0.5");
  auto lost = node(4, 99, cDirInfo::kArea, "Lost");
  EXPECT_EQ(root->ParentDir(), nullptr);
  EXPECT_EQ(area->ParentDir(), root);
  EXPECT_EQ(lost->ParentDir(), nullptr);  // a parent that is not loaded
  EXPECT_EQ(dev->IncludedTrs(), nullptr);
  auto trs = gTrsInfos().Add("10.0.0.5");
  EXPECT_EQ(dev->IncludedTrs(), trs);
  EXPECT_FALSE(dev->IsHe());
  gHEInfos().Add("10.0.0.5");
  EXPECT_TRUE(dev->IsHe());
  EXPECT_FALSE(area->IsHe());
}

TEST_F(EmptyModel, RelativeCoordinatesFollowTheMapView) {
  auto d = node(1, 0, cDirInfo::kArea);
  d->CoordX = 1500;
  d->CoordY = 300;
  gCrtInfo().CoordLeft = 500;
  gCrtInfo().CoordTop = 100;
  gCrtInfo().CrtMapScale = 0.5;
  EXPECT_FLOAT_EQ(d->CoordXRelative(), 500);
  EXPECT_FLOAT_EQ(d->CoordYRelative(), 100);
  gCrtInfo().CrtMapScale = 0;
}

TEST_F(EmptyModel, NodesWithoutADeviceShowTheirKind) {
  const std::pair<qint32, const char*> cases[] = {
      {cDirInfo::kRoot, "Root"},     {cDirInfo::kSubHeadEnd, "OptHead,4"}, {cDirInfo::kCmtsChannel, "Model,0"},
      {cDirInfo::kArea, "Dir"},      {cDirInfo::kDevice, "Dir"},           {0, "Dir"},
  };
  qint32 id = 1;
  for (const auto& [type, key] : cases) EXPECT_EQ(node(id++, 0, type, "x")->GetDirIconName(), key) << type;
}

TEST_F(EmptyModel, DeviceNodesShowTheTypeIconOrTheRegistrationMark) {
  gTrsTypeS().Add(2)->Icon = "OptStn";
  auto he = gHEInfos().Add("10.9.0.1");
  struct Case {
    const char* Name;
    qint32 DownFlag;
    bool Online;
    qint32 NeStatus;
    bool TimedOut;
    QString LastOID;
    enum Slot { None, Station, HeadEnd } Walked;
    bool BehindHeadEnd;
    const char* Key;
  } cases[] = {
      {"registered, online, minor", 0, true, 4, false, "", Case::None, false, "OptStn,1"},
      {"registered, online, major", 0, true, 2, false, "", Case::None, false, "OptStn,2"},
      {"registered, online, normal", 0, true, 0, false, "", Case::None, false, "OptStn,0"},
      {"registered, off line", 0, false, 4, false, "", Case::None, false, "OptStn,3"},
      {"pending, off line", 1, false, 0, false, "", Case::Station, false, "R3"},
      {"paused, off line", 3, false, 0, true, "1.3", Case::None, false, "R3"},
      {"walked directly, no answer", 1, true, 0, false, "", Case::Station, false, "R9"},
      {"walked directly, answered", 1, true, 0, false, "1.3.6", Case::Station, false, "R10"},
      {"walked behind head-end", 1, true, 0, false, "", Case::HeadEnd, true, "R9"},
      {"waiting behind the walked one", 1, true, 0, false, "", Case::None, false, "R1"},
      {"waiting, answered before", 1, true, 0, false, "1.3", Case::None, false, "R2"},
      {"in the other slot", 1, true, 0, false, "", Case::Station, true, "R1"},
      {"paused after a time-out", 3, true, 0, true, "", Case::None, false, "R11"},
      {"paused after a time-out, answered", 3, true, 0, true, "1.3", Case::None, false, "R12"},
      {"paused", 3, true, 0, false, "", Case::None, false, "R5"},
      {"paused, answered", 3, true, 0, false, "1.3", Case::None, false, "R6"},
      {"unlisted", 4, true, 0, false, "", Case::None, false, "R7"},
      {"unlisted, answered", 4, true, 0, false, "1.3", Case::None, false, "R8"},
      {"pending with a time-out", 1, true, 0, true, "", Case::None, false, "R1"},
      // States the system never sets still get a mark by the same rule.
      {"state 2", 2, true, 0, false, "", Case::None, false, "R3"},
      {"state 2, answered", 2, true, 0, false, "1.3", Case::None, false, "R4"},
      {"state 5", 5, true, 0, false, "", Case::Station, false, "R9"},
      {"state 5, answered", 5, true, 0, false, "1.3", Case::None, false, "R10"},
  };
  qint32 id = 1;
  for (const Case& c : cases) {
    const QString key = QStringLiteral("10.0.0.%1").arg(id);
    auto trs = gTrsInfos().Add(key);
    trs->TypeID = 2;
    trs->DownFlag = c.DownFlag;
    trs->isOnline = c.Online;
    trs->NeStatus = c.NeStatus;
    trs->IsSnmpTimerOut = c.TimedOut;
    trs->LastOID = c.LastOID;
    trs->HEIP = c.BehindHeadEnd ? he->HEIP : QString();
    gCrtInfo().RegTrs = c.Walked == Case::Station ? trs : nullptr;
    he->RegTrs = c.Walked == Case::HeadEnd ? trs : nullptr;
    trs->DirID = id;
    EXPECT_EQ(node(id++, 0, cDirInfo::kDevice, key)->GetDirIconName(), c.Key) << c.Name;
  }
}

TEST_F(EmptyModel, HeadEndNodesShowProxyAndRefreshIcons) {
  gTrsTypeS().Add(10)->Icon = "HEC";
  struct Case {
    qint32 NodeType;
    bool Reflash;
    const char* Reading;
    const char* Key;
  } cases[] = {
      {cDirInfo::kProxyHeadEnd, true, "10.1.0.1", "HE,4"},  // a proxy head-end, whatever its state
      {cDirInfo::kSmartHeadEnd, true, "10.1.0.1", "Reflashb"},
      {cDirInfo::kSmartHeadEnd, true, "10.1.0.2", "Reflasha"},
      {cDirInfo::kSmartHeadEnd, true, "", "Reflasha"},
      {cDirInfo::kSmartHeadEnd, false, "10.1.0.1", "HEC,2"},
  };
  auto he = gHEInfos().Add("10.1.0.1");
  auto trs = gTrsInfos().Add("10.1.0.1");
  trs->TypeID = 10;
  trs->isOnline = true;
  trs->NeStatus = 2;
  trs->DirID = 5;
  auto n = node(5, 0, 0, "10.1.0.1");
  for (const Case& c : cases) {
    n->DirType = c.NodeType;
    he->ReflashRequest = c.Reflash;
    gHEInfos().ReflashHEIP = c.Reading;
    EXPECT_EQ(n->GetDirIconName(), c.Key) << c.NodeType << c.Reading;
  }
  // A type that is not loaded gives no icon rather than a wrong one.
  he->ReflashRequest = false;
  trs->TypeID = 77;
  EXPECT_EQ(n->GetDirIconName(), "");
}

TEST_F(EmptyModel, DevicesBehindAHeadEndThatIsNotLoadedStillShowAMark) {
  auto trs = gTrsInfos().Add("0X001122334455");
  trs->HEIP = "10.7.7.7";
  trs->DownFlag = 1;
  trs->isOnline = true;
  EXPECT_EQ(node(1, 0, cDirInfo::kDevice, trs->TrsIndex)->GetDirIconName(), "R1");
}

TEST_F(EmptyModel, SubtreeCheckWalksUpAndStopsOnAStoredCycle) {
  auto root = node(1, 0, cDirInfo::kRoot);
  auto child = node(2, 1, cDirInfo::kSubHeadEnd);
  auto grandchild = node(3, 2, cDirInfo::kArea);
  EXPECT_TRUE(child->IsInChildTrs(*child));
  EXPECT_FALSE(child->IsInChildTrs(*root));
  EXPECT_TRUE(child->IsInChildTrs(*grandchild));
  EXPECT_TRUE(root->IsInChildTrs(*grandchild));
  // 4 -> 5 -> 6 -> 4: a cycle that the stored data holds.
  auto a = node(4, 6, cDirInfo::kArea);
  auto b = node(5, 4, cDirInfo::kArea);
  auto c = node(6, 5, cDirInfo::kArea);
  auto self = node(7, 7, cDirInfo::kArea);
  EXPECT_FALSE(root->IsInChildTrs(*a));
  EXPECT_TRUE(a->IsInChildTrs(*c));
  EXPECT_TRUE(c->IsInChildTrs(*a));
  EXPECT_FALSE(root->IsInChildTrs(*self));
  EXPECT_TRUE(self->IsInChildTrs(*self));
}

}  // namespace
