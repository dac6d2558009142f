#include "frmHechDebug.h"

#include "Guarded.h"
#include "HecDebugOids.h"
#include "HechDebugRules.h"
#include "HeTrsListView.h"
#include "ModFunction.h"
#include "cCrtInfo.h"
#include "cSnmpMessage.h"
#include "cTrsType.h"
#include "cTrsTypeS.h"
#include "frmHechDvcType.h"
#include "frmHechMacInfo.h"
#include "frmHechTrsPrp.h"
#include "modFrmHE.h"
#include "modOid.h"
#include "modlanguage.h"

#include <QPushButton>
#include <QTreeWidget>

VELTRIM_LANG_SECTION("frmHechDebug")

using namespace HecDebugOids;

namespace {

constexpr qint32 kGet = 160, kGetNext = 161, kSet = 163;
constexpr int kHechType = 11;
constexpr int kCritical = 16;
constexpr int kCtrlShiftAlt = 7;

QString oid(const char* o) { return QString::fromLatin1(o); }

QString base() {
  const auto type = gTrsTypeS().Item(kHechType);
  return type && !type->mibNscrtv.isEmpty() ? type->mibNscrtv : oid(kHechRoot);
}

}  // namespace

frmHechDebug::frmHechDebug(SnmpEngine& engine, QWidget* parent)
    : HeDebugBase(engine, QStringLiteral("frmHechDebug"), QStringLiteral("远程调试_机房设备代理"), parent),
      // A window of its own, not one of this window's controls.
      dvcType_(std::make_unique<frmHechDvcType>(engine)) {
  btnTrsAddnew = addButton("TrsAddnew", "NewTransponder...(Ctrl+N)");
  btnRefresh = addButton("Refresh", "Refresh(F)");
  btnReboot = addButton("Reboot", "HecReboot");
  btnSpeaker = addButton("Speaker", "Beep");
  btnPrint = addButton("Print", "Print...");
  mnuTrsAddNew = addMenuItem("mnuTrsAddNew", "新建应答器...", 1);
  mnuTrsRemoteDetect = addMenuItem("mnuTrsRemoteDetect", "重新探测", 3);
  mnuTrsDelete = addMenuItem("mnuTrsDelete", "删除应答器", 4);
  mnuTrsProperty = addMenuItem("mnuTrsProperty", "属性...", 0);
  connect(mnuTrsRemoteDetect, &QAction::triggered, this,
          [this] { Guarded("mnuTrsRemoteDetect", [this] { RemoteDetect(); }); });
  load();
}

frmHechDebug::~frmHechDebug() = default;

void frmHechDebug::addColumns() {
  AddColumn(lvTrs, QStringLiteral("C8"), LangText(5), QString());
  AddColumn(lvTrs, QStringLiteral("C10"), LangText(6), QString());
  AddColumn(lvTrs, QStringLiteral("C11"), LangText(7), QString());
  AddColumn(lvTrs, QStringLiteral("C6"), LangText(8), QString());
  AddColumn(lvTrs, QStringLiteral("C7"), LangText(9), QStringLiteral("Number"));
  if (gCrtInfo().IsDebug) {
    AddColumn(lvTrs, QStringLiteral("C5"), LangText(10), QString());
    AddColumn(lvTrs, QStringLiteral("C9"), QStringLiteral("Status"), QStringLiteral("Number"));
  }
}

std::vector<QAction*> frmHechDebug::rowActions() const { return {mnuTrsProperty, mnuTrsDelete, mnuTrsRemoteDetect}; }

void frmHechDebug::NewDebug(const QString& HEIP, const QString& HecName) {
  nameAfter(HEIP, HecName);
  dvcType_->HEIP = HEIP;
  setWalking(true);
  typeWalk_ = true;
  RequestTypeRows(-1);
}

void frmHechDebug::RequestTypeRows(qint32 index) {
  QStringList columns;
  for (int c = 2; c <= 4; ++c)
    columns << QStringLiteral("%1.5.1.1.%2").arg(base()).arg(c) + (index < 0 ? QString() : QStringLiteral(".%1").arg(index));
  if (index < 0) startWalk(variables(columns));
  else sendGet(variables(columns), kGet);
}

void frmHechDebug::StartListWalk() {
  typeWalk_ = false;
  QStringList columns;
  for (int c = 2; c <= 11; ++c) columns << base() + QStringLiteral(".2.2.1.%1").arg(c);
  startWalk(variables(columns));
}

void frmHechDebug::endTypeWalk() {
  typeWalk_ = false;
  setWalking(false);
  RefreshList();
}

void frmHechDebug::onAnswer(const cSnmpMessage& m, qint16 c) {
  const bool step = m.SnmpCommandType == kGetNext && Walking();
  switch (c) {
    case HeOidClass::kFirstColumn:
      for (const qint32 index : FillList(lvTrs, heType(), m)) DecorateRow(index);
      FitHeTrsColumns(lvTrs);
      if (step && !typeWalk_) walkOn(m);
      break;
    case HeOidClass::kKeyColumn:  // the device walk has left its first column
      if (step && !typeWalk_) setWalking(false);
      break;
    case HeOidClass::kProxyType2:
      FillList(dvcType_->lvDvc, heType(), m);
      if (step && typeWalk_) {
        walkOn(m);
        if (!Walking()) endTypeWalk();
      }
      break;
    case HeOidClass::kProxyType3:  // the type walk has left its first column
      if (step && typeWalk_) endTypeWalk();
      break;
    case HeOidClass::kProxyTypes:
      // A type switched: its row is read again. A walk that lands here has no more types.
      if (m.SnmpCommandType == kSet) RequestTypeRows(m.Variables->Item(1)->Value.toInt() + 1);
      else if (step && typeWalk_) endTypeWalk();
      break;
    case HeOidClass::kOther:
      // Past the tables: the walk's end. The Set answers of the commands change nothing.
      if (step) typeWalk_ ? endTypeWalk() : setWalking(false);
      break;
    default:
      break;
  }
}

void frmHechDebug::DecorateRow(qint32 index) {
  QTreeWidgetItem* item = Row(index);
  if (!item) return;
  const auto tag = [&](const char* key) { return CellTag(lvTrs, item, QLatin1String(key)); };
  const HechDebug::DecoratedDevice d =
      HechDebug::DecorateRow({tag("C8"), tag("C7"), tag("C10"), tag("C11")}, dvcType_->Types());
  SetCell(lvTrs, item, QStringLiteral("C8"), d.Type.Text, d.Type.Tag);
  SetCell(lvTrs, item, QStringLiteral("C7"), d.Port.Text, d.Port.Tag);
  SetCell(lvTrs, item, QStringLiteral("C11"), d.Udp.Text, d.Udp.Tag);
  SetCell(lvTrs, item, QStringLiteral("C10"), d.Ip.Text, d.Ip.Tag);
}

bool frmHechDebug::noTypes() {
  if (!dvcType_->Empty()) return false;
  MsgBoxEx(LangText(1), kCritical, QString());
  return true;
}

void frmHechDebug::OpenNewTransponder() {
  if (noTypes()) return;
  frmHechTrsPrp dialog(engine_, *this, this);
  dialog.ShowNewProperty(HEIP());
  dialog.exec();
}

void frmHechDebug::OpenProperties() {
  const QTreeWidgetItem* item = selectedItem();
  if (!item || noTypes()) return;
  frmHechTrsPrp dialog(engine_, *this, this);
  dialog.ShowProperty(HEIP(), static_cast<qint16>(item->text(0).toInt()),
                      static_cast<qint16>(CellTag(lvTrs, item, QStringLiteral("C8")).toInt()),
                      Cell(item, QStringLiteral("C6")), Cell(item, QStringLiteral("C7")),
                      Cell(item, QStringLiteral("C10")), Cell(item, QStringLiteral("C11")));
  dialog.exec();
}

void frmHechDebug::RemoteDetect() {
  if (SelectedNumber() < 0) return;
  sendSet(oid(kHechDetect), QString::number(SelectedNumber()));
}

QString frmHechDebug::deleteOid() const { return oid(kHechDelete); }
QString frmHechDebug::deleteQuestion(const QTreeWidgetItem* item) const {
  return LangText(11).arg(item->text(0), Cell(item, QStringLiteral("C6")));
}
QString frmHechDebug::rebootOid() const { return oid(kHechReboot); }
QString frmHechDebug::rebootQuestion() const { return LangText(3); }
QString frmHechDebug::rebootTitle() const { return LangText(4); }

void frmHechDebug::OpenMacInfo() {
  const QTreeWidgetItem* item = selectedItem();
  if (!cmdMacInfo->isEnabled() || !item) return;
  frmHechMacInfo info(engine_, this);
  info.NewDebug(HEIP(), static_cast<qint16>(StripKeyPrefix(item->data(0, Qt::UserRole).toString()).toInt() - 1));
  info.exec();
}

void frmHechDebug::ShowTypeList() { dvcType_->exec(); }

void frmHechDebug::otherKey(int key, int shift) {
  if (key == Qt::Key_T && shift == kCtrlShiftAlt) ShowTypeList();
}

void frmHechDebug::done(int result) {
  dvcType_->hide();
  HeDebugBase::done(result);
}
