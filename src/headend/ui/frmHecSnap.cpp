#include "frmHecSnap.h"

#include "DialogHooks.h"
#include "DownStateImage.h"
#include "Guarded.h"
#include "Manager.h"
#include "NetworkEditing.h"
#include "RaisedError.h"
#include "SystemMessageBox.h"
#include "cSnmpMessage.h"
#include "cStationOptions.h"
#include "modOid.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmHecSnap")

using namespace EntLogicTable;

namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kTypeRole = Qt::UserRole + 1;
constexpr qint16 kOnDemand = 1;
constexpr qint16 kRetries = 2;
constexpr qint16 kTryTimeOut = 2;  // seconds
const QString kSysName0 = QStringLiteral("1.3.6.1.2.1.1.5.0");
const QString kSysLocation0 = QStringLiteral("1.3.6.1.2.1.1.6.0");

QString nodeKey(qint32 LogicIndex) { return QStringLiteral("Key") + QString::number(LogicIndex); }

// One picture per entity type code, 1 to 5.
QIcon typeIcon(qint32 type) {
  QStyle* s = QApplication::style();
  switch (type) {
    case kSysName: return s->standardIcon(QStyle::SP_FileIcon);
    case kInterfaces: return s->standardIcon(QStyle::SP_ComputerIcon);
    case kHec: return s->standardIcon(QStyle::SP_DriveNetIcon);
    case kHech: return s->standardIcon(QStyle::SP_DirIcon);
    default: return s->standardIcon(QStyle::SP_FileDialogDetailedView);
  }
}

}  // namespace

frmHecSnap::frmHecSnap(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmHecSnap"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // Its captions are fixed: the window is not translated.
  setWindowTitle(QStringLiteral("请选择需要管理的HEC"));
  auto* top = new QVBoxLayout(this);
  tvEnt = new QTreeWidget(this);
  tvEnt->setObjectName(QStringLiteral("tvEnt"));
  tvEnt->setHeaderHidden(true);
  tvEnt->setMinimumSize(360, 280);
  top->addWidget(tvEnt, 1);
  auto* buttons = new QHBoxLayout;
  imgDown = new QLabel(this);
  imgDown->setObjectName(QStringLiteral("imgDown"));
  imgDown->setFixedSize(16, 16);
  imgDown->setProperty("Tag", QString());
  buttons->addWidget(imgDown);
  buttons->addStretch();
  cmdOK = new QPushButton(QStringLiteral("确定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setAutoDefault(false);
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setAutoDefault(false);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  top->addLayout(buttons);
  sbp1 = new QStatusBar(this);
  sbp1->setObjectName(QStringLiteral("sbp1"));
  sbp1->setSizeGripEnabled(false);
  top->addWidget(sbp1);
  connect(cmdOK, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("frmHecSnap.cmdOK"), [this] { cmdOK_Click(); }); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(tvEnt, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node, int column) {
    if (column == 0) tvEnt_NodeCheck(node);
  });
  rows_ = std::make_unique<EntMessages>();
  SetupHecSnapManager();
}

// The socket on port 11162 closes with the transport.
frmHecSnap::~frmHecSnap() = default;

void frmHecSnap::SetupHecSnapManager() {
  Manager_ = std::make_unique<Manager>();
  connect(Manager_.get(), &Manager::Response, this, [this](const cSnmpMessage& m) { Manager_Response(m); });
  connect(Manager_.get(), &Manager::TimeOut, this, [this](const cSnmpMessage&) { Manager_TimeOut(); });
  connect(Manager_.get(), &Manager::Error, this,
          [this](qint32 n, const QString& description, const QString&) { Manager_Error(n, description); });
  try {
    Manager_->OpenCommunication(kLocalPort);
  } catch (const RaisedError& e) {
    Manager_Error(e.Number, e.Description);
  }
  Manager_->RetryTimes = kRetries;
  Manager_->SetTimeOut(kTryTimeOut);
  Manager_->SetSendEnable(true);
  showDown(QStringLiteral("Go"));
}

void frmHecSnap::showDown(const QString& key) {
  downPicture_ = key;
  imgDown->setPixmap(DownStateImage(key));
}

void frmHecSnap::DetectHecSnap(const QString& RemoteIP) {
  root_.ParentID = -1;
  root_.Address = RemoteIP;
  root_.EntType = kInterfaces;
  root_.LogicIndex = 0;
  root_.DetectTimes = 0;
  SendLocalDetect(root_);
}

void frmHecSnap::send(const QString& address, qint32 pdu, const QString& tag, const cSnmpMessage& vars) {
  const IpPort at = ParseIpPort(address);
  if (at.Ip.isEmpty()) return;
  cSnmpMessage& m = Manager_->Message;
  m.Reset();
  m.Tag = tag;
  m.RemoteIP = at.Ip;
  m.RemotePort = at.Port == 0 ? 161 : at.Port;
  m.SnmpCommandType = pdu;
  m.Community = StringToHex(gStationOptions().ReadCommunity());
  for (const auto& v : *vars.Variables) m.Variables->Add(MakeSnmpVariable(v->OID));
  Manager_->RetryTimes = kRetries;
  Manager_->Send(kOnDemand);
}

void frmHecSnap::SendLocalDetect(cEntMessage& target) {
  if (target.EntType == kOther || target.EntType == 6) target.EntType = kInterfaces;
  cSnmpMessage vars;
  vars.Variables->Add(MakeSnmpVariable(kSysName0));
  vars.Variables->Add(MakeSnmpVariable(kSysLocation0));
  send(target.Address, 160, LocalDetectTag(target), vars);
}

void frmHecSnap::SendEntLogicTableQuery(const QString& address, const cSnmpMessage* previous) {
  cSnmpMessage vars;
  if (previous) {
    for (const auto& v : *previous->Variables) vars.Variables->Add(MakeSnmpVariable(v->OID));
  } else {
    for (int c = kFirstColumn; c <= kLastColumn; ++c)
      vars.Variables->Add(MakeSnmpVariable(QLatin1String(kEntry) + QLatin1Char('.') + QString::number(c)));
  }
  asked_ = vars.Variables->Item(1)->OID;
  send(address, 161, EntLogicTableTag(root_), vars);
}

void frmHecSnap::Manager_Response(const cSnmpMessage& msg) {
  if (imgDown->property("Tag").toString().isEmpty()) {
    imgDown->setProperty("Tag", QStringLiteral("Down"));
    showDown(QStringLiteral("Go2"));
  } else {
    imgDown->setProperty("Tag", QString());
    showDown(QStringLiteral("Go"));
  }
  try {
    if (msg.Tag.startsWith(QLatin1String(kLocalDetect))) {
      if (msg.Exception == 0) OnLocalDetectReply(msg);
    } else if (msg.Tag.startsWith(QLatin1String(kEntLogicTableDetect))) {
      OnEntLogicTableReply(msg);
    }
  } catch (const RaisedError& e) {
    // A duplicate logical index among them: the walk is not resumed.
    Manager_Error(e.Number, e.Description);
  }
}

void frmHecSnap::Manager_TimeOut() {
  showDown(QStringLiteral("TimeOut"));
  walkEnded_ = true;
}

void frmHecSnap::Manager_Error(qint32 ErrNumber, const QString& ErrDescription) {
  walkEnded_ = true;
  SystemMessageBox::Show(QStringLiteral("Error:") + QString::number(ErrNumber) + QLatin1Char(',') + ErrDescription,
                         AppTitle());
}

void frmHecSnap::OnLocalDetectReply(const cSnmpMessage& msg) {
  std::optional<cEntMessage> record = ParseLocalDetectReply(msg);
  if (!record) return;
  record->ParentID = -1;
  // A second identity reply finds the controller's node.
  QTreeWidgetItem* node = AddEntityNode(0, nullptr);
  drawNode(node, *record);
  sbp1->showMessage(LangText(2) + record->Description);
  if (record->EntType == kInterfaces) SendEntLogicTableQuery(record->Address, nullptr);
}

void frmHecSnap::OnEntLogicTableReply(const cSnmpMessage& msg) {
  const cEntMessage row = ParseEntLogicRow(msg);
  // An agent that echoes the row asked for, or goes back, would keep the walk going round.
  const bool forward = msg.Variables->Count() > 0 && OidComesAfter(msg.Variables->Item(1)->OID, asked_);
  if (msg.Exception == 0 && row.EntType != kEndOfTable && forward) {
    rows_->Add(row);
    SendEntLogicTableQuery(root_.Address, &msg);
    return;
  }
  completeWalk();
}

void frmHecSnap::completeWalk() {
  sbp1->showMessage(QStringLiteral("Receve EntLogictable Completed From:") + root_.Address);
  BuildEntityTree();
  showDown(QStringLiteral("OK"));
  walkEnded_ = true;
}

QTreeWidgetItem* frmHecSnap::FindEntityNode(qint32 LogicIndex) const {
  const QString key = nodeKey(LogicIndex);
  for (QTreeWidgetItemIterator it(tvEnt); *it; ++it)
    if ((*it)->data(0, kKeyRole).toString() == key) return *it;
  return nullptr;
}

QTreeWidgetItem* frmHecSnap::AddEntityNode(qint32 LogicIndex, QTreeWidgetItem* parent) {
  if (QTreeWidgetItem* held = FindEntityNode(LogicIndex)) return held;
  const QSignalBlocker quiet(tvEnt);
  auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvEnt);
  node->setData(0, kKeyRole, nodeKey(LogicIndex));
  node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
  node->setCheckState(0, Qt::Unchecked);
  return node;
}

void frmHecSnap::drawNode(QTreeWidgetItem* node, const cEntMessage& row) {
  const QSignalBlocker quiet(tvEnt);
  node->setText(0, row.Description);
  node->setData(0, kTypeRole, row.EntType);
  node->setIcon(0, typeIcon(row.EntType));
}

void frmHecSnap::BuildEntityTree() {
  for (const EntityPlace& place : PlaceEntityRows(*rows_)) {
    const auto row = rows_->Item(place.LogicIndex);
    QTreeWidgetItem* parent = place.Parent < 0 ? nullptr : FindEntityNode(place.Parent);
    QTreeWidgetItem* node = FindEntityNode(place.LogicIndex);
    if (!node) {
      node = AddEntityNode(place.LogicIndex, parent);
    } else if (node->parent() != parent) {
      const QSignalBlocker quiet(tvEnt);
      QTreeWidgetItem* from = node->parent();
      const int at = from ? from->indexOfChild(node) : tvEnt->indexOfTopLevelItem(node);
      QTreeWidgetItem* taken = from ? from->takeChild(at) : tvEnt->takeTopLevelItem(at);
      if (parent) parent->addChild(taken);
      else tvEnt->addTopLevelItem(taken);
    }
    drawNode(node, *row);
  }
  tvEnt->expandAll();
}

void frmHecSnap::tvEnt_NodeCheck(QTreeWidgetItem* node) {
  CheckChildNodes(node, node->checkState(0));
}

// The node takes the state, and every descendant after it, depth first; an entity whose
// port would pass 65535 stays unticked, and the status bar says why.
void frmHecSnap::CheckChildNodes(QTreeWidgetItem* node, Qt::CheckState state) {
  const QSignalBlocker quiet(tvEnt);
  const qint32 index = node->data(0, kKeyRole).toString().mid(3).toInt();
  if (state == Qt::Checked && index != 0 && EntityPort(index) == 0) {
    node->setCheckState(0, Qt::Unchecked);
    sbp1->showMessage(LangText(3) + node->text(0));
  } else {
    node->setCheckState(0, state);
  }
  for (int i = 0; i < node->childCount(); ++i) CheckChildNodes(node->child(i), state);
}

void frmHecSnap::cmdOK_Click() {
  NetworkEditing* editing = gNetworkEditing();
  const QString ip = ParseIpPort(root_.Address).Ip;
  for (QTreeWidgetItemIterator it(tvEnt); *it && editing; ++it) {
    if ((*it)->checkState(0) != Qt::Checked) continue;
    const auto row = rows_->Item((*it)->data(0, kKeyRole).toString().mid(3).toInt());
    if (!row || (row->EntType != kHec && row->EntType != kHech)) continue;
    const qint32 port = EntityPort(row->LogicIndex);
    if (port == 0 || ip.isEmpty()) continue;
    editing->ManualAddHe(ip + QLatin1Char(':') + QString::number(port), false);
  }
  accept();
}
