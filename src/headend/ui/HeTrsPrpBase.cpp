#include "HeTrsPrpBase.h"

#include "DialogButtons.h"
#include "HeDebugBase.h"
#include "HecDebugRules.h"
#include "SnmpEngine.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "cSnmpMessage.h"
#include "modErr.h"
#include "modTone.h"

#include <QPushButton>
#include <QSet>
#include <QTabWidget>

namespace {
constexpr qint32 kGet = 160, kSet = 163;
}  // namespace

HeTrsPrpBase::HeTrsPrpBase(SnmpEngine& engine, const HeDebugBase& list, const QString& name, const QString& caption,
                           QWidget* parent)
    : QDialog(parent), engine_(engine), list_(list) {
  setObjectName(name);
  setWindowTitle(caption);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  page_ = new QWidget;
  SSTab1->addTab(page_, QString());
}

void HeTrsPrpBase::addButtons(int okLeft, int top, int dialogWidth, int dialogHeight) {
  const DialogButtons closing = DialogButtons::OkCancel(this, nullptr);
  cmdOK = closing.cmdOK;
  cmdCancel = closing.cmdCancel;
  connect(cmdOK, &QPushButton::clicked, this, &HeTrsPrpBase::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  cmdOK->setGeometry(UiUnits::TwipsRect(okLeft, top, 1215, 400));
  cmdCancel->setGeometry(UiUnits::TwipsRect(okLeft + 1425, top, 1215, 400));
  TranslateForm(this);
  setFixedSize(UiUnits::TwipsToPixels(dialogWidth), UiUnits::TwipsToPixels(dialogHeight));
}

void HeTrsPrpBase::setTarget(const QString& HEIP, qint16 index) {
  heip_ = HEIP;
  myIndex_ = index;
}

void HeTrsPrpBase::cmdOK_Click() {
  try {
    written_ = false;
    write();
    if (list_.SoundOn() && written_) PlayEventTone(QStringLiteral("SetOK"));
    accept();
  } catch (...) {
    ShowErrDescription();
  }
}

qint32 HeTrsPrpBase::FreeNumber(qint32 last, const QString& tooMany) const {
  const std::vector<qint32> rows = list_.RowIndexes();
  const qint32 k = HecDebug::FirstFreeTrsNumber(QSet<qint32>(rows.begin(), rows.end()));
  if (k > last) RaiseUserError(tooMany);
  return k;
}

void HeTrsPrpBase::sendSet(const QString& oid, const QString& index, const QString& value) {
  engine_.SendTrsSnmp(heip_, oid, index, value, kSet, 0, RequestPurpose::HecDebug);
}

void HeTrsPrpBase::ReadBackRow(const char* table, qint32 index) {
  auto vars = std::make_shared<cSnmpVariableS>();
  for (int c = 2; c <= 11; ++c) {
    auto v = std::make_shared<cSnmpVariable>();
    v->OID = QString::fromLatin1(table) + QStringLiteral(".%1.%2").arg(c).arg(index);
    v->Syntax = 5;
    vars->Add(v);
  }
  engine_.SendHeSnmp(heip_, vars, kGet, RequestPurpose::HecDebug);
}
