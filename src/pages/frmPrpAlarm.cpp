#include "frmPrpAlarm.h"

#include "DbText.h"
#include "DownStateImage.h"
#include "ModFunction.h"
#include "ModFunctionUi.h"
#include "ModStringTrans.h"
#include "PhyPosText.h"
#include "QVADO2.h"
#include "RaisedError.h"
#include "SnmpEngine.h"
#include "ThresholdCheck.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "cMIBInfos.h"
#include "cOidMib.h"
#include "cTrsInfos.h"
#include "frmGrow.h"
#include "frmHistory.h"
#include "modErr.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

VELTRIM_LANG_SECTION("frmPrpAlarm")

namespace {

constexpr int kEnableRow = 5;

int px(int twips) { return UiUnits::TwipsToPixels(twips); }
QRect twipsRect(int left, int top, int width, int height) { return QRect(px(left), px(top), px(width), px(height)); }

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

frmPrpAlarm::frmPrpAlarm(SnmpEngine& engine, QWidget* parent) : QDialog(parent), engine_(engine) {
  setObjectName(QStringLiteral("frmPrpAlarm"));
  setWindowTitle(QStringLiteral("网元参数报警特性"));
  // The page as drawn (7005 x 3480 twips), with a line for the results below it.
  setFixedSize(px(7005), px(3900));

  fraCaption = new QGroupBox(QStringLiteral("参数名称"), this);
  fraCaption->setObjectName(QStringLiteral("fraCaption"));
  fraCaption->setGeometry(twipsRect(120, 180, 4935, 1035));
  auto label = [](QWidget* owner, int index, const char* text, QRect where) {
    auto* l = new QLabel(QString::fromUtf8(text), owner);
    l->setObjectName(QStringLiteral("lblCaption"));
    l->setProperty("Index", index);
    l->setGeometry(where);
    return l;
  };
  auto locked = [](QWidget* owner, const char* name, QRect where) {
    auto* t = new QLineEdit(owner);
    t->setObjectName(QString::fromLatin1(name));
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    t->setGeometry(where);
    t->setStyleSheet(QStringLiteral("background-color: #E0E0E0"));
    return t;
  };
  txtState = locked(fraCaption, "txtState", twipsRect(1440, 300, 3255, 255));
  txtPrp = locked(fraCaption, "txtPrp", twipsRect(1440, 600, 3255, 255));
  lblCaption[5] = label(fraCaption, 5, "工作状态", twipsRect(120, 300, 1275, 255));
  lblCaption[11] = label(fraCaption, 11, "当前值", twipsRect(120, 600, 1275, 255));

  fraSet = new QGroupBox(QStringLiteral("门限属性"), this);
  fraSet->setObjectName(QStringLiteral("fraSet"));
  fraSet->setGeometry(twipsRect(120, 1380, 4935, 1995));
  const char* rows[5] = {"严重报警上限", "一般报警上限", "一般报警下限", "严重报警下限", "报警死区"};
  for (int i = 0; i < 5; ++i) {
    const int top = i < 4 ? 300 + 300 * i : 1620;
    txtLevel[static_cast<size_t>(i)] = new QLineEdit(fraSet);
    QLineEdit* box = txtLevel[static_cast<size_t>(i)];
    box->setObjectName(QStringLiteral("txtLevel"));
    box->setProperty("Index", i);
    box->setGeometry(twipsRect(1380, top, i < 4 ? 1815 : 3315, 255));
    lblCaption[static_cast<size_t>(i)] = label(fraSet, i, rows[i], twipsRect(120, top, 1215, 255));
    lblCaption[static_cast<size_t>(i)]->setBuddy(box);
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
    chk->setGeometry(twipsRect(3360, 300 + 300 * i, 1515, 255));
    connect(chk, &QCheckBox::clicked, this, [this] {
      enableMarked_ = true;
      cmdApply->setEnabled(true);
    });
    chkAlarmEnable[static_cast<size_t>(i)] = chk;
  }

  auto button = [this](const char* name, const char* text, int top) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twipsRect(5220, top, 1635, 345));
    b->setAutoDefault(false);
    return b;
  };
  cmdHistory = button("cmdHistory", "参数历史...", 300);
  cmdGrow = button("cmdGrow", "即时曲线...", 780);
  cmdOK = button("cmdOK", "确定", 1440);
  cmdCancel = button("cmdCancel", "取消", 1920);
  cmdApply = button("cmdApply", "应用", 2400);
  cmdOK->setDefault(true);
  imgDown = new QLabel(this);
  imgDown->setObjectName(QStringLiteral("imgDown"));
  imgDown->setGeometry(twipsRect(5220, 2880, 240, 240));
  lblStatus = new QLabel(this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  lblStatus->setWordWrap(true);
  lblStatus->setGeometry(twipsRect(120, 3420, 6735, 450));

  connect(cmdApply, &QPushButton::clicked, this, &frmPrpAlarm::cmdApply_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmPrpAlarm::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmPrpAlarm::cmdCancel_Click);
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

  TranslateForm(this);
  setState(QStringLiteral("OK"));
  cmdApply->setEnabled(false);
}

frmPrpAlarm::~frmPrpAlarm() = default;

bool frmPrpAlarm::ShowAnalog(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                             const QString& DefaultValue) {
  try {
    trsIndex_ = TrsIndex;
    mibOid_ = MibOid;
    mibIndex_ = MibIndex;
    const TrsPtr trs = gTrsInfos().Item(TrsIndex);
    mibType_ = trs ? trs->MIBType : 0;
    txtPrp->setText(DefaultValue);
    if (!loadPropertyRow()) return false;
    setCaptions();
    connect(&engine_, &SnmpEngine::UpDateEvalue, this, &frmPrpAlarm::onUpDateEvalue, Qt::UniqueConnection);
    connect(&engine_, &SnmpEngine::UpDatePrpValue, this,
            [this](const TrsPtr& t, qint32 kind, const QString& o, const QString& i, const QString& v, qint16) {
              onUpDatePrpValue(t, kind, o, i, v);
            });
    connect(&engine_, &SnmpEngine::SNMPTimeout, this, &frmPrpAlarm::onTimeOut, Qt::UniqueConnection);
    connect(&engine_, &SnmpEngine::TrsSnmpError, this, &frmPrpAlarm::onRefused, Qt::UniqueConnection);
    setState(QStringLiteral("OK"));
    clearChangeMarks();
    return true;
  } catch (...) {
    HandleError(LangText(2));
    return false;
  }
}

bool frmPrpAlarm::loadPropertyRow() {
  const DbRows rows = gADO().Connection().Select(
      QStringLiteral("SELECT AlarmHIHI, AlarmHI, AlarmLO, AlarmLOLO, AlarmDeadBand, AlarmEnable, CrtAlarmState "
                     "FROM TrsProperty WHERE TrsIndex = ? AND OID = ? AND \"Index\" = ?"),
      {DbText(trsIndex_), DbText(mibOid_), DbText(mibIndex_)});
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
  const cOidMib mib(mibType_);
  const QString oids[6] = {mib.analogAlarmHIHI(), mib.analogAlarmHI(), mib.analogAlarmLO(),
                           mib.analogAlarmLOLO(), mib.analogAlarmDeadband(), mib.analogAlarmState()};
  for (int i = 0; i < 6; ++i)
    if (const cMIBInfo* entry = gMIBInfos().Item(oids[i]))
      if (!entry->DspName().isEmpty()) lblCaption[static_cast<size_t>(i)]->setText(entry->DspName());
}

void frmPrpAlarm::clearChangeMarks() {
  levelMarked_.fill(false);
  enableMarked_ = false;
  cmdApply->setEnabled(false);
}

void frmPrpAlarm::setState(const QString& key) {
  state_ = key;
  imgDown->setPixmap(DownStateImage(key));
}

void frmPrpAlarm::showColumnValue(qint32 kind, const QString& value) {
  const int row = rowOfKind(kind);
  if (row == kEnableRow) {
    showEnableBits(value);
  } else if (row >= 0) {
    const TrsPtr trs = gTrsInfos().Item(trsIndex_);
    const TrsValueSource device{trs ? trs->MainFactory : QString(), mibType_};
    txtLevel[static_cast<size_t>(row)]->setText(EValueToDsp(mibOid_, value, &device));
    levelMarked_[static_cast<size_t>(row)] = false;
  }
}

void frmPrpAlarm::showEnableBits(const QString& hex) {
  for (int i = 0; i < 4; ++i)
    chkAlarmEnable[static_cast<size_t>(i)]->setChecked(GetHexBit(static_cast<qint16>(3 - i), hex) == 1);
  enableMarked_ = false;
}

void frmPrpAlarm::showAlarmState(qint16 state) {
  const QColor back = ValueBackColor(2, state);
  txtPrp->setStyleSheet(QStringLiteral("background-color: %1").arg(back.name()));
  const TrsPtr trs = gTrsInfos().Item(trsIndex_);
  const TrsValueSource device{trs ? trs->MainFactory : QString(), mibType_};
  txtState->setText(EValueToDsp(cOidMib(mibType_).analogAlarmState(), QString::number(state), &device));
}

QString frmPrpAlarm::rowCaption(int row) const {
  if (row == kEnableRow) return chkAlarmEnable[0]->text();
  QString caption = lblCaption[static_cast<size_t>(row)]->text();
  return caption.remove(QLatin1Char('&'));
}

std::vector<frmPrpAlarm::Change> frmPrpAlarm::pendingChanges() {
  const TrsPtr trs = gTrsInfos().Item(trsIndex_);
  const TrsValueSource device{trs ? trs->MainFactory : QString(), mibType_};
  std::vector<Change> out;
  ThresholdValues values;
  std::array<bool, 5> known{};
  for (int i = 0; i < 5; ++i) {
    QLineEdit* box = txtLevel[static_cast<size_t>(i)];
    const bool marked = levelMarked_[static_cast<size_t>(i)];
    QString raw;
    if (marked) {
      try {
        CheckNumeric(CheckNotEmpty(box->text(), rowCaption(i)), rowCaption(i));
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
  const ThresholdFault fault = CheckThresholds(values);
  if (fault.Rule == ThresholdFault::Order)
    RaiseUserError(LangText(4).arg(rowCaption(fault.Lower), rowCaption(fault.Upper)));
  if (fault.Rule == ThresholdFault::DeadBand)
    RaiseUserError(LangText(5).arg(rowCaption(4), rowCaption(fault.Lower), rowCaption(fault.Upper)));
  return out;
}

void frmPrpAlarm::send(const Change& change) {
  engine_.SendTrsSnmp(trsIndex_, ColumnOid(change.Row), RowIndex(), change.Value, SnmpPdu::kSet, 0,
                      QStringLiteral("0"));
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
    engine_.SendTrsSnmp(trsIndex_, ColumnOid(c.Row), RowIndex(), QString(), SnmpPdu::kGet, 1, QStringLiteral("0"));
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

void frmPrpAlarm::cmdCancel_Click() { reject(); }

void frmPrpAlarm::cmdHistory_Click() {
  if (TrsMissing(trsIndex_)) return;
  frmHistory::Open(&engine_, trsIndex_, mibOid_, mibIndex_, this);
}

void frmPrpAlarm::cmdGrow_Click() {
  if (TrsMissing(trsIndex_)) return;
  frmGrow::Open(engine_, trsIndex_, mibOid_, mibIndex_, this);
}

bool frmPrpAlarm::isOurRow(const TrsPtr& trs, const QString& MibOid, const QString& MibIndex) const {
  return trs && trs->TrsIndex == trsIndex_ && MibOid == mibOid_ && MibIndex == mibIndex_;
}

bool frmPrpAlarm::isOurRequest(const TrsPtr& trs, const QString& variableOid) const {
  if (!trs || trs->TrsIndex != trsIndex_) return false;
  const QString index = QLatin1Char('.') + RowIndex();
  if (awaiting_ >= 0 && variableOid == ColumnOid(awaiting_) + index) return true;
  for (const Change& c : readBack_)
    if (variableOid == ColumnOid(c.Row) + index) return true;
  return false;
}

void frmPrpAlarm::onUpDateEvalue(const TrsPtr& trs, const QString& MibOid, const QString& MibIndex,
                                 const QString& value) {
  try {
    if (!isOurRow(trs, MibOid, MibIndex)) return;
    const TrsValueSource device{trs->MainFactory, mibType_};
    txtPrp->setText(EValueToDsp(mibOid_, value, &device));
  } catch (...) {
  }
}

void frmPrpAlarm::onUpDatePrpValue(const TrsPtr& trs, qint32 kind, const QString& MibOid, const QString& MibIndex,
                                   const QString& value) {
  try {
    if (!isOurRow(trs, MibOid, MibIndex)) return;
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

void frmPrpAlarm::onTimeOut(const TrsPtr& trs, const QString& MibOid, const QString& MibIndex) {
  try {
    if (!isOurRequest(trs, MibOid + QLatin1Char('.') + MibIndex)) return;
    fail(LangText(9));
  } catch (...) {
  }
}

void frmPrpAlarm::onRefused(const TrsPtr& trs, const cSnmpMessage& answer) {
  try {
    if (answer.Variables->Count() < 1 || !isOurRequest(trs, answer.Variables->Item(1)->OID)) return;
    const QString what = awaiting_ >= 0 ? rowCaption(awaiting_) : QString();
    fail(LangText(11).arg(what, SnmpEngine::SnmpErrorText(answer.Exception)));
  } catch (...) {
  }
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
