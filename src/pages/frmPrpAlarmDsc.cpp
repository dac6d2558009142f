#include "frmPrpAlarmDsc.h"

#include "AlarmStateRank.h"
#include "DeviceStore.h"
#include "ModFunction.h"
#include "ModFunctionUi.h"
#include "ModStringTrans.h"
#include "PhyPosText.h"
#include "PrpAlarmDscLayout.h"
#include "SnmpEngine.h"
#include "UiUnits.h"
#include "cMIBInfos.h"
#include "cOidMib.h"
#include "cTrsInfos.h"
#include "modErr.h"
#include "modlanguage.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

VELTRIM_LANG_SECTION("frmPrpAlarmDsc")

using namespace PrpAlarmDscLayout;

namespace {

constexpr int kClientWidth = 7005;

int px(int twips) { return UiUnits::TwipsToPixels(twips); }
using UiUnits::TwipsRect;

std::optional<qint32> wholeNumber(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v) || std::fabs(v) > 32767) return std::nullopt;
  return static_cast<qint32>(std::nearbyint(v));
}

std::optional<qint32> wholeNumber(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  return wholeNumber(v.toString());
}

}  // namespace

frmPrpAlarmDsc::frmPrpAlarmDsc(SnmpEngine& engine, QWidget* parent)
    : PrpAlarmPage(engine, QStringLiteral("frmPrpAlarmDsc"), QStringLiteral("离散报警特性"), parent) {
  txtState = addLockedBox(fraCaption, "txtState", TwipsRect(1800, 300, 2955, 255));
  txtPrp = addLockedBox(fraCaption, "txtPrp", TwipsRect(1800, 630, 2955, 255));
  lblCaption[8] = addCaption(fraCaption, 8, "工作状态", TwipsRect(120, 300, 1620, 255));
  lblCaption[12] = addCaption(fraCaption, 12, "当前状态", TwipsRect(120, 630, 1620, 255));

  fraSet = new QGroupBox(QStringLiteral("可报警状态属性"), this);
  fraSet->setObjectName(QStringLiteral("fraSet"));
  imgDown = new QLabel(fraSet);
  imgDown->setObjectName(QStringLiteral("imgDown"));
  imgDown->setGeometry(TwipsRect(4440, 0, 240, 240));

  addOkCancelApply(300);
  addStatusLine(TwipsRect(5220, 1740, 1665, 855));
  lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // Row 0 is there from the start; its captions are the ones every later row takes.
  addRow();

  finishConstruction();
  resizeToRows();
}

frmPrpAlarmDsc::~frmPrpAlarmDsc() = default;

// ---------------------------------------------------------------- rows

int frmPrpAlarmDsc::RowTopOf(int i) const { return RowTop(i); }
int frmPrpAlarmDsc::FraSetHeight() const { return PrpAlarmDscLayout::FraSetHeight(RowCount() - 1); }
int frmPrpAlarmDsc::WindowHeight() const { return PrpAlarmDscLayout::WindowHeight(RowCount() - 1); }

QString frmPrpAlarmDsc::RowValue(int i) const { return fraOption[static_cast<size_t>(i)]->property("Tag").toString(); }

int frmPrpAlarmDsc::RowLevel(int i) const {
  const auto k = static_cast<size_t>(i);
  if (optNormal[k]->isChecked()) return 1;
  if (optMajor[k]->isChecked()) return 2;
  if (optMinor[k]->isChecked()) return 3;
  return 0;
}

void frmPrpAlarmDsc::resizeToRows() {
  fraSet->setGeometry(TwipsRect(120, 1380, 4935, FraSetHeight()));
  setFixedSize(px(kClientWidth), px(ClientHeight(RowCount() - 1)));
}

int frmPrpAlarmDsc::findRow(qint32 alarmValue) const {
  const QString tag = QString::number(alarmValue);
  for (int i = 0; i < RowCount(); ++i)
    if (RowValue(i) == tag) return i;
  return -1;
}

int frmPrpAlarmDsc::addRow() {
  // A new row under the others, with row 0's captions; the choices of the rows above
  // stay as they are.
  const int n = RowCount();
  auto* frame = new QGroupBox(fraSet);
  frame->setObjectName(QStringLiteral("fraOption"));
  frame->setProperty("Index", n);
  frame->setProperty("Tag", QString());
  frame->setGeometry(TwipsRect(120, RowTop(n), 4695, kRowHeight));
  auto option = [&](const char* name, const char* text, int left, int width, std::vector<QRadioButton*>& array) {
    auto* o = new QRadioButton(frame);
    o->setObjectName(QString::fromLatin1(name));
    o->setProperty("Index", n);
    o->setText(array.empty() ? QString::fromUtf8(text) : array[0]->text());
    o->setGeometry(TwipsRect(left, 330, width, 255));
    connect(o, &QRadioButton::clicked, this, [this, n] { markRow(n); });
    array.push_back(o);
    o->show();
  };
  option("optNormal", "禁止告警", 120, 1455, optNormal);
  option("optMajor", "严重告警", 1560, 1635, optMajor);
  option("optMinor", "一般告警", 3180, 1455, optMinor);
  fraOption.push_back(frame);
  marked_.push_back(false);
  clicks_.push_back(0);
  frame->show();
  resizeToRows();
  return n;
}

int frmPrpAlarmDsc::findOrAddRow(qint32 alarmValue) {
  if (const int i = findRow(alarmValue); i >= 0) return i;
  const int n = RowValue(0).isEmpty() ? 0 : addRow();
  fraOption[static_cast<size_t>(n)]->setProperty("Tag", QString::number(alarmValue));
  const TrsValueSource device = deviceSource();
  fraOption[static_cast<size_t>(n)]->setTitle(EValueToDsp(mibOid_, QString::number(alarmValue), &device));
  return n;
}

void frmPrpAlarmDsc::chooseLevel(int i, qint32 level) {
  const auto k = static_cast<size_t>(i);
  if (level == 1) optNormal[k]->setChecked(true);
  else if (level == 2) optMajor[k]->setChecked(true);
  else if (level == 3) optMinor[k]->setChecked(true);
}

void frmPrpAlarmDsc::showRowLevel(qint32 alarmValue, qint32 level) {
  const int i = findOrAddRow(alarmValue);
  chooseLevel(i, level);
  marked_[static_cast<size_t>(i)] = false;
}

void frmPrpAlarmDsc::markRow(int i) {
  marked_[static_cast<size_t>(i)] = true;
  ++clicks_[static_cast<size_t>(i)];
  cmdApply->setEnabled(true);
}

// ---------------------------------------------------------------- loading

bool frmPrpAlarmDsc::ShowDisCrete(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                                  const QString& DefaultValue) {
  try {
    openOn(TrsIndex, MibOid, MibIndex, DefaultValue);
    if (!loadAlarmRows()) return false;
    setCaptions();
    subscribe();
    setState(QStringLiteral("OK"));
    cmdApply->setEnabled(false);
    return true;
  } catch (...) {
    HandleError(LangText(1));
    return false;
  }
}

bool frmPrpAlarmDsc::loadAlarmRows() {
  const DbRows rows = DeviceStore::DiscreteRows(trsIndex_, mibOid_, mibIndex_);
  bool any = false;
  for (const auto& row : rows.Rows) {
    // A row without a readable alarm value names no state: it is left out.
    const std::optional<qint32> value = wholeNumber(row[0]);
    if (!value) continue;
    if (!any) isDoubleIndex_ = row[3].toBool();
    any = true;
    showRowLevel(*value, wholeNumber(row[1]).value_or(0));
    rowStates_.insert(*value, wholeNumber(row[2]).value_or(0));
  }
  if (!any) return false;
  showWorstRowState();
  return true;
}

void frmPrpAlarmDsc::showWorstRowState() {
  // Major above minor above nominal, whatever their numbers.
  qint32 s = 1;
  for (qint32 state : rowStates_)
    if (state == 6 || state == 7) s = WorseAlarmState(s, state);
  showAlarmState(s);
}

void frmPrpAlarmDsc::showAlarmState(qint32 state) {
  shownState_ = state;
  showStateText(cOidMib(mibType_).discreteAlarmState(), state);
}

void frmPrpAlarmDsc::setCaptions() {
  setWindowTitle(LangText(2) + trsIndex_ + QLatin1Char(']'));
  fraCaption->setTitle(GetPhyPosText(trsIndex_, mibOid_, mibIndex_));
  // The dictionary's name of the state column, where it fits; the label's own
  // caption otherwise.
  if (const cMIBInfo* entry = gMIBInfos().Item(cOidMib(mibType_).discreteAlarmState())) {
    const QString name = entry->DspName();
    QLabel* l = lblCaption[8];
    l->setToolTip(name);
    if (!name.isEmpty() && l->fontMetrics().horizontalAdvance(name) <= l->width()) l->setText(name);
  }
}

// ---------------------------------------------------------------- sending

std::optional<frmPrpAlarmDsc::Change> frmPrpAlarmDsc::NextPendingChange() const {
  const QString column = cOidMib(mibType_).discreteAlarmEnable();
  for (int i = 0; i < RowCount(); ++i) {
    if (!marked_[static_cast<size_t>(i)]) continue;
    const int level = RowLevel(i);
    if (level == 0) continue;
    return Change{i, column, AlarmRowIndex(mibOid_, mibIndex_, isDoubleIndex_, RowValue(i)), QString::number(level)};
  }
  return std::nullopt;
}

void frmPrpAlarmDsc::sendNextChange() {
  if (TrsMissing(trsIndex_)) {
    awaiting_.reset();
    return;
  }
  const std::optional<Change> next = NextPendingChange();
  if (!next) {
    awaiting_.reset();
    cmdApply->setEnabled(false);
    if (closing_) accept();
    return;
  }
  awaiting_ = next;
  awaitingClicks_ = clicks_[static_cast<size_t>(next->Row)];
  lblStatus->clear();
  setState(QStringLiteral("Go"));
  engine_.SendTrsSnmp(trsIndex_, next->Oid, next->Index, next->Value, SnmpPdu::kSet, 0, QStringLiteral("0"));
}

void frmPrpAlarmDsc::cmdApply_Click() {
  try {
    if (!cmdApply->isEnabled()) return;
    cmdApply->setEnabled(false);
    // While a change is on its way the marks wait: its confirmation sends the next.
    if (!awaiting_) sendNextChange();
  } catch (...) {
    HandleError(LangText(3));
  }
}

void frmPrpAlarmDsc::cmdOK_Click() {
  try {
    closing_ = true;
    if (awaiting_) return;
    if (!NextPendingChange()) {
      accept();
      return;
    }
    cmdOK->setEnabled(false);
    cmdApply->setEnabled(false);
    sendNextChange();
  } catch (...) {
    HandleError(LangText(3));
  }
}

void frmPrpAlarmDsc::fail(const QString& reason) {
  // The marks stay, so the next Apply starts again with the first marked row.
  awaiting_.reset();
  setState(QStringLiteral("TimeOut"));
  lblStatus->setText(reason);
  cmdApply->setEnabled(true);
  cmdOK->setEnabled(true);
  if (closing_) {
    ShowStatusMessage(reason, true);
    reject();
  }
}

// ---------------------------------------------------------------- events

bool frmPrpAlarmDsc::isOurRequest(const TrsPtr& trs, const QString& variableOid) const {
  return awaiting_ && isOurs(trs) && variableOid == awaiting_->Oid + QLatin1Char('.') + awaiting_->Index;
}

void frmPrpAlarmDsc::onUpDatePrpValue(const TrsPtr& trs, qint32 kind, const QString& MibOid, const QString& MibIndex,
                                      const QString& value, qint16 alarmValue) {
  try {
    if (!isOurParameter(trs, MibOid, MibIndex)) return;
    const std::optional<qint32> number = wholeNumber(value);
    if (!number) return;
    if (kind == 12) {
      // A row's state counts with the other rows'; a state for the whole parameter (a
      // trap names no row) is shown as it comes.
      if (findRow(alarmValue) >= 0) {
        rowStates_.insert(alarmValue, *number);
        showWorstRowState();
      } else {
        showAlarmState(*number);
      }
      return;
    }
    if (kind != 11) return;
    const int row = findOrAddRow(alarmValue);
    if (awaiting_ && awaiting_->Row == row) {
      // The device confirmed the row on its way: shown, unless the operator chose
      // again since it was sent; then the next marked row goes.
      if (clicks_[static_cast<size_t>(row)] == awaitingClicks_) showRowLevel(alarmValue, *number);
      awaiting_.reset();
      setState(QStringLiteral("OK"));
      sendNextChange();
      return;
    }
    // A poll: shown unless the operator has a change of that row not yet applied; it
    // never sends anything.
    if (!marked_[static_cast<size_t>(row)]) showRowLevel(alarmValue, *number);
  } catch (...) {
  }
}

void frmPrpAlarmDsc::timedOut() { fail(LangText(4)); }

void frmPrpAlarmDsc::withdrawn() { fail(LangText(6)); }

void frmPrpAlarmDsc::refused(const QString& error) { fail(LangText(5).arg(error)); }
