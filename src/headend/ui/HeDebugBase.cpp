#include "HeDebugBase.h"

#include "Guarded.h"
#include "HeTrsList.h"
#include "HeTrsListView.h"
#include "ModFunction.h"
#include "ModStringTrans.h"
#include "NotAvailable.h"
#include "ReportWindows.h"
#include "SnmpEngine.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "cCrtInfo.h"
#include "cIniFile.h"
#include "cSnmpMessage.h"
#include "cTrsInfo.h"
#include "modFrmHE.h"
#include "modListView.h"
#include "modOid.h"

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

namespace {

constexpr qint32 kGetNext = 161, kSet = 163;
constexpr qint16 kSetLevel = 0;
constexpr int kOkCancelQuestion = 33, kCancel = 2;
// The shift bits of a key: Shift 1, Ctrl 2, Alt 4.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;
// Beside what a cell shows, the raw text it was filled with (its Tag).
constexpr int kCellTagRole = Qt::UserRole + 3;
const QString kSoundOn = QStringLiteral("OK");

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

HeDebugBase::HeDebugBase(SnmpEngine& engine, const QString& name, const QString& caption, QWidget* parent)
    : QDialog(parent), engine_(engine) {
  setObjectName(name);
  setWindowTitle(caption);
  setSizeGripEnabled(true);
  tbMain = new QToolBar(this);
  tbMain->setObjectName(QStringLiteral("tbMain"));
  tbMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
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
}

HeDebugBase::~HeDebugBase() { unload(); }

QAction* HeDebugBase::addButton(const char* key, const char* tip) {
  QAction* a = tbMain->addAction(QString::fromLatin1(tip));
  a->setObjectName(QString::fromLatin1(key));
  a->setToolTip(QString::fromLatin1(tip));
  return a;
}

QAction* HeDebugBase::addMenuItem(const char* key, const char* caption, int lineAfter) {
  QAction* a = mnuTrs->addAction(QString::fromUtf8(caption));
  a->setObjectName(QString::fromLatin1(key));
  if (lineAfter) mnuTrs->addSeparator()->setObjectName(QStringLiteral("mnuTrsLine%1").arg(lineAfter));
  return a;
}

void HeDebugBase::load() {
  const auto guard = [this](const char* source, void (HeDebugBase::*slot)()) {
    return [this, source, slot] { Guarded(QString::fromLatin1(source), [this, slot] { (this->*slot)(); }); };
  };
  connect(btnTrsAddnew, &QAction::triggered, this, guard("TrsAddnew", &HeDebugBase::OpenNewTransponder));
  connect(btnRefresh, &QAction::triggered, this, guard("Refresh", &HeDebugBase::RefreshList));
  connect(btnReboot, &QAction::triggered, this, guard("Reboot", &HeDebugBase::RebootHec));
  connect(btnSpeaker, &QAction::triggered, this, guard("Speaker", &HeDebugBase::imgSpeaker_Click));
  connect(btnPrint, &QAction::triggered, this, guard("Print", &HeDebugBase::PrintList));
  connect(mnuTrsAddNew, &QAction::triggered, this, guard("mnuTrsAddNew", &HeDebugBase::OpenNewTransponder));
  connect(mnuTrsDelete, &QAction::triggered, this, guard("mnuTrsDelete", &HeDebugBase::DeleteDebugTransponder));
  connect(mnuTrsProperty, &QAction::triggered, this, guard("mnuTrsProperty", &HeDebugBase::OpenProperties));
  connect(cmdMacInfo, &QPushButton::clicked, this, guard("cmdMacInfo", &HeDebugBase::OpenMacInfo));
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

QPixmap HeDebugBase::SpeakerPicture(int image) {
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

// ---------------------------------------------------------------- the list

void HeDebugBase::AddColumn(QTreeWidget* list, const QString& key, const QString& caption, const QString& tag) {
  const int n = list->columnCount();
  list->setColumnCount(n + 1);
  QTreeWidgetItem* h = list->headerItem();
  h->setText(n, caption);
  h->setData(n, kColumnTagRole, tag);
  h->setData(n, kColumnKeyRole, key);
}

void HeDebugBase::SetupColumns() {
  // The design's four columns, as the window's texts named them.
  QStringList design;
  for (int i = 0; i < 4; ++i) design << lvTrs->headerItem()->text(i);
  lvTrs->setColumnCount(0);
  AddColumn(lvTrs, QStringLiteral("C1"), design[0], QStringLiteral("Number"));
  AddColumn(lvTrs, QStringLiteral("C2"), design[1], QStringLiteral("IP"));
  AddColumn(lvTrs, QStringLiteral("C3"), design[2], QString());
  AddColumn(lvTrs, QStringLiteral("C4"), design[3], QString());
  addColumns();
  LoadListViewColumnWidths(this, lvTrs);
  cmdMacInfo->setEnabled(gCrtInfo().IsDebug);
}

int HeDebugBase::ColumnOf(const QTreeWidget* list, const QString& key) {
  const QTreeWidgetItem* h = list->headerItem();
  for (int i = 0; i < list->columnCount(); ++i)
    if (h->data(i, kColumnKeyRole).toString() == key) return i;
  return -1;
}

QString HeDebugBase::Cell(const QTreeWidget* list, const QTreeWidgetItem* item, const QString& key) {
  const int c = ColumnOf(list, key);
  return item && c >= 0 ? item->text(c) : QString();
}

QString HeDebugBase::CellTag(const QTreeWidget* list, const QTreeWidgetItem* item, const QString& key) {
  const int c = ColumnOf(list, key);
  return item && c >= 0 ? item->data(c, kCellTagRole).toString() : QString();
}

void HeDebugBase::SetCell(QTreeWidget* list, QTreeWidgetItem* item, const QString& key, const QString& text,
                          const QString& tag) {
  const int c = ColumnOf(list, key);
  if (!item || c < 0) return;
  item->setText(c, text);
  item->setData(c, kCellTagRole, tag);
}

std::vector<qint32> HeDebugBase::FillList(QTreeWidget* list, qint32 heType, const cSnmpMessage& m) {
  // The answer's rows alone, drawn as every head-end list draws them.
  QList<qint32> columns;
  for (int i = 1; i < list->columnCount(); ++i) {
    const QString key = list->headerItem()->data(i, kColumnKeyRole).toString();
    bool numbered = false;
    const qint32 column = key.mid(1).toInt(&numbered);
    if (key.startsWith(QLatin1Char('C')) && numbered) columns << column;
  }
  HeTrsList rows(columns);
  FillHeTrsList(rows, heType, m);
  if (rows.Empty()) return {};
  DrawHeTrsList(list, rows);
  std::vector<qint32> drawn;
  for (const HeTrsRow& r : rows.Rows()) {
    drawn.push_back(r.Number);
    QTreeWidgetItem* item = GetListItemByKey(list, r.Key());
    for (auto c = r.Cells.cbegin(); c != r.Cells.cend(); ++c) {
      const int at = ColumnOf(list, c.key());
      if (item && at >= 0) item->setData(at, kCellTagRole, c.value());
    }
  }
  return drawn;
}

int HeDebugBase::ColumnOf(const QString& key) const { return ColumnOf(lvTrs, key); }

QTreeWidgetItem* HeDebugBase::Row(qint32 index) const {
  return GetListItemByKey(lvTrs, QStringLiteral("R%1").arg(index));
}

QString HeDebugBase::Cell(const QTreeWidgetItem* item, const QString& key) const { return Cell(lvTrs, item, key); }

std::vector<qint32> HeDebugBase::RowIndexes() const {
  std::vector<qint32> out;
  for (int i = 0; i < lvTrs->topLevelItemCount(); ++i)
    out.push_back(lvTrs->topLevelItem(i)->data(0, kListItemKeyRole).toString().mid(1).toInt());
  return out;
}

// ---------------------------------------------------------------- walks and answers

void HeDebugBase::nameAfter(const QString& HEIP, const QString& HecName) {
  setWindowTitle(QLatin1Char('[') + HEIP + QStringLiteral("]-") + HecName);
  heip_ = HEIP;
}

bool HeDebugBase::SoundOn() const { return imgSpeaker->property("Tag").toString() == kSoundOn; }

void HeDebugBase::setWalking(bool walking) {
  walking_ = walking;
  btnRefresh->setEnabled(!walking);
}

void HeDebugBase::RefreshList() {
  if (walking_ || heip_.isEmpty()) return;
  StartListWalk();
  setWalking(true);
}

std::shared_ptr<cSnmpVariableS> HeDebugBase::variables(const QStringList& oids) {
  auto vars = std::make_shared<cSnmpVariableS>();
  for (const QString& o : oids) {
    auto v = std::make_shared<cSnmpVariable>();
    v->OID = o;
    v->Syntax = 5;
    vars->Add(v);
  }
  return vars;
}

void HeDebugBase::startWalk(const std::shared_ptr<cSnmpVariableS>& vars) {
  walkFirstOid_ = vars->Item(1)->OID;
  engine_.SendHeSnmp(heip_, vars, kGetNext, RequestPurpose::HecDebug);
}

void HeDebugBase::walkOn(const cSnmpMessage& m) {
  const QString first = m.Variables->Item(1)->OID;
  // An answer that does not move on would walk the same rows for ever.
  if (!OidComesAfter(first, walkFirstOid_)) {
    setWalking(false);
    return;
  }
  walkFirstOid_ = first;
  QStringList next;
  for (const cSnmpVariablePtr& v : *m.Variables) next << v->OID;
  engine_.SendHeSnmp(heip_, variables(next), kGetNext, RequestPurpose::HecDebug);
}

void HeDebugBase::sendGet(const std::shared_ptr<cSnmpVariableS>& vars, qint32 command) {
  engine_.SendHeSnmp(heip_, vars, command, RequestPurpose::HecDebug);
}

void HeDebugBase::onResponse(const cSnmpMessage& m) {
  // Only the head-end's answers, by its address and port exactly.
  if (heip_.isEmpty() || m.RemoteIP + QLatin1Char(':') + QString::number(m.RemotePort) != heip_) return;
  if (m.Variables->Count() < 1) return;
  if (m.Exception != 0) {
    setWalking(false);
    return;
  }
  onAnswer(m, ClassifyHeOid(m.Variables->Item(1)->OID));
}

void HeDebugBase::onListFail(const TrsPtr& he) {
  if (he && he->TrsIndex == heip_) setWalking(false);
}

// ---------------------------------------------------------------- commands

QTreeWidgetItem* HeDebugBase::selectedItem() const {
  QTreeWidgetItem* item = lvTrs->currentItem();
  return item && item->isSelected() ? item : nullptr;
}

qint32 HeDebugBase::SelectedNumber() const {
  const QTreeWidgetItem* item = selectedItem();
  return item ? item->text(0).toInt() - 1 : -1;
}

void HeDebugBase::sendSet(const QString& oid, const QString& value) {
  engine_.SendTrsSnmp(heip_, oid, QStringLiteral("0"), value, kSet, kSetLevel, RequestPurpose::HecDebug);
}

void HeDebugBase::DeleteDebugTransponder() {
  QTreeWidgetItem* item = selectedItem();
  if (!item) return;
  const qint32 number = SelectedNumber();
  if (MsgBoxEx(deleteQuestion(item), kOkCancelQuestion, QString()) == kCancel) return;
  engine_.SendTrsSnmp(heip_, deleteOid(), QStringLiteral("0"), QString::number(number), kSet, kSetLevel,
                      RequestPurpose::Device);
  // The row goes at once; should the head-end refuse, the next walk brings it back.
  if (pressed_ == item) pressed_ = nullptr;
  delete item;
  lvTrs->viewport()->update();
}

void HeDebugBase::RebootHec() {
  if (MsgBoxEx(rebootQuestion(), kOkCancelQuestion, rebootTitle()) == kCancel) return;
  sendSet(rebootOid(), QStringLiteral("1"));
}

void HeDebugBase::PrintList() {
  ReportWindows* reports = gReportWindows();
  if (!reports) return ShowNotAvailable(QStringLiteral("LvRpt"));
  reports->ShowReport(lvTrs, reportName(), windowTitle(), this);
}

void HeDebugBase::imgSpeaker_Click() {
  const bool on = !SoundOn();
  imgSpeaker->setProperty("Tag", on ? kSoundOn : QString());
  imgSpeaker->setPixmap(SpeakerPicture(on ? 1 : 2));
  btnSpeaker->setIcon(SpeakerPicture(on ? 1 : 2));
}

// ---------------------------------------------------------------- keys and mouse

void HeDebugBase::keyPressEvent(QKeyEvent* event) {
  keyCode_ = event->key();
  shift_ = shiftOf(event->modifiers());
  QDialog::keyPressEvent(event);
}

void HeDebugBase::keyReleaseEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  keyUp(event->key(), shiftOf(event->modifiers()));
}

void HeDebugBase::keyUp(int key, int shift) {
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
    case Qt::Key_S:
      if (shift == kAlt) imgSpeaker_Click();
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
      otherKey(key, shift);
      break;
  }
  keyCode_ = 0;
  shift_ = 0;
}

void HeDebugBase::mousePress(QMouseEvent* event) {
  pressed_ = lvTrs->itemAt(event->position().toPoint());
  pressed(pressed_);
}

void HeDebugBase::mouseRelease(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return;
  QTreeWidgetItem* item = lvTrs->itemAt(event->position().toPoint());
  if (item != pressed_) return;
  for (QAction* a : rowActions()) a->setEnabled(item != nullptr);
  mnuTrs->popup(lvTrs->viewport()->mapToGlobal(event->position().toPoint()));
}

void HeDebugBase::doubleClick(QMouseEvent* event) {
  if (keyCode_ >= 1) return;
  if (lvTrs->itemAt(event->position().toPoint())) OpenProperties();
  else OpenNewTransponder();
}

bool HeDebugBase::eventFilter(QObject* watched, QEvent* event) {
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

void HeDebugBase::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  layOut();
}

void HeDebugBase::layOut() {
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

void HeDebugBase::unload() {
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

void HeDebugBase::done(int result) {
  unload();
  QDialog::done(result);
}
