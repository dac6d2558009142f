// The proxy's remote-debugging window, its type list and its device dialog over
// recording transports: the type walk before the device walk, the rows decorated (a
// type without a row keeps its number and the walk goes on), the type switch and the
// re-read of its row, the commands (delete after a question), keys, the dialog's
// validation in order, its 74-byte entry, the first free number and the type choice.
#include "HecDebugFixture.h"
#include "ModalAnswerer.h"
#include "HeDetection.h"
#include "HeRefreshCycle.h"
#include "HeTrsListView.h"
#include "RecordingReports.h"
#include "StationHeadEndWindows.h"
#include "WindowChecks.h"
#include "cCrtInfo.h"
#include "frmHechDebug.h"
#include "frmHechDvcType.h"
#include "frmHechMacInfo.h"
#include "frmHechTrsPrp.h"
#include "modListView.h"
#include "modPublicFunction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace headendtest;

namespace {

const QString kHech = "1.3.6.1.4.1.17409.1.89";
const QString kCol = kHech + ".2.2.1.";
const QString kType = kHech + ".5.1.1.";

QString deviceWalk(int row) {
  QStringList v;
  for (int c = 2; c <= 11; ++c) v << kCol + QString::number(c) + (row ? "." + QString::number(row) : QString());
  return v.join(',');
}
QString typeVars(int row) {
  QStringList v;
  for (int c = 2; c <= 4; ++c) v << kType + QString::number(c) + (row ? "." + QString::number(row) : QString());
  return v.join(',');
}
QString readBack(int row) {
  QStringList v;
  for (int c = 2; c <= 11; ++c) v << kCol + QString::number(c) + "." + QString::number(row);
  return "2 160 " + v.join(',') + " 7";
}

struct TypeRow {
  int Index;
  QString DvcID, Name;
  bool Enabled;
};
const std::vector<TypeRow> kTypes = {
    {1, "1", "Optical receiver", true}, {2, "5", "Amplifier", false}, {3, "2", "Power supply", true},
    {8, "7", "Optical switch", true}};

struct Device {
  int Index;
  QString Type, Port, Ip, Udp, Phy = "A1";
};

class HechDebug : public HecDebugDb {
 protected:
  void SetUp() override {
    HecDebugDb::SetUp();
    windowchecks::LoadBuiltTexts();
    hech = gTrsInfos().Item(kHeip);
    hech->TypeID = 11;
    hech->isOnline = true;
  }
  void TearDown() override {
    gCrtInfo().IsDebug = false;
    HecDebugDb::TearDown();
  }
  // A type row as the type walk (GetNext) or its re-read (Get) brings it.
  void TypeAnswer(const TypeRow& t, qint32 command = 161) {
    Answer("127.0.0.20", 161,
           {{kType + "2." + QString::number(t.Index), t.DvcID},
            {kType + "3." + QString::number(t.Index), StringToHex(t.Name)},
            {kType + "4." + QString::number(t.Index), t.Enabled ? "1" : "2"}},
           0, command);
  }
  // A device row, columns 2 to 11, as a walk step or a read-back brings it.
  void DeviceAnswer(const Device& d, qint32 command = 161) {
    const QString n = QString::number(d.Index);
    const QStringList values = {"127.0.0." + QString::number(40 + d.Index), "00A0C90000" + n.rightJustified(2, '0'),
                                "1", StringToHex("dev" + n), StringToHex(d.Phy), d.Port, d.Type, "01", d.Ip, d.Udp};
    cSnmpMessage m = enginetest::Answer("127.0.0.20", 161, "7075626C6963", "7", {});
    m.SnmpCommandType = command;
    for (int c = 2; c <= 11; ++c) {
      auto v = std::make_shared<cSnmpVariable>();
      v->OID = kCol + QString::number(c) + "." + n;
      v->Value = values[c - 2];
      m.Variables->Add(v);
    }
    engine->Manager_Response(0, m);
  }
  // A window on the proxy whose type walk found the types given and whose device walk
  // found the devices given, then ended.
  std::unique_ptr<frmHechDebug> Open(const std::vector<Device>& devices, bool maintenance = false,
                                     const std::vector<TypeRow>& types = kTypes) {
    gCrtInfo().IsDebug = maintenance;
    auto w = std::make_unique<frmHechDebug>(*engine);
    w->chkAutoUpdate->setChecked(false);
    w->NewDebug(kHeip, "HECH East");
    for (const TypeRow& t : types) TypeAnswer(t);
    Answer("127.0.0.20", 161, {{kType + "3.1", StringToHex("x")}}, 0, 161);
    for (const Device& d : devices) DeviceAnswer(d);
    Answer("127.0.0.20", 161, {{kCol + "3.1", "x"}}, 0, 161);
    Sent();
    return w;
  }
  static void select(frmHechDebug& w, int index) {
    w.lvTrs->setCurrentItem(w.Row(index));
    w.Row(index)->setSelected(true);
  }
  static QString text(const char* section, int n) {
    return GetLanguageText(section, QStringLiteral("lFunction.%1").arg(n));
  }
  TrsPtr hech;
};

TEST_P(HechDebug, ColumnsFollowMaintenanceMode) {
  windowchecks::LoadBuiltTexts();
  gLanguage = 2;
  struct Case {
    bool Maintenance;
    QStringList Keys, Captions;
  } cases[] = {
      {false,
       {"C1", "C2", "C3", "C4", "C8", "C10", "C11", "C6", "C7"},
       {"No", "IP", "MAC", "OnLine", "Device Type", "Device IP", "UDP Port", "Physical Address", "Port"}},
      {true,
       {"C1", "C2", "C3", "C4", "C8", "C10", "C11", "C6", "C7", "C5", "C9"},
       {"No", "IP", "MAC", "OnLine", "Device Type", "Device IP", "UDP Port", "Physical Address", "Port", "Name",
        "Status"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Maintenance);
    gCrtInfo().IsDebug = c.Maintenance;
    frmHechDebug w(*engine);
    QStringList keys, captions;
    for (int i = 0; i < w.lvTrs->columnCount(); ++i) {
      keys << w.lvTrs->headerItem()->data(i, kColumnKeyRole).toString();
      captions << w.lvTrs->headerItem()->text(i);
    }
    EXPECT_EQ(keys, c.Keys);
    EXPECT_EQ(captions, c.Captions);
    EXPECT_EQ(w.lvTrs->headerItem()->data(w.ColumnOf("C7"), Qt::UserRole).toString(), "Number");
    EXPECT_EQ(w.cmdMacInfo->isEnabled(), c.Maintenance);
  }
  gLanguage = 1;
}

TEST_P(HechDebug, TheTypeWalkThenTheDeviceWalkWithDecoratedRows) {
  frmHechDebug w(*engine);
  w.chkAutoUpdate->setChecked(false);
  w.NewDebug(kHeip, "HECH East");
  EXPECT_EQ(w.windowTitle(), "[127.0.0.20:161]-HECH East");
  EXPECT_EQ(w.DvcType().HEIP, kHeip);
  EXPECT_EQ(Sent(), QStringList{"2 161 " + typeVars(0) + " 7"});
  EXPECT_FALSE(w.btnRefresh->isEnabled());
  w.RefreshList();
  EXPECT_TRUE(Sent().isEmpty()) << "no device walk before the types are read";
  TypeAnswer(kTypes[0]);
  EXPECT_EQ(Sent(), QStringList{"2 161 " + typeVars(1) + " 7"});
  for (size_t i = 1; i < kTypes.size(); ++i) TypeAnswer(kTypes[i]);
  Sent();
  const QTreeWidget* lvDvc = w.DvcType().lvDvc;
  ASSERT_EQ(lvDvc->topLevelItemCount(), 4);
  const QTreeWidgetItem* r8 = GetListItemByKey(lvDvc, "R8");
  ASSERT_TRUE(r8);
  EXPECT_EQ(r8->text(0), "8");
  EXPECT_EQ(frmHechDebug::Cell(lvDvc, r8, "C2"), "7");
  EXPECT_EQ(frmHechDebug::Cell(lvDvc, r8, "C3"), "Optical switch");
  EXPECT_EQ(frmHechDebug::Cell(lvDvc, r8, "C4"), "√");
  EXPECT_EQ(frmHechDebug::Cell(lvDvc, GetListItemByKey(lvDvc, "R2"), "C4"), "×");

  // The type walk leaves its first column: the device walk starts.
  Answer("127.0.0.20", 161, {{kType + "3.1", StringToHex("Optical receiver")}}, 0, 161);
  EXPECT_EQ(Sent(), QStringList{"2 161 " + deviceWalk(0) + " 7"});
  EXPECT_TRUE(w.Walking());
  DeviceAnswer({1, "2", "3", "10.1.2.3", "5000"});
  EXPECT_EQ(w.Cell(w.Row(1), "C8"), "Power supply") << "type 2 is named by type row R3";
  EXPECT_EQ(w.Cell(w.Row(1), "C7"), "4");
  EXPECT_EQ(w.Cell(w.Row(1), "C10"), "10.1.2.3");
  EXPECT_EQ(w.Cell(w.Row(1), "C11"), "5000");
  EXPECT_EQ(w.Cell(w.Row(1), "C6"), "A1");
  EXPECT_EQ(Sent(), QStringList{"2 161 " + deviceWalk(1) + " 7"});
  // A type without a row keeps its number, and the walk goes on.
  DeviceAnswer({2, "9", "255", "0.0.0.0", "5000"});
  EXPECT_EQ(w.Cell(w.Row(2), "C8"), "9");
  EXPECT_EQ(w.Cell(w.Row(2), "C7"), "") << "port 255: none";
  EXPECT_EQ(w.Cell(w.Row(2), "C10"), "");
  EXPECT_EQ(w.Cell(w.Row(2), "C11"), "");
  EXPECT_EQ(Sent(), QStringList{"2 161 " + deviceWalk(2) + " 7"});

  // The Set answers of reboot, delete and detect, another host's answer and the
  // Refresh key neither end the walk nor start another.
  Answer("127.0.0.20", 161, {{kHech + ".1.10.0", "1"}}, 0, 163);
  Answer("127.0.0.20", 161, {{kHech + ".3.12.0", "0"}}, 0, 163);
  Answer("127.0.0.20", 161, {{kHech + ".3.9.0", "0"}}, 0, 163);
  Answer("127.0.0.30", 161, {{kCol + "3.1", "x"}}, 0, 161);
  QTest::keyClick(&w, Qt::Key_F);
  EXPECT_TRUE(w.Walking());
  EXPECT_TRUE(Sent().isEmpty());
  // The walk leaves column 2: it ends; a refresh walks again.
  Answer("127.0.0.20", 161, {{kCol + "3.1", "x"}}, 0, 161);
  EXPECT_FALSE(w.Walking());
  EXPECT_TRUE(w.btnRefresh->isEnabled());
  w.RefreshList();
  EXPECT_EQ(Sent(), QStringList{"2 161 " + deviceWalk(0) + " 7"});
  // A step past the proxy's tables ends it too.
  Answer("127.0.0.20", 161, {{kHech + ".3.1.0", "127.0.0.20"}}, 0, 161);
  EXPECT_FALSE(w.Walking());
}

TEST_P(HechDebug, TheTypeSwitchAndTheReReadOfItsRow) {
  auto w = Open({{1, "7", "0", "10.1.2.3", "161"}});
  frmHechDvcType& types = w->DvcType();
  types.show();
  QTest::qWait(20);
  QTreeWidgetItem* r8 = GetListItemByKey(types.lvDvc, "R8");
  QTest::mouseDClick(types.lvDvc->viewport(), Qt::LeftButton, {}, types.lvDvc->visualItemRect(r8).center());
  EXPECT_EQ(Sent(), QStringList{"0 163 " + kHech + ".5.2.0=7 7"});
  // The proxy's answer: the type row of index 8 is read again, and its answer rewrites it.
  Answer("127.0.0.20", 161, {{kHech + ".5.2.0", "7"}}, 0, 163);
  EXPECT_EQ(Sent(), QStringList{"2 160 " + typeVars(8) + " 7"});
  TypeAnswer({8, "7", "Optical switch", false}, 160);
  EXPECT_EQ(frmHechDebug::Cell(types.lvDvc, r8, "C4"), "×");
  EXPECT_TRUE(Sent().isEmpty()) << "the re-read walks no further";
  // The Space key switches the remembered type too; the operator's close only hides.
  types.lvDvc->setFocus();
  QTest::keyClick(types.lvDvc, Qt::Key_Space);
  EXPECT_EQ(Sent(), QStringList{"0 163 " + kHech + ".5.2.0=7 7"});
  types.close();
  EXPECT_TRUE(types.isHidden());
  EXPECT_EQ(types.lvDvc->topLevelItemCount(), 4);
}

TEST_P(HechDebug, CommandsOnTheSelectedRowAndKeys) {
  auto w = Open({{1, "2", "0", "10.1.2.3", "161"}, {2, "2", "3", "10.1.2.3", "5000"}});
  w->show();
  w->DeleteDebugTransponder();
  w->RemoteDetect();
  EXPECT_TRUE(Sent().isEmpty()) << "nothing selected";
  select(*w, 2);
  w->mnuTrsRemoteDetect->trigger();
  EXPECT_EQ(Sent(), QStringList{"0 163 " + kHech + ".3.9.0=1 7"});
  {
    testsupport::MessageBoxRecorder cancel(SystemMessageBox::kCancel);
    w->btnReboot->trigger();
    w->mnuTrsDelete->trigger();
    ASSERT_EQ(cancel.Boxes.size(), 2u);
    EXPECT_EQ(cancel.Boxes[0].Text, text("frmHechDebug", 3));
    EXPECT_EQ(cancel.Boxes[0].Title, text("frmHechDebug", 4));
    EXPECT_TRUE(cancel.Boxes[1].Text.contains("A1")) << cancel.Boxes[1].Text.toStdString();
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_TRUE(w->Row(2));
  }
  w->btnReboot->trigger();
  QTest::keyClick(w->lvTrs, Qt::Key_Delete);
  EXPECT_EQ(Sent(), QStringList({"0 163 " + kHech + ".1.10.0=1 7", "0 163 " + kHech + ".3.12.0=1 0"}));
  EXPECT_FALSE(w->Row(2));

  // The properties receive the type number and the port as shown; Ctrl+Shift+Alt+T
  // shows the type list; Ctrl+Shift+Alt+D does nothing outside maintenance mode.
  select(*w, 1);
  QString seen;
  ModalAnswerer answer([&](QDialog* d) {
    if (auto* p = qobject_cast<frmHechTrsPrp*>(d))
      seen = p->cboType->currentText() + "|" + p->txtCom->text() + "|" + p->txtIP->text() + "|" + p->txtUdpPort->text();
    d->reject();
  });
  QTest::keyClick(w.get(), Qt::Key_Return);
  EXPECT_EQ(seen, "Power supply|1|10.1.2.3|161");
  QTest::keyClick(w.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  QTest::keyClick(w.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  QTest::qWait(50);
  EXPECT_EQ(answer.Seen, QStringList({"frmHechTrsPrp", "frmHechDvcType"}));
  EXPECT_TRUE(Sent().isEmpty());

  // Printing under the proxy's report name.
  testsupport::RecordingReports reports;
  StationContext::Current().Install<ReportWindows>(&reports);
  w->btnPrint->trigger();
  StationContext::Current().Install<ReportWindows>(nullptr);
  ASSERT_EQ(reports.Prints.size(), 1u);
  EXPECT_EQ(reports.Prints[0].Name, "frmHechDebug.HecDebug");
}

TEST_P(HechDebug, DebugInformationOfTheSelectedDeviceInMaintenanceMode) {
  auto w = Open({{1, "2", "0", "10.1.2.3", "161"}, {5, "2", "0", "10.1.2.5", "161"}}, true);
  w->show();
  ModalAnswerer answer;
  QTest::keyClick(w.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  QTest::qWait(50);
  EXPECT_TRUE(answer.Seen.isEmpty()) << "no row selected";
  select(*w, 5);
  QTest::keyClick(w.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_EQ(answer.Seen, QStringList{"frmHechMacInfo"});
  EXPECT_TRUE(Sent().contains("0 163 " + kHech + ".4.1.5.0=4 7")) << "the device number: index 5 minus 1";
}

TEST_P(HechDebug, NoTypesNoDeviceDialog) {
  auto w = Open({{1, "2", "0", "10.1.2.3", "161"}}, false, {});
  select(*w, 1);
  ModalAnswerer answer;
  testsupport::MessageBoxRecorder boxes;
  w->OpenNewTransponder();
  w->OpenProperties();
  QTest::qWait(50);
  ASSERT_EQ(boxes.Boxes.size(), 2u);
  EXPECT_EQ(boxes.Boxes[0].Text, text("frmHechDebug", 1));
  EXPECT_TRUE(answer.Seen.isEmpty());
  EXPECT_EQ(w->Cell(w->Row(1), "C8"), "2") << "without the type table the number stays";
}

TEST_P(HechDebug, TheDialogRefusesInTheOrderOfItsChecks) {
  auto w = Open({{1, "2", "0", "10.1.2.3", "161"}});
  frmHechTrsPrp probe(*engine, *w);
  const QString com = probe.lblComport->text(), ip = probe.lblIp->text(), udp = probe.lblUdpPort->text();
  struct Case {
    const char* What;
    QString Com, Ip, Udp, Phy;
    QString Names;     // the caption the message names
    QString Exactly;   // or the whole message
  } cases[] = {
      {"port 17", "17", "10.1.2.3", "5000", "A1", com, ""},
      {"port 0", "0", "", "", "A1", com, ""},
      {"IP 10.1.2", "3", "10.1.2", "5000", "A1", ip, ""},
      {"UDP port 0", "3", "10.1.2.3", "0", "A1", udp, ""},
      {"UDP port 65536", "3", "10.1.2.3", "65536", "A1", udp, ""},
      {"port and IP both empty", "", "", "", "A1", "", ip + " 和 " + com + text("frmHechTrsPrp", 5)},
      {"an IP without a UDP port", "", "10.1.2.3", "", "A1", "", text("frmHechTrsPrp", 6) + udp},
      {"a bad port before a bad IP", "17", "10.1.2", "", "A1", com, ""},
      {"66 ASCII bytes of physical address", "1", "", "", QString(66, 'a'), probe.Label1->text(), ""},
      {"33 Chinese characters", "1", "", "", QString(33, QChar(0x673A)), probe.Label1->text(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    testsupport::MessageBoxRecorder boxes;
    frmHechTrsPrp d(*engine, *w);
    d.ShowNewProperty(kHeip);
    d.txtCom->setText(c.Com);
    d.txtIP->setText(c.Ip);
    d.txtUdpPort->setText(c.Udp);
    d.txtPhy->setText(c.Phy);
    d.cmdOK_Click();
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    if (!c.Exactly.isEmpty()) EXPECT_EQ(boxes.Boxes[0].Text, c.Exactly);
    else EXPECT_TRUE(boxes.Boxes[0].Text.contains(c.Names)) << boxes.Boxes[0].Text.toStdString();
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_NE(d.result(), QDialog::Accepted);
  }
}

TEST_P(HechDebug, TheDialogWritesTheEntryAndReadsTheRowBack) {
  auto w = Open({{1, "2", "0", "10.1.2.3", "161"}, {2, "2", "0", "10.1.2.3", "161"}, {4, "9", "1", "10.1.2.4", "7"}});
  w->imgSpeaker_Click();
  const QString zeros126(126, '0');
  struct Case {
    const char* What;
    int Index;       // -1 new
    qint16 TypeId;   // of the row opened
    int Entry;       // the type's entry chosen, -1 as opened
    QString Com, Phy, Ip, Udp;
    QStringList Sent;
  } cases[] = {
      {"new: the first free number 2, type 2, port 1, A1", -1, 0, 1, "1", "A1", "10.1.2.3", "5000",
       {"0 163 " + kHech + ".3.13.0=020200" + "4131" + zeros126 + "0A010203" + "1388 7", readBack(3)}},
      {"edit of row 1 unchanged is written again", 1, 2, -1, "1", "A1", "10.1.2.3", "161",
       {"0 163 " + kHech + ".3.13.0=000200" + "4131" + zeros126 + "0A010203" + "00A1 7", readBack(1)}},
      {"type 9 no longer enabled: the first enabled type, port 16 without IP", 4, 9, -1, "16", "", "", "",
       {"0 163 " + kHech + ".3.13.0=03010F" + QString(130, '0') + "00000000" + "0000 7", readBack(4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    tones.Notes.clear();
    frmHechTrsPrp d(*engine, *w);
    if (c.Index < 0) d.ShowNewProperty(kHeip);
    else d.ShowProperty(kHeip, static_cast<qint16>(c.Index), c.TypeId, c.Phy, c.Com, c.Ip, c.Udp);
    if (c.Index < 0) {
      EXPECT_EQ(d.windowTitle(), text("frmHechTrsPrp", 3));
      EXPECT_EQ(d.cmdOK->text(), text("frmHechTrsPrp", 2));
    } else {
      EXPECT_EQ(d.windowTitle(), text("frmHechTrsPrp", 1));
    }
    EXPECT_EQ(d.cboType->property("Tag").toString(), "1|2|7|");
    if (c.TypeId == 9) {
      EXPECT_EQ(d.cboType->currentIndex(), 0);
    }
    if (c.Entry >= 0) d.cboType->setCurrentIndex(c.Entry);
    d.txtCom->setText(c.Com);
    d.txtPhy->setText(c.Phy);
    d.txtIP->setText(c.Ip);
    d.txtUdpPort->setText(c.Udp);
    d.cmdOK_Click();
    EXPECT_EQ(Sent(), c.Sent);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(tones.Notes.isEmpty(), false) << "SetOK with the sound on";
  }
  // The read-back refills and decorates the row without walking on.
  DeviceAnswer({3, "7", "0", "10.1.2.3", "5000"}, 160);
  EXPECT_EQ(w->Cell(w->Row(3), "C8"), "Optical switch");
  EXPECT_EQ(w->Cell(w->Row(3), "C7"), "1");
  EXPECT_TRUE(Sent().isEmpty());
}

TEST_P(HechDebug, TheDialogsTypeTagAndItsLimits) {
  {
    auto w = Open({}, false, {{1, "2", "a", true}, {2, "5", "b", true}, {3, "7", "c", true}});
    frmHechTrsPrp d(*engine, *w);
    d.ShowProperty(kHeip, 1, 7, "", "1", "", "");
    EXPECT_EQ(d.cboType->property("Tag").toString(), "2|5|7|");
    EXPECT_EQ(d.cboType->currentText(), "c");
  }
  // Rows R1 to R32: the table is full.
  std::vector<Device> full;
  for (int n = 1; n <= 32; ++n) full.push_back({n, "1", "0", "10.1.2.3", "161"});
  auto w = Open(full);
  {
    testsupport::MessageBoxRecorder boxes;
    frmHechTrsPrp d(*engine, *w);
    d.ShowNewProperty(kHeip);
    d.txtCom->setText("1");
    d.cmdOK_Click();
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, text("frmHechTrsPrp", 4));
    EXPECT_TRUE(Sent().isEmpty());
  }
  // No enabled type: OK says the type list is empty and sends nothing.
  auto none = Open({{1, "1", "0", "10.1.2.3", "161"}}, false, {{1, "1", "a", false}});
  testsupport::MessageBoxRecorder boxes;
  frmHechTrsPrp d(*engine, *none);
  d.ShowNewProperty(kHeip);
  EXPECT_EQ(d.cboType->count(), 0);
  d.txtCom->setText("1");
  d.cmdOK_Click();
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, text("frmHechDebug", 1));
  EXPECT_TRUE(Sent().isEmpty());
}

// The head-end menu's remote debugging of a proxy reaches its window through the
// station's head-end windows.
TEST_P(HechDebug, TheStationsHeadEndWindowsOpenTheProxysWindow) {
  HeRefreshCycle cycle(*engine);
  HeDetection detection(*engine, cycle);
  StationHeadEndWindows windows(*engine, detection);
  QString title;
  ModalAnswerer answer([&](QDialog* d) {
    title = d->windowTitle();
    d->reject();
  });
  windows.ShowHechDebug(kHeip, "HECH East", nullptr);
  EXPECT_EQ(answer.Seen, QStringList{"frmHechDebug"});
  EXPECT_EQ(title, "[127.0.0.20:161]-HECH East");
  EXPECT_EQ(Sent(), QStringList{"2 161 " + typeVars(0) + " 7"});
}

TEST_P(HechDebug, PicturesInBothLanguages) {
  if (GetParam() != "sqlite") GTEST_SKIP() << "pictures once";
  windowchecks::LoadBuiltTexts();
  const int before = gLanguage;
  for (int language : {1, 2}) {
    gLanguage = language;
    const QString lang = language == 1 ? "zh" : "en";
    for (bool maintenance : {false, true}) {
      SCOPED_TRACE((lang + (maintenance ? " maintenance" : " plain")).toStdString());
      auto w = Open({{1, "2", "3", "10.1.2.3", "5000", "机房A-3"}, {2, "0", "255", "0.0.0.0", "0", "rack 2"},
                     {3, "7", "15", "10.1.2.9", "161", "B7"}},
                    maintenance);
      w->show();
      QTest::qWait(20);
      windowchecks::ExpectEveryCaptionTranslated(w.get(), {"imgSpeaker"});
      windowchecks::SavePicture(w.get(), QStringLiteral("frmHechDebug_%1_%2").arg(maintenance ? "maintenance" : "plain", lang));
      if (maintenance) continue;
      frmHechDvcType& types = w->DvcType();
      types.show();
      QTest::qWait(20);
      windowchecks::ExpectEveryCaptionTranslated(&types, {"cmdCancel"});
      windowchecks::SavePicture(&types, "frmHechDvcType_" + lang);
      types.hide();
      frmHechTrsPrp add(*engine, *w);
      add.ShowNewProperty(kHeip);
      add.show();
      QTest::qWait(20);
      windowchecks::ExpectEveryCaptionTranslated(&add);
      windowchecks::ExpectNothingClipped(&add);
      windowchecks::SavePicture(&add, "frmHechTrsPrp_new_" + lang);
      frmHechTrsPrp edit(*engine, *w);
      edit.ShowProperty(kHeip, 1, 2, "机房A-3", "4", "10.1.2.3", "5000");
      edit.show();
      QTest::qWait(20);
      windowchecks::ExpectNothingClipped(&edit);
      windowchecks::SavePicture(&edit, "frmHechTrsPrp_edit_" + lang);
      frmHechMacInfo info(*engine);
      info.NewDebug(kHeip, 0);
      info.show();
      QTest::qWait(20);
      windowchecks::ExpectEveryCaptionTranslated(&info, {"imgSnmp"});
      windowchecks::SavePicture(&info, "frmHechMacInfo_" + lang);
      info.close();
    }
  }
  gLanguage = before;
}

VELTRIM_INSTANTIATE_ENGINES(HechDebug);

}  // namespace
