#include "PrpAlarmPage.h"

#include "DownStateImage.h"
#include "ModFunctionUi.h"
#include "SnmpEngine.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "cSnmpMessage.h"
#include "cSnmpVariableS.h"
#include "cTrsInfos.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using UiUnits::TwipsRect;

PrpAlarmPage::PrpAlarmPage(SnmpEngine& engine, const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent), engine_(engine) {
  setObjectName(objectName);
  setWindowTitle(QStringLiteral("网元参数报警特性"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  fraCaption = new QGroupBox(caption, this);
  fraCaption->setObjectName(QStringLiteral("fraCaption"));
  fraCaption->setGeometry(TwipsRect(120, 180, 4935, 1035));
}

PrpAlarmPage::~PrpAlarmPage() = default;

// ---------------------------------------------------------------- construction

QLineEdit* PrpAlarmPage::addLockedBox(QWidget* owner, const char* name, QRect where) {
  auto* t = new QLineEdit(owner);
  t->setObjectName(QString::fromLatin1(name));
  t->setReadOnly(true);
  t->setFocusPolicy(Qt::NoFocus);
  t->setGeometry(where);
  t->setStyleSheet(QStringLiteral("background-color: #E0E0E0"));
  return t;
}

QLabel* PrpAlarmPage::addCaption(QWidget* owner, int index, const char* text, QRect where) {
  auto* l = new QLabel(QString::fromUtf8(text), owner);
  l->setObjectName(QStringLiteral("lblCaption"));
  l->setProperty("Index", index);
  l->setGeometry(where);
  return l;
}

QPushButton* PrpAlarmPage::addButton(const char* name, const char* text, int top) {
  auto* b = new QPushButton(QString::fromUtf8(text), this);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(TwipsRect(5220, top, 1635, 345));
  b->setAutoDefault(false);
  return b;
}

void PrpAlarmPage::addOkCancelApply(int top) {
  cmdOK = addButton("cmdOK", "确定", top);
  cmdCancel = addButton("cmdCancel", "取消", top + 480);
  cmdApply = addButton("cmdApply", "应用", top + 960);
  cmdOK->setDefault(true);
  connect(cmdApply, &QPushButton::clicked, this, &PrpAlarmPage::cmdApply_Click);
  connect(cmdOK, &QPushButton::clicked, this, &PrpAlarmPage::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &PrpAlarmPage::cmdCancel_Click);
}

void PrpAlarmPage::addStatusLine(QRect where) {
  lblStatus = new QLabel(this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  lblStatus->setWordWrap(true);
  lblStatus->setGeometry(where);
}

void PrpAlarmPage::finishConstruction() {
  TranslateForm(this);
  setState(QStringLiteral("OK"));
  cmdApply->setEnabled(false);
}

void PrpAlarmPage::cmdCancel_Click() { reject(); }

// ---------------------------------------------------------------- the parameter

void PrpAlarmPage::openOn(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                          const QString& DefaultValue) {
  trsIndex_ = TrsIndex;
  mibOid_ = MibOid;
  mibIndex_ = MibIndex;
  const TrsPtr trs = gTrsInfos().Item(TrsIndex);
  mibType_ = trs ? trs->MIBType : 0;
  txtPrp->setText(DefaultValue);
}

void PrpAlarmPage::subscribe() {
  connect(&engine_, &SnmpEngine::UpDateEvalue, this, &PrpAlarmPage::onUpDateEvalue, Qt::UniqueConnection);
  connect(&engine_, &SnmpEngine::UpDatePrpValue, this, &PrpAlarmPage::onUpDatePrpValue, Qt::UniqueConnection);
  connect(&engine_, &SnmpEngine::SNMPTimeout, this, &PrpAlarmPage::onTimeOut, Qt::UniqueConnection);
  connect(&engine_, &SnmpEngine::SNMPWithdrawn, this, &PrpAlarmPage::onWithdrawn, Qt::UniqueConnection);
  connect(&engine_, &SnmpEngine::TrsSnmpError, this, &PrpAlarmPage::onRefused, Qt::UniqueConnection);
}

TrsValueSource PrpAlarmPage::deviceSource() const {
  const TrsPtr trs = gTrsInfos().Item(trsIndex_);
  return TrsValueSource{trs ? trs->MainFactory : QString(), mibType_};
}

void PrpAlarmPage::showStateText(const QString& stateOid, qint32 state) {
  const QColor back = ValueBackColor(2, static_cast<qint16>(state));
  txtPrp->setStyleSheet(QStringLiteral("background-color: %1").arg(back.name()));
  const TrsValueSource device = deviceSource();
  txtState->setText(EValueToDsp(stateOid, QString::number(state), &device));
}

void PrpAlarmPage::setState(const QString& key) {
  state_ = key;
  imgDown->setPixmap(DownStateImage(key));
}

// ---------------------------------------------------------------- events

bool PrpAlarmPage::isOurs(const TrsPtr& trs) const {
  return trs && trs->TrsIndex.compare(trsIndex_, Qt::CaseInsensitive) == 0;
}

bool PrpAlarmPage::isOurParameter(const TrsPtr& trs, const QString& MibOid, const QString& MibIndex) const {
  return isOurs(trs) && MibOid == mibOid_ && MibIndex == mibIndex_;
}

void PrpAlarmPage::onUpDateEvalue(const TrsPtr& trs, const QString& MibOid, const QString& MibIndex,
                                  const QString& value) {
  try {
    if (!isOurParameter(trs, MibOid, MibIndex)) return;
    const TrsValueSource device{trs->MainFactory, mibType_};
    txtPrp->setText(EValueToDsp(mibOid_, value, &device));
  } catch (...) {
  }
}

void PrpAlarmPage::onTimeOut(const TrsPtr& trs, const QString& MibOid, const QString& MibIndex) {
  try {
    if (!isOurRequest(trs, MibOid + QLatin1Char('.') + MibIndex)) return;
    timedOut();
  } catch (...) {
  }
}

void PrpAlarmPage::onWithdrawn(const TrsPtr& trs, const QString& MibOid, const QString& MibIndex) {
  try {
    if (!isOurRequest(trs, MibOid + QLatin1Char('.') + MibIndex)) return;
    withdrawn();
  } catch (...) {
  }
}

void PrpAlarmPage::onRefused(const TrsPtr& trs, const cSnmpMessage& answer) {
  try {
    if (answer.Variables->Count() < 1 || !isOurRequest(trs, answer.Variables->Item(1)->OID)) return;
    refused(SnmpEngine::SnmpErrorText(answer.Exception));
  } catch (...) {
  }
}
