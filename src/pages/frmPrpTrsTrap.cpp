#include "frmPrpTrsTrap.h"

#include "ModFunction.h"
#include "ModFunctionUi.h"
#include "ModStringTrans.h"
#include "SnmpEngine.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "cMIBInfo.h"
#include "cMIBInfos.h"
#include "cMibTables.h"
#include "cOidMib.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "modOid.h"
#include "modSNMP.h"
#include "modlanguage.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

VELTRIM_LANG_SECTION("frmPrpTrsTrap")

namespace {

// Layout in twips, y of the tab control's top.
constexpr int kTabLeft = 60, kTabTop = 60, kTabMinWidth = 8400;
constexpr int kFrameLeft = 240, kGridLeft = 120, kGridTop = 300, kGridGap = 120;
constexpr int kButtonWidth = 1215, kButtonHeight = 375, kButtonGap = 120;
constexpr int kGridMaxHeight = 1500;

int px(int twips) { return UiUnits::TwipsToPixels(twips); }

// The four groups the page shows, by the parent of a variable's OID.
bool IsShownParent(const QString& parent) {
  const cOidMib oids;
  for (cOidMib::Role role : {cOidMib::rCommonAdminGroup, cOidMib::rcommonAgentTrapEntry, cOidMib::rQvIpSimpleInfo,
                             cOidMib::rqvAgentTrapEntry})
    if (parent == oids.Oid(role)) return true;
  return false;
}

}  // namespace

frmPrpTrsTrap::frmPrpTrsTrap(SnmpEngine& engine, QWidget* parent)
    : PrpPairPage(engine, QStringLiteral("sTab"), parent) {
  setObjectName(QStringLiteral("frmPrpTrsTrap"));
  setWindowTitle(QStringLiteral("IP Properties"));
  keysOpenEditor_ = true;
  fraTrap = new QGroupBox(QStringLiteral("Trap destinations"), page());
  fraTrap->setObjectName(QStringLiteral("fraTrap"));
  auto* templ = new QTableWidget(fraTrap);
  templ->setObjectName(QStringLiteral("Fgid"));
  templ->setProperty("Index", 0);
  templ->hide();
  Fgid.push_back(templ);

  const struct {
    QPushButton** button;
    const char* name;
    const char* caption;
  } buttons[] = {{&cmdOK, "cmdOK", "OK"}, {&cmdCancel, "cmdCancel", "Cancel"}, {&cmdApply, "cmdApply", "Apply"}};
  for (const auto& b : buttons) {
    *b.button = new QPushButton(QString::fromLatin1(b.caption), this);
    (*b.button)->setObjectName(QString::fromLatin1(b.name));
    (*b.button)->setAutoDefault(false);
  }
  cmdOK->setDefault(true);
  cmdApply->setEnabled(false);
  connect(cmdOK, &QPushButton::clicked, this, &frmPrpTrsTrap::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
  connect(cmdApply, &QPushButton::clicked, this, &frmPrpTrsTrap::cmdApply_Click);

  TranslateForm(this);
  subscriptions_.push_back(connect(&engine_, &SnmpEngine::UpDateEvalue, this, &frmPrpTrsTrap::onUpDateEvalue));
  subscriptions_.push_back(connect(&engine_, &SnmpEngine::ConfigChanged, this, [this](const TrsPtr& trs) {
    if (isMyDevice(trs)) close();
  }));
  layOut();
}

void frmPrpTrsTrap::showDevice(const cTrsInfo* trs) { ShowPrpTrsTrap(trs); }

void frmPrpTrsTrap::ShowPrpTrsTrap(const cTrsInfo* myTrs) {
  if (!myTrs) {
    MsgBoxEx(LangText(1), 48, QString());
    return;
  }
  setTrsIndex(myTrs->TrsIndex);
  setWindowTitle(LangText(2) + myTrs->TrsIndex + QLatin1Char(']'));
  LoadVariables();
}

void frmPrpTrsTrap::LoadVariables() {
  sTab->setCurrentIndex(0);
  std::vector<StoredVariable> rows;
  try {
    rows = readVariables();
  } catch (const std::exception&) {
    return;  // an unreadable table leaves the page empty
  }
  for (const StoredVariable& v : rows) {
    const QString parent = parentOf(v.Oid);
    if (!IsShownParent(parent)) continue;
    if (gMibTables().Item(parent)) AddTableValue(v.Oid, v.Index, v.EValue);
    else AddScalarVariable(v.Oid, v.Index, v.EValue);
  }
}

int frmPrpTrsTrap::PairTop(int n) {
  const int y = (n - 1) * 330 + 800;
  return y;
}

void frmPrpTrsTrap::layOut() {
  // With no pair and no grid the page keeps its first size: window 1000, tab 400.
  const int pairs = PairCount();
  const int grids = static_cast<int>(Fgid.size()) - 1;
  const int tabWidth = std::max(kTabMinWidth, pairsRight() + 240);
  const int frameWidth = tabWidth - 2 * kFrameLeft;
  int tabHeight = 400;
  int frameHeight = kGridTop;
  for (int k = 1; k <= grids; ++k) {
    const int h = std::min(kGridMaxHeight, 230 * GridRows(k) + 320);
    Fgid[static_cast<size_t>(k)]->setGeometry(px(kGridLeft), px(frameHeight), px(frameWidth - 2 * kGridLeft), px(h));
    frameHeight += h + kGridGap;
  }
  if (grids == 0) frameHeight += kGridGap;
  const int frameTop = (pairs > 0 ? PairTop(pairs) : PairTop(0)) + 420;
  placeOnTab(fraTrap, kFrameLeft, frameTop, frameWidth, frameHeight);
  if (pairs > 0 || grids > 0) tabHeight = frameTop + frameHeight + 180;
  sTab->setGeometry(px(kTabLeft), px(kTabTop), px(tabWidth), px(tabHeight));
  const int windowHeight = pairs > 0 || grids > 0 ? tabHeight + 620 : 1000;
  const int buttonTop = kTabTop + tabHeight + kButtonGap;
  int left = kTabLeft + tabWidth - 3 * kButtonWidth - 2 * kButtonGap;
  for (QPushButton* b : {cmdOK, cmdCancel, cmdApply}) {
    b->setGeometry(px(left), px(buttonTop), px(kButtonWidth), px(kButtonHeight));
    left += kButtonWidth + kButtonGap;
  }
  setFixedSize(px(tabWidth + 2 * kTabLeft), px(windowHeight));
}

int frmPrpTrsTrap::FindGridByTag(const QString& tag) const {
  for (size_t k = 1; k < Fgid.size(); ++k)
    if (Fgid[k]->property("Tag").toString() == tag) return static_cast<int>(k);
  return 0;
}

int frmPrpTrsTrap::GridRows(int k) const {
  return Fgid[static_cast<size_t>(k)]->rowCount() + 1;
}

QString frmPrpTrsTrap::RowKey(int k, int r) const {
  const QTableWidgetItem* item = Fgid[static_cast<size_t>(k)]->item(r - 1, kKeyColumn);
  return item ? item->text() : QString();
}

void frmPrpTrsTrap::AddTableValue(const QString& oid, const QString& index, const QString& value) {
  const cMIBInfo* info = gMIBInfos().Item(oid);
  if (!info || !info->DspEnable) return;
  const QString entry = parentOf(oid);
  int k = FindGridByTag(entry);
  if (k == 0) k = NewTableGrid(entry);
  SetTableCell(k, oid, index, value);
}

int frmPrpTrsTrap::NewTableGrid(const QString& entryOid) {
  const int k = static_cast<int>(Fgid.size());
  auto* g = new QTableWidget(1, kKeyColumn + 1, fraTrap);
  g->setObjectName(QStringLiteral("Fgid"));
  g->setProperty("Index", k);
  g->setProperty("Tag", entryOid);
  if (const cMIBInfo* table = gMIBInfos().Item(parentOf(entryOid))) g->setToolTip(table->DspName());
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  g->verticalHeader()->setDefaultSectionSize(UiUnits::TwipsToPixels(230));
  g->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("No")));
  for (int c = 1; c <= kKeyColumn; ++c) g->setColumnHidden(c, true);
  g->setColumnWidth(0, g->fontMetrics().horizontalAdvance(IndexCaption(QStringLiteral("99"))) + 16);
  connect(g, &QTableWidget::cellDoubleClicked, this, [this, k] { Fgid_DblClick(k); });
  // A click takes the focus to the grid, as the arrow keys then expect.
  connect(g, &QTableWidget::cellClicked, g, [g] { g->setFocus(); });
  Fgid.push_back(g);
  layOut();
  g->show();
  return k;
}

int frmPrpTrsTrap::FindTableRow(int k, const QString& key) {
  QTableWidget* g = Fgid[static_cast<size_t>(k)];
  auto setRow = [&](int row) {
    g->setItem(row, kKeyColumn, new QTableWidgetItem(key));
    auto* caption = new QTableWidgetItem(IndexCaption(key));
    caption->setBackground(palette().button());
    caption->setFlags(Qt::ItemIsEnabled);
    g->setItem(row, 0, caption);
  };
  if (RowKey(k, 1).isEmpty()) {
    setRow(0);
    return 1;
  }
  for (int r = 1; r <= g->rowCount(); ++r)
    if (RowKey(k, r) == key) return r;
  g->insertRow(g->rowCount());
  setRow(g->rowCount() - 1);
  layOut();
  return g->rowCount();
}

void frmPrpTrsTrap::SetTableCell(int k, const QString& oid, const QString& index, const QString& value) {
  if (k <= 0) return;
  const int c = GetOidLastIndex(oid);
  // Column 50 holds the row key: higher column numbers have no room.
  if (c < 1 || c >= kKeyColumn) return;
  QTableWidget* g = Fgid[static_cast<size_t>(k)];
  const int r = FindTableRow(k, index);
  const cMIBInfo* info = gMIBInfos().Item(oid);
  const QString text = EValueToDsp(oid, value);
  if (g->isColumnHidden(c)) {
    auto* header = new QTableWidgetItem(info ? info->DspName() : oid);
    header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    g->setHorizontalHeaderItem(c, header);
    g->setColumnHidden(c, false);
    g->setColumnWidth(c, g->horizontalHeader()->fontMetrics().horizontalAdvance(header->text()) + 20);
  }
  // Wide enough for its caption and every value it shows.
  g->setColumnWidth(c, std::max(g->columnWidth(c), g->fontMetrics().horizontalAdvance(text) + 12));
  auto* cell = new QTableWidgetItem(text);
  cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  if (info && info->Access != 2) cell->setBackground(ValueBackColor(static_cast<qint16>(info->Access), 0));
  g->setItem(r - 1, c, cell);
}

void frmPrpTrsTrap::Fgid_DblClick(int k) {
  QTableWidget* g = Fgid[static_cast<size_t>(k)];
  const int c = g->currentColumn();
  const int r = g->currentRow() + 1;
  if (c < 1 || c >= kKeyColumn || RowKey(k, r).isEmpty()) return;
  const QTableWidgetItem* cell = g->item(r - 1, c);
  fire(g->property("Tag").toString() + QLatin1Char('.') + QString::number(c) + QLatin1Char('.') + RowKey(k, r),
       cell ? cell->text() : QString());
}

void frmPrpTrsTrap::onUpDateEvalue(const std::shared_ptr<cTrsInfo>& trs, const QString& oid, const QString& index,
                                   const QString& value) {
  if (!isMyDevice(trs)) return;
  try {
    const QString parent = parentOf(oid);
    if (gMibTables().Item(parent)) {
      // Only tables that had a stored row when the page opened have a grid.
      if (const int k = FindGridByTag(parent)) SetTableCell(k, oid, index, value);
    } else {
      updateScalar(oid, index, value);
    }
  } catch (const std::exception&) {
    // An unfit value ends the handler; what was shown stays.
  }
}

void frmPrpTrsTrap::cmdApply_Click() {
  if (cmdApply->isEnabled()) cmdApply->setEnabled(false);
}

void frmPrpTrsTrap::cmdOK_Click() {
  cmdApply_Click();
  close();
}

void frmPrpTrsTrap::done(int result) {
  const bool gone = !TrsIndex().isEmpty() && !gTrsInfos().Item(TrsIndex());
  PrpPairPage::done(result);
  if (gone) MsgBoxEx(LangText(3), 48, QString());
}
