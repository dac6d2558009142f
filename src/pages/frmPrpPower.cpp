#include "frmPrpPower.h"

#include "ModFunction.h"
#include "SnmpEngine.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "cMibTables.h"
#include "cTrsInfo.h"
#include "cTrsType.h"
#include "modlanguage.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

VELTRIM_LANG_SECTION("frmPrpPower")

namespace {

// The designed layout in twips; the window grows only when the pairs need more room.
constexpr int kTabLeft = 60, kTabTop = 60, kTabMinWidth = 7200, kTabHeight = 2880, kFirstPairTop = 720;
constexpr int kButtonWidth = 1215, kButtonHeight = 375;

int px(int twips) { return UiUnits::TwipsToPixels(twips); }

const QString kPowerGroups[] = {QStringLiteral("1.3.6.1.4.1.17409.1.91.1.2"),
                                QStringLiteral("1.3.6.1.4.1.17409.1.91.1.3")};

}  // namespace

frmPrpPower::frmPrpPower(SnmpEngine& engine, QWidget* parent) : PrpPairPage(engine, QStringLiteral("STab"), parent) {
  setObjectName(QStringLiteral("frmPrpPower"));
  setWindowTitle(QStringLiteral("Power Supply"));
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);
  placeOnTab(lblPrp[0], 240, kFirstPairTop, 2000, 255);
  TranslateForm(this);
  subscriptions_.push_back(connect(&engine_, &SnmpEngine::UpDateEvalue, this, &frmPrpPower::onUpDateEvalue));
  layOut();
}

void frmPrpPower::showDevice(const cTrsInfo* trs) { ShowTrs(trs); }

bool frmPrpPower::ShowTrs(const cTrsInfo* myTrs) {
  if (!myTrs) {
    MsgBoxEx(LangText(1), 48, QString());
    return false;
  }
  setTrsIndex(myTrs->TrsIndex);
  const auto type = myTrs->TypeInfo();
  setWindowTitle(LangText(2) + (type ? type->TypeName() : QString()) + QStringLiteral("]-[") + myTrs->TrsIndex +
                 QLatin1Char(']'));
  try {
    LoadVariables();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void frmPrpPower::LoadVariables() {
  for (const StoredVariable& v : readVariables()) {
    const QString parent = parentOf(v.Oid);
    if (std::find(std::begin(kPowerGroups), std::end(kPowerGroups), parent) == std::end(kPowerGroups)) continue;
    if (gMibTables().Item(parent)) continue;  // tables are not shown here
    AddScalarVariable(v.Oid, v.Index, v.EValue);
  }
}

int frmPrpPower::PairTop(int n) { return (n - 1) * 330 + kFirstPairTop; }

void frmPrpPower::layOut() {
  const int n = PairCount();
  const int tabWidth = std::max(kTabMinWidth, pairsRight() + 240);
  // Grows one pair at a time once the pairs reach the bottom of the tab.
  const int tabHeight = n > 0 ? std::max(kTabHeight, PairTop(n) + 400) : kTabHeight;
  sTab->setGeometry(px(kTabLeft), px(kTabTop), px(tabWidth), px(tabHeight));
  cmdOK->setGeometry(px(kTabLeft + tabWidth - kButtonWidth), px(kTabTop + tabHeight + 120), px(kButtonWidth),
                     px(kButtonHeight));
  setFixedSize(px(tabWidth + 2 * kTabLeft), px(tabHeight + 620));
}

void frmPrpPower::onUpDateEvalue(const std::shared_ptr<cTrsInfo>& trs, const QString& oid, const QString& index,
                                 const QString& value) {
  if (!isMyDevice(trs)) return;
  try {
    if (!gMibTables().Item(parentOf(oid))) updateScalar(oid, index, value);
  } catch (const std::exception&) {
    // An unfit value ends the handler.
  }
}
