#include "frmPanel.h"

#include "AlarmStateRank.h"
#include "BlnPanel.h"
#include "BlnPanelColours.h"
#include "DeviceStore.h"
#include "Guarded.h"
#include "ModFunction.h"
#include "ModStringTrans.h"
#include "PanelLayout.h"
#include "PhyPosText.h"
#include "QVCommonInfo.h"
#include "SltPanel.h"
#include "SnmpEngine.h"
#include "SystemMessageBox.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "cDeviceIcons.h"
#include "cDirInfo.h"
#include "cDirInfos.h"
#include "cMIBInfos.h"
#include "cTrsInfos.h"
#include "cTrsType.h"
#include "modlanguage.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTreeWidget>
#include <cmath>
#include <optional>

VELTRIM_LANG_SECTION("frmPanel")

using namespace PanelLayout;

namespace {

constexpr int kScrollWidth = 315;

int px(double twips) { return UiUnits::TwipsToPixels(twips); }
int tw(int pixels) { return UiUnits::PixelsToTwips(pixels); }

// A number text, none when it is empty or no number.
std::optional<double> numberOf(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<qint16> int16Of(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  const std::optional<double> n = numberOf(v.toString());
  if (!n) return std::nullopt;
  return BlnPanelColours::ToInt16(*n);
}

TrsValueSource sourceOf(const cTrsInfo& trs) { return TrsValueSource{trs.MainFactory, trs.MIBType}; }

bool isDiscrete(const QString& oid) {
  const cMIBInfo* entry = gMIBInfos().Item(oid);
  return entry && entry->DataType == 128;
}

QString nameOf(const QString& oid) {
  const cMIBInfo* entry = gMIBInfos().Item(oid);
  return entry ? entry->DspName() : oid;
}

void setBackground(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, colour);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

struct frmPanel::GaugeRow {
  std::optional<double> LOLO, LO, HI, HIHI, Value;
  qint16 State = 0;
  float Scale = 1;
};

frmPanel::frmPanel(SnmpEngine& engine, QWidget* parent) : PolledDeviceWindow(engine, parent) {
  setObjectName(QStringLiteral("frmPanel"));
  setWindowTitle(QStringLiteral("仪表视图"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setSizeGripEnabled(true);

  picBack = new QWidget(this);
  picBack->setObjectName(QStringLiteral("picBack"));
  imgUnit = new QLabel(picBack);
  imgUnit->setObjectName(QStringLiteral("imgUnit"));
  imgUnit->setAlignment(Qt::AlignCenter);
  lblState = new QLabel(picBack);
  lblState->setObjectName(QStringLiteral("lblState"));
  lblState->setAlignment(Qt::AlignCenter);
  lblState->setText(QStringLiteral("网元状态"));

  LVLocal = new QTreeWidget(this);
  LVLocal->setObjectName(QStringLiteral("LVLocal"));
  LVLocal->setRootIsDecorated(false);
  LVLocal->setSelectionMode(QAbstractItemView::NoSelection);
  LVLocal->setFocusPolicy(Qt::NoFocus);

  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setAutoDefault(false);
  cmdCancel->setDefault(true);

  picPanel = new QWidget(this);
  picPanel->setObjectName(QStringLiteral("picPanel"));
  setBackground(picPanel, Qt::black);
  picPN = new QWidget(picPanel);
  picPN->setObjectName(QStringLiteral("picPN"));
  setBackground(picPN, UiUnits::ColorFromBgr(0x404040));
  VS = new QScrollBar(Qt::Vertical, picPanel);
  VS->setObjectName(QStringLiteral("VS"));

  // The templates, never shown.
  SltPanel1.push_back(new SltPanel(picPN));
  BlnPanel1.push_back(new BlnPanel(picPN));
  place(SltPanel1[0], 0, 60, SltPanel::kWidth, SltPanel::kHeight);
  place(BlnPanel1[0], 0, 900, BlnPanel::kWidth, BlnPanel::kHeight);

  // Form_Load.
  TranslateForm(this);
  setupLocalList();
  SltPanel1[0]->hide();
  BlnPanel1[0]->hide();
  setUpPolling();
  tmrPolling.start();
  columns_ = 2;
  keepSubscription(connect(&engine_, &SnmpEngine::UpDateEvalue, this, &frmPanel::OnUpDateEvalue));
  keepSubscription(connect(&engine_, &SnmpEngine::UpDatePrpValue, this, &frmPanel::OnUpDatePrpValue));
  keepSubscription(connect(&engine_, &SnmpEngine::UpDateTrsState, this, &frmPanel::OnUpDateTrsState));

  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(VS, &QScrollBar::valueChanged, this, &frmPanel::VS_Change);

  setMinimumSize(px(kTwoColumnWidth), px(3600));
  resize(px(kClientWidth), px(kClientHeight));
  formResize();
}

frmPanel::~frmPanel() { unload(); }

void frmPanel::place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(px(left), px(top), px(width), px(height));
}

QPoint frmPanel::PlaceOf(const QWidget* instrument) const {
  const QVariant left = instrument->property("LeftTwips"), top = instrument->property("TopTwips");
  if (left.isValid() && top.isValid()) return QPoint(left.toInt(), top.toInt());
  return QPoint(tw(instrument->x()), tw(instrument->y()));
}

int frmPanel::ViewportWidth() const { return tw(picPanel->width()); }

// ---------------------------------------------------------------- filling

void frmPanel::setupLocalList() {
  LVLocal->clear();
  LVLocal->setColumnCount(2);
  LVLocal->setHeaderLabels({LangText(8), LangText(9)});
  LVLocal->setColumnWidth(0, px(2440));
  LVLocal->setColumnWidth(1, px(5000));
  for (int n = 10; n <= 13; ++n) new QTreeWidgetItem(LVLocal, {LangText(n), QString()});  // LangText numbers: 10-13
}

bool frmPanel::ShowTrs(const TrsPtr& myTrs) {
  if (!myTrs) {
    SystemMessageBox::Show(LangText(3), QString(), SystemMessageBox::Icon::Exclamation);
    return false;
  }
  Quietly([&] {
    trsIndex_ = myTrs->TrsIndex;
    const auto type = myTrs->TypeInfo();
    const QString typeName = type ? type->TypeName() : QString();
    setWindowTitle(LangText(4) + typeName + QStringLiteral("]－[") + trsIndex_ + QLatin1Char(']'));
    OnUpDateTrsState(myTrs);
    fillLocalInfo(*myTrs);
    loadLamps();
    loadGauges();
    layoutPanels();
  });
  return true;
}

void frmPanel::fillLocalInfo(const cTrsInfo& trs) {
  const auto type = trs.TypeInfo();
  const QString texts[4] = {trs.TrsIndex, type ? type->TypeName() : QString(), trs.VerName, trs.LogicID};
  for (int i = 0; i < 4 && i < LVLocal->topLevelItemCount(); ++i) LVLocal->topLevelItem(i)->setText(1, texts[i]);
}

void frmPanel::loadLamps() {
  const DbRows rows = DeviceStore::DiscreteRowsWithValues(trsIndex_);
  // One lamp per parameter and instance, from all its alarm-value rows: the worst state
  // (major above minor), the level of state 2. A row that cannot be read spoils only
  // its own lamp.
  struct Lamp {
    QString Oid, Index, Value;
    QMap<qint32, qint32> States;
    qint16 Level = 0;
    bool Bad = false;
  };
  std::vector<Lamp> lamps;
  QHash<QString, size_t> at;
  for (const auto& row : rows.Rows) {
    const QString oid = row[0].toString(), index = row[1].toString();
    const QString key = oid + QLatin1Char('\n') + index;
    if (!at.contains(key)) {
      at.insert(key, lamps.size());
      lamps.push_back(Lamp{oid, index, row[5].toString(), {}, 0, false});
    }
    Lamp& lamp = lamps[at.value(key)];
    const std::optional<qint16> value = int16Of(row[2]);
    const std::optional<qint16> state = int16Of(row[3]);
    if (!value || !state) {
      lamp.Bad = true;
      continue;
    }
    lamp.States.insert(*value, *state);
    if (*value == 2) lamp.Level = int16Of(row[4]).value_or(0);
  }
  for (const Lamp& lamp : lamps) {
    const std::optional<double> value = numberOf(lamp.Value);
    if (lamp.Bad || !value || lamp.States.isEmpty()) continue;
    qint32 worst = lamp.States.first();
    for (qint32 s : lamp.States) worst = WorseAlarmState(worst, s);
    Quietly([&] { addLamp(lamp.Oid, lamp.Index, static_cast<qint16>(worst), *value, lamp.Level); });
    if (BlnPanel1.size() > 1 && BlnPanel1.back()->MibOid == lamp.Oid && BlnPanel1.back()->MibIndex == lamp.Index)
      lampRowStates_.insert(static_cast<int>(BlnPanel1.size()) - 1, lamp.States);
  }
}

void frmPanel::addLamp(const QString& oid, const QString& index, qint16 state, double value, qint16 level) {
  auto* lamp = new BlnPanel(picPN);
  lamp->setProperty("Index", static_cast<int>(BlnPanel1.size()));
  BlnPanel1.push_back(lamp);
  instruments_.push_back(lamp);
  lamp->MibOid = oid;
  lamp->MibIndex = index;
  lamp->SetValue(value);
  lamp->SetItemName(nameOf(oid));
  lamp->SetValueName1(EValueToDsp(oid, QStringLiteral("1")));
  lamp->SetValueName2(EValueToDsp(oid, QStringLiteral("2")));
  lamp->SetAlarmState(state);
  // The lamp of state 2 lights in the colour of the level the device holds for it.
  if (level) lamp->SetAlarmEnable(level);
  connect(lamp, &BlnPanel::SetAlarmClick, this, &frmPanel::SetAlarmClick);
  lamp->show();
  lamp->Refresh();
}

void frmPanel::loadGauges() {
  const DbRows rows = DeviceStore::AnalogRowsWithValues(trsIndex_);
  const TrsPtr trs = gTrsInfos().Item(trsIndex_);
  const TrsValueSource source = trs ? sourceOf(*trs) : TrsValueSource{};
  for (const auto& row : rows.Rows) {
    const QString oid = row[0].toString(), index = row[1].toString();
    // Each row's numbers are its own: one that cannot be read is shown as none.
    auto shown = [&](const QVariant& raw) -> std::optional<double> {
      if (raw.isNull() || raw.toString().trimmed().isEmpty()) return std::nullopt;
      return numberOf(EValueToDsp(oid, raw.toString(), &source));
    };
    GaugeRow g;
    g.LOLO = shown(row[2]);
    g.LO = shown(row[3]);
    g.HI = shown(row[4]);
    g.HIHI = shown(row[5]);
    g.State = int16Of(row[6]).value_or(0);
    g.Value = shown(row[7]);
    if (const cMIBInfo* entry = gMIBInfos().Item(oid)) g.Scale = GetValueScale(*entry, &source);
    Quietly([&] { addGauge(oid, index, g); });
  }
}

void frmPanel::addGauge(const QString& oid, const QString& index, const GaugeRow& row) {
  auto* gauge = new SltPanel(picPN);
  gauge->setProperty("Index", static_cast<int>(SltPanel1.size()));
  SltPanel1.push_back(gauge);
  instruments_.push_back(gauge);
  gauge->MibOid = oid;
  gauge->MibIndex = index;
  gauge->LOLO = row.LOLO;
  gauge->LO = row.LO;
  gauge->HI = row.HI;
  gauge->HIHI = row.HIHI;
  gauge->SetAlarmState(row.State);
  gauge->Value = row.Value;
  gauge->ValueScale = row.Scale;
  gauge->SetItemName(nameOf(oid));
  connect(gauge, &SltPanel::SetAlarmClick, this, &frmPanel::SetAlarmClick);
  gauge->show();
  gauge->Refresh();
}

// ---------------------------------------------------------------- layout

void frmPanel::layoutPanels() {
  columns_ = ColumnCount(ViewportWidth());
  ++layouts_;
  for (size_t n = 0; n < instruments_.size(); ++n) {
    const QPoint at = PanelLayout::PlaceOf(CellOf(static_cast<int>(n), columns_));
    instruments_[n]->move(px(at.x()), px(at.y()));
    instruments_[n]->setProperty("LeftTwips", at.x());
    instruments_[n]->setProperty("TopTwips", at.y());
    instruments_[n]->show();
  }
  updateScrollRange();
}

void frmPanel::updateScrollRange() {
  // The canvas is as high as its rows, at least the viewport; the scroll bar runs over
  // what lies below the viewport.
  const int viewport = tw(picPanel->height());
  const int canvas = qMax(CanvasHeight(static_cast<int>(instruments_.size()), columns_), viewport);
  picPN->resize(px(18000), px(canvas));
  VS->setRange(0, qMax(0, canvas - viewport));
  VS->setPageStep(qMax(1, viewport));
  VS->setSingleStep(kRowPitch / 2);
  VS->setEnabled(VS->maximum() > 0);
  VS_Change(VS->value());
}

void frmPanel::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (!isMinimized()) formResize();
}

void frmPanel::formResize() {
  const int inner = tw(width()), innerHeight = tw(height());
  place(picBack, 15, 15, 1815, 1275);
  place(imgUnit, 0, 180, 1815, 600);
  place(lblState, 60, 900, 1695, 255);
  // The Cancel button keeps its own place at the right, beside the list.
  const int cancelLeft = qMax(0, inner - 1395 - 60);
  place(cmdCancel, cancelLeft, 60, 1395, 375);
  place(LVLocal, 1815 + 60, 0, qMax(0, cancelLeft - 60 - 1875), 1275 + 30);
  place(picPanel, 0, 1275 + 90, inner, qMax(0, innerHeight - 1275 - 90));
  // Only this places the viewport, so it follows at once (a hidden window gets its
  // resize events later).
  picPanel_Resize();
}

void frmPanel::picPanel_Resize() {
  if (ColumnCount(ViewportWidth()) != columns_) layoutPanels();
  const int h = tw(picPanel->height());
  if (h > 60) place(VS, tw(picPanel->width()) - kScrollWidth, 0, kScrollWidth, h - 60);
  updateScrollRange();
}

void frmPanel::VS_Change(int value) { picPN->move(0, -px(value)); }

// ---------------------------------------------------------------- live values

void frmPanel::poll() { engine_.RefreshTrsVariables(trsIndex_); }

void frmPanel::SetAlarmClick(const QString&, const QString&) { TrsMissing(trsIndex_); }

int frmPanel::FindGauge(const QString& oid, const QString& index) const {
  for (size_t n = 1; n < SltPanel1.size(); ++n)
    if (SltPanel1[n]->MibOid == oid && SltPanel1[n]->MibIndex == index) return static_cast<int>(n);
  return 0;
}

int frmPanel::FindLamp(const QString& oid, const QString& index) const {
  for (size_t n = 1; n < BlnPanel1.size(); ++n)
    if (BlnPanel1[n]->MibOid == oid && BlnPanel1[n]->MibIndex == index) return static_cast<int>(n);
  return 0;
}

void frmPanel::OnUpDateEvalue(const TrsPtr& trs, const QString& oid, const QString& index, const QString& value) {
  Quietly([&] {
    if (!isOurs(trs)) return;
    if (isDiscrete(oid)) {
      const int n = FindLamp(oid, index);
      const std::optional<double> v = numberOf(value);
      if (n && v) BlnPanel1[n]->SetValue(*v);
    } else {
      const int n = FindGauge(oid, index);
      const TrsValueSource source = sourceOf(*trs);
      const std::optional<double> v = numberOf(EValueToDsp(oid, value, &source));
      if (!n || !v) return;
      SltPanel1[n]->Value = v;
      SltPanel1[n]->Refresh();
    }
  });
}

void frmPanel::OnUpDatePrpValue(const TrsPtr& trs, qint32 kind, const QString& oid, const QString& index,
                                const QString& value, qint16 alarmValue) {
  Quietly([&] {
    if (!isOurs(trs)) return;
    if (kind == 11 && isDiscrete(oid) && alarmValue == 2) {
      // The device's level for state 2: the colour lamp 2 lights in.
      const int n = FindLamp(oid, index);
      const std::optional<double> v = numberOf(value);
      if (n && v) BlnPanel1[n]->SetAlarmEnable(BlnPanelColours::ToInt16(*v).value_or(0));
      return;
    }
    if (kind != 3 && kind != 12) return;
    const std::optional<double> v = numberOf(value);
    const std::optional<qint16> state = v ? BlnPanelColours::ToInt16(*v) : std::nullopt;
    if (!state) return;
    if (isDiscrete(oid)) {
      const int n = FindLamp(oid, index);
      if (!n) return;
      // A row's state counts with its neighbours' (major above minor); a state for the
      // whole parameter (a trap names no row) is shown as it comes.
      auto rows = lampRowStates_.find(n);
      if (rows != lampRowStates_.end() && rows->contains(alarmValue)) {
        rows->insert(alarmValue, *state);
        qint32 worst = rows->first();
        for (qint32 s : *rows) worst = WorseAlarmState(worst, s);
        BlnPanel1[n]->SetAlarmState(static_cast<qint16>(worst));
      } else {
        BlnPanel1[n]->SetAlarmState(*state);
      }
    } else if (const int n = FindGauge(oid, index)) {
      SltPanel1[n]->SetAlarmState(*state);
    }
  });
}

void frmPanel::OnUpDateTrsState(const TrsPtr& trs) {
  Quietly([&] {
    if (!isOurs(trs)) return;
    lblState->setText(GetTrsStateText(*trs));
    if (const auto dir = gDirInfos().Item(trs->DirID)) {
      const QString key = dir->GetDirIconName();
      if (gDeviceIcons().Contains(key)) imgUnit->setPixmap(QPixmap::fromImage(gDeviceIcons().Image32(key)));
    }
  });
}
