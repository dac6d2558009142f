// The CMTS lists in the main window's device list, on the demo station with a CMTS
// added below its root: the channel list of the CMTS's node and the modem list of a
// channel's node, their fixed headers and formatted rows in both languages, the rows
// the walks add and refresh while a list shows (and only then), and the address sort.
#include "DemoNetwork.h"
#include "CmtsFixture.h"
#include "FakeSession.h"
#include "cCmtsLists.h"
#include "cDeviceIcons.h"
#include "cTrsTypeS.h"
#include "frmMain.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

using namespace cmtstest;

namespace {

using shelltest::FakeSession;

constexpr qint32 kCmtsDir = 30;

class CmtsListsTest : public shelltest::DemoStation {
 protected:
  void SetUp() override {
    DemoStation::SetUp();
    gDeviceIcons().LoadDeviceIcons();
    AddObject(kDown + ".6", MibDataType::kScaledInteger)->ValueScale = 0.1F;
    auto type = gTrsTypeS().Add(29);
    type->Icon = "Cmts";
    type->TypeNameCn = "CMTS";
    type->TypeNameEn = "CMTS";
    cmts = gTrsInfos().Add("127.0.0.30");
    cmts->TypeID = 29;
    cmts->DirID = kCmtsDir;
    cmts->isOnline = true;
    cmts->CommunityRead = "public";
    cmts->LogicID = "CMTS Hub 1";
    auto dir = gDirInfos().Add(kCmtsDir);
    dir->ParentID = 1;
    dir->DirName = cmts->TrsIndex;
    dir->DirType = cDirInfo::kDevice;
    engine = MakeEngine(settings, log);
    rs = std::make_unique<cRsCmts>(*engine);
    lists = std::make_unique<cCmtsLists>(*rs);
    views.push_back(std::make_unique<ScopedService<CmtsView>>(rs.get()));
    textsIn = std::make_unique<ScopedService<CmtsChannelTexts>>(&texts);
    listsIn = std::make_unique<ScopedService<CmtsLists>>(lists.get());
  }
  void TearDown() override {
    window.reset();
    listsIn.reset();
    textsIn.reset();
    views.clear();
    lists.reset();
    rs.reset();
    engine.reset();
    gMIBInfos().Clear();
    DemoStation::TearDown();
  }
  frmMain& Window() {
    if (!window) {
      window = std::make_unique<frmMain>(&session);
      frmMain::Services s;
      s.ExitProgram = [] {};
      window->SetServices(s);
      window->LoadFace();
      window->resize(1100, 600);
      window->show();
      QTest::qWait(30);
    }
    return *window;
  }
  void Select(qint32 dirId) {
    QTreeWidgetItem* node = Window().Tree().GetNodeByDirId(dirId);
    ASSERT_TRUE(node) << dirId;
    Window().SelectTreeNode(node);
  }
  // A walk answer of the CMTS, as element 0 hands it over.
  void Row(const QString& tag, int row, std::initializer_list<std::pair<int, QString>> columns) {
    engine->Manager_Response(0, ChannelAnswer("127.0.0.30", 161, tag, row, columns));
  }
  void Modem(const CmRow& r, const QString& from = "127.0.0.30") {
    engine->Manager_Response(0, CmAnswer(from, 161, r));
  }
  // Two downstreams and two upstreams.
  void Channels() {
    Row("8", 3, {{1, "1"}, {6, "550"}});
    Row("8", 4, {{1, "2"}, {6, "548"}});
    Row("9", 7, {{1, "3"}});
    Row("9", 8, {{1, "4"}});
    Row("10", 7, {{1, "1"}, {5, "352"}});
    Row("10", 8, {{1, "1"}, {5, "341"}});
  }
  qint32 ChannelDir(int ifIndex) {
    for (const auto& d : gDirInfos())
      if (d->ParentID == kCmtsDir && d->DirName == QString::number(ifIndex)) return d->DirID;
    return -1;
  }
  QStringList Headers() {
    QStringList out;
    for (int c = 0; c < Window().lvTrs->columnCount(); ++c) out << Window().lvTrs->headerItem()->text(c);
    return out;
  }
  QStringList Texts(const QString& key) {
    QStringList out;
    QTreeWidgetItem* row = Window().DeviceList().Row(key);
    if (!row) return out;
    for (int c = 0; c < Window().lvTrs->columnCount(); ++c) out << row->text(c);
    return out;
  }
  int Rows() { return Window().lvTrs->topLevelItemCount(); }
  // Every header shows whole.
  void ExpectHeadersWhole() {
    QHeaderView* h = Window().lvTrs->header();
    for (int c = 0; c < Window().lvTrs->columnCount(); ++c)
      EXPECT_GE(h->sectionSize(c), h->fontMetrics().horizontalAdvance(Headers()[c]) + 8) << c;
  }

  Settings settings;
  std::vector<SentRequest> log;
  std::unique_ptr<SnmpEngine> engine;
  std::unique_ptr<cRsCmts> rs;
  std::unique_ptr<cCmtsLists> lists;
  cCmtsChannelTexts texts;
  std::vector<std::unique_ptr<ScopedService<CmtsView>>> views;
  std::unique_ptr<ScopedService<CmtsChannelTexts>> textsIn;
  std::unique_ptr<ScopedService<CmtsLists>> listsIn;
  FakeSession session;
  std::unique_ptr<frmMain> window;
  TrsPtr cmts;
};

const QStringList kChannelHeaders{"插槽", "下行发(dBmV)", "上行收信噪(dB)", "Cm在线/总"};
const QStringList kCmHeaders{"名称",         "MacAddress",   "Ip",           "在线",         "下行收(dBmV)",
                             "下行收信噪(dB)", "上行发(dBmV)", "上行收(dBmV)", "上行收信噪(dB)"};

TEST_P(CmtsListsTest, ChannelAndModemListsInBothLanguages) {
  Channels();
  Modem({1, "00A0C9100001", "10.0.0.9", 3, 7, 12, 6, 355});
  Modem({2, "00A0C9100002", "10.0.0.10", 3, 7, -5, 5, 348});
  Modem({3, "00A0C9100003", "10.0.0.11", 4, 8, 30, 6, 339});
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    gLanguage = language;
    window.reset();
    const char* lang = language == 1 ? "zh" : "en";
    Select(kCmtsDir);
    EXPECT_EQ(Headers(), kChannelHeaders);
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Texts("C7"), (QStringList{"1_3", "55.0", "35.2", "1/2"}));
    EXPECT_EQ(Texts("C8"), (QStringList{"2_4", "54.8", "34.1", "1/1"}));
    ExpectHeadersWhole();
    EXPECT_EQ(Window().lblLV->text(), FullPath(Window().Tree().GetNodeByDirId(kCmtsDir)));
    // The row's picture is the channel node's, drawn on the list.
    EXPECT_FALSE(Window().DeviceList().Row("C7")->icon(0).isNull());
    windowchecks::SavePicture(&Window(), QStringLiteral("cmts_channels_%1").arg(QLatin1String(lang)));
    // The channel's tree node tells the same.
    EXPECT_EQ(Window().Tree().GetNodeByDirId(ChannelDir(7))->text(0), "1_3[55.0dBmV]1/2");

    Select(ChannelDir(7));
    EXPECT_EQ(Headers(), kCmHeaders);
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Texts("00A0C9100001"),
              (QStringList{"1", "00A0C9100001", "10.0.0.9", "√", "0.0", "0.0", "0.0", "1.2", "35.5"}));
    EXPECT_EQ(Texts("00A0C9100002")[3], "×");
    EXPECT_EQ(Texts("00A0C9100002")[7], "-0.5");
    ExpectHeadersWhole();
    EXPECT_FALSE(Window().DeviceList().Row("00A0C9100001")->icon(0).isNull());
    windowchecks::SavePicture(&Window(), QStringLiteral("cmts_modems_%1").arg(QLatin1String(lang)));
  }
}

TEST_P(CmtsListsTest, RowsFollowTheWalksWhileTheirNodeIsSelected) {
  Channels();
  Modem({1, "00A0C9100001", "10.0.0.9", 3, 7, 12, 6, 355});
  Select(kCmtsDir);
  ASSERT_EQ(Rows(), 1);
  // A second modem on the channel: its counts in place, no new row.
  Modem({2, "00A0C9100002", "10.0.0.10", 3, 7, -5, 6, 348});
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Texts("C7")[3], "2/2");
  // A modem pairs the second upstream: its row appears.
  Modem({3, "00A0C9100003", "10.0.0.11", 4, 8, 30, 6, 339});
  EXPECT_EQ(Rows(), 2);
  // The channel list takes no modem rows.
  EXPECT_FALSE(Window().DeviceList().Row("00A0C9100003"));

  Select(ChannelDir(7));
  ASSERT_EQ(Rows(), 2);
  Modem({4, "00A0C9100004", "10.0.0.12", 3, 7, 8, 6, 350});
  EXPECT_EQ(Rows(), 3);
  // The next walk meets it again.
  rs->RefreshCmts(cmts);
  Modem({4, "00A0C9100004", "10.0.0.12", 3, 7, 9, 6, 351});
  EXPECT_EQ(Texts("00A0C9100004")[7], "0.9");
  // Another channel's modem leaves the list as it is.
  Modem({5, "00A0C9100005", "10.0.0.13", 4, 8, 1, 6, 340});
  EXPECT_EQ(Rows(), 3);
  // A direct reading of a shown modem lands in its row.
  cSnmpMessage direct = Answer("10.0.0.12", 161, kPublicHex, "12", {{kDown + ".6.2", "45"}});
  direct.LogicInfo = "127.0.0.30|7|00A0C9100004";
  engine->Manager_Response(0, direct);
  EXPECT_EQ(Texts("00A0C9100004")[4], "4.5");

  // Another CMTS's modem leaves the list as it is too.
  TrsPtr other = gTrsInfos().Add("127.0.0.31");
  other->TypeID = 29;
  other->DirID = 31;
  Modem({6, "00A0C9100006", "10.0.0.14", 3, 7, 1, 6, 340}, "127.0.0.31");
  EXPECT_EQ(Rows(), 3);

  // Another node's list is never written into.
  Select(2);
  const int devices = Rows();
  Modem({7, "00A0C9100007", "10.0.0.15", 3, 7, 1, 6, 340});
  EXPECT_EQ(Rows(), devices);
  EXPECT_FALSE(Window().DeviceList().Row("00A0C9100007"));
}

TEST_P(CmtsListsTest, ListsWithHeadersOnly) {
  // Upstreams without modems are not paired: the channel list shows no row.
  Row("9", 7, {{1, "3"}});
  Select(kCmtsDir);
  EXPECT_EQ(Headers(), kChannelHeaders);
  EXPECT_EQ(Rows(), 0);
  // A channel node that names no interface of the CMTS.
  auto stray = gDirInfos().Add(60);
  stray->ParentID = kCmtsDir;
  stray->DirName = "99";
  stray->DirType = cDirInfo::kCmtsChannel;
  window.reset();
  Select(60);
  EXPECT_EQ(Headers(), kCmHeaders);
  EXPECT_EQ(Rows(), 0);
  // Any other node lists its devices as before.
  Select(2);
  EXPECT_EQ(Window().lvTrs->columnCount(), 6);
  EXPECT_EQ(Rows(), 2);
}

TEST_P(CmtsListsTest, TheAddressColumnSortsByOctets) {
  Channels();
  for (const auto& [i, ip] : std::vector<std::pair<int, const char*>>{{1, "10.0.0.10"}, {2, "10.0.0.9"}, {3, "9.1.1.1"}})
    Modem({i, QStringLiteral("00A0C910000%1").arg(i), ip, 3, 7, 0, 6, 0});
  Select(ChannelDir(7));
  Window().DeviceList().lvTrs_ColumnClick(2);
  QStringList order;
  for (int r = 0; r < Rows(); ++r) order << Window().lvTrs->topLevelItem(r)->text(2);
  EXPECT_EQ(order, (QStringList{"9.1.1.1", "10.0.0.9", "10.0.0.10"}));
}

}  // namespace

VELTRIM_INSTANTIATE_ENGINES(CmtsListsTest);
