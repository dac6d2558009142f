// The meter panel over recording transports: lamps and gauges from the stored rows
// (major above minor, rows that cannot be read), the layout by columns and its redo on
// a resize, the engine's events, the poll timer and unloading; and the gauge and lamp
// controls as drawn. Pictures in both languages.
#include "BlnPanel.h"
#include "DeviceWindowsFixture.h"
#include "EngineFixture.h"
#include "QVCommonInfo.h"
#include "SltPanel.h"
#include "SnmpEngine.h"
#include "StationDeviceWindows.h"
#include "UiUnits.h"
#include "WindowChecks.h"
#include "cDeviceIcons.h"
#include "cDirInfos.h"
#include "cMibEnumItems.h"
#include "cTrsType.h"
#include "cTrsTypeS.h"
#include "ModFunction.h"
#include "cDirInfo.h"
#include "frmPanel.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace dwtest;

namespace {

const QString kLid = "1.3.6.1.4.1.17409.1.3.1.12";     // discrete
const QString kDoor = "1.3.6.1.4.1.17409.1.3.1.20";    // discrete
const QString kFan = "1.3.6.1.4.1.17409.1.3.1.21";     // discrete
const QString kTemp = "1.3.6.1.4.1.17409.1.3.1.13";    // analog, scale 1
const QString kLevel = "1.3.6.1.4.1.17409.1.9.5.1.4";  // analog, scale 0.1
const QString kPower = "1.3.6.1.4.1.17409.1.9.3.1.2";  // analog, scale 0.1

int px(int twips) { return UiUnits::TwipsToPixels(twips); }
QColor bgr(quint32 c) { return UiUnits::ColorFromBgr(c); }

class Panel : public Station {
 protected:
  void SetUp() override {
    Station::SetUp();
    ClearDictionary();
    for (const QString& oid : {kLid, kDoor, kFan}) {
      Object(oid, 128, 3, 1, oid == kLid ? "Lid" : oid == kDoor ? "Door" : "Fan");
      cMibEnumItems* list = gMibEnums().Add(oid);
      for (auto [v, name] : {std::pair{1, "shut"}, std::pair{2, "open"}}) {
        MibEnumItem* i = list->Add(static_cast<qint16>(v));
        i->VarCs = i->VarEn = i->EName = QString::fromLatin1(name);
      }
    }
    Object(kTemp, 2, 2, 1, "Temperature");
    Object(kLevel, 2, 2, 1, "Output level")->ValueScale = 0.1f;
    Object(kPower, 2, 2, 1, "Input power")->ValueScale = 0.1f;
    settings.Keys["LocalPort"] = "0";
    engine = enginetest::MakeEngine(settings, log);
    trs = AddDevice("10.0.0.8");
    trs->VerName = "OR-1000";
    trs->LogicID = "rx 8";
  }
  void TearDown() override {
    panel.reset();
    engine.reset();
    ClearDictionary();
    gCommonInfo().SetCommInfo("RandPollingInterval", "");
    Station::TearDown();
  }
  void Lamp(const QString& oid, const QString& index, const QVariant& value, int alarmValue, const QVariant& state,
            int enable = 2) {
    if (one("SELECT COUNT(*) FROM TrsVariable WHERE OID = ? AND \"Index\" = ?", {oid, index}).toInt() == 0)
      StoreVariable("10.0.0.8", oid, index, value.toString());
    conn().Execute("INSERT INTO TrsPropertyDst (TrsIndex, OID, \"Index\", AlarmValue, IsDoubleIndex, AlarmEnable, "
                   "CrtAlarmState) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {"10.0.0.8", oid, index, alarmValue, true, enable, state});
  }
  void Gauge(const QString& oid, const QString& index, const QVariant& value, QVariantList limits, int state = 1) {
    StoreVariable("10.0.0.8", oid, index, value.toString());
    conn().Execute("INSERT INTO TrsProperty (TrsIndex, OID, \"Index\", CrtAlarmState, AlarmLOLO, AlarmLO, AlarmHI, "
                   "AlarmHIHI) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   QVariantList{"10.0.0.8", oid, index, state} + limits);
  }
  // Three lamps and three gauges.
  void StoreSix() {
    Lamp(kLid, "0", "1", 2, 1);
    Lamp(kDoor, "0", "2", 2, 6);
    Lamp(kFan, "1", "1", 2, 1, 3);
    Gauge(kTemp, "0", "35", {-10, 0, 50, 60});
    Gauge(kLevel, "1", "1000", {850, 900, 1100, 1150}, 3);
    Gauge(kPower, "1", "-15", {-80, -60, 20, 30});
  }
  frmPanel& Open() {
    panel = std::make_unique<frmPanel>(*engine);
    EXPECT_TRUE(panel->ShowTrs(trs));
    return *panel;
  }
  enginetest::RecordingTransport* transport() { return enginetest::At(*engine, 0); }

  enginetest::Settings settings;
  std::vector<enginetest::SentRequest> log;
  std::unique_ptr<SnmpEngine> engine;
  std::unique_ptr<frmPanel> panel;
  TrsPtr trs;
};

TEST_P(Panel, LampsThenGaugesInColumnsOfTheViewport) {
  StoreSix();
  frmPanel& p = Open();
  ASSERT_EQ(p.BlnPanel1.size(), 4u);
  ASSERT_EQ(p.SltPanel1.size(), 4u);
  EXPECT_TRUE(p.BlnPanel1[0]->isHidden());
  EXPECT_TRUE(p.SltPanel1[0]->isHidden());
  // The design width holds three columns.
  EXPECT_EQ(p.Columns(), 3);
  EXPECT_EQ(p.PlaceOf(p.SltPanel1[1]), QPoint(100, 1355));

  // A viewport about 8000 twips wide (whole pixels): two columns, L1 L2 / L3 G1 / G2 G3.
  p.show();
  p.setMinimumSize(0, 0);
  p.resize(534, px(6525));
  ASSERT_EQ(p.ViewportWidth(), 8010);
  EXPECT_EQ(p.Columns(), 2);
  const struct {
    QWidget* w;
    QPoint at;
  } places[] = {{p.BlnPanel1[1], {100, 100}},   {p.BlnPanel1[2], {4345, 100}},  {p.BlnPanel1[3], {100, 1355}},
                {p.SltPanel1[1], {4345, 1355}}, {p.SltPanel1[2], {100, 2610}},  {p.SltPanel1[3], {4345, 2610}}};
  for (const auto& c : places) EXPECT_EQ(p.PlaceOf(c.w), c.at) << c.w->objectName().toStdString();
  for (QWidget* w : {static_cast<QWidget*>(p.BlnPanel1[1]), static_cast<QWidget*>(p.SltPanel1[3])})
    EXPECT_EQ(w->size(), QSize(px(3645), px(885)));

  // A resize that keeps the count lays nothing out again; one that changes it does.
  const int layouts = p.Layouts();
  p.resize(px(8400), px(6525));
  EXPECT_EQ(p.Layouts(), layouts);
  p.resize(796, px(6525));  // 11940 twips
  EXPECT_EQ(p.Columns(), 3);
  EXPECT_EQ(p.Layouts(), layouts + 1);
  EXPECT_EQ(p.PlaceOf(p.BlnPanel1[3]), QPoint(8590, 100));
  p.resize(795, px(6525));  // 11925 twips
  EXPECT_EQ(p.Columns(), 2);

  // The scroll bar runs over the rows below the viewport.
  p.resize(px(9000), px(3600));
  const int viewport = UiUnits::PixelsToTwips(p.picPanel->height());
  EXPECT_EQ(p.VS->maximum(), 2610 + 885 + 100 - viewport);
  p.VS->setValue(600);
  EXPECT_EQ(p.picPN->y(), -px(600));
  EXPECT_EQ(p.VS->x() + p.VS->width(), p.picPanel->width());
}

TEST_P(Panel, IdentityStateAndCaption) {
  auto type = gTrsTypeS().Add(9);
  type->TypeNameCn = type->TypeNameEn = "Receiver";
  type->Icon = "OptRx";
  trs->TypeID = 9;
  trs->NeStatus = 8;
  frmPanel& p = Open();
  EXPECT_EQ(p.windowTitle(), GetLanguageText("frmPanel", "lFunction.4") + "Receiver]－[10.0.0.8]");
  ASSERT_EQ(p.LVLocal->topLevelItemCount(), 4);
  const QStringList values{"10.0.0.8", "Receiver", "OR-1000", "rx 8"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(p.LVLocal->topLevelItem(i)->text(0), GetLanguageText("frmPanel", QString("lFunction.%1").arg(10 + i)));
    EXPECT_EQ(p.LVLocal->topLevelItem(i)->text(1), values[i]);
  }
  // No instrument: an empty canvas.
  EXPECT_EQ(p.BlnPanel1.size(), 1u);
  EXPECT_EQ(p.SltPanel1.size(), 1u);
  EXPECT_EQ(p.lblState->text(), GetTrsStateText(*trs));
  trs->isOnline = false;
  emit engine->UpDateTrsState(trs);
  EXPECT_EQ(p.lblState->text(), GetTrsStateText(*trs));

  testsupport::MessageBoxRecorder boxes;
  frmPanel none(*engine);
  EXPECT_FALSE(none.ShowTrs(nullptr));
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, GetLanguageText("frmPanel", "lFunction.3"));
}

TEST_P(Panel, InstrumentsShowTheirRows) {
  StoreSix();
  // Door: rows for values 2 (major) and 3 (minor) show major.
  Lamp(kDoor, "0", "2", 3, 7, 3);
  frmPanel& q = Open();
  BlnPanel* lid = q.BlnPanel1[q.FindLamp(kLid, "0")];
  BlnPanel* door = q.BlnPanel1[q.FindLamp(kDoor, "0")];
  BlnPanel* fan = q.BlnPanel1[q.FindLamp(kFan, "1")];
  EXPECT_EQ(door->AlarmState(), 6);
  EXPECT_EQ(door->ButtonColour(), 0x0000FFu);
  EXPECT_EQ(lid->Value(), 1);
  EXPECT_EQ(lid->Lamp1Colour(), 0x00FF00u);
  // Lamp 2 lights in the level the device holds for state 2.
  EXPECT_EQ(lid->Lamp2Colour(), 0x000080u);
  EXPECT_EQ(door->Lamp2Colour(), 0x0000FFu);
  EXPECT_EQ(fan->Lamp2Colour(), 0x008080u);
  EXPECT_EQ(lid->ValueName1(), "shut");
  EXPECT_EQ(lid->ValueName2(), "open");
  EXPECT_EQ(lid->NameText(), "Lid");
  EXPECT_EQ(fan->NameText(), "Fan[1]");

  SltPanel* temp = q.SltPanel1[q.FindGauge(kTemp, "0")];
  SltPanel* level = q.SltPanel1[q.FindGauge(kLevel, "1")];
  EXPECT_EQ(temp->ValueText(), "35");
  EXPECT_EQ(temp->ThresholdText(0), "-10");
  EXPECT_EQ(temp->NameText(), "Temperature");
  EXPECT_EQ(level->ValueText(), "100.0");
  EXPECT_EQ(level->ThresholdText(3), "115.0");
  EXPECT_EQ(level->NameText(), "Output level[1]");
  EXPECT_EQ(level->ButtonColour(), 0x00FFFFu);
  EXPECT_NEAR(level->PointerX(), 1650, 1e-9);
}

TEST_P(Panel, RowsThatCannotBeRead) {
  // A lamp whose state is missing is left out, the others stay.
  Lamp(kLid, "0", "1", 2, QVariant());
  Lamp(kDoor, "0", "x", 2, 1);
  Lamp(kFan, "0", "2", 2, 1);
  // A gauge with no readable value shows none, with its own thresholds; one without
  // thresholds shows no threshold texts, its pointer on the bar.
  Gauge(kTemp, "0", "hot", {-10, 0, 50, 60});
  Gauge(kLevel, "1", "1000", {QVariant(), QVariant(), QVariant(), QVariant()});
  Gauge(kPower, "1", "-15", {0, 0, 0, 0});
  frmPanel& p = Open();
  ASSERT_EQ(p.BlnPanel1.size(), 2u);
  EXPECT_EQ(p.BlnPanel1[1]->MibOid, kFan);
  ASSERT_EQ(p.SltPanel1.size(), 4u);
  SltPanel* temp = p.SltPanel1[1];
  EXPECT_EQ(temp->ValueText(), GetLanguageText("SltPanel", "lFunction.2"));
  EXPECT_FALSE(temp->PointerShown());
  EXPECT_EQ(temp->ThresholdText(2), "50");
  SltPanel* level = p.SltPanel1[2];
  EXPECT_EQ(level->ValueText(), "100.0");
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(level->ThresholdText(i).isEmpty()) << i;
  EXPECT_GE(level->PointerX(), 60);
  EXPECT_LE(level->PointerX(), 3315);
  SltPanel* power = p.SltPanel1[3];
  EXPECT_EQ(power->ThresholdText(0), "0.0");
  EXPECT_NEAR(power->PointerX(), 360, 1e-9);
  EXPECT_EQ(p.Columns(), 3);
  EXPECT_EQ(p.PlaceOf(power), QPoint(100, 1355));
}

TEST_P(Panel, FollowsTheEnginesEvents) {
  StoreSix();
  frmPanel& p = Open();
  BlnPanel* lid = p.BlnPanel1[p.FindLamp(kLid, "0")];
  SltPanel* level = p.SltPanel1[p.FindGauge(kLevel, "1")];
  emit engine->UpDateEvalue(trs, kLid, "0", "2");
  EXPECT_EQ(lid->Value(), 2);
  EXPECT_EQ(lid->Lamp1Colour(), 0x008000u);
  EXPECT_EQ(lid->Lamp2Colour(), 0x0000FFu);
  emit engine->UpDateEvalue(trs, kLevel, "1", "1120");
  EXPECT_EQ(level->ValueText(), "112.0");
  EXPECT_NEAR(level->PointerX(), 2640 - 3 * 96.0, 1e-6);
  // No instrument, another device, a value that is no number: nothing changes.
  emit engine->UpDateEvalue(trs, kLevel, "2", "900");
  emit engine->UpDateEvalue(AddDevice("10.0.0.9"), kLevel, "1", "900");
  emit engine->UpDateEvalue(trs, kLid, "0", "shut");
  EXPECT_EQ(level->ValueText(), "112.0");
  EXPECT_EQ(lid->Value(), 2);
  EXPECT_TRUE(p.SltPanel1[0]->MibOid.isEmpty());

  // Alarm states: kind 3 to gauges, 12 to lamps; a row's state counts with its
  // neighbours'. Kinds 2 and 11 change no state.
  emit engine->UpDatePrpValue(trs, 3, kLevel, "1", "2", 0);
  EXPECT_EQ(level->ButtonColour(), 0x0000FFu);
  emit engine->UpDatePrpValue(trs, 2, kLevel, "1", "1", 0);
  emit engine->UpDatePrpValue(trs, 11, kLid, "0", "1", 3);
  EXPECT_EQ(level->AlarmState(), 2);
  EXPECT_EQ(lid->AlarmState(), 1);
  emit engine->UpDatePrpValue(trs, 12, kLid, "0", "6", 2);
  EXPECT_EQ(lid->ButtonColour(), 0x0000FFu);
  // The device's level for state 2 recolours lamp 2.
  emit engine->UpDatePrpValue(trs, 11, kLid, "0", "3", 2);
  EXPECT_EQ(lid->AlarmEnable(), 3);
  EXPECT_EQ(lid->Lamp2Colour(), 0x00FFFFu);
  EXPECT_EQ(lid->AlarmState(), 6);
}

TEST_P(Panel, PollsWhileShownAndUnloadsWhenHidden) {
  gCommonInfo().SetCommInfo("RandPollingInterval", "3");
  StoreSix();
  frmPanel& p = Open();
  EXPECT_EQ(p.tmrPolling.interval(), 3000);
  EXPECT_TRUE(p.tmrPolling.isActive());
  p.show();
  const size_t before = log.size();
  p.tmrPolling_Timer();
  EXPECT_GT(log.size(), before);
  EXPECT_EQ(log.back().Level, 1);
  // The instrument buttons only check that the device is still there.
  p.SltPanel1[1]->cmdSet->click();
  EXPECT_TRUE(dialogs.Boxes.isEmpty());
  p.hide();
  p.tmrPolling_Timer();
  EXPECT_TRUE(p.IsUnloaded());
  EXPECT_FALSE(p.tmrPolling.isActive());
  EXPECT_TRUE(transport()->Cleared.contains("rnd 10.0.0.8"));
  // Unloaded, it follows nothing.
  emit engine->UpDateEvalue(trs, kLid, "0", "2");
  EXPECT_EQ(p.BlnPanel1[1]->Value(), 1);

  gTrsInfos().Remove("10.0.0.8");
  p.BlnPanel1[1]->cmdSet->click();
  EXPECT_EQ(dialogs.Boxes.size(), 1);
}

TEST_P(Panel, TheServiceShowsItModally) {
  StoreSix();
  StationDeviceWindows service(*engine);
  bool saw = false;
  QTimer::singleShot(50, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<frmPanel*>(w); p && p->isVisible()) {
        saw = p->SltPanel1.size() == 4;
        p->cmdCancel->click();
      }
  });
  EXPECT_TRUE(service.ShowPanel(*trs, nullptr));
  EXPECT_TRUE(saw);
  EXPECT_TRUE(transport()->Cleared.contains("rnd 10.0.0.8"));
}

TEST(SltPanel, DrawsZonesPointerAndButton) {
  SltPanel g;
  EXPECT_EQ(g.size(), QSize(px(3645), px(885)));
  g.resize(500, 200);  // the control keeps its size
  EXPECT_EQ(g.size(), QSize(px(3645), px(885)));
  g.MibOid = "1.3";
  g.MibIndex = "2";
  g.SetItemName("Level");
  g.LOLO = 10;
  g.LO = 20;
  g.HI = 30;
  g.HIHI = 40;
  g.Value = 25;
  g.ValueScale = 0.1f;
  g.SetAlarmState(3);
  g.Refresh();
  EXPECT_EQ(g.NameText(), "Level[2]");
  EXPECT_EQ(g.ValueText(), "25.0");
  EXPECT_EQ(g.ThresholdText(1), "20.0");
  EXPECT_NEAR(g.PointerX(), 1650, 1e-9);
  const QImage image = g.grab().toImage();
  // Zones (in the bar 120 twips in): red, yellow, green; the pointer white.
  const int y = px(120 + 60 + 37);
  EXPECT_EQ(image.pixelColor(px(120 + 300), y), bgr(0x0000C0));
  EXPECT_EQ(image.pixelColor(px(120 + 900), y), bgr(0x00C0C0));
  EXPECT_EQ(image.pixelColor(px(120 + 1300), y), bgr(0x008000));
  EXPECT_EQ(image.pixelColor(px(120 + 1650), px(120 + 30)), QColor(Qt::white));
  const QPoint button = g.cmdSet->geometry().center();
  EXPECT_EQ(image.pixelColor(button), bgr(0x00FFFF));
  g.SetAlarmState(6);
  EXPECT_EQ(g.ButtonColour(), 0u);
  EXPECT_EQ(g.grab().toImage().pixelColor(button), QColor(Qt::black));

  QStringList clicks;
  QObject::connect(&g, &SltPanel::SetAlarmClick, [&](const QString& o, const QString& i) { clicks << o + "/" + i; });
  g.cmdSet->click();
  EXPECT_EQ(clicks, QStringList{"1.3/2"});
  g.MibIndex = "0";
  g.Refresh();
  EXPECT_EQ(g.NameText(), "Level");
}

TEST(BlnPanel, LampsAndTheirValue) {
  BlnPanel l;
  EXPECT_EQ(l.size(), QSize(px(3645), px(885)));
  // Before a level is written lamp 2 keeps its yellow whatever the value.
  EXPECT_TRUE(l.SetValue(1));
  EXPECT_EQ(l.Lamp2Colour(), 0x00FFFFu);
  EXPECT_EQ(l.Lamp1Colour(), 0x00FF00u);
  l.SetAlarmEnable(3);
  EXPECT_EQ(l.Lamp2Colour(), 0x008080u);
  EXPECT_EQ(l.Lamp1Colour(), 0x00FF00u);
  EXPECT_TRUE(l.SetValue(2.5));
  EXPECT_EQ(l.Value(), 2);
  EXPECT_EQ(l.Lamp2Colour(), 0x00FFFFu);
  EXPECT_EQ(l.Lamp1Colour(), 0x008000u);
  EXPECT_FALSE(l.SetValue(1e9));
  EXPECT_EQ(l.Value(), 2);
  l.SetAlarmState(7);
  l.SetAlarmState(2);  // an analog state leaves the button as it was
  EXPECT_EQ(l.ButtonColour(), 0x00FFFFu);
  l.SetAlarmState(1);
  EXPECT_EQ(l.ButtonColour(), 0x00FF00u);
  l.SetValueName1("shut");
  l.SetValueName2("open");
  const QImage image = l.grab().toImage();
  // The lamps' centres, 120 twips in and 60 + 67 across and down.
  EXPECT_EQ(image.pixelColor(px(120 + 60 + 67), px(120 + 120 + 67)), bgr(0x008000));
  EXPECT_EQ(image.pixelColor(px(120 + 1740 + 67), px(120 + 120 + 67)), bgr(0x00FFFF));
  EXPECT_EQ(image.pixelColor(l.cmdSet->geometry().center()), bgr(0x00FF00));
}

TEST_P(Panel, Pictures) {
  auto type = gTrsTypeS().Add(9);
  type->TypeNameCn = "光接收机";
  type->TypeNameEn = "Optical Receiver";
  type->Icon = "OptHead";
  trs->TypeID = 9;
  auto node = gDirInfos().Add(2);
  node->DirName = trs->TrsIndex;
  node->DirType = cDirInfo::kDevice;
  trs->DirID = 2;
  gDeviceIcons().LoadDeviceIcons();
  StoreSix();
  for (int language : {1, 2}) {
    gLanguage = language;
    SCOPED_TRACE(language);
    panel = std::make_unique<frmPanel>(*engine);
    ASSERT_TRUE(panel->ShowTrs(trs));
    panel->show();
    QTest::qWait(20);
    windowchecks::ExpectEveryCaptionTranslated(panel.get(), {"imgUnit", "lblState", "cmdSet"});
    EXPECT_TRUE(panel->cmdCancel->isDefault());
    EXPECT_GE(panel->cmdCancel->width(), panel->cmdCancel->sizeHint().width());
    EXPECT_FALSE(panel->imgUnit->pixmap().isNull());
    // The list ends before the Close button; every instrument lies inside the canvas
    // and, in the first rows, inside the viewport.
    EXPECT_LT(panel->LVLocal->geometry().right(), panel->cmdCancel->x());
    for (size_t n = 1; n < panel->SltPanel1.size(); ++n)
      EXPECT_TRUE(panel->picPN->rect().contains(panel->SltPanel1[n]->geometry()));
    EXPECT_LE(panel->SltPanel1.back()->geometry().right(), panel->VS->x());
    windowchecks::SavePicture(panel.get(), QStringLiteral("frmPanel_%1").arg(language == 1 ? "zh" : "en"));
  }
}

VELTRIM_INSTANTIATE_ENGINES(Panel);

}  // namespace
