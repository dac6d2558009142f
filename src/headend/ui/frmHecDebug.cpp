#include "frmHecDebug.h"

#include "Guarded.h"
#include "HecDebugOids.h"
#include "HecDebugRules.h"
#include "NotAvailable.h"
#include "ValueSettingWindow.h"
#include "cCrtInfo.h"
#include "cSnmpMessage.h"
#include "cTrsType.h"
#include "cTrsTypeS.h"
#include "frmHecMacInfo.h"
#include "frmHecTrsPrp.h"
#include "modFrmHE.h"
#include "modOid.h"
#include "modTone.h"
#include "modlanguage.h"

#include <QPushButton>
#include <QTreeWidget>

VELTRIM_LANG_SECTION("frmHecDebug")

using namespace HecDebugOids;

namespace {

constexpr qint32 kGet = 160, kGetNext = 161;
constexpr int kHecType = 10;
constexpr int kAlt = 4;
const QColor kRatioColour(0, 0, 255);  // &HFF0000
const QString kFunction = QStringLiteral("Function");

QString oid(const char* o) { return QString::fromLatin1(o); }

}  // namespace

frmHecDebug::frmHecDebug(SnmpEngine& engine, QWidget* parent)
    : HeDebugBase(engine, QStringLiteral("frmHecDebug"), QStringLiteral("远程调试_前端控制器"), parent) {
  btnTrsAddnew = addButton("TrsAddnew", "NewTransponder...(Ctrl+N)");
  btnRefresh = addButton("Refresh", "Refresh (F)");
  btnRegister = addButton("Register", "RegistBroadcast (Alt+R)");
  btnReboot = addButton("Reboot", "HEC-Reboot");
  btnSpeaker = addButton("Speaker", "BeepEnable");
  btnPrint = addButton("Print", "Print...");
  mnuTrsAddNew = addMenuItem("mnuTrsAddNew", "新建应答器...", 1);
  mnuTrsP = addMenuItem("mnuTrsP", "单播测试", 0);
  mnuTrsZ = addMenuItem("mnuTrsZ", "载波测试", 2);
  mnuTrsLevelSetting = addMenuItem("mnuTrsLevelSetting", "电平设置...", 3);
  mnuTrsReset = addMenuItem("mnuTrsReset", "复位", 4);
  mnuTrsDelete = addMenuItem("mnuTrsDelete", "删除应答器", 5);
  mnuTrsProperty = addMenuItem("mnuTrsProperty", "属性...", 0);
  const auto guard = [this](const char* source, void (frmHecDebug::*slot)()) {
    return [this, source, slot] { Guarded(QString::fromLatin1(source), [this, slot] { (this->*slot)(); }); };
  };
  connect(btnRegister, &QAction::triggered, this, guard("Register", &frmHecDebug::RegisterBroadcast));
  connect(mnuTrsP, &QAction::triggered, this, guard("mnuTrsP", &frmHecDebug::ToggleUnicastTest));
  connect(mnuTrsZ, &QAction::triggered, this, guard("mnuTrsZ", &frmHecDebug::ToggleCarrierTest));
  connect(mnuTrsLevelSetting, &QAction::triggered, this, guard("mnuTrsLevelSetting", &frmHecDebug::LevelSetting));
  connect(mnuTrsReset, &QAction::triggered, this, guard("mnuTrsReset", &frmHecDebug::ResetTransponder));
  load();
}

void frmHecDebug::addColumns() {
  if (gCrtInfo().IsDebug) {
    const struct {
      const char* key;
      int text;
      const char* tag;
    } debug[] = {{"C5", 1, ""},       {"C6", 2, "Number"}, {"C7", 3, "Number"},
                 {"=C7/C6", 4, "Number"}, {"C8", 5, "Number"}, {"C9", 6, "Number"},
                 {"=C9/C8", 7, "Number"}, {"C10", 8, "Number"}};
    // LangText numbers: 1-8
    for (const auto& d : debug) AddColumn(lvTrs, QString::fromLatin1(d.key), LangText(d.text), QString::fromLatin1(d.tag));
    AddColumn(lvTrs, QStringLiteral("C12"), QStringLiteral("Status"), QString());
  }
  AddColumn(lvTrs, QStringLiteral("C11"), LangText(9), QString());
  AddColumn(lvTrs, kFunction, LangText(10), QString());
}

std::vector<QAction*> frmHecDebug::rowActions() const {
  return {mnuTrsProperty, mnuTrsDelete, mnuTrsP, mnuTrsZ, mnuTrsReset, mnuTrsLevelSetting};
}

void frmHecDebug::NewDebug(const QString& HEIP, const QString& HecName) {
  nameAfter(HEIP, HecName);
  unicast_ = carrier_ = -1;
  RefreshList();
}

void frmHecDebug::StartListWalk() {
  const auto type = gTrsTypeS().Item(kHecType);
  const QString base = type && !type->mibNscrtv.isEmpty() ? type->mibNscrtv : oid(kHecRoot);
  QStringList columns;
  for (int c = 2; c <= 12; ++c) columns << base + QStringLiteral(".2.2.1.%1").arg(c);
  startWalk(variables(columns));
}

void frmHecDebug::QueryTestNumbers() {
  sendGet(variables({oid(kHecUnicastTest) + QStringLiteral(".0"), oid(kHecCarrierTest) + QStringLiteral(".0")}), kGet);
}

void frmHecDebug::onAnswer(const cSnmpMessage& m, qint16 c) {
  const QString first = m.Variables->Item(1)->OID;
  if (c == HeOidClass::kFirstColumn) {
    FillList(lvTrs, heType(), m);
    UpdateRatios(GetOidLastIndex(first));
    if (m.SnmpCommandType != kGetNext || !Walking()) return;  // a read-back, or a walk already ended
    walkOn(m);
  } else if (c == HeOidClass::kKeyColumn) {
    if (!Walking()) return;
    QueryTestNumbers();
    setWalking(false);
  } else if (c == HeOidClass::kOther) {
    ApplyTestNumbers(m);
    // The test numbers read after a walk end it; the Set answers of the commands do not.
    if (m.SnmpCommandType == kGet && first == oid(kHecUnicastTest) + QStringLiteral(".0")) setWalking(false);
  }
}

void frmHecDebug::ApplyTestNumbers(const cSnmpMessage& m) {
  for (const cSnmpVariablePtr& v : *m.Variables) {
    if (v->OID == oid(kHecUnicastTest) + QStringLiteral(".0")) {
      MarkTestRow(v->Value.toInt(), HecDebug::kUnicast);
      unicast_ = v->Value.toInt();
    } else if (v->OID == oid(kHecCarrierTest) + QStringLiteral(".0")) {
      MarkTestRow(v->Value.toInt(), HecDebug::kCarrier);
      carrier_ = v->Value.toInt();
    }
  }
}

void frmHecDebug::MarkTestRow(qint32 m, const QString& kind) {
  const HecDebug::TestMarkChange change = HecDebug::MarkTestRow(m, kind, unicast_, carrier_);
  for (const HecDebug::TestMark& mark : {change.Old, change.New})
    if (QTreeWidgetItem* item = Row(mark.Number + 1)) SetCell(lvTrs, item, kFunction, mark.Mark, mark.Mark);
}

void frmHecDebug::UpdateRatios(qint32 index) {
  QTreeWidgetItem* item = Row(index);
  if (!item) return;
  HecDebug::RowCells cells;
  for (const char* key : {"C6", "C7", "=C7/C6", "C8", "C9", "=C9/C8"})
    if (ColumnOf(QLatin1String(key)) >= 0) cells[QLatin1String(key)] = Cell(item, QLatin1String(key));
  if (!HecDebug::UpdateRatios(cells)) return;
  for (const char* key : {"=C7/C6", "=C9/C8"}) {
    const QString text = cells.value(QLatin1String(key));
    SetCell(lvTrs, item, QLatin1String(key), text, text);
    item->setForeground(ColumnOf(QLatin1String(key)), kRatioColour);
  }
}

void frmHecDebug::sendTest(const char* o, qint32 number) {
  sendSet(oid(o), QString::number(number));
  if (SoundOn()) PlayEventTone(number != -1 ? QStringLiteral("SetOK") : QStringLiteral("Set"));
}

void frmHecDebug::OpenNewTransponder() {
  frmHecTrsPrp dialog(engine_, *this, this);
  dialog.ShowNewProperty(HEIP());
  dialog.exec();
}

void frmHecDebug::OpenProperties() {
  const QTreeWidgetItem* item = selectedItem();
  if (!item) return;
  frmHecTrsPrp dialog(engine_, *this, this);
  dialog.ShowProperty(HEIP(), static_cast<qint16>(item->text(0).toInt()), Cell(item, QStringLiteral("C3")),
                      Cell(item, QStringLiteral("C11")));
  dialog.exec();
}

void frmHecDebug::ToggleUnicastTest() {
  const QTreeWidgetItem* item = selectedItem();
  if (!item) return;
  sendTest(kHecUnicastTest, Cell(item, kFunction).contains(HecDebug::kUnicast) ? -1 : SelectedNumber());
}

void frmHecDebug::ToggleCarrierTest() {
  const QTreeWidgetItem* item = selectedItem();
  if (!item) return;
  sendTest(kHecCarrierTest, Cell(item, kFunction).contains(HecDebug::kCarrier) ? -1 : SelectedNumber());
}

void frmHecDebug::LevelSetting() {
  const QTreeWidgetItem* item = selectedItem();
  if (!item) return;
  ValueSettingWindow* setting = gValueSettingWindow();
  if (!setting) return ShowNotAvailable(QStringLiteral("frmSnmpSet"));
  // Through the controller, which relays by the transponder's MAC as community.
  setting->OpenAt(HEIP(), Cell(item, QStringLiteral("C3")), oid(kTrsLevel), QStringLiteral("0"), QString(), this);
}

void frmHecDebug::ResetTransponder() {
  if (SelectedNumber() < 0) return;
  sendSet(oid(kHecReset), QString::number(SelectedNumber()));
}

QString frmHecDebug::deleteOid() const { return oid(kHecTrsDelete); }
QString frmHecDebug::deleteQuestion(const QTreeWidgetItem* item) const {
  return LangText(11).arg(item->text(0), Cell(item, QStringLiteral("C3")));
}
QString frmHecDebug::rebootOid() const { return oid(kHecReboot); }
QString frmHecDebug::rebootQuestion() const { return LangText(12); }
QString frmHecDebug::rebootTitle() const { return LangText(13); }

void frmHecDebug::RegisterBroadcast() {
  sendSet(oid(kHecRegBroadcast), QStringLiteral("0"));
  if (SoundOn()) PlayEventTone(QStringLiteral("Set"));
}

void frmHecDebug::OpenMacInfo() {
  if (!cmdMacInfo->isEnabled()) return;
  frmHecMacInfo info(engine_, this);
  info.NewDebug(HEIP());
  info.exec();
}

void frmHecDebug::otherKey(int key, int shift) {
  if (shift != kAlt) return;
  switch (key) {
    case Qt::Key_P:
      ToggleUnicastTest();
      break;
    case Qt::Key_Z:
      ToggleCarrierTest();
      break;
    case Qt::Key_R:
      RegisterBroadcast();
      break;
    case Qt::Key_L:
      LevelSetting();
      break;
    default:
      break;
  }
}

void frmHecDebug::pressed(QTreeWidgetItem* item) {
  // The press selects the row; while P or Z is held it runs that test on it.
  if (!item) return;
  lvTrs->setCurrentItem(item);
  item->setSelected(true);
  if (keyCode_ == Qt::Key_P) ToggleUnicastTest();
  else if (keyCode_ == Qt::Key_Z) ToggleCarrierTest();
}
