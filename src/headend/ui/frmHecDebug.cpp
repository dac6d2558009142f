#include "frmHecDebug.h"

#include "Guarded.h"
#include "HecDebugOids.h"
#include "HecDebugRules.h"
#include "HeTrsList.h"
#include "HeTrsListView.h"
#include "ModFunction.h"
#include "ModStringTrans.h"
#include "ReportWindows.h"
#include "SnmpEngine.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "ValueSettingWindow.h"
#include "NotAvailable.h"
#include "cCrtInfo.h"
#include "cIniFile.h"
#include "cMIBInfos.h"
#include "cSnmpMessage.h"
#include "cTrsInfo.h"
#include "cTrsType.h"
#include "cTrsTypeS.h"
#include "frmHecMacInfo.h"
#include "frmHecTrsPrp.h"
#include "modFrmHE.h"
#include "modListView.h"
#include "modOid.h"
#include "modTone.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

VELTRIM_LANG_SECTION("frmHecDebug")

using namespace HecDebugOids;

namespace {

constexpr qint32 kGet = 160, kGetNext = 161, kSet = 163;
constexpr qint16 kSetLevel = 0;
constexpr int kHecType = 10;
constexpr int kOkCancelQuestion = 33, kCancel = 2;
// The shift bits of a key: Shift 1, Ctrl 2, Alt 4.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;
const QColor kRatioColour(0, 0, 255);  // &HFF0000
const QString kFunction = QStringLiteral("Function");
const QString kSoundOn = QStringLiteral("OK");

QString oid(const char* o) { return QString::fromLatin1(o); }
QRect at(int l, int t, int w, int h) { return UiUnits::TwipsRect(l, t, w, h); }
int px(int twips) { return UiUnits::TwipsToPixels(twips); }

int shiftOf(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? kShift : 0) | (m & Qt::ControlModifier ? kCtrl : 0) |
         (m & Qt::AltModifier ? kAlt : 0);
}

QString sysOption(const QString& key, const QString& dflt) {
  return gIniFile().GetString(QStringLiteral("SysOption"), key, dflt);
}

}  // namespace

frmHecDebug::frmHecDebug(SnmpEngine& engine, QWidget* parent) : QDialog(parent), engine_(engine) {
  setObjectName(QStringLiteral("frmHecDebug"));
  setWindowTitle(QStringLiteral("远程调试_前端控制器"));
  setSizeGripEnabled(true);

  tbMain = new QToolBar(this);
  tbMain->setObjectName(QStringLiteral("tbMain"));
  tbMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  const struct {
    QAction** action;
    const char* key;
    const char* tip;
  } buttons[] = {{&btnTrsAddnew, "TrsAddnew", "NewTransponder...(Ctrl+N)"},
                 {&btnRefresh, "Refresh", "Refresh (F)"},
                 {&btnRegister, "Register", "RegistBroadcast (Alt+R)"},
                 {&btnReboot, "Reboot", "HEC-Reboot"},
                 {&btnSpeaker, "Speaker", "BeepEnable"},
                 {&btnPrint, "Print", "Print..."}};
  for (const auto& b : buttons) {
    *b.action = tbMain->addAction(QString::fromLatin1(b.tip));
    (*b.action)->setObjectName(QString::fromLatin1(b.key));
    (*b.action)->setToolTip(QString::fromLatin1(b.tip));
  }
  lvTrs = new QTreeWidget(this);
  lvTrs->setObjectName(QStringLiteral("lvTrs"));
  lvTrs->setRootIsDecorated(false);
  lvTrs->setUniformRowHeights(true);
  lvTrs->setAllColumnsShowFocus(true);
  lvTrs->setSelectionMode(QAbstractItemView::SingleSelection);
  lvTrs->setContextMenuPolicy(Qt::NoContextMenu);
  lvTrs->setHeaderLabels({QStringLiteral("No"), QStringLiteral("IP"), QStringLiteral("MAC"), QStringLiteral("OnLine")});
  chkAutoUpdate = new QCheckBox(QStringLiteral("自动更新"), this);
  chkAutoUpdate->setObjectName(QStringLiteral("chkAutoUpdate"));
  cmdMacInfo = new QPushButton(QStringLiteral("&Mac..."), this);
  cmdMacInfo->setObjectName(QStringLiteral("cmdMacInfo"));
  cmdCancel = new QPushButton(QStringLiteral("返回"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  for (QPushButton* b : {cmdMacInfo, cmdCancel}) b->setAutoDefault(false);
  imgSpeaker = new QLabel(this);
  imgSpeaker->setObjectName(QStringLiteral("imgSpeaker"));
  imgSpeaker->setProperty("PictureBox", true);
  imgSpeaker->setPixmap(SpeakerPicture(2));
  imgSpeaker->setProperty("Tag", QString());

  mnuTrs = new QMenu(this);
  mnuTrs->setObjectName(QStringLiteral("mnuTrs"));
  const struct {
    QAction** action;
    const char* key;
    const char* caption;
    bool lineAfter;
  } items[] = {{&mnuTrsAddNew, "mnuTrsAddNew", "新建应答器...", true},
               {&mnuTrsP, "mnuTrsP", "单播测试", false},
               {&mnuTrsZ, "mnuTrsZ", "载波测试", true},
               {&mnuTrsLevelSetting, "mnuTrsLevelSetting", "电平设置...", true},
               {&mnuTrsReset, "mnuTrsReset", "复位", true},
               {&mnuTrsDelete, "mnuTrsDelete", "删除应答器", true},
               {&mnuTrsProperty, "mnuTrsProperty", "属性...", false}};
  int line = 0;
  for (const auto& i : items) {
    *i.action = mnuTrs->addAction(QString::fromUtf8(i.caption));
    (*i.action)->setObjectName(QString::fromLatin1(i.key));
    if (i.lineAfter) mnuTrs->addSeparator()->setObjectName(QStringLiteral("mnuTrsLine%1").arg(++line));
  }

  const auto guard = [this](const char* source, void (frmHecDebug::*slot)()) {
    return [this, source, slot] { Guarded(QString::fromLatin1(source), [this, slot] { (this->*slot)(); }); };
  };
  connect(btnTrsAddnew, &QAction::triggered, this, guard("TrsAddnew", &frmHecDebug::OpenNewTransponder));
  connect(btnRefresh, &QAction::triggered, this, guard("Refresh", &frmHecDebug::RefreshList));
  connect(btnRegister, &QAction::triggered, this, guard("Register", &frmHecDebug::RegisterBroadcast));
  connect(btnReboot, &QAction::triggered, this, guard("Reboot", &frmHecDebug::RebootHec));
  connect(btnSpeaker, &QAction::triggered, this, guard("Speaker", &frmHecDebug::imgSpeaker_Click));
  connect(btnPrint, &QAction::triggered, this, guard("Print", &frmHecDebug::PrintList));
  connect(mnuTrsAddNew, &QAction::triggered, this, guard("mnuTrsAddNew", &frmHecDebug::OpenNewTransponder));
  connect(mnuTrsP, &QAction::triggered, this, guard("mnuTrsP", &frmHecDebug::ToggleUnicastTest));
  connect(mnuTrsZ, &QAction::triggered, this, guard("mnuTrsZ", &frmHecDebug::ToggleCarrierTest));
  connect(mnuTrsLevelSetting, &QAction::triggered, this, guard("mnuTrsLevelSetting", &frmHecDebug::LevelSetting));
  connect(mnuTrsReset, &QAction::triggered, this, guard("mnuTrsReset", &frmHecDebug::ResetTransponder));
  connect(mnuTrsDelete, &QAction::triggered, this, guard("mnuTrsDelete", &frmHecDebug::DeleteDebugTransponder));
  connect(mnuTrsProperty, &QAction::triggered, this, guard("mnuTrsProperty", &frmHecDebug::OpenProperties));
  connect(cmdMacInfo, &QPushButton::clicked, this, guard("cmdMacInfo", &frmHecDebug::OpenMacInfo));
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
  connect(lvTrs->header(), &QHeaderView::sectionClicked, this, [this](int column) { SortListView(lvTrs, column); });
  connect(chkAutoUpdate, &QCheckBox::clicked, this, [this] {
    gIniFile().SetString(QStringLiteral("SysOption"), QStringLiteral("AutoUpdateListInHecDebug"),
                         chkAutoUpdate->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  });
  tmrRefreshList.setInterval(1000);
  connect(&tmrRefreshList, &QTimer::timeout, this, [this] {
    if (chkAutoUpdate->isChecked()) Guarded("tmrRefreshList", [this] { RefreshList(); });
  });

  // Form_Load.
  TranslateForm(this);
  subscriptions_.push_back(connect(&engine_, &SnmpEngine::HecDebugResponse, this, [this](const cSnmpMessage& m) {
    Quietly([&] { onResponse(m); });
  }));
  subscriptions_.push_back(connect(&engine_, &SnmpEngine::HETrsListFail, this, [this](const TrsPtr& he) {
    Quietly([&] { onListFail(he); });
  }));
  SetupColumns();
  if (sysOption(QStringLiteral("HecDebugSoundEnable"), QStringLiteral("False")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
    imgSpeaker_Click();
  btnSpeaker->setIcon(SpeakerPicture(SoundOn() ? 1 : 2));
  chkAutoUpdate->setChecked(sysOption(QStringLiteral("AutoUpdateListInHecDebug"), QStringLiteral("1")).toInt() != 0);
  // Keys are the window's wherever the focus is; the list's mouse is read here too.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  lvTrs->viewport()->installEventFilter(this);
  resize(px(12000), px(6600));
  layOut();
  tmrRefreshList.start();
}

frmHecDebug::~frmHecDebug() { unload(); }

QPixmap frmHecDebug::SpeakerPicture(int image) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(80, 80, 80));
  p.drawPolygon(QPolygonF{QPointF(2, 6), QPointF(5, 6), QPointF(9, 2.5), QPointF(9, 13.5), QPointF(5, 10),
                          QPointF(2, 10)});
  if (image == 1) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 128, 0), 1.4));
    p.drawArc(QRectF(8, 5, 4, 6), -60 * 16, 120 * 16);
    p.drawArc(QRectF(8, 2.5, 7, 11), -60 * 16, 120 * 16);
  } else {
    p.setPen(QPen(QColor(208, 0, 0), 1.6));
    p.drawLine(QPointF(11, 5.5), QPointF(15, 10.5));
    p.drawLine(QPointF(15, 5.5), QPointF(11, 10.5));
  }
  return pm;
}

void frmHecDebug::addColumn(const QString& key, const QString& caption, const QString& tag) {
  const int n = lvTrs->columnCount();
  lvTrs->setColumnCount(n + 1);
  QTreeWidgetItem* h = lvTrs->headerItem();
  h->setText(n, caption);
  h->setData(n, kColumnTagRole, tag);
  h->setData(n, kColumnKeyRole, key);
}

void frmHecDebug::SetupColumns() {
  // The design's four columns, as the window's texts named them.
  QStringList design;
  for (int i = 0; i < 4; ++i) design << lvTrs->headerItem()->text(i);
  lvTrs->setColumnCount(0);
  addColumn(QStringLiteral("C1"), design[0], QStringLiteral("Number"));
  addColumn(QStringLiteral("C2"), design[1], QStringLiteral("IP"));
  addColumn(QStringLiteral("C3"), design[2], QString());
  addColumn(QStringLiteral("C4"), design[3], QString());
  if (gCrtInfo().IsDebug) {
    const struct {
      const char* key;
      int text;
      const char* tag;
    } debug[] = {{"C5", 1, ""},       {"C6", 2, "Number"}, {"C7", 3, "Number"},
                 {"=C7/C6", 4, "Number"}, {"C8", 5, "Number"}, {"C9", 6, "Number"},
                 {"=C9/C8", 7, "Number"}, {"C10", 8, "Number"}};
    // LangText numbers: 1-8
    for (const auto& d : debug) addColumn(QString::fromLatin1(d.key), LangText(d.text), QString::fromLatin1(d.tag));
    addColumn(QStringLiteral("C12"), QStringLiteral("Status"), QString());
  }
  addColumn(QStringLiteral("C11"), LangText(9), QString());
  addColumn(kFunction, LangText(10), QString());
  LoadListViewColumnWidths(this, lvTrs);
  cmdMacInfo->setEnabled(gCrtInfo().IsDebug);
}

int frmHecDebug::ColumnOf(const QString& key) const {
  const QTreeWidgetItem* h = lvTrs->headerItem();
  for (int i = 0; i < lvTrs->columnCount(); ++i)
    if (h->data(i, kColumnKeyRole).toString() == key) return i;
  return -1;
}

QTreeWidgetItem* frmHecDebug::Row(qint32 index) const {
  return GetListItemByKey(lvTrs, QStringLiteral("R%1").arg(index));
}

QString frmHecDebug::Cell(const QTreeWidgetItem* item, const QString& key) const {
  const int c = ColumnOf(key);
  return item && c >= 0 ? item->text(c) : QString();
}

std::vector<qint32> frmHecDebug::RowIndexes() const {
  std::vector<qint32> out;
  for (int i = 0; i < lvTrs->topLevelItemCount(); ++i)
    out.push_back(lvTrs->topLevelItem(i)->data(0, kListItemKeyRole).toString().mid(1).toInt());
  return out;
}

void frmHecDebug::setCell(QTreeWidgetItem* item, const QString& key, const QString& text) {
  const int c = ColumnOf(key);
  if (item && c >= 0) item->setText(c, text);
}

void frmHecDebug::NewDebug(const QString& HEIP, const QString& HecName) {
  setWindowTitle(QLatin1Char('[') + HEIP + QStringLiteral("]-") + HecName);
  heip_ = HEIP;
  unicast_ = carrier_ = -1;
  RefreshList();
}

bool frmHecDebug::SoundOn() const { return imgSpeaker->property("Tag").toString() == kSoundOn; }

void frmHecDebug::setWalking(bool walking) {
  walking_ = walking;
  btnRefresh->setEnabled(!walking);
}

void frmHecDebug::RefreshList() {
  if (walking_ || heip_.isEmpty()) return;
  StartListWalk();
  setWalking(true);
}

void frmHecDebug::StartListWalk() {
  const auto type = gTrsTypeS().Item(kHecType);
  const QString base = type && !type->mibNscrtv.isEmpty() ? type->mibNscrtv : oid(kHecRoot);
  auto vars = std::make_shared<cSnmpVariableS>();
  for (int c = 2; c <= 12; ++c) {
    auto v = std::make_shared<cSnmpVariable>();
    v->OID = base + QStringLiteral(".2.2.1.%1").arg(c);
    v->Syntax = 5;
    vars->Add(v);
  }
  walkFirstOid_ = vars->Item(1)->OID;
  engine_.SendHeSnmp(heip_, vars, kGetNext, RequestPurpose::HecDebug);
}

void frmHecDebug::QueryTestNumbers() {
  auto vars = std::make_shared<cSnmpVariableS>();
  for (const char* o : {kHecUnicastTest, kHecCarrierTest}) {
    auto v = std::make_shared<cSnmpVariable>();
    v->OID = oid(o) + QStringLiteral(".0");
    v->Syntax = 5;
    vars->Add(v);
  }
  engine_.SendHeSnmp(heip_, vars, kGet, RequestPurpose::HecDebug);
}

void frmHecDebug::onResponse(const cSnmpMessage& m) {
  // Only the controller's answers, by its address and port exactly.
  if (heip_.isEmpty() || m.RemoteIP + QLatin1Char(':') + QString::number(m.RemotePort) != heip_) return;
  if (m.Variables->Count() < 1) return;
  const QString first = m.Variables->Item(1)->OID;
  const qint16 c = ClassifyHeOid(first);
  if (m.Exception != 0) {
    setWalking(false);
    return;
  }
  if (c == HeOidClass::kFirstColumn) {
    fillList(m);
    UpdateRatios(GetOidLastIndex(first));
    if (m.SnmpCommandType != kGetNext || !walking_) return;  // a read-back, or a walk already ended
    // An answer that does not move on would walk the same rows for ever.
    if (!OidComesAfter(first, walkFirstOid_)) {
      setWalking(false);
      return;
    }
    walkFirstOid_ = first;
    auto next = std::make_shared<cSnmpVariableS>();
    for (const cSnmpVariablePtr& v : *m.Variables) {
      auto n = std::make_shared<cSnmpVariable>();
      n->OID = v->OID;
      n->Syntax = 5;
      next->Add(n);
    }
    engine_.SendHeSnmp(heip_, next, kGetNext, RequestPurpose::HecDebug);
  } else if (c == HeOidClass::kKeyColumn) {
    if (!walking_) return;
    QueryTestNumbers();
    setWalking(false);
  } else if (c == HeOidClass::kOther) {
    ApplyTestNumbers(m);
    // The test numbers read after a walk end it; the Set answers of the commands do not.
    if (m.SnmpCommandType == kGet && first == oid(kHecUnicastTest) + QStringLiteral(".0")) setWalking(false);
  }
}

void frmHecDebug::fillList(const cSnmpMessage& m) {
  // The answer's rows alone: a row deleted here comes back only when the controller
  // lists it again.
  QList<qint32> columns;
  for (int i = 1; i < lvTrs->columnCount(); ++i) {
    const QString key = lvTrs->headerItem()->data(i, kColumnKeyRole).toString();
    if (key.startsWith(QLatin1Char('C'))) columns << key.mid(1).toInt();
  }
  HeTrsList rows(columns);
  FillHeTrsList(rows, kHecType, m);
  if (!rows.Empty()) DrawHeTrsList(lvTrs, rows);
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
    if (QTreeWidgetItem* item = Row(mark.Number + 1)) setCell(item, kFunction, mark.Mark);
}

void frmHecDebug::UpdateRatios(qint32 index) {
  QTreeWidgetItem* item = Row(index);
  if (!item) return;
  HecDebug::RowCells cells;
  for (const char* key : {"C6", "C7", "=C7/C6", "C8", "C9", "=C9/C8"})
    if (ColumnOf(QLatin1String(key)) >= 0) cells[QLatin1String(key)] = Cell(item, QLatin1String(key));
  if (!HecDebug::UpdateRatios(cells)) return;
  for (const char* key : {"=C7/C6", "=C9/C8"}) {
    setCell(item, QLatin1String(key), cells.value(QLatin1String(key)));
    item->setForeground(ColumnOf(QLatin1String(key)), kRatioColour);
  }
}

void frmHecDebug::onListFail(const TrsPtr& he) {
  if (he && he->TrsIndex == heip_) setWalking(false);
}

qint32 frmHecDebug::SelectedNumber() const {
  const QTreeWidgetItem* item = lvTrs->currentItem();
  if (!item || !item->isSelected()) return -1;
  return item->text(0).toInt() - 1;
}

void frmHecDebug::sendSet(const char* o, const QString& value) {
  engine_.SendTrsSnmp(heip_, oid(o), QStringLiteral("0"), value, kSet, kSetLevel, RequestPurpose::HecDebug);
}

void frmHecDebug::sendTest(const char* o, qint32 number) {
  sendSet(o, QString::number(number));
  if (SoundOn()) PlayEventTone(number != -1 ? QStringLiteral("SetOK") : QStringLiteral("Set"));
}

void frmHecDebug::OpenNewTransponder() {
  frmHecTrsPrp dialog(engine_, *this, this);
  dialog.ShowNewProperty(heip_);
  dialog.exec();
}

void frmHecDebug::OpenProperties() {
  const QTreeWidgetItem* item = SelectedNumber() >= 0 ? lvTrs->currentItem() : nullptr;
  if (!item) return;
  frmHecTrsPrp dialog(engine_, *this, this);
  dialog.ShowProperty(heip_, static_cast<qint16>(item->text(0).toInt()), Cell(item, QStringLiteral("C3")),
                      Cell(item, QStringLiteral("C11")));
  dialog.exec();
}

void frmHecDebug::ToggleUnicastTest() {
  const QTreeWidgetItem* item = SelectedNumber() >= 0 ? lvTrs->currentItem() : nullptr;
  if (!item) return;
  sendTest(kHecUnicastTest, Cell(item, kFunction).contains(HecDebug::kUnicast) ? -1 : SelectedNumber());
}

void frmHecDebug::ToggleCarrierTest() {
  const QTreeWidgetItem* item = SelectedNumber() >= 0 ? lvTrs->currentItem() : nullptr;
  if (!item) return;
  sendTest(kHecCarrierTest, Cell(item, kFunction).contains(HecDebug::kCarrier) ? -1 : SelectedNumber());
}

void frmHecDebug::LevelSetting() {
  const QTreeWidgetItem* item = SelectedNumber() >= 0 ? lvTrs->currentItem() : nullptr;
  if (!item) return;
  ValueSettingWindow* setting = gValueSettingWindow();
  if (!setting) return ShowNotAvailable(QStringLiteral("frmSnmpSet"));
  // Through the controller, which relays by the transponder's MAC as community.
  setting->OpenAt(heip_, Cell(item, QStringLiteral("C3")), oid(kTrsLevel), QStringLiteral("0"), QString(), this);
}

void frmHecDebug::ResetTransponder() {
  if (SelectedNumber() < 0) return;
  sendSet(kHecReset, QString::number(SelectedNumber()));
}

void frmHecDebug::DeleteDebugTransponder() {
  QTreeWidgetItem* item = SelectedNumber() >= 0 ? lvTrs->currentItem() : nullptr;
  if (!item) return;
  const qint32 number = SelectedNumber();
  if (MsgBoxEx(LangText(11).arg(item->text(0), Cell(item, QStringLiteral("C3"))), kOkCancelQuestion, QString()) ==
      kCancel)
    return;
  engine_.SendTrsSnmp(heip_, oid(kHecTrsDelete), QStringLiteral("0"), QString::number(number), kSet, kSetLevel,
                      RequestPurpose::Device);
  // The row goes at once; should the controller refuse, the next walk brings it back.
  delete item;
  lvTrs->viewport()->update();
}

void frmHecDebug::RegisterBroadcast() {
  sendSet(kHecRegBroadcast, QStringLiteral("0"));
  if (SoundOn()) PlayEventTone(QStringLiteral("Set"));
}

void frmHecDebug::RebootHec() {
  if (MsgBoxEx(LangText(12), kOkCancelQuestion, LangText(13)) == kCancel) return;
  sendSet(kHecReboot, QStringLiteral("1"));
}

void frmHecDebug::PrintList() {
  ReportWindows* reports = gReportWindows();
  if (!reports) return ShowNotAvailable(QStringLiteral("LvRpt"));
  reports->ShowReport(lvTrs, QStringLiteral("frmHecDebug.HecDebug"), windowTitle(), this);
}

void frmHecDebug::OpenMacInfo() {
  if (!cmdMacInfo->isEnabled()) return;
  frmHecMacInfo info(engine_, this);
  info.NewDebug(heip_);
  info.exec();
}

void frmHecDebug::imgSpeaker_Click() {
  const bool on = !SoundOn();
  imgSpeaker->setProperty("Tag", on ? kSoundOn : QString());
  imgSpeaker->setPixmap(SpeakerPicture(on ? 1 : 2));
  btnSpeaker->setIcon(SpeakerPicture(on ? 1 : 2));
}

// ---------------------------------------------------------------- keys and mouse

void frmHecDebug::keyPressEvent(QKeyEvent* event) {
  keyCode_ = event->key();
  shift_ = shiftOf(event->modifiers());
  QDialog::keyPressEvent(event);
}

void frmHecDebug::keyReleaseEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  keyUp(event->key(), shiftOf(event->modifiers()));
}

void frmHecDebug::keyUp(int key, int shift) {
  const bool stored = keyCode_ != 0;
  switch (key) {
    case Qt::Key_F:
      RefreshList();
      break;
    case Qt::Key_N:
      if (shift != kCtrl) break;
      if (!stored) return;
      OpenNewTransponder();
      break;
    case Qt::Key_Delete:
      if (shift == 0) DeleteDebugTransponder();
      break;
    case Qt::Key_P:
      if (shift == kAlt) ToggleUnicastTest();
      break;
    case Qt::Key_Z:
      if (shift == kAlt) ToggleCarrierTest();
      break;
    case Qt::Key_R:
      if (shift == kAlt) RegisterBroadcast();
      break;
    case Qt::Key_S:
      if (shift == kAlt) imgSpeaker_Click();
      break;
    case Qt::Key_L:
      if (shift == kAlt) LevelSetting();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!stored) return;
      OpenProperties();
      break;
    case Qt::Key_D:
      if (shift == (kShift | kCtrl | kAlt)) OpenMacInfo();
      break;
    default:
      break;
  }
  keyCode_ = 0;
  shift_ = 0;
}

void frmHecDebug::mousePress(QMouseEvent* event) {
  pressed_ = lvTrs->itemAt(event->position().toPoint());
  if (!pressed_) return;
  lvTrs->setCurrentItem(pressed_);
  pressed_->setSelected(true);
  if (keyCode_ == Qt::Key_P) ToggleUnicastTest();
  else if (keyCode_ == Qt::Key_Z) ToggleCarrierTest();
}

void frmHecDebug::mouseRelease(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return;
  QTreeWidgetItem* item = lvTrs->itemAt(event->position().toPoint());
  if (item != pressed_) return;
  for (QAction* a : {mnuTrsProperty, mnuTrsDelete, mnuTrsP, mnuTrsZ, mnuTrsReset, mnuTrsLevelSetting})
    a->setEnabled(item != nullptr);
  mnuTrs->popup(lvTrs->viewport()->mapToGlobal(event->position().toPoint()));
}

void frmHecDebug::doubleClick(QMouseEvent* event) {
  if (keyCode_ >= 1) return;
  if (lvTrs->itemAt(event->position().toPoint())) OpenProperties();
  else OpenNewTransponder();
}

bool frmHecDebug::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (watched != this && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
        auto* key = static_cast<QKeyEvent*>(event);
        keyCode_ = key->key();
        shift_ = shiftOf(key->modifiers());
        // The list's own keys (arrows, Enter) still work; Delete and Enter act on release.
      }
      break;
    case QEvent::KeyRelease:
      if (watched != this && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) Guarded("Form_KeyUp", [&] { keyUp(key->key(), shiftOf(key->modifiers())); });
        return true;
      }
      break;
    case QEvent::MouseButtonPress:
      if (watched == lvTrs->viewport()) Guarded("lvTrs_MouseDown", [&] { mousePress(static_cast<QMouseEvent*>(event)); });
      break;
    case QEvent::MouseButtonRelease:
      if (watched == lvTrs->viewport()) Guarded("lvTrs_MouseUp", [&] { mouseRelease(static_cast<QMouseEvent*>(event)); });
      break;
    case QEvent::MouseButtonDblClick:
      if (watched == lvTrs->viewport()) {
        Guarded("lvTrs_DblClick", [&] { doubleClick(static_cast<QMouseEvent*>(event)); });
        return true;
      }
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- layout and unload

void frmHecDebug::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  layOut();
}

void frmHecDebug::layOut() {
  const int w = UiUnits::PixelsToTwips(width()), h = UiUnits::PixelsToTwips(height());
  const int barH = UiUnits::PixelsToTwips(tbMain->sizeHint().height());
  tbMain->setGeometry(at(0, 0, w, barH));
  // The list leaves room for the buttons below it.
  lvTrs->setGeometry(at(60, barH, std::max(0, w - 120), std::max(0, h - barH - 480)));
  const int rowTop = h - 480;
  imgSpeaker->setGeometry(at(120, rowTop + 60, 240, 240));
  chkAutoUpdate->setGeometry(at(480, rowTop, 2400, 360));
  cmdMacInfo->setGeometry(at(w - 2880, rowTop - 20, 1275, 400));
  cmdCancel->setGeometry(at(w - 1440, rowTop - 20, 1275, 400));
}

void frmHecDebug::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  tmrRefreshList.stop();
  for (const auto& s : subscriptions_) disconnect(s);
  subscriptions_.clear();
  Quietly([this] {
    SaveListViewColumnWidths(this, lvTrs);
    gIniFile().SetString(QStringLiteral("SysOption"), QStringLiteral("HecDebugSoundEnable"),
                         SoundOn() ? QStringLiteral("True") : QStringLiteral("False"));
  });
}

void frmHecDebug::done(int result) {
  unload();
  QDialog::done(result);
}
