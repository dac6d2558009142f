#include "frmPrpAlarm.h"

#include "DeviceStore.h"
#include "InputRule.h"
#include "ModFunction.h"
#include "ModFunctionUi.h"
#include "ModStringTrans.h"
#include "PhyPosText.h"
#include "RaisedError.h"
#include "SnmpEngine.h"
#include "ThresholdCheck.h"
#include "UiUnits.h"
#include "cOidMib.h"
#include "cTrsInfos.h"
#include "frmGrow.h"
#include "frmHistory.h"
#include "modErr.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <algorithm>
#include <limits>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

VELTRIM_LANG_SECTION("frmPrpAlarm")

namespace {

constexpr int kEnableRow = 5;

int px(int twips) { return UiUnits::TwipsToPixels(twips); }
using UiUnits::TwipsRect;

// The kind under which the engine reports a row's column, and back.
qint32 kindOfRow(int row) { return row == kEnableRow ? 2 : row + 4; }
int rowOfKind(qint32 kind) {
  if (kind == 2) return kEnableRow;
  if (kind >= 4 && kind <= 8) return kind - 4;
  return -1;
}

double number(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? v : 0;
}

}  // namespace

frmPrpAlarm::frmPrpAlarm(SnmpEngine& engine, QWidget* parent)
    : PrpAlarmPage(engine, QStringLiteral("frmPrpAlarm"), QStringLiteral("参数名称"), parent) {
  // The page as drawn (7005 x 3480 twips), with a line for the results below it.
  setFixedSize(px(7005), px(3900));

  txtState = addLockedBox(fraCaption, "txtState", TwipsRect(1440, 300, 3255, 255));
  txtPrp = addLockedBox(fraCaption, "txtPrp", TwipsRect(1440, 600, 3255, 255));
  lblCaption[5] = addCaption(fraCaption, 5, "工作状态", TwipsRect(120, 300, 1275, 255));
  lblCaption[11] = addCaption(fraCaption, 11, "当前值", TwipsRect(120, 600, 1275, 255));

  fraSet = new QGroupBox(QStringLiteral("门限属性"), this);
  fraSet->setObjectName(QStringLiteral("fraSet"));
  fraSet->setGeometry(TwipsRect(120, 1380, 4935, 1995));
  const char* rows[5] = {"严重报警上限", "一般报警上限", "一般报警下限", "严重报警下限", "报警死区"};
  for (int i = 0; i < 5; ++i) {
    const int top = i < 4 ? 300 + 300 * i : 1620;
    txtLevel[static_cast<size_t>(i)] = new QLineEdit(fraSet);
    QLineEdit* box = txtLevel[static_cast<size_t>(i)];
    box->setObjectName(QStringLiteral("txtLevel"));
    box->setProperty("Index", i);
    box->setGeometry(TwipsRect(1620, top, i < 4 ? 1575 : 3075, 255));
    lblCaption[static_cast<size_t>(i)] = addCaption(fraSet, i, rows[i], TwipsRect(120, top, 1455, 255));
    lblCaption[static_cast<size_t>(i)]->setBuddy(box);
    // The range is the parameter's, set when the page opens on it.
    InputRule::Number(box, [this, i] { return rowCaption(i); }, 0, 0);
    // Only the operator's typing marks a box; values the page puts in do not.
    connect(box, &QLineEdit::textEdited, this, [this, i] {
      levelMarked_[static_cast<size_t>(i)] = true;
      cmdApply->setEnabled(true);
    });
  }
  for (int i = 0; i < 4; ++i) {
    auto* chk = new QCheckBox(QStringLiteral("允许告警"), fraSet);
    chk->setObjectName(QStringLiteral("chkAlarmEnable"));
    chk->setProperty("Index", i);
    chk->setGeometry(TwipsRect(3360, 300 + 300 * i, 1515, 255));
    connect(chk, &QCheckBox::clicked, this, [this] {
      enableMarked_ = true;
      cmdApply->setEnabled(true);
    });
    chkAlarmEnable[static_cast<size_t>(i)] = chk;
  }

  cmdHistory = addButton("cmdHistory", "参数历史...", 300);
  cmdGrow = addButton("cmdGrow", "即时曲线...", 780);
  addOkCancelApply(1440);
  imgDown = new QLabel(this);
  imgDown->setObjectName(QStringLiteral("imgDown"));
  imgDown->setGeometry(TwipsRect(5220, 2880, 240, 240));
  addStatusLine(TwipsRect(120, 3420, 6735, 450));

  connect(cmdHistory, &QPushButton::clicked, this, &frmPrpAlarm::cmdHistory_Click);
  connect(cmdGrow, &QPushButton::clicked, this, &frmPrpAlarm::cmdGrow_Click);
  setTabOrder(txtLevel[0], chkAlarmEnable[0]);
  setTabOrder(chkAlarmEnable[0], txtLevel[1]);
  setTabOrder(txtLevel[1], chkAlarmEnable[1]);
  setTabOrder(chkAlarmEnable[1], txtLevel[2]);
  setTabOrder(txtLevel[2], chkAlarmEnable[2]);
  setTabOrder(chkAlarmEnable[2], txtLevel[3]);
  setTabOrder(txtLevel[3], chkAlarmEnable[3]);
  setTabOrder(chkAlarmEnable[3], txtLevel[4]);

  finishConstruction();
}

frmPrpAlarm::~frmPrpAlarm() = default;

bool frmPrpAlarm::ShowAnalog(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                             const QString& DefaultValue) {
  try {
    openOn(TrsIndex, MibOid, MibIndex, DefaultValue);
    const TrsValueSource device = deviceSource();
    const auto range = ScaledValueRange(mibOid_, &device);
    for (QLineEdit* box : txtLevel)
      InputRule::Of(box)->SetRange(range ? range->Minimum : -std::numeric_limits<double>::max(),
                                   range ? range->Maximum : std::numeric_limits<double>::max());
    if (!loadPropertyRow()) return false;
    setCaptions();
    subscribe();
    setState(QStringLiteral("OK"));
    clearChangeMarks();
    return true;
  } catch (...) {
    HandleError(LangText(2));
    return false;
  }
}

bool frmPrpAlarm::loadPropertyRow() {
  const DbRows rows = DeviceStore::AnalogRow(trsIndex_, mibOid_, mibIndex_);
  if (rows.Rows.isEmpty()) return false;
  const auto& row = rows.Rows.front();
  filling_ = true;
  for (int r = 0; r < 5; ++r) showColumnValue(kindOfRow(r), row[r].toString());
  showEnableBits(row[5].toString());
  filling_ = false;
  showAlarmState(static_cast<qint16>(row[6].toInt()));
  return true;
}

QString frmPrpAlarm::ColumnOid(int k) const {
  const cOidMib mib(mibType_);
  switch (k) {
    case 0: return mib.analogAlarmHIHI();
    case 1: return mib.analogAlarmHI();
    case 2: return mib.analogAlarmLO();
    case 3: return mib.analogAlarmLOLO();
    case 4: return mib.analogAlarmDeadband();
    case 5: return mib.analogAlarmEnable();
    default: return QString();
  }
}

QString frmPrpAlarm::RowIndex() const {
  const QString whole = mibOid_ + QLatin1Char('.') + mibIndex_;
  return QString::number(whole.count(QLatin1Char('.')) + 1) + QLatin1Char('.') + whole;
}

QString frmPrpAlarm::EnableBitsText() const {
  int bits = 0;
  for (int i = 0; i < 4; ++i)
    if (chkAlarmEnable[static_cast<size_t>(i)]->isChecked()) bits |= 8 >> i;
  return QStringLiteral("0") + QString::number(bits, 16).toUpper();
}

void frmPrpAlarm::setCaptions() {
  setWindowTitle(LangText(3) + trsIndex_ + QLatin1Char(']'));
  fraCaption->setTitle(GetPhyPosText(trsIndex_, mibOid_, mibIndex_));
  // The rows keep the page's own short captions: the dictionary's names of the columns
  // ("Analog Alarm HIHI", ...) differ only past what a row's label can show.
}

void frmPrpAlarm::clearChangeMarks() {
  levelMarked_.fill(false);
  enableMarked_ = false;
  cmdApply->setEnabled(false);
}

void frmPrpAlarm::showColumnValue(qint32 kind, const QString& value) {
  const int row = rowOfKind(kind);
  if (row == kEnableRow) {
    showEnableBits(value);
  } else if (row >= 0) {
    const TrsValueSource device = deviceSource();
    txtLevel[static_cast<size_t>(row)]->setText(EValueToDsp(mibOid_, value, &device));
    levelMarked_[static_cast<size_t>(row)] = false;
  }
}

void frmPrpAlarm::showEnableBits(const QString& hex) {
  const std::array<bool, 4> enabled = EnabledThresholds(hex);
  for (int i = 0; i < 4; ++i) chkAlarmEnable[static_cast<size_t>(i)]->setChecked(enabled[static_cast<size_t>(i)]);
  enableMarked_ = false;
}

void frmPrpAlarm::showAlarmState(qint16 state) { showStateText(cOidMib(mibType_).analogAlarmState(), state); }

QString frmPrpAlarm::rowCaption(int row) const {
  if (row == kEnableRow) return chkAlarmEnable[0]->text();
  QString caption = lblCaption[static_cast<size_t>(row)]->text();
  return caption.remove(QLatin1Char('&'));
}

std::vector<frmPrpAlarm::Change> frmPrpAlarm::pendingChanges() {
  const TrsValueSource device = deviceSource();
  std::vector<Change> out;
  ThresholdValues values;
  std::array<bool, 5> known{};
  for (int i = 0; i < 5; ++i) {
    QLineEdit* box = txtLevel[static_cast<size_t>(i)];
    const bool marked = levelMarked_[static_cast<size_t>(i)];
    QString raw;
    if (marked) {
      try {
        InputRule::Of(box)->Checked();
        raw = DspToEValue(mibOid_, box->text(), &device);
      } catch (...) {
        box->setFocus();
        box->selectAll();
        throw;
      }
      out.push_back({i, raw});
    } else {
      // A value as the device reported it; one that is not a number takes no part.
      try {
        raw = DspToEValue(mibOid_, box->text(), &device);
      } catch (...) {
        continue;
      }
      if (box->text().trimmed().isEmpty()) continue;
    }
    known[static_cast<size_t>(i)] = true;
    if (i < 4) values.Level[static_cast<size_t>(i)] = number(raw);
    else values.DeadBand = number(raw);
  }
  for (int i = 0; i < 4; ++i)
    values.Enabled[static_cast<size_t>(i)] = known[static_cast<size_t>(i)] && chkAlarmEnable[static_cast<size_t>(i)]->isChecked();
  if (!known[4]) values.DeadBand = 0;
  if (enableMarked_) out.push_back({kEnableRow, EnableBitsText()});
  if (out.empty()) return out;
  // Checked on what the device will hold once every change is in, before any is sent.
  std::array<QString, 5> captions;
  for (int i = 0; i < 5; ++i) captions[static_cast<size_t>(i)] = rowCaption(i);
  const QString fault = ThresholdFaultText(values, captions);
  if (!fault.isEmpty()) RaiseUserError(LangText(4).arg(fault));
  return out;
}

void frmPrpAlarm::send(const Change& change) {
  engine_.SendTrsSnmp(trsIndex_, ColumnOid(change.Row), RowIndex(), change.Value, SnmpPdu::kSet, 0,
                      RequestPurpose::Device);
}

void frmPrpAlarm::sendNext() {
  if (queue_.empty()) {
    awaiting_ = -1;
    cmdApply->setEnabled(levelMarked_ != std::array<bool, 5>{} || enableMarked_);
    startReadBack();
    return;
  }
  const Change next = queue_.front();
  queue_.erase(queue_.begin());
  awaiting_ = next.Row;
  confirmed_.push_back(next);
  setState(QStringLiteral("Go"));
  send(next);
}

void frmPrpAlarm::startReadBack() {
  readBack_ = confirmed_;
  confirmed_.clear();
  differences_.clear();
  if (readBack_.empty()) return;
  for (const Change& c : readBack_)
    engine_.SendTrsSnmp(trsIndex_, ColumnOid(c.Row), RowIndex(), QString(), SnmpPdu::kGet, 1, RequestPurpose::Device);
}

void frmPrpAlarm::finishReadBack() {
  lblStatus->setText(differences_.isEmpty() ? LangText(6) : LangText(7) + differences_.join(QStringLiteral("; ")));
}

void frmPrpAlarm::cmdApply_Click() {
  try {
    if (!cmdApply->isEnabled() || TrsMissing(trsIndex_)) return;
    lblStatus->clear();
    queue_ = pendingChanges();
    confirmed_.clear();
    readBack_.clear();
    cmdApply->setEnabled(false);
    sendNext();
  } catch (...) {
    queue_.clear();
    cmdApply->setEnabled(true);
    reportApplyError();
  }
}

void frmPrpAlarm::cmdOK_Click() {
  if (!cmdApply->isEnabled()) {
    accept();
    return;
  }
  try {
    if (TrsMissing(trsIndex_)) return;
    // The page does not wait for the answers: every marked change is queued now, in
    // the send order, and the device's set queue delivers them one after another.
    for (const Change& c : pendingChanges()) send(c);
    accept();
  } catch (...) {
    // A refused check keeps the page open with its edits.
    reportApplyError();
  }
}

void frmPrpAlarm::reportApplyError() {
  try {
    throw;
  } catch (const RaisedError& e) {
    lblStatus->setText(e.Description);
  } catch (...) {
  }
  HandleError(LangText(1));
}

void frmPrpAlarm::cmdHistory_Click() {
  if (TrsMissing(trsIndex_)) return;
  frmHistory::Open(&engine_, trsIndex_, mibOid_, mibIndex_, this);
}

void frmPrpAlarm::cmdGrow_Click() {
  if (TrsMissing(trsIndex_)) return;
  frmGrow::Open(engine_, trsIndex_, mibOid_, mibIndex_, this);
}

bool frmPrpAlarm::isOurRequest(const TrsPtr& trs, const QString& variableOid) const {
  if (!isOurs(trs)) return false;
  const QString index = QLatin1Char('.') + RowIndex();
  if (awaiting_ >= 0 && variableOid == ColumnOid(awaiting_) + index) return true;
  for (const Change& c : readBack_)
    if (variableOid == ColumnOid(c.Row) + index) return true;
  return false;
}

void frmPrpAlarm::onUpDatePrpValue(const TrsPtr& trs, qint32 kind, const QString& MibOid, const QString& MibIndex,
                                   const QString& value, qint16) {
  try {
    if (!isOurParameter(trs, MibOid, MibIndex)) return;
    if (kind == 3) {
      showAlarmState(static_cast<qint16>(value.trimmed().toInt()));
      return;
    }
    const int row = rowOfKind(kind);
    if (row < 0) return;
    setState(QStringLiteral("OK"));
    if (row == awaiting_) {
      // The device confirmed the column on its way: show it and send the next.
      showColumnValue(kind, value);
      sendNext();
      return;
    }
    auto back = std::find_if(readBack_.begin(), readBack_.end(), [row](const Change& c) { return c.Row == row; });
    if (back != readBack_.end()) {
      const bool same = row == kEnableRow ? value.trimmed().toInt(nullptr, 16) == back->Value.toInt(nullptr, 16)
                                          : number(value) == number(back->Value);
      if (!same) {
        const TrsValueSource device{trs->MainFactory, mibType_};
        const QString shown = row == kEnableRow ? value : EValueToDsp(mibOid_, value, &device);
        const QString sent = row == kEnableRow ? back->Value : EValueToDsp(mibOid_, back->Value, &device);
        differences_ << LangText(8).arg(rowCaption(row), sent, shown);
      }
      readBack_.erase(back);
      if (!(row == kEnableRow ? enableMarked_ : levelMarked_[static_cast<size_t>(row)])) showColumnValue(kind, value);
      if (readBack_.empty()) finishReadBack();
      return;
    }
    // A poll or a trap: shown unless the operator has an edit of that box not yet sent;
    // it never sends anything.
    const bool marked = row == kEnableRow ? enableMarked_ : levelMarked_[static_cast<size_t>(row)];
    if (!marked) showColumnValue(kind, value);
  } catch (...) {
  }
}

void frmPrpAlarm::timedOut() { fail(LangText(9)); }

void frmPrpAlarm::withdrawn() { fail(LangText(12)); }

void frmPrpAlarm::refused(const QString& error) {
  const QString what = awaiting_ >= 0 ? rowCaption(awaiting_) : QString();
  fail(LangText(11).arg(what, error));
}

void frmPrpAlarm::fail(const QString& reason) {
  setState(QStringLiteral("TimeOut"));
  lblStatus->setText(reason);
  // The edits not confirmed stay marked, so the next Apply starts again with them.
  if (awaiting_ >= 0) queue_.insert(queue_.begin(), Change{awaiting_, QString()});
  for (const Change& c : queue_) {
    if (c.Row == kEnableRow) enableMarked_ = true;
    else levelMarked_[static_cast<size_t>(c.Row)] = true;
  }
  queue_.clear();
  readBack_.clear();
  confirmed_.clear();
  awaiting_ = -1;
  cmdApply->setEnabled(true);
}
