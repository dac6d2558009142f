// The whole program against the simulated HFC network on loopback: a fresh station
// folder seeded from the running network as the demo's run command does, the start-up
// with the real operator library, the engine and its windows, the login typed into
// the dialog, the registration of every device, an alarm raised on a device that
// reaches the alarm list by its trap and is confirmed there, a head-end added from the
// menu and deleted, the seeded head-end deleted with its transponders, the language
// switched, and the close. A picture of every step is saved.
#include "HfcSimNetwork.h"
#include "WindowChecks.h"
#include "PasswordHash.h"
#include "SnmpEngine.h"
#include "StartUp.h"
#include "StationFixture.h"
#include "StationProgram.h"
#include "cAlarmLists.h"
#include "cDeviceTree.h"
#include "cHEInfos.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "frmMain.h"
#include "modListView.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidget>
#include <QUdpSocket>
#include <unistd.h>

namespace {

using enginetest::HfcSimNetwork;
using enginetest::WaitFor;

// The demo's network, as tools/hfcsim/demo.json lays it out.
QJsonArray DemoDevices() {
  QFile f(QStringLiteral(VELTRIM_SOURCE_DIR "/tools/hfcsim/demo.json"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return QJsonDocument::fromJson(f.readAll()).object().value("devices").toArray();
}

quint16 FreeUdpPort() {
  QUdpSocket s;
  s.bind(QHostAddress::LocalHost, 0);
  return s.localPort();
}

class StationProgramTest : public StationFixture {
 protected:
  void SetUp() override {
    StationFixture::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    trapPort = FreeUdpPort();
    Ini("SNMPSetting", "LocalPort", QString::number(trapPort));
    // The station unlocked, so the administrator holds the guarded rights (deleting).
    const QString marker = PasswordHash::Hash("Svc-7Open");
    Ini("SysOption", "SystemUnLockMarker", marker);
    Ini("SysOption", "SystemUnLockInfo", marker);
    // The operator library finds the station folder as the program's --home gives it.
    qputenv("VELTRIM_HOME", dir.path().toLocal8Bit());
  }
  void TearDown() override {
    qunsetenv("VELTRIM_HOME");
    StationFixture::TearDown();
  }
  QString Picture(QWidget* w, const char* step) {
    return windowchecks::SavePicture(w, QStringLiteral("StationProgram_%1_%2").arg(step, GetParam().c_str()));
  }
  // Seeds the station's database from the running network, as the run command does.
  void SeedStation(const HfcSimNetwork& net) {
    QProcess seed;
    seed.start(HFCSIM_STATION, {dir.path(), net.RunFile()});
    ASSERT_TRUE(seed.waitForFinished(60000));
    ASSERT_EQ(seed.exitCode(), 0) << seed.readAllStandardError().toStdString();
  }
  std::shared_ptr<cTrsInfo> Device(const HfcSimNetwork& net, const QString& name) {
    const QString key = net.Keys.value(name);
    if (const auto d = gTrsInfos().Item(key.endsWith(":161") ? key.chopped(4) : key)) return d;
    for (const auto& d : gTrsInfos())
      if (d->IpAddress() == key.section(':', 0, 0) && !d->HEIP.isEmpty()) return d;
    return nullptr;
  }
  // The unhandled-alarm rows of a device.
  static int AlarmRows(frmMain& w, const QString& trsIndex) {
    int n = 0;
    for (int i = 0; i < w.lvAlarm->topLevelItemCount(); ++i)
      n += w.lvAlarm->topLevelItem(i)->data(0, kListItemKeyRole).toString().contains(trsIndex);
    return n;
  }

  quint16 trapPort = 0;
};

TEST_P(StationProgramTest, TheDemoNetworkFromAFreshStationToAConfirmedAlarm) {
  HfcSimNetwork net(DemoDevices(), QStringLiteral("127.0.0.1:%1").arg(trapPort));
  ASSERT_TRUE(net.Started);
  SeedStation(net);

  // Start-up, with the login typed into the operator library's dialog.
  StationProgram program;
  StartUp::Options o;
  o.TavrelLibrary = library;
  program.Wire(o);
  QList<int> ends;
  o.EndProcess = [&](int code) { ends << code; };
  auto s = std::make_unique<StartUp>(std::move(o));
  QStringList asked;  // the questions of the station's message box, each answered OK
  QString typedAddress;  // what the operator types into the input box
  int debugRows = -1;    // the rows the remote-debugging window listed
  bool testerBox = false;
  ModalAnswerer answer([&](QDialog* d) {
    if (d->objectName() == QLatin1String("frmHecDebug")) {
      // Closed once its walk has listed the controller's transponders (or after 30 s).
      auto* list = d->findChild<QTreeWidget*>("lvTrs");
      auto* poll = new QTimer(d);
      auto* since = new QElapsedTimer;
      since->start();
      QObject::connect(poll, &QTimer::timeout, d, [&, d, list, poll, since] {
        if (list->topLevelItemCount() < 3 && since->elapsed() < 30000) return;
        poll->stop();
        delete since;
        debugRows = list->topLevelItemCount();
        Picture(d, "6_remote_debugging");
        d->reject();
      });
      return poll->start(100);
    }
    if (d->objectName() == QLatin1String("frmInputBox")) {
      d->findChild<QLineEdit*>("txtValue")->setText(typedAddress);
      Picture(d, "input");
      return d->findChild<QPushButton*>("cmdOK")->click();
    }
    if (d->objectName() == QLatin1String("frmMsgBox")) {
      asked << d->findChild<QLabel*>("lblPrompt")->text();
      Picture(d, "msgbox");
      return d->findChild<QPushButton*>("cmdOK")->click();
    }
    if (d->objectName() == QLatin1String("frmSetPWD")) {
      // The seeded first password is changed before the login lets the administrator in.
      EXPECT_TRUE(d->findChild<QLabel*>("lblNotice")->isVisible());
      for (QLineEdit* box : d->findChildren<QLineEdit*>("txt")) box->setText("admin-own-1");
      Picture(d, "1_first_password");
      // Pressed once this answer has returned, so that the notice it opens is answered too.
      return QTimer::singleShot(0, d, [d] { d->findChild<QPushButton*>("cmdOK")->click(); });
    }
    if (d->objectName() == QLatin1String("frmPrpHE")) {
      // The head-end's window names its RF tester; its button opens the tester's window,
      // closed here, and then the head-end's own is closed too.
      Picture(d, "5_head_end_property");
      testerBox = d->findChild<QPushButton*>("cmdShowRfChannelTester") != nullptr;
      return QTimer::singleShot(0, d, [d] {
        d->findChild<QPushButton*>("cmdShowRfChannelTester")->click();
        d->reject();
      });
    }
    if (d->objectName() != QLatin1String("frmLogin")) return d->reject();
    EXPECT_EQ(d->windowTitle(), "Log In");  // in the station's language
    d->findChild<QLineEdit*>("txtUserName")->setText("admin");
    d->findChild<QLineEdit*>("txtPassWord")->setText("first-pw");
    Picture(d, "1_login");
    // Pressed once this answer has returned: the new-password dialog it opens is answered too.
    QTimer::singleShot(0, d, [d] { d->findChild<QPushButton*>("cmdOK")->click(); });
  });
  ASSERT_EQ(s->Main(), StartUp::Outcome::Running);
  // The login, then the change of the seeded first password (and its notice).
  EXPECT_EQ(answer.Seen.mid(0, 2), (QStringList{"frmLogin", "frmSetPWD"}));
  frmMain* w = s->MainWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(program.Engine(), nullptr);
  EXPECT_EQ(w->PanelText("Worker"), "[admin]");
  w->resize(1100, 700);
  QTest::qWait(50);
  // The tree holds the seeded network before any device has answered.
  ASSERT_EQ(w->tvTrs->topLevelItemCount(), 1);
  QTreeWidgetItem* root = w->tvTrs->topLevelItem(0);
  EXPECT_EQ(root->text(0), "Network");
  EXPECT_EQ(root->childCount(), 4);  // the two areas, the head-end and the CMTS
  EXPECT_EQ(gTrsInfos().Count(), 11);
  Picture(w, "2_started");

  // Every transponder registers and comes on line, and the head-end that relays for
  // three of them is on line; t3's agent is stopped, and its head-end answers for it
  // that it is not there.
  const QStringList live = {"node1", "node2", "rx1", "rx2", "t1", "t2"};
  for (const QString& name : live + QStringList{"hec1", "t3"})
    ASSERT_NE(Device(net, name), nullptr) << name.toStdString();
  const auto registered = [&] {
    for (const QString& name : live) {
      const auto d = Device(net, name);
      if (!d->isOnline || d->DownFlag != 0 || d->SysName.isEmpty()) return false;
    }
    return Device(net, "hec1")->isOnline && !Device(net, "t3")->isOnline;
  };
  const auto states = [&] {
    std::string out;
    for (const QString& name : live + QStringList{"hec1", "t3"}) {
      const auto d = Device(net, name);
      out += QStringLiteral("%1 %2 online %3 DownFlag %4 name '%5'\n")
                 .arg(name, d->TrsIndex)
                 .arg(d->isOnline)
                 .arg(d->DownFlag)
                 .arg(d->SysName)
                 .toStdString();
    }
    return out;
  };
  ASSERT_TRUE(WaitFor(registered, 150000)) << states();
  // The names and serials the walk read show in the lists, with the on-line mark.
  const auto rx1 = Device(net, "rx1");
  EXPECT_EQ(rx1->SysName, "Receiver West 1");
  EXPECT_FALSE(rx1->SerialNo.isEmpty());
  QTreeWidgetItem* rx1Node = w->Tree().GetNodeByDirId(rx1->DirID);
  ASSERT_NE(rx1Node, nullptr);
  EXPECT_TRUE(rx1Node->text(0).endsWith("Receiver West 1")) << rx1Node->text(0).toStdString();
  w->SelectTreeNode(rx1Node->parent());
  ASSERT_EQ(w->lvTrs->topLevelItemCount(), 4);  // rx1, rx2, the RF channel device and the RF tester
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(w->lvTrs->topLevelItem(i)->text(3), "√");
    EXPECT_TRUE(w->lvTrs->topLevelItem(i)->text(4).startsWith("Receiver West"));
  }
  // The values the walk read are stored, the analog properties among them.
  DbConnection& db = gADO().Connection();
  for (const QString& name : live) {
    const auto d = Device(net, name);
    EXPECT_GT(db.Select("SELECT COUNT(*) FROM TrsVariable WHERE TrsIndex = ?", {d->TrsIndex}).Rows[0][0].toInt(), 0)
        << name.toStdString();
    EXPECT_GT(db.Select("SELECT COUNT(*) FROM TrsProperty WHERE TrsIndex = ?", {d->TrsIndex}).Rows[0][0].toInt(), 0)
        << name.toStdString();
  }
  Picture(w, "3_registered");

  // The CMTS's registration ends in its table walks: its two channel pairs get their
  // nodes below it and its node lists them.
  const auto cmts = Device(net, "cmts1");
  ASSERT_NE(cmts, nullptr);
  QTreeWidgetItem* cmtsNode = w->Tree().GetNodeByDirId(cmts->DirID);
  ASSERT_NE(cmtsNode, nullptr);
  ASSERT_TRUE(WaitFor([&] { return cmtsNode->childCount() == 2 && cmts->CmtsChannelCol.Count() == 4; }, 60000))
      << "DownFlag " << cmts->DownFlag << " at " << cmts->LastOID.toStdString();
  EXPECT_EQ(cmts->TypeID, 29);
  ASSERT_TRUE(WaitFor([&] { return cmtsNode->child(1)->text(0) == "2_4[54.8dBmV]1/1"; }, 30000))
      << cmtsNode->child(1)->text(0).toStdString();
  EXPECT_EQ(cmtsNode->child(0)->text(0), "1_3[55.0dBmV]2/3");
  w->SelectTreeNode(cmtsNode);
  ASSERT_EQ(w->lvTrs->topLevelItemCount(), 2);
  EXPECT_EQ(w->lvTrs->headerItem()->text(0), "插槽");
  EXPECT_EQ(w->lvTrs->topLevelItem(0)->text(3), "2/3");
  w->tvTrs->expandItem(cmtsNode);
  w->SelectTreeNode(cmtsNode->child(0));
  ASSERT_EQ(w->lvTrs->topLevelItemCount(), 3);  // the first upstream's modems
  Picture(w, "3_cmts_modems");

  // A value moved on the simulator: rx1 goes into alarm and its trap reaches the list.
  const int before = AlarmRows(*w, rx1->TrsIndex);
  ASSERT_EQ(net.Tool({"set", "rx1", "temperature", "70"}), 0);
  ASSERT_TRUE(WaitFor([&] { return AlarmRows(*w, rx1->TrsIndex) > before; }, 30000));
  EXPECT_GT(db.Select("SELECT COUNT(*) FROM CrtAlarm WHERE TrsIndex = ?", {rx1->TrsIndex}).Rows[0][0].toInt(), 0);
  EXPECT_TRUE(w->lvLogAlarm->topLevelItem(0)->data(0, kListItemKeyRole).toString().contains(rx1->TrsIndex));
  w->tabRight->setCurrentIndex(2);
  QTest::qWait(50);
  Picture(w, "4_alarm");

  // The operator confirms it with a text of their own: it leaves the unhandled list, its
  // history row and its log row name the operator, and the alarm itself stays current.
  QTreeWidgetItem* alarmRow = nullptr;
  for (int i = 0; i < w->lvAlarm->topLevelItemCount(); ++i)
    if (w->lvAlarm->topLevelItem(i)->data(0, kListItemKeyRole).toString().contains(rx1->TrsIndex))
      alarmRow = w->lvAlarm->topLevelItem(i);
  ASSERT_NE(alarmRow, nullptr);
  const QString alarmKey = alarmRow->data(0, kListItemKeyRole).toString();
  const int logId = alarmKey.section(',', 0, 0).toInt();
  w->lvAlarm->clearSelection();
  alarmRow->setSelected(true);
  w->cboAlarmHandel->setEditText("Fan replaced");
  QTest::mouseClick(w->cmdAlarmHandel, Qt::LeftButton);
  EXPECT_EQ(AlarmRows(*w, rx1->TrsIndex), before);
  const DbRows handled = db.Select("SELECT IsHandel, LoginName, HndMessage FROM LogTrap WHERE LogId = ?", {logId});
  ASSERT_EQ(handled.Rows.size(), 1u);
  EXPECT_EQ(handled.Rows[0][0].toInt(), 1);
  EXPECT_EQ(handled.Rows[0][1].toString(), "admin");
  EXPECT_EQ(handled.Rows[0][2].toString(), "Fan replaced");
  EXPECT_GT(db.Select("SELECT COUNT(*) FROM CrtAlarm WHERE TrsIndex = ?", {rx1->TrsIndex}).Rows[0][0].toInt(), 0);
  QTreeWidgetItem* logRow = w->AlarmLists().LogRow(alarmKey);
  ASSERT_NE(logRow, nullptr);
  EXPECT_EQ(logRow->text(cAlarmLists::Column(w->lvLogAlarm, "LoginName")), "admin");
  EXPECT_EQ(logRow->text(cAlarmLists::Column(w->lvLogAlarm, "HndMessage")), "Fan replaced");
  w->tabRight->setCurrentIndex(3);
  QTest::qWait(50);
  w->lvLogAlarm->horizontalScrollBar()->setValue(w->lvLogAlarm->horizontalScrollBar()->maximum());  // who and how
  Picture(w, "5_confirmed");

  // The seeded head-end's property window opens from its menu once its refresh has read
  // the RF tester it names, and the tester button there opens the tester's window.
  const auto hecRecord = Device(net, "hec1");
  const auto hecEnd = gHEInfos().Item(hecRecord->TrsIndex);
  ASSERT_TRUE(hecEnd);
  ASSERT_TRUE(WaitFor([&] { return !hecEnd->RfChannelDvcIp.isEmpty(); }, 60000)) << "the head-end's tester is never read";
  EXPECT_EQ(hecEnd->RfChannelDvcIp + ":" + QString::number(hecEnd->RfChannelDvcPort), net.Keys.value("rft1"));
  w->tabRight->setCurrentIndex(0);
  w->SelectTreeNode(w->Tree().GetNodeByDirId(hecRecord->DirID));
  const int seenBefore = answer.Seen.size();
  w->Item("mnuHEProperty")->trigger();
  EXPECT_TRUE(testerBox);
  EXPECT_EQ(answer.Seen.mid(seenBefore), (QStringList{"frmPrpHE", "frmPrpTrs"}));

  // A smart head-end added from the root's menu by the address typed into the input
  // box: it shows under the root and is stored, then goes again with the Delete key.
  const int devicesBefore = gTrsInfos().Count();
  const int rootChildren = root->childCount();
  w->tabRight->setCurrentIndex(0);
  w->SelectTreeNode(root);
  typedAddress = "127.0.0.30";
  w->Item("mnuDirAddHe")->trigger();
  const auto addedHe = gHEInfos().Item("127.0.0.30:161");
  ASSERT_TRUE(addedHe);
  EXPECT_EQ(gTrsInfos().Count(), devicesBefore + 1);
  ASSERT_EQ(root->childCount(), rootChildren + 1);
  QTreeWidgetItem* addedNode = nullptr;
  for (int i = 0; i < root->childCount(); ++i)
    if (root->child(i)->text(0).contains("127.0.0.30")) addedNode = root->child(i);
  ASSERT_NE(addedNode, nullptr);
  EXPECT_EQ(db.Select("SELECT COUNT(*) FROM HEInfo WHERE HEIP = ?", {"127.0.0.30:161"}).Rows[0][0].toInt(), 1);
  w->SelectTreeNode(addedNode);
  Picture(w, "6_head_end_added");
  w->tvTrs->setFocus();
  QTest::keyClick(w->tvTrs, Qt::Key_Delete);
  EXPECT_EQ(root->childCount(), rootChildren);
  EXPECT_EQ(gTrsInfos().Count(), devicesBefore);
  EXPECT_FALSE(gHEInfos().Item("127.0.0.30:161"));
  EXPECT_EQ(db.Select("SELECT COUNT(*) FROM HEInfo WHERE HEIP = ?", {"127.0.0.30:161"}).Rows[0][0].toInt(), 0);
  const int askedBefore = asked.size();

  // The head-end menu's remote debugging: once the menu has closed, the controller's
  // window opens and walks its transponder table.
  {
    QTreeWidgetItem* node = w->Tree().GetNodeByDirId(Device(net, "hec1")->DirID);
    ASSERT_NE(node, nullptr);
    w->tabRight->setCurrentIndex(0);
    w->SelectTreeNode(node);
    w->Item("mnuHeDebug")->trigger();
    ASSERT_TRUE(WaitFor([&] { return debugRows >= 0; }, 60000));
    EXPECT_EQ(debugRows, 3);
    EXPECT_TRUE(answer.Seen.contains("frmHecDebug"));
  }

  // The head-end deleted with the Delete key on its node, after the question: its
  // transponders and their alarms go with it, from the windows and the database.
  const auto hec1 = Device(net, "hec1");
  const auto t3 = Device(net, "t3");
  EXPECT_EQ(AlarmRows(*w, t3->TrsIndex), 1);  // its link-down alarm
  w->tabRight->setCurrentIndex(0);
  QTreeWidgetItem* heNode = w->Tree().GetNodeByDirId(hec1->DirID);
  ASSERT_NE(heNode, nullptr);
  w->tvTrs->setFocus();
  w->SelectTreeNode(heNode);
  QTest::keyClick(w->tvTrs, Qt::Key_Delete);
  EXPECT_EQ(asked.size(), askedBefore + 1);
  EXPECT_EQ(w->Tree().GetNodeByDirId(hec1->DirID), nullptr);
  EXPECT_EQ(w->Tree().GetNodeByDirId(t3->DirID), nullptr);
  EXPECT_EQ(root->childCount(), 3);
  EXPECT_EQ(gTrsInfos().Count(), 7);
  EXPECT_EQ(AlarmRows(*w, t3->TrsIndex), 0);
  EXPECT_EQ(db.Select("SELECT COUNT(*) FROM TrsInfo").Rows[0][0].toInt(), 7);
  EXPECT_EQ(db.Select("SELECT COUNT(*) FROM HEInfo").Rows[0][0].toInt(), 0);
  EXPECT_EQ(db.Select("SELECT COUNT(*) FROM CrtAlarm WHERE TrsIndex = ?", {t3->TrsIndex}).Rows[0][0].toInt(), 0);
  Picture(w, "7_head_end_deleted");

  // The language switched to Chinese: the window is translated at once and the choice
  // stored.
  w->Item("mnuToolsLanguageChineseSimple")->trigger();
  EXPECT_TRUE(w->Item("mnuToolsLanguageChineseSimple")->isChecked());
  EXPECT_EQ(w->tabRight->tabText(0), "设备列表");
  // The lists' column captions too, with their rows kept (the root's devices).
  w->SelectTreeNode(root);
  const int listed = w->lvTrs->topLevelItemCount();
  EXPECT_EQ(w->lvTrs->headerItem()->text(1), "MAC地址");
  EXPECT_EQ(w->lvTrs->topLevelItemCount(), listed);
  EXPECT_EQ(w->lvAlarm->headerItem()->text(2), "MAC地址");
  EXPECT_EQ(w->lvLogAlarm->headerItem()->text(2), "MAC地址");
  EXPECT_EQ(IniValue("FormFace", "Language"), "1");
  QTest::qWait(50);
  Picture(w, "8_chinese");

  // Closing writes the view options: the topology lines switched off stay off.
  w->Item("mnuVShowLine")->trigger();
  w->close();
  s.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ends, QList<int>{0});
  EXPECT_EQ(IniValue("FormFace", "ShowLine"), "False");
  EXPECT_EQ(IniValue("FormFace", "LockCoord"), "True");
  EXPECT_EQ(IniValue("FormFace", "LeftList"), "True");
  EXPECT_EQ(IniValue("FormFace", "BottomList"), "True");
}

// The demo as it is really run: every device on port 161, keyed by its address alone
// as an operator types it. Nothing but the login is done in the program: the devices
// register by themselves, and a transponder that its head-end lists as gone off line
// gets its link-down alarm.
TEST_P(StationProgramTest, OnPort161TheDevicesRegisterByThemselvesAndAHeadEndsTransponderIsFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "port 161 needs root";
  {
    QUdpSocket probe;
    ASSERT_TRUE(probe.bind(QHostAddress("127.0.0.11"), 161)) << "another program holds 127.0.0.11:161";
  }
  HfcSimNetwork net(DemoDevices(), QStringLiteral("127.0.0.1:%1").arg(trapPort), HfcSimNetwork::Ports::AsGiven);
  ASSERT_TRUE(net.Started);
  EXPECT_EQ(net.Keys.value("hec1"), "127.0.0.20:161");
  SeedStation(net);

  StationProgram program;
  StartUp::Options o;
  o.TavrelLibrary = library;
  program.Wire(o);
  o.EndProcess = [](int) {};
  auto s = std::make_unique<StartUp>(std::move(o));
  ModalAnswerer answer([&](QDialog* d) {
    if (d->objectName() == QLatin1String("frmMsgBox")) return d->findChild<QPushButton*>("cmdOK")->click();
    if (d->objectName() == QLatin1String("frmSetPWD")) {
      for (QLineEdit* box : d->findChildren<QLineEdit*>("txt")) box->setText("admin-own-1");
      return QTimer::singleShot(0, d, [d] { d->findChild<QPushButton*>("cmdOK")->click(); });
    }
    if (d->objectName() != QLatin1String("frmLogin")) return d->reject();
    d->findChild<QLineEdit*>("txtUserName")->setText("admin");
    d->findChild<QLineEdit*>("txtPassWord")->setText("first-pw");
    // Pressed once this answer has returned: the first-password dialog it opens is
    // answered by the same watcher, which does not run inside its own answer.
    QTimer::singleShot(0, d, [d] { d->findChild<QPushButton*>("cmdOK")->click(); });
  });
  ASSERT_EQ(s->Main(), StartUp::Outcome::Running);
  frmMain* w = s->MainWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(gHEInfos().Item("127.0.0.20")) << "the head-end is keyed without its port";

  const QStringList live = {"node1", "node2", "rx1", "rx2", "t1", "t2"};
  const auto registered = [&] {
    for (const QString& name : live) {
      const auto d = Device(net, name);
      if (!d || !d->isOnline || d->DownFlag != 0 || d->SysName.isEmpty()) return false;
    }
    return true;
  };
  const auto states = [&] {
    std::string out;
    for (const QString& name : live) {
      const auto d = Device(net, name);
      out += name.toStdString() + (d ? QStringLiteral(" online %1 DownFlag %2\n").arg(d->isOnline).arg(d->DownFlag).toStdString()
                                     : std::string(" missing\n"));
    }
    return out;
  };
  ASSERT_TRUE(WaitFor(registered, 150000)) << states();
  // Each value the walks read is stored once, those of the RF devices, whose trees lie
  // past the maker's IP information, too.
  const auto rft1 = Device(net, "rft1");
  ASSERT_TRUE(rft1);
  ASSERT_TRUE(WaitFor([&] { return rft1->DownFlag == 0; }, 60000));
  DbConnection& db = gADO().Connection();
  EXPECT_EQ(db.Select("SELECT COUNT(*) FROM (SELECT TrsIndex, OID, \"Index\" FROM TrsVariable "
                      "GROUP BY TrsIndex, OID, \"Index\" HAVING COUNT(*) > 1) twice")
                .Rows[0][0]
                .toInt(),
            0);

  const auto t1 = Device(net, "t1");
  ASSERT_EQ(AlarmRows(*w, t1->TrsIndex), 0);
  ASSERT_EQ(net.Tool({"offline", "t1"}), 0);
  ASSERT_TRUE(WaitFor([&] { return !t1->isOnline && AlarmRows(*w, t1->TrsIndex) > 0; }, 120000))
      << "t1 online " << t1->isOnline;
  EXPECT_EQ(db.Select("SELECT COUNT(*) FROM CrtAlarm WHERE TrsIndex = ? AND OID = ?",
                      {t1->TrsIndex, "1.3.6.1.6.3.1.1.5.3"})
                .Rows[0][0]
                .toInt(),
            1);
  w->close();
  s.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

VELTRIM_INSTANTIATE_ENGINES(StationProgramTest);

}  // namespace
