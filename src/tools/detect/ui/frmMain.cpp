#include "frmMain.h"

#include "SystemMessageBox.h"
#include "cRoot.h"
#include "frmTrsPrp.h"
#include "modListView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace sondrel {

namespace {

// The list's picture of a transponder: a small box with an antenna.
QIcon trsIcon() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
  p.setBrush(QColor(0x3A, 0x7B, 0xD5));
  p.drawRoundedRect(QRectF(1.5, 7.5, 13, 7), 1.5, 1.5);
  p.drawLine(QPointF(11.5, 7.5), QPointF(13.5, 1.5));
  p.setBrush(QColor(0x7C, 0xE0, 0x7C));
  p.drawEllipse(QRectF(3.5, 9.5, 3, 3));
  return QIcon(pm);
}

enum Column { ColNo = 0, ColIp, ColSysDescr, ColSysName, ColMac };

}  // namespace

frmMain::frmMain(const QString& version, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("IP_Transponder Detecter Ver:") + version);
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

  lvTrs = new QTreeWidget(this);
  lvTrs->setObjectName(QStringLiteral("lvTrs"));
  lvTrs->setRootIsDecorated(false);
  lvTrs->setUniformRowHeights(true);
  lvTrs->setAllColumnsShowFocus(true);
  lvTrs->setHeaderLabels({QStringLiteral("NO"), QStringLiteral("IP"), QStringLiteral("SysDescr"),
                          QStringLiteral("SysName"), QStringLiteral("Mac")});
  lvTrs->headerItem()->setData(ColNo, kColumnTagRole, QStringLiteral("Number"));
  lvTrs->headerItem()->setData(ColIp, kColumnTagRole, QStringLiteral("IP"));
  const int widths[] = {50, 150, 200, 140, 110};
  for (int c = 0; c < 5; ++c) lvTrs->setColumnWidth(c, widths[c]);
  lvTrs->header()->setSectionsClickable(true);
  lvTrs->header()->setStretchLastSection(true);
  connect(lvTrs->header(), &QHeaderView::sectionClicked, this, [this](int c) { SortListView(lvTrs, c); });
  connect(lvTrs, &QTreeWidget::itemDoubleClicked, this, [this] { cmdEdit_Click(); });

  auto button = [this](QPushButton*& b, const char* name, const char* caption) {
    b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumWidth(90);
  };
  button(cmdBegin, "cmdBegin", "Begin");
  button(cmdResetAll, "cmdResetAll", "ResetAll");
  button(cmdClearList, "cmdClearList", "ClearList");
  button(cmdEdit, "cmdEdit", "EditIP");
  button(cmdCancel, "cmdCancel", "Exit");
  for (QPushButton* b : {cmdResetAll, cmdClearList, cmdEdit, cmdCancel}) b->setAutoDefault(false);
  cmdBegin->setDefault(true);
  connect(cmdBegin, &QPushButton::clicked, this, &frmMain::cmdBegin_Click);
  connect(cmdResetAll, &QPushButton::clicked, this, &frmMain::cmdResetAll_Click);
  connect(cmdClearList, &QPushButton::clicked, this, &frmMain::cmdClearList_Click);
  connect(cmdEdit, &QPushButton::clicked, this, &frmMain::cmdEdit_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::accept);

  pbMain = new QProgressBar(this);
  pbMain->setObjectName(QStringLiteral("pbMain"));
  pbMain->setRange(0, DetectorHub::kProgressMax);
  pbMain->setValue(0);
  pbMain->setTextVisible(false);
  pbMain->setMaximumHeight(14);

  sbMain = new QStatusBar(this);
  sbMain->setObjectName(QStringLiteral("sbMain"));
  sbMain->setSizeGripEnabled(false);
  panelMsg = new QLabel(sbMain);
  panelMsg->setObjectName(QStringLiteral("Msg"));
  panelCommunity = new QLabel(sbMain);
  panelCommunity->setObjectName(QStringLiteral("Community"));
  panelCommunity->setToolTip(QStringLiteral("Click to change the transponder community"));
  panelCommunity->setCursor(Qt::PointingHandCursor);
  panelCommunity->installEventFilter(this);
  sbMain->addWidget(panelMsg, 1);
  sbMain->addPermanentWidget(panelCommunity);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {cmdBegin, cmdResetAll, cmdClearList, cmdEdit}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 0);
  layout->addWidget(lvTrs, 1);
  layout->addWidget(pbMain);
  layout->addLayout(buttons);
  layout->addWidget(sbMain);
  resize(720, 420);

  connect(&hub_, &DetectorHub::StatusMessage, panelMsg, &QLabel::setText);
  connect(&hub_, &DetectorHub::RowAdded, this, &frmMain::addRow);
  connect(&hub_, &DetectorHub::RowChanged, this, &frmMain::updateRow);
  connect(&hub_, &DetectorHub::ListCleared, lvTrs, &QTreeWidget::clear);
  connect(&hub_, &DetectorHub::ProgressChanged, this, [this](int value, bool running) {
    pbMain->setValue(value);
    cmdBegin->setEnabled(!running);
  });

  AskCommunity = [this](const QString& current) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(this, QStringLiteral("Please Input Transponder Community"),
                              QStringLiteral("CommunityRead|CommunityWrite"), QLineEdit::PasswordEchoOnEdit,
                              current, &ok);
    return ok ? text : QString();
  };
  OpenDevice = [this](const cTrsInfo& trs, const QString& key) { openDeviceWindow(trs, key); };

  hub_.InitManager();
  showCommunity();
}

void frmMain::showCommunity() { panelCommunity->setText(DetectorHub::CommunityPanelText()); }

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panelCommunity && event->type() == QEvent::MouseButtonRelease) {
    CommunityPanel_Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmMain::addRow(const DeviceRow& row) {
  static const QIcon icon = trsIcon();
  auto* item = new QTreeWidgetItem(lvTrs);
  item->setData(0, kListItemKeyRole, row.Key);
  item->setData(0, Qt::UserRole + 1, row.IpGroup);
  item->setIcon(ColNo, icon);
  item->setText(ColNo, QString::number(row.No));
  item->setText(ColIp, row.Ip);
  item->setText(ColSysDescr, row.SysDescr);
  item->setText(ColSysName, row.SysName);
  item->setText(ColMac, row.Mac);
}

void frmMain::updateRow(const DeviceRow& row) {
  if (QTreeWidgetItem* item = GetListItemByKey(lvTrs, row.Key)) {
    item->setText(ColIp, row.Ip);
    item->setText(ColSysName, row.SysName);
  }
}

void frmMain::cmdBegin_Click() { hub_.Begin(); }

void frmMain::cmdResetAll_Click() {
  // A reset restarts every transponder on the segment: never without asking.
  const int answer = SystemMessageBox::Show(QStringLiteral("Reset every transponder on the segment?"),
                                            QStringLiteral("ResetAll"), SystemMessageBox::Icon::Question,
                                            SystemMessageBox::Buttons::YesNo);
  if (answer == SystemMessageBox::kYes) hub_.ResetAll();
}

void frmMain::cmdClearList_Click() { hub_.ClearList(); }

void frmMain::cmdEdit_Click() {
  const QTreeWidgetItem* item = lvTrs->currentItem();
  if (!item || !item->isSelected()) return;
  const QString key = item->data(0, kListItemKeyRole).toString();
  const std::optional<cTrsInfo> trs = hub_.RecordOfRow(key);
  if (trs) OpenDevice(*trs, key);
}

void frmMain::openDeviceWindow(const cTrsInfo& trs, const QString& key) {
  frmTrsPrp window(hub_, this);
  window.ShowTrsPrp(trs, key);
  window.exec();
}

void frmMain::CommunityPanel_Click() {
  const QString text = AskCommunity(gCommunityRead + QLatin1Char('|') + gCommunityWrite);
  hub_.SetCommunity(text);
  showCommunity();
}

}  // namespace sondrel
