#include "frmPrpTrs.h"

#include "AlarmPageWindows.h"
#include "AlarmStateRank.h"
#include "DeviceStore.h"
#include "DialogHooks.h"
#include "Guarded.h"
#include "MainWindowHooks.h"
#include "ModFunction.h"
#include "ModFunctionUi.h"
#include "ModStringTrans.h"
#include "NodeKeys.h"
#include "ParameterWindows.h"
#include "QVCommonInfo.h"
#include "RaisedError.h"
#include "RfChannelWindows.h"
#include "SnmpEngine.h"
#include "StationFolder.h"
#include "StationRights.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "cCrtInfo.h"
#include "cDeviceIcons.h"
#include "cDirInfo.h"
#include "cDirInfos.h"
#include "cHeInfo.h"
#include "cIniFile.h"
#include "cMIBInfos.h"
#include "cMibTables.h"
#include "cOidMib.h"
#include "cTrsInfos.h"
#include "cTrsType.h"
#include "modNmsFunction.h"
#include "modOid.h"
#include "modPublicForm.h"
#include "modSNMP.h"
#include "modlanguage.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cmath>

VELTRIM_LANG_SECTION("frmPrpTrs")
// Each variant reads its texts from its own section (WindowText); this one's are
// LangText numbers: 1-6

using namespace PrpTrsLayout;

namespace {

constexpr int kGridColumns = 101;
constexpr int kTabTop = 60;
const QString kPowerA = QStringLiteral("1.3.6.1.4.1.17409.1.91.1.2");
const QString kPowerB = QStringLiteral("1.3.6.1.4.1.17409.1.91.1.3");
const QString kTesterPorts = QLatin1String(cOidMib::kRftPortCount);
const QString kTesterChannels = QLatin1String(cOidMib::kRftEntryLength);
const QString kTesterSettings = QLatin1String(cOidMib::kRftStringCount);
const QString kTesterSettingData = QLatin1String(cOidMib::kRftSettingString);
const QString kTesterLevelData = QLatin1String(cOidMib::kRftLevelString);
const QString kRfChannelTable = QStringLiteral("1.3.6.1.4.1.17409.1.90.9.2.1.2");
const QString kPortLevel = QStringLiteral("1.3.6.1.4.1.17409.1.10.11.1.4");
const QString kPortEntry = QStringLiteral("1.3.6.1.4.1.17409.1.10.11.1");

int px(int twips) { return UiUnits::TwipsToPixels(twips); }
int tw(int pixels) { return UiUnits::PixelsToTwips(pixels); }

qint16 toInt16(const QString& text) {
  const double v = std::nearbyint(NumberOr0(text));
  return static_cast<qint16>(qBound(-32768.0, v, 32767.0));
}

qint32 toInt32(double v) {
  const double r = std::nearbyint(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return 0;
  return static_cast<qint32>(r);
}

TrsValueSource valueSource(const cTrsInfo& trs) { return TrsValueSource{trs.MainFactory, trs.MIBType}; }

QString frequencyHeader(qint32 frequency) {
  return QString::number(frequency / 100.0, 'f', 1) + QStringLiteral("M.dBuV");
}

}  // namespace

frmPrpTrs::frmPrpTrs(SnmpEngine& engine, QWidget* parent)
    : frmPrpTrs(engine, Kind::Standard, QStringLiteral("frmPrpTrs"), kWidth, kInitialHeight, parent) {}

frmPrpTrs::frmPrpTrs(SnmpEngine& engine, Kind kind, const QString& windowName, int width, int height, QWidget* parent)
    : PolledDeviceWindow(engine, parent), kind_(kind), width_(width) {
  setObjectName(windowName);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  STab = new QTabWidget(this);
  STab->setObjectName(QStringLiteral("STab"));
  for (int k = 0; k < 4; ++k) {
    auto* page = new QWidget;
    STab->addTab(page, QString::number(k));
    fraPrp[k] = new QWidget(page);
    fraPrp[k]->setObjectName(QStringLiteral("fraPrp"));
    fraPrp[k]->setProperty("Index", k);
  }

  // The HMS window places power-supply objects like any other: no frame of their own.
  if (kind_ != Kind::Hms) {
    fraAdv = new QGroupBox(fraPrp[0]);
    fraAdv->setObjectName(QStringLiteral("fraAdv"));
  }

  // The templates of the control arrays: element 0, never shown.
  lblPrp.push_back(new QLabel(fraPrp[0]));
  txtPrp.push_back(new QLineEdit(fraPrp[0]));
  Fgid.push_back(new QTableWidget(fraAdv ? static_cast<QWidget*>(fraAdv) : fraPrp[0]));
  for (QWidget* t : {static_cast<QWidget*>(lblPrp[0]), static_cast<QWidget*>(txtPrp[0]),
                     static_cast<QWidget*>(Fgid[0])})
    t->hide();
  // The first row of a page sits where the templates do.
  place(lblPrp[0], kLabelLeft, kFirstRowTop, kLabelWidth, 270);
  place(txtPrp[0], kBoxLeft, kFirstRowTop, kBoxWidth, kBoxHeight);
  grids_.push_back(Grid{Fgid[0], QString(), 0, 0, 0, {}});

  lblWidthTest = new QLabel(this);
  lblWidthTest->setObjectName(QStringLiteral("lblWidthTest"));
  lblWidthTest->hide();

  imgTrsPic = new QLabel(fraPrp[0]);
  imgTrsPic->setObjectName(QStringLiteral("imgTrsPic"));
  imgTrsPic->setFrameShape(QFrame::Box);
  imgTrsPic->setAlignment(Qt::AlignCenter);
  imgTrsPic->installEventFilter(this);
  place(imgTrsPic, kPictureLeft, kPictureTop, kPictureSide, kPictureSide);

  lblRemark = new QLabel(fraPrp[3]);
  lblRemark->setObjectName(QStringLiteral("lblRemark"));
  cmdSaveRemark = new QPushButton(fraPrp[3]);
  cmdSaveRemark->setObjectName(QStringLiteral("cmdSaveRemark"));
  txtRemark = new QPlainTextEdit(fraPrp[3]);
  txtRemark->setObjectName(QStringLiteral("txtRemark"));
  txtRemark->installEventFilter(this);

  bottom_ = new QWidget(this);
  ImgUnit = new QLabel(bottom_);
  ImgUnit->setObjectName(QStringLiteral("ImgUnit"));
  lblState = new QLabel(bottom_);
  lblState->setObjectName(QStringLiteral("lblState"));
  auto button = [this](const char* name) {
    auto* b = new QPushButton(bottom_);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
  };
  cmdBegin = button("cmdBegin");
  if (kind_ == Kind::Standard) {
    cmdRfChannel = button("cmdRfChannel");
    cmdRfChannel->hide();
  }
  cmdPrpAdvance = button("cmdPrpAdvance");
  cmdOK = button("cmdOK");
  cmdCancel = button("cmdCancel");
  cmdOK->setDefault(true);

  // Form_Load.
  TranslateForm(this);
  STab->setTabVisible(2, gCrtInfo().IsDebug);
  setUpPolling();
  txtRemark->clear();
  // The HMS and camera windows keep their design height.
  heights_ = kind_ == Kind::Hms ? HmsHeights(height) : InitialHeights(height);
  applyHeights();
  subscribe();

  connect(cmdBegin, &QPushButton::clicked, this, [this] { cmdBegin_Click(); });
  if (cmdRfChannel) connect(cmdRfChannel, &QPushButton::clicked, this, [this] { cmdRfChannel_Click(); });
  connect(cmdPrpAdvance, &QPushButton::clicked, this, [this] { cmdPrpAdvance_Click(); });
  connect(cmdSaveRemark, &QPushButton::clicked, this, [this] { cmdSaveRemark_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

  ChoosePicture = [this](const QString& folder) -> std::optional<QString> {
    const QString file = QFileDialog::getOpenFileName(
        this, QString(), folder, QStringLiteral("*.jpg *.JPG *.jpeg *.png *.PNG *.bmp *.BMP"));
    if (file.isEmpty()) return std::nullopt;
    return QFileInfo(file).fileName();
  };
}

frmPrpTrs::~frmPrpTrs() { unload(); }

void frmPrpTrs::subscribe() {
  keepSubscription(connect(&engine_, &SnmpEngine::UpDateEvalue, this, &frmPrpTrs::OnUpDateEvalue));
  keepSubscription(connect(&engine_, &SnmpEngine::UpDatePrpValue, this,
                           [this](const TrsPtr& t, qint32 kind, const QString& o, const QString& i, const QString& v,
                                  qint16) { OnUpDatePrpValue(t, kind, o, i, v); }));
  keepSubscription(connect(&engine_, &SnmpEngine::UpDateTrsState, this, &frmPrpTrs::OnUpDateTrsState));
  keepSubscription(connect(&engine_, &SnmpEngine::ConfigChanged, this, &frmPrpTrs::OnConfigChanged));
}

QString frmPrpTrs::WindowText(int n) const {
  return GetLanguageText(objectName(), QStringLiteral("lFunction.%1").arg(n));
}

// ---------------------------------------------------------------- layout

void frmPrpTrs::place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(px(left), px(top), px(width), px(height));
  w->setProperty("TopTwips", top);
  w->setProperty("HeightTwips", height);
}

int frmPrpTrs::TopOf(const QWidget* w) const {
  const QVariant v = w->property("TopTwips");
  return v.isValid() ? v.toInt() : tw(w->y());
}

int frmPrpTrs::HeightOf(const QWidget* w) const {
  const QVariant v = w->property("HeightTwips");
  return v.isValid() ? v.toInt() : tw(w->height());
}

int frmPrpTrs::PageOf(const QWidget* w) const {
  const QVariant v = w->property("Page");
  return v.isValid() ? v.toInt() : 0;
}

void frmPrpTrs::applyHeights() {
  const int tabWidth = width_ - 120;
  setFixedSize(px(width_), px(heights_.Window));
  place(STab, 60, kTabTop, tabWidth, heights_.Tab);
  for (QWidget* page : fraPrp) place(page, 0, 0, tabWidth - 60, heights_.Page);
  place(lblRemark, 120, 120, 4000, 300);
  place(cmdSaveRemark, tabWidth - 1500, 60, 1260, 375);
  place(txtRemark, 120, 480, tabWidth - 360, heights_.Remark);
  const int strip = kTabTop + heights_.Tab;
  place(bottom_, 0, strip, width_, heights_.Window - strip);
  place(ImgUnit, 120, 120, 240, 240);
  place(lblState, 420, 90, 3600, 300);
  int right = width_ - 120;
  for (QPushButton* b : {cmdCancel, cmdOK, cmdPrpAdvance, cmdRfChannel, cmdBegin}) {
    if (!b) continue;
    const int width = b == cmdBegin ? 2100 : (b == cmdRfChannel ? 1560 : 1260);
    if (b->isHidden() && (b == cmdPrpAdvance || b == cmdRfChannel)) continue;
    right -= width;
    place(b, right, 80, width, 375);
    right -= 120;
  }
}

void frmPrpTrs::growWindow(int h) {
  heights_ = kind_ == Kind::Hms ? HmsGrowWindow(heights_, h) : GrowWindow(heights_, h);
  applyHeights();
}

void frmPrpTrs::shiftGrids(int page) {
  for (size_t g = 1; g < grids_.size(); ++g) {
    Grid& grid = grids_[g];
    if (grid.Page != page) continue;
    grid.Top += kRowStep;
    place(grid.Widget, kGridLeft, grid.Top, kGridWidth, grid.Height);
  }
}

int frmPrpTrs::nextRowTop(int page) const {
  LastBox last;
  for (qsizetype n = static_cast<qsizetype>(txtPrp.size()) - 1; n >= 0; --n) {
    if (txtPrp[n]->parentWidget() != fraPrp[page]) continue;
    last.What = n == 0 ? LastBox::Template : LastBox::Loaded;
    last.Top = TopOf(txtPrp[n]);
    break;
  }
  return NextRowTop(last);
}

int frmPrpTrs::nextGridTop(int page) const {
  // The HMS window's grids stay below the caption rows of their page.
  if (kind_ == Kind::Hms &&
      std::none_of(grids_.begin() + 1, grids_.end(), [&](const Grid& g) { return g.Page == page; }))
    return nextRowTop(page);
  LastGrid last;
  for (qsizetype g = static_cast<qsizetype>(grids_.size()) - 1; g >= 0; --g) {
    if (grids_[g].Widget->parentWidget() != fraPrp[page]) continue;
    last.What = g == 0 ? LastGrid::Template : LastGrid::Loaded;
    last.Top = grids_[g].Top;
    last.Height = grids_[g].Height;
    break;
  }
  return NextGridTop(last);
}

int frmPrpTrs::textWidthFor(const QString& text) const {
  lblWidthTest->setFont(Fgid[0]->font());
  const int w = tw(lblWidthTest->fontMetrics().horizontalAdvance(text)) + 200;
  return qMin(w, 32767);
}

int frmPrpTrs::gridHeightFor(int g) const {
  const Grid& grid = grids_[g];
  int sum = 0;
  for (int w : grid.Widths) sum += w;
  // The HMS window's grids show all their rows.
  return GridHeightFor(kGridRowHeight, grid.Widget->rowCount(), sum > kGridWidth, kind_ != Kind::Hms);
}

int frmPrpTrs::ColumnWidth(int g, int col) const {
  if (g <= 0 || g >= static_cast<int>(grids_.size()) || col < 0 || col >= kGridColumns) return 0;
  return grids_[g].Widths[col];
}

void frmPrpTrs::setColumnWidth(int g, int col, int twips) {
  Grid& grid = grids_[g];
  grid.Widths[col] = twips;
  grid.Widget->setColumnHidden(col, twips <= 0);
  if (twips > 0) grid.Widget->setColumnWidth(col, px(twips));
}

// ---------------------------------------------------------------- filling

TrsPtr frmPrpTrs::device() const { return gTrsInfos().Item(trsIndex_); }

QString frmPrpTrs::captionPath(const cTrsInfo& trs) const {
  // The path of the device node's parent as the main window's tree shows it; the
  // directory names when no tree is at hand.
  if (MainWindowHooks* hooks = gMainWindowHooks())
    if (QWidget* main = hooks->MainWindow())
      if (auto* tree = main->findChild<QTreeWidget*>(QStringLiteral("tvTrs"))) {
        const QString key = NodeKey(trs.DirID);
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
          if (KeyOf(*it) == key) return FullPath((*it)->parent());
      }
  QStringList parts;
  const auto node = gDirInfos().Item(trs.DirID);
  int guard = 0;
  for (auto d = node ? node->ParentDir() : nullptr; d && guard < 1000; d = d->ParentDir(), ++guard)
    parts.prepend(d->DirName);
  return parts.join(QLatin1Char('\\'));
}

bool frmPrpTrs::ShowTrs(const TrsPtr& myTrs) {
  cmdPrpAdvance->hide();
  STab->setTabVisible(1, false);
  if (fraAdv) fraAdv->hide();
  if (!myTrs) {
    MsgBoxEx(WindowText(1), MsgBoxStyle::kExclamation, QString());
    unload();
    return false;
  }
  try {
    trsIndex_ = myTrs->TrsIndex;
    const auto type = myTrs->TypeInfo();
    setWindowTitle(WindowText(2) + QStringLiteral("-[") + (type ? type->TypeName() : QString()) + QStringLiteral("] \\") +
                   captionPath(*myTrs) + QLatin1Char('\\') + trsIndex_);
    STab->setCurrentIndex(0);
    txtRemark->setPlainText(myTrs->Remark);
    cmdSaveRemark->setEnabled(false);
    loadTrsPicture();
    RefreshHeadEndChannels();
    OnUpDateTrsState(myTrs);
    fillPages();
    engine_.RefreshTrsVariables(trsIndex_);
    engine_.RefreshTrsProperties(trsIndex_);
    applyHeights();
    return true;
  } catch (...) {
    MsgBoxEx(WindowText(3), MsgBoxStyle::kExclamation, QString());
    // A half-filled window goes at once, with its subscriptions and queued reads.
    unload();
    return false;
  }
}

void frmPrpTrs::fillPages() {
  loadTrsVariables();
  loadAnalogAlarmStates();
  loadDiscreteAlarmStates();
  cmdBegin->setText(WindowText(4));
  tmrPolling.start();
}

void frmPrpTrs::loadTrsVariables() {
  STab->setCurrentIndex(0);
  const DbRows rows = DeviceStore::Variables(trsIndex_);
  for (const auto& row : rows.Rows) {
    const QString oid = row[0].toString(), index = row[1].toString(), value = row[2].toString();
    addVariable(oid, index, value);
    // The camera window has none of the per-object hooks.
    if (kind_ != Kind::Camera) setVariableValue(oid, index, value);
  }
}

void frmPrpTrs::addVariable(const QString& oid, const QString& index, const QString& value) {
  const TrsPtr trs = device();
  const cMIBInfo* entry = gMIBInfos().Item(oid);
  if (!trs || !entry || !entry->DspEnable) return;
  const TrsValueSource source = valueSource(*trs);
  const QString text = EValueToDsp(oid, value, &source);
  const QString parent = oid.contains(QLatin1Char('.')) ? GetOidParent(oid) : QString();
  if (fraAdv && (parent == kPowerA || parent == kPowerB)) {
    fraAdv->show();
    addPowerBox(oid, index, entry->Access, text);
  } else if (gMibTables().Item(parent)) {
    addTableCell(oid, index, entry->Access, text);
  } else {
    addPageBox(oid, index, entry->Access, text);
  }
}

int frmPrpTrs::addBox(QWidget* container, int page, int labelTop, const QString& oid, const QString& index,
                      qint32 access, const QString& text) {
  const cMIBInfo* entry = gMIBInfos().Item(oid);
  const int n = static_cast<int>(lblPrp.size());
  auto* label = new QLabel(container);
  label->setObjectName(QStringLiteral("lblPrp"));
  label->setProperty("Index", n);
  label->setProperty("Page", page);
  place(label, kLabelLeft, labelTop, kLabelWidth, 270);
  label->setText(entry ? EscapeAmpersand(entry->DspName()) : oid);
  label->setToolTip(label->text());
  label->show();
  lblPrp.push_back(label);

  auto* box = new QLineEdit(container);
  box->setObjectName(QStringLiteral("txtPrp"));
  box->setProperty("Index", n);
  box->setProperty("Page", page);
  box->setProperty("Tag", oid + QLatin1Char('.') + index);
  box->setReadOnly(true);
  place(box, kBoxLeft, BoxTopOfLabel(labelTop), kBoxWidth, kBoxHeight);
  setBoxColour(box, ValueBackColor(static_cast<qint16>(access), 0));
  box->setText(text);
  box->setCursorPosition(0);
  box->setToolTip(entry ? entry->Description : QString());
  box->installEventFilter(this);
  box->show();
  txtPrp.push_back(box);
  return n;
}

void frmPrpTrs::addPageBox(const QString& oid, const QString& index, qint32 access, const QString& text) {
  const cMIBInfo* entry = gMIBInfos().Item(oid);
  const int page = entry ? entry->AdvanceOption - 1 : 0;
  if (page < 0 || page > 2) throw RaisedError(kErrInvalidArgument, QStringLiteral("frmPrpTrs"), oid);
  if (page == 1) STab->setTabVisible(1, true);
  if (kind_ == Kind::Hms) {
    // The grids of the page make room for the new row and the window grows below them.
    const int top = nextRowTop(page);
    shiftGrids(page);
    addBox(fraPrp[page], page, top, oid, index, access, text);
    growWindow(nextGridTop(page) + 1220);
    return;
  }
  addBox(fraPrp[page], page, nextRowTop(page), oid, index, access, text);
  growWindow(nextRowTop(page) + 1220);
}

void frmPrpTrs::addPowerBox(const QString& oid, const QString& index, qint32 access, const QString& text) {
  addBox(fraAdv, -1, NextPowerRowTop(powerRows_), oid, index, access, text);
}

void frmPrpTrs::addTableCell(const QString& oid, const QString& index, qint32 access, const QString& text) {
  int g = FindGridOf(oid);
  if (g == 0) {
    const cMIBInfo* entry = gMIBInfos().Item(oid);
    const int page = entry ? entry->AdvanceOption - 1 : 0;
    if (page < 0 || page > 2) throw RaisedError(kErrInvalidArgument, QStringLiteral("frmPrpTrs"), oid);
    if (page == 1) STab->setTabVisible(1, true);
    g = static_cast<int>(grids_.size());
    createGrid(GetOidParent(oid), g, page);
  } else if (grids_[g].Page == 1) {
    STab->setTabVisible(1, true);
  }
  setGridCell(g, oid, index, access, text);
}

int frmPrpTrs::FindGridOf(const QString& oid) const {
  if (!oid.contains(QLatin1Char('.'))) return 0;
  const QString parent = GetOidParent(oid);
  for (size_t g = 1; g < grids_.size(); ++g)
    if (grids_[g].Tag == parent) return static_cast<int>(g);
  return 0;
}

int frmPrpTrs::FindTextBoxOf(const QString& key) const {
  for (size_t n = 1; n < txtPrp.size(); ++n)
    if (txtPrp[n]->property("Tag").toString() == key) return static_cast<int>(n);
  return 0;
}

void frmPrpTrs::createGrid(const QString& entryOid, int g, int page) {
  const cMIBInfo* table = entryOid.contains(QLatin1Char('.')) ? gMIBInfos().Item(GetOidParent(entryOid)) : nullptr;
  // The HMS window names every grid: by its table object, else by the entry (the
  // dictionary holds entries, not always their tables), and only a grid of neither
  // is refused.
  if (kind_ == Kind::Hms && !table) table = gMIBInfos().Item(entryOid);
  if (kind_ == Kind::Hms && !table)
    throw RaisedError(kErrInvalidArgument, objectName(), QStringLiteral("No table object for ") + entryOid);
  const QString header = table ? table->DspName() : QString();
  const int top = nextGridTop(page);
  auto* w = new QTableWidget(2, kGridColumns, fraPrp[page]);
  w->setObjectName(QStringLiteral("Fgid"));
  w->setProperty("Index", g);
  w->setProperty("Page", page);
  w->setProperty("Tag", entryOid);
  w->setFont(Fgid[0]->font());
  w->horizontalHeader()->hide();
  w->verticalHeader()->hide();
  w->verticalHeader()->setMinimumSectionSize(px(kGridRowHeight));
  w->verticalHeader()->setDefaultSectionSize(px(kGridRowHeight));
  w->setEditTriggers(QAbstractItemView::NoEditTriggers);
  w->setSelectionMode(QAbstractItemView::SingleSelection);
  w->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(w, &QTableWidget::cellDoubleClicked, this, [this, g](int row, int col) {
    grids_[g].Widget->setCurrentCell(row, col);
    Fgid_DblClick(g);
  });
  // Scrolling a grid gives it the input focus.
  for (QScrollBar* bar : {w->horizontalScrollBar(), w->verticalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, w, [w] { w->setFocus(); });
  Fgid.push_back(w);
  grids_.push_back(Grid{w, entryOid, page, top, 0, std::vector<int>(kGridColumns, 0)});
  for (int c = 0; c < kGridColumns; ++c) setColumnWidth(g, c, 0);
  setGridText(g, 0, 0, header);
  setGridText(g, 0, kKeyColumn, QStringLiteral("Index"));
  setColumnWidth(g, 0, textWidthFor(header));
  grids_[g].Height = gridHeightFor(g);
  place(w, kGridLeft, top, kGridWidth, grids_[g].Height);
  w->show();
  if (kind_ == Kind::Hms) {
    w->setToolTip(header);
    growWindow(nextGridTop(page) + 1220);
  } else {
    growWindow(nextGridTop(page) + 1620);
  }
}

QString frmPrpTrs::Cell(int g, int row, int col) const {
  if (g <= 0 || g >= static_cast<int>(grids_.size())) return QString();
  const QTableWidgetItem* item = grids_[g].Widget->item(row, col);
  return item ? item->text() : QString();
}

void frmPrpTrs::setGridText(int g, int row, int col, const QString& text) {
  QTableWidget* w = grids_[g].Widget;
  QTableWidgetItem* item = w->item(row, col);
  if (!item) {
    item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (row == 0 || col == 0) item->setBackground(QColor(0xE0, 0xE0, 0xE0));
    w->setItem(row, col, item);
  }
  item->setText(text);
}

int frmPrpTrs::GetGridRow(int g, const QString& index, bool create) {
  if (g <= 0 || g >= static_cast<int>(grids_.size())) return -1;
  Grid& grid = grids_[g];
  QTableWidget* w = grid.Widget;
  for (int r = 1; r < w->rowCount(); ++r)
    if (Cell(g, r, kKeyColumn) == index) return r;
  const int candidate = NewGridRow(w->rowCount(), Cell(g, 1, kKeyColumn).isEmpty());
  // The HMS and camera windows add every row they are asked for.
  if (!create && kind_ == Kind::Standard) return -1;
  w->setRowCount(candidate + 1);
  setGridText(g, candidate, kKeyColumn, index);
  const QString caption = IndexCaption(index);
  setGridText(g, candidate, 0, caption);
  // The row captions stay readable beside a short table name.
  if (grid.Widths[0] < textWidthFor(caption)) setColumnWidth(g, 0, textWidthFor(caption));
  grid.Height = gridHeightFor(g);
  place(w, kGridLeft, grid.Top, kGridWidth, grid.Height);
  const PrpTrsLayout::Heights stretched = kind_ == Kind::Hms ? HmsStretchForGrid(heights_, grid.Top, grid.Height)
                                                            : StretchForGrid(heights_, grid.Top, grid.Height);
  if (stretched.Window != heights_.Window || stretched.Tab != heights_.Tab) {
    heights_ = stretched;
    applyHeights();
  }
  const int advTop = grid.Top + grid.Height;
  if (fraAdv) place(fraAdv, kGridLeft, advTop, kGridWidth, qMax(0, heights_.Tab - advTop - 150));
  return candidate;
}

void frmPrpTrs::setGridCell(int g, const QString& oid, const QString& index, qint32 access, const QString& text) {
  if (g <= 0 || g >= static_cast<int>(grids_.size())) return;
  const int col = GetOidLastIndex(oid);
  // Column 0 holds the row captions and column 100 the row keys: an object numbered
  // outside 1..99 has no column of its own.
  if (col < 1 || col >= kKeyColumn) return;
  const int row = GetGridRow(g, index, true);
  setGridText(g, row, col, text);
  // The HMS window shows access-4 columns also outside maintenance mode.
  if (!gCrtInfo().IsDebug && access == 4 && kind_ != Kind::Hms) return;
  if (grids_[g].Widths[col] == 0) {
    const cMIBInfo* entry = gMIBInfos().Item(oid);
    // An object the dictionary lacks is headed by its OID.
    const QString header = entry ? entry->DspName() : oid;
    setGridText(g, 0, col, header);
    setColumnWidth(g, col, qMax(grids_[g].Widths[col], textWidthFor(header)));
    for (int r = 0; r < grids_[g].Widget->rowCount(); ++r)
      if (QTableWidgetItem* item = grids_[g].Widget->item(r, col)) item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  const int need = textWidthFor(text);
  if (grids_[g].Widths[col] < need) setColumnWidth(g, col, need);
  QTableWidgetItem* item = grids_[g].Widget->item(row, col);
  item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (access != 2) item->setBackground(ValueBackColor(static_cast<qint16>(access), 0));
  grids_[g].Height = gridHeightFor(g);
  place(grids_[g].Widget, kGridLeft, grids_[g].Top, kGridWidth, grids_[g].Height);
}

void frmPrpTrs::setBoxColour(QLineEdit* box, const QColor& colour) {
  QPalette p = box->palette();
  p.setColor(QPalette::Base, colour);
  box->setPalette(p);
  box->setProperty("BackColor", colour);
}

// ---------------------------------------------------------------- alarm colours

void frmPrpTrs::loadAnalogAlarmStates() {
  const DbRows rows = DeviceStore::AlarmStates(DeviceStore::AlarmTable::Analog, trsIndex_);
  for (const auto& row : rows.Rows)
    setAlarmColour(row[0].toString(), row[1].toString(), static_cast<qint16>(row[2].toInt()));
}

QMap<QPair<QString, QString>, qint32> frmPrpTrs::worstDiscreteStates() const {
  const DbRows rows = DeviceStore::AlarmStates(DeviceStore::AlarmTable::Discrete, trsIndex_);
  // One colour per parameter: its worst state, a major one above a minor one.
  QMap<QPair<QString, QString>, qint32> worst;
  for (const auto& row : rows.Rows) {
    const QPair<QString, QString> key(row[0].toString(), row[1].toString());
    const qint32 state = row[2].isNull() ? 0 : row[2].toInt();
    const auto it = worst.find(key);
    if (it == worst.end()) worst.insert(key, state);
    else *it = WorseAlarmState(*it, state);
  }
  return worst;
}

void frmPrpTrs::loadDiscreteAlarmStates() {
  const auto worst = worstDiscreteStates();
  for (auto it = worst.cbegin(); it != worst.cend(); ++it)
    setAlarmColour(it.key().first, it.key().second, static_cast<qint16>(it.value()));
}

void frmPrpTrs::setAlarmColour(const QString& oid, const QString& index, qint16 state) {
  auto colourIt = [&] {
    const QColor colour = ValueBackColor(2, state);
    if (const int g = FindGridOf(oid)) {
      // The HMS and camera windows add the row of a state whose index is not shown yet.
      const int row = GetGridRow(g, index, false);
      const int col = GetOidLastIndex(oid);
      if (row < 1 || col < 1 || col >= kKeyColumn) return;
      QTableWidgetItem* item = grids_[g].Widget->item(row, col);
      if (!item && kind_ != Kind::Standard) {
        setGridText(g, row, col, QString());
        item = grids_[g].Widget->item(row, col);
      }
      if (item) item->setBackground(colour);
    } else if (const int n = FindTextBoxOf(oid + QLatin1Char('.') + index)) {
      setBoxColour(txtPrp[n], colour);
    }
  };
  // Only the standard window keeps its colouring errors to itself; the others' end
  // the step that coloured.
  if (kind_ == Kind::Standard) Quietly(colourIt);
  else colourIt();
}

// ---------------------------------------------------------------- picture and remark

void frmPrpTrs::loadTrsPicture() {
  Quietly([&] {
    const TrsPtr trs = device();
    if (!trs) return;
    const QString file = gTrsPicIni().GetString(QStringLiteral("TrsPic"), trs->VerName, QStringLiteral("Default.bmp"));
    QPixmap picture;
    if (!picture.load(StationFolder::FilePath(QStringLiteral("TrsPic\\") + file))) return;
    imgTrsPic->setPixmap(picture.scaled(imgTrsPic->size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imgTrsPic->setProperty("PictureFile", file);
  });
}

void frmPrpTrs::imgTrsPic_DblClick() {
  if (!StationRights::HoldsOrSays(StationRights::kNames)) return;
  const TrsPtr trs = device();
  if (!trs || !ChoosePicture) return;
  const std::optional<QString> file = ChoosePicture(StationFolder::FilePath(QStringLiteral("TrsPic")));
  if (!file || file->isEmpty()) return;
  gTrsPicIni().SetString(QStringLiteral("TrsPic"), trs->VerName, *file);
  loadTrsPicture();
}

void frmPrpTrs::cmdSaveRemark_Click() {
  if (TrsMissing(trsIndex_)) return;
  const TrsPtr trs = device();
  trs->Remark = txtRemark->toPlainText();
  try {
    trs->SaveMe();
  } catch (const RaisedError& e) {
    MsgBoxEx(e.Description, MsgBoxStyle::kExclamation, QString());
  }
}

// ---------------------------------------------------------------- live values

void frmPrpTrs::poll() {
  AlarmPageWindows* pages = gAlarmPageWindows();
  if (pages && pages->IsAlarmPageVisible()) return;
  engine_.RefreshTrsVariables(trsIndex_);
  afterPoll();
}

void frmPrpTrs::afterPoll() { RefreshHeadEndChannels(); }

void frmPrpTrs::RefreshHeadEndChannels() {
  const TrsPtr trs = device();
  if (!trs) return;
  if (const auto he = trs->ParentHEInfo()) he->UpdateRfChannelS();
}

void frmPrpTrs::cmdBegin_Click() {
  if (TrsMissing(trsIndex_)) return;
  SetPolling(cmdBegin->text() != WindowText(4));
}

void frmPrpTrs::SetPolling(bool on) {
  if (on) {
    cmdBegin->setText(WindowText(4));
    engine_.RefreshTrsVariables(trsIndex_);
    tmrPolling.start();
  } else {
    cmdBegin->setText(WindowText(5));
    tmrPolling.stop();
    engine_.ClearTrsRndBuffer(trsIndex_);
  }
}

void frmPrpTrs::OnUpDateEvalue(const TrsPtr& trs, const QString& oid, const QString& index, const QString& value) {
  Quietly([&] {
    const cMIBInfo* entry = gMIBInfos().Item(oid);
    if (!entry) return;
    if (entry->Access == 4 && !gCrtInfo().IsDebug) return;
    if (!isOurs(trs)) return;
    const TrsValueSource source = valueSource(*trs);
    const QString text = EValueToDsp(oid, value, &source);
    const QString parent = oid.contains(QLatin1Char('.')) ? GetOidParent(oid) : QString();
    if (!gMibTables().Item(parent)) {
      if (const int n = FindTextBoxOf(oid + QLatin1Char('.') + index)) {
        txtPrp[n]->setText(text);
        txtPrp[n]->setCursorPosition(0);
      }
    } else {
      setGridCell(FindGridOf(oid), oid, index, entry->Access, text);
    }
    if (kind_ != Kind::Camera) setVariableValue(oid, index, value);
  });
}

void frmPrpTrs::OnUpDatePrpValue(const TrsPtr& trs, qint32 kind, const QString& oid, const QString& index,
                                 const QString& value) {
  Quietly([&] {
    if (!isOurs(trs)) return;
    if (kind != 3 && kind != 12) return;
    // The number the value text begins with.
    QString number;
    for (const QChar c : value.trimmed()) {
      if (c.isDigit() || c == QLatin1Char('.') || (number.isEmpty() && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
        number += c;
      else
        break;
    }
    setAlarmColour(oid, index, toInt16(number));
  });
}

void frmPrpTrs::OnUpDateTrsState(const TrsPtr& trs) {
  Quietly([&] {
    if (!isOurs(trs)) return;
    if (const auto dir = gDirInfos().Item(trs->DirID)) {
      const QString key = dir->GetDirIconName();
      if (gDeviceIcons().Contains(key)) ImgUnit->setPixmap(QPixmap::fromImage(gDeviceIcons().Image16(key)));
    }
    lblState->setText(GetTrsStateText(*trs));
  });
}

void frmPrpTrs::OnConfigChanged(const TrsPtr& trs) {
  if (isOurs(trs)) unload();
}

const cRfChannelS* frmPrpTrs::headEndChannels() const {
  const TrsPtr trs = device();
  if (!trs) return nullptr;
  const auto he = trs->ParentHEInfo();
  if (!he || he->RfChannelS.Count() == 0) return nullptr;
  return &he->RfChannelS;
}

void frmPrpTrs::setVariableValue(const QString& oid, const QString& index, const QString& value) {
  RfChannelWindows* rf = gRfChannelWindows();
  if (oid == kTesterPorts) {
    testerPorts_ = toInt16(value);
  } else if (oid == kTesterChannels) {
    const qint32 v = toInt32(NumberOr0(value));
    if (rf) rf->SetChannelCount(static_cast<qint16>(qBound(-32768, v / 8, 32767)));
  } else if (oid == kTesterSettings) {
    if (rf) rf->SetSettingCount(toInt16(value));
  } else if (oid == kTesterSettingData) {
    if (rf) rf->PutSettingData(value, index);
  } else if (oid == kTesterLevelData) {
    if (rf) rf->PutDataData(value, index);
  } else if (oid == kRfChannelTable && cmdRfChannel) {
    cmdRfChannel->show();
    applyHeights();
  } else if (oid == kPortLevel) {
    portLevel(oid, index, value);
  } else if (oid == cOidMib(2).fnPortEq()) {
    if (headEndChannels()) addTableCell(oid, index, 1, value);
  }
}

void frmPrpTrs::portLevel(const QString& oid, const QString& index, const QString& value) {
  const cRfChannelS* plan = headEndChannels();
  if (!plan) return;
  const int g = FindGridOf(oid);
  const int row = GetGridRow(g, index, true);
  const qint32 eq = toInt32(NumberOr0(Cell(g, row, kPortEqColumn)));
  addTableCell(oid, index, 2, value);
  const int pg = FindGridOf(oid);
  setGridText(pg, 0, kPortLevelColumn, frequencyHeader(plan->Item(1)->Frequency));
  const qint32 p = toInt32(NumberOr0(value) * 10);
  const TrsPtr trs = device();
  const TrsValueSource source = trs ? valueSource(*trs) : TrsValueSource{};
  const int shown = ShownChannels(plan->Count());
  for (int i = 2; i <= shown; ++i) {
    const int c = *ChannelColumn(i);
    const QString columnOid = kPortEntry + QLatin1Char('.') + QString::number(c);
    const qint32 level = portChannelLevel(*plan, i, p, eq, oid, index);
    addTableCell(columnOid, index, 2, EValueToDsp(columnOid, QString::number(level), &source));
    setGridText(FindGridOf(columnOid), 0, c, frequencyHeader(plan->Item(i)->Frequency));
  }
}

qint32 frmPrpTrs::portChannelLevel(const cRfChannelS& plan, int i, qint32 p, qint32 eq, const QString& oid,
                                   const QString& rowKey) {
  if (p == 0) return 0;
  double offset = 0;
  if (i > 1) {
    const int g = FindGridOf(oid);
    const int row = GetGridRow(g, rowKey, true);
    offset = NumberOr0(Cell(g, row, kOffsetBase + i));
  }
  const auto channel = plan.Item(i);
  return PortChannelLevel(channel->Frequency, channel->RfLevel, plan.Item(1)->RfLevel, p, eq, offset);
}

std::unique_ptr<cRfChannelS> frmPrpTrs::buildPortChannels(const QString& columnOid, const QString& rowText) {
  const int g = FindGridOf(columnOid);
  const int row = GetGridRow(g, rowText, true);
  const qint32 eq = toInt32(NumberOr0(Cell(g, row, kPortEqColumn)));
  const qint32 p = toInt32(NumberOr0(Cell(g, row, kPortLevelColumn)) * 10);
  const cRfChannelS* plan = headEndChannels();
  if (!plan) return nullptr;
  auto list = std::make_unique<cRfChannelS>();
  for (int i = 1; i <= plan->Count(); ++i) {
    auto copy = plan->Item(i)->CopyMe();
    copy->RfLevel = i == 1 ? p : portChannelLevel(*plan, i, p, eq, columnOid, rowText);
    list->Add(copy);
  }
  return list;
}

// ---------------------------------------------------------------- actions

void frmPrpTrs::Fgid_DblClick(int g) {
  const TrsPtr trs = device();
  if (!trs || g <= 0 || g >= static_cast<int>(grids_.size())) return;
  QTableWidget* w = grids_[g].Widget;
  const int row = w->currentRow(), col = w->currentColumn();
  if (row < 0 || col < 0) return;
  const QString title = trs->SysName;
  const QString caption = title + QLatin1Char('[') + QString::number(row) + QLatin1Char(']');
  const QString columnOid = grids_[g].Tag + QLatin1Char('.') + QString::number(col);
  const QString cellOid = columnOid + QLatin1Char('.') + Cell(g, row, kKeyColumn);
  RfChannelWindows* rf = gRfChannelWindows();
  // The HMS and camera windows have no special columns.
  if (kind_ != Kind::Standard) {
    PropertyDoubleClick(trsIndex_, cellOid, Cell(g, row, col));
  } else if (columnOid == kPortEntry + QStringLiteral(".31") || columnOid == kPortEntry + QStringLiteral(".32") ||
      columnOid == kPortEntry + QStringLiteral(".33")) {
    const auto list = buildPortChannels(columnOid, QString::number(row));
    if (!rf) return ShowStatusMessage(WindowText(6), true);
    // Without a head-end channel plan there is nothing to chart.
    if (list) rf->ShowMap(*list, caption);
  } else if (columnOid == kTesterSettingData) {
    if (!rf) return ShowStatusMessage(WindowText(6), true);
    SetPolling(false);
    rf->ShowSetting(trsIndex_, title);
    SetPolling(true);
  } else if (columnOid == kTesterLevelData) {
    // Before the tester reported its port count no port can be named.
    const std::optional<int> port = TesterPortOfRow(row, testerPorts_);
    if (!port) return;
    if (!rf) return ShowStatusMessage(WindowText(6), true);
    SetPolling(false);
    rf->ShowData(trsIndex_, title + QLatin1Char('[') + QString::number(*port) + QLatin1Char(']'), *port);
    SetPolling(true);
  } else {
    PropertyDoubleClick(trsIndex_, cellOid, Cell(g, row, col));
  }
}

void frmPrpTrs::txtPrp_DblClick(int n) {
  if (n <= 0 || n >= static_cast<int>(txtPrp.size())) return;
  PropertyDoubleClick(trsIndex_, txtPrp[n]->property("Tag").toString(), txtPrp[n]->text());
}

void frmPrpTrs::cmdRfChannel_Click() {
  const TrsPtr trs = device();
  if (!trs) return;
  RfChannelWindows* rf = gRfChannelWindows();
  if (!rf) return ShowStatusMessage(WindowText(6), true);
  rf->ShowMap(LoadRfChannelS(trsIndex_), trs->SysName);
}

void frmPrpTrs::cmdPrpAdvance_Click() {
  const QString tag = cmdPrpAdvance->property("Tag").toString();
  ParameterWindows* pages = gParameterWindows();
  if (!pages) return;
  if (tag == QLatin1String("frmPrpPower"))
    pages->ShowPairPage(ParameterWindows::PairPage::Power, trsIndex_, this, PropertyDoubleClick);
  else if (tag == QLatin1String("frmPrpTrsTrap"))
    pages->ShowPairPage(ParameterWindows::PairPage::TrsTrap, trsIndex_, this, PropertyDoubleClick);
}

bool frmPrpTrs::eventFilter(QObject* watched, QEvent* event) {
  if (watched == imgTrsPic && event->type() == QEvent::MouseButtonDblClick) {
    imgTrsPic_DblClick();
    return true;
  }
  if (watched == txtRemark && event->type() == QEvent::KeyPress) cmdSaveRemark->setEnabled(true);
  if (auto* box = qobject_cast<QLineEdit*>(watched)) {
    const int n = box->property("Index").toInt();
    if (event->type() == QEvent::MouseButtonDblClick) {
      txtPrp_DblClick(n);
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Any typed key opens the action; moving the focus does not.
      if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && !key->text().isEmpty()) {
        txtPrp_DblClick(n);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}
