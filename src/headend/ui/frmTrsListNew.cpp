#include "frmTrsListNew.h"

#include "DialogButtons.h"
#include "DialogHooks.h"
#include "Guarded.h"
#include "ModFunction.h"
#include "NetworkEditing.h"
#include "RequestPurpose.h"
#include "SnmpEngine.h"
#include "SubnetScan.h"
#include "TranslateForm.h"
#include "cDeviceIcons.h"
#include "cIniFile.h"
#include "cOidMib.h"
#include "cSnmpMessage.h"
#include "cStationOptions.h"
#include "cTrsInfos.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmTrsListNew")

namespace {

const QString kSection = QStringLiteral("InputInfo");
constexpr int kIconRole = Qt::UserRole + 1;
constexpr int kScanInterval = 10;  // ms between two hosts
constexpr int kAgentPort = 161;

QString defaultOf(int i) {
  switch (i) {
    case 0: return QStringLiteral("192.168.0.0");
    case 1: return gStationOptions().ReadCommunity();
    default: return gStationOptions().WriteCommunity();
  }
}

QString keyOf(const QString& address) { return address + QLatin1Char(':') + QString::number(kAgentPort); }

}  // namespace

const std::array<const char*, 3> frmTrsListNew::kKeys = {"NewTrsListIpAddress", "NewTrsListCommunityRead",
                                                         "NewTrsListCommunityWrite"};

frmTrsListNew::frmTrsListNew(SnmpEngine& engine, QWidget* parent) : QDialog(parent), engine_(engine) {
  setObjectName(QStringLiteral("frmTrsListNew"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("批量添加应答器"));
  auto* top = new QVBoxLayout(this);
  fraSerch = new QGroupBox(this);
  fraSerch->setObjectName(QStringLiteral("fraSerch"));
  auto* grid = new QGridLayout(fraSerch);
  const char* captions[] = {"网段", "社区串(Get)", "社区串(Set)", "子网掩码"};
  // Segment and mask on the first row, the two communities on the second.
  const int rows[] = {0, 1, 1, 0}, columns[] = {0, 0, 2, 2};
  for (int i = 0; i < 4; ++i) {
    lblPrp[i] = new QLabel(QString::fromUtf8(captions[i]), fraSerch);
    lblPrp[i]->setObjectName(QStringLiteral("lblPrp"));
    lblPrp[i]->setProperty("Index", i);
    txtPrp[i] = new QLineEdit(fraSerch);
    txtPrp[i]->setObjectName(QStringLiteral("txtPrp"));
    txtPrp[i]->setProperty("Index", i);
    lblPrp[i]->setBuddy(txtPrp[i]);
    grid->addWidget(lblPrp[i], rows[i], columns[i]);
    grid->addWidget(txtPrp[i], rows[i], columns[i] + 1);
  }
  txtPrp[0]->setText(QStringLiteral("192.168.0.0"));
  // Shown only: the scan covers host numbers 1 to 254 whatever it says.
  txtPrp[3]->setText(QStringLiteral("255.255.255.0"));
  txtPrp[3]->setReadOnly(true);
  cmdSerch = new QPushButton(QStringLiteral("搜索"), fraSerch);
  cmdSerch->setObjectName(QStringLiteral("cmdSerch"));
  cmdSerch->setAutoDefault(false);
  grid->addWidget(cmdSerch, 0, 4, 2, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  top->addWidget(fraSerch);

  lvTrs = new QTreeWidget(this);
  lvTrs->setObjectName(QStringLiteral("lvTrs"));
  lvTrs->setRootIsDecorated(false);
  lvTrs->setHeaderLabels({QStringLiteral("IP"), QStringLiteral("SysDescr"), QStringLiteral("SysName")});
  lvTrs->header()->resizeSection(0, 130);
  lvTrs->header()->resizeSection(1, 260);
  lvTrs->setMinimumSize(560, 240);
  top->addWidget(lvTrs, 1);

  auto* bottom = new QHBoxLayout;
  chkAll = new QCheckBox(QStringLiteral("全选"), this);
  chkAll->setObjectName(QStringLiteral("chkAll"));
  chkAll->setChecked(true);
  bottom->addWidget(chkAll);
  pb1 = new QProgressBar(this);
  pb1->setObjectName(QStringLiteral("pb1"));
  pb1->setRange(0, 255);
  pb1->setValue(0);
  pb1->setTextVisible(false);
  bottom->addWidget(pb1, 1);
  cmdAddNew = new QPushButton(QStringLiteral("立即添加"), this);
  cmdAddNew->setObjectName(QStringLiteral("cmdAddNew"));
  cmdAddNew->setAutoDefault(false);
  bottom->addWidget(cmdAddNew);
  const DialogButtons closing = DialogButtons::OkCancel(this, bottom);
  cmdOK = closing.cmdOK;
  cmdCancel = closing.cmdCancel;
  top->addLayout(bottom);

  tmrSerch.setInterval(kScanInterval);
  tmrSerch.setTimerType(Qt::PreciseTimer);
  connect(&tmrSerch, &QTimer::timeout, this, [this] { Guarded(QStringLiteral("frmTrsListNew.tmrSerch"), [this] { tmrSerch_Timer(); }); });
  connect(cmdSerch, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("frmTrsListNew.cmdSerch"), [this] { cmdSerch_Click(); }); });
  connect(chkAll, &QCheckBox::clicked, this, [this] { chkAll_Click(); });
  connect(lvTrs, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
    if (column == 0) lvTrs_ItemCheck(row);
  });
  connect(cmdAddNew, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("frmTrsListNew.cmdAddNew"), [this] { AddTicked(); }); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("frmTrsListNew.cmdOK"), [this] { cmdOK_Click(); }); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  // The answers of the scan; the connection ends with the window.
  connect(&engine_, &SnmpEngine::TrsListNew, this, [this](const cSnmpMessage& m) {
    Quietly([&] { mSnmp_TrsListNew(m); });
  });
  TranslateForm(this);
}

frmTrsListNew::~frmTrsListNew() = default;

void frmTrsListNew::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Form_Activate();
}

void frmTrsListNew::Form_Activate() {
  for (int i = 0; i < 3; ++i)
    txtPrp[i]->setText(gIniFile().GetString(kSection, QString::fromLatin1(kKeys[i]), defaultOf(i)));
  txtPrp[0]->selectAll();
  txtPrp[0]->setFocus();
}

void frmTrsListNew::setInputsEnabled(bool on) {
  cmdSerch->setEnabled(on);
  chkAll->setEnabled(on);
  fraSerch->setEnabled(on);
}

void frmTrsListNew::cmdSerch_Click() {
  if (ParseIpPort(txtPrp[0]->text()).Ip.isEmpty()) {
    MsgBoxEx(LangText(13), MsgBoxStyle::kExclamation, QString());
    Form_Activate();
    return;
  }
  lvTrs->clear();
  pb1->setMaximum(255);
  host_ = 0;
  setInputsEnabled(false);
  tmrSerch.start();
}

void frmTrsListNew::tmrSerch_Timer() {
  ++host_;
  const QString target = SubnetScan::Target(txtPrp[0]->text(), host_);
  if (!target.isEmpty()) {
    auto vars = std::make_shared<cSnmpVariableS>();
    vars->Add(MakeSnmpVariable(gOidMib().SystemDescr() + QStringLiteral(".0")));
    vars->Add(MakeSnmpVariable(gOidMib().MibIISysName() + QStringLiteral(".0")));
    engine_.SendSnmpImmediately(target, kAgentPort, txtPrp[1]->text(), vars, SnmpPdu::kGet,
                                RequestPurpose::BatchDiscovery, QString());
  }
  pb1->setValue(host_);
  if (host_ > SubnetScan::kHosts - 1) {
    tmrSerch.stop();
    setInputsEnabled(true);
    pb1->setValue(0);
  }
}

QTreeWidgetItem* frmTrsListNew::RowOf(const QString& address) const {
  for (int i = 0; i < lvTrs->topLevelItemCount(); ++i)
    if (lvTrs->topLevelItem(i)->text(0) == address) return lvTrs->topLevelItem(i);
  return nullptr;
}

QString frmTrsListNew::IconKey(const QTreeWidgetItem* row) { return row ? row->data(0, kIconRole).toString() : QString(); }

void frmTrsListNew::setManaged(QTreeWidgetItem* row, bool managed) {
  const QSignalBlocker quiet(lvTrs);
  row->setData(0, kIconRole, managed ? QStringLiteral("TrsReged") : QStringLiteral("TrsNew"));
  row->setIcon(0, gDeviceIcons().Icon16(managed ? QStringLiteral("Trs,0") : QStringLiteral("Trs")));
  const QBrush text = managed ? QBrush(Qt::red) : lvTrs->palette().text();
  for (int c = 0; c < 3; ++c) row->setForeground(c, text);
  if (managed) row->setCheckState(0, Qt::Unchecked);
}

void frmTrsListNew::mSnmp_TrsListNew(const cSnmpMessage& myMessage) {
  const QString address = myMessage.RemoteIP;
  if (address.isEmpty()) return;
  // One row per answering address: a repeated answer updates its row.
  QTreeWidgetItem* row = RowOf(address);
  const bool isNew = !row;
  if (isNew) {
    const QSignalBlocker quiet(lvTrs);
    row = new QTreeWidgetItem(lvTrs, QStringList{address});
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, Qt::Unchecked);
  }
  const QString descr = gOidMib().SystemDescr() + QStringLiteral(".0");
  const QString name = gOidMib().MibIISysName() + QStringLiteral(".0");
  for (const auto& v : *myMessage.Variables) {
    if (v->OID == descr) row->setText(1, HexToString(v->Value));
    else if (v->OID == name) row->setText(2, HexToString(v->Value));
  }
  const bool managed = gTrsInfos().HoldsKey(keyOf(address));
  setManaged(row, managed);
  if (isNew && !managed && chkAll->isChecked()) {
    const QSignalBlocker quiet(lvTrs);
    row->setCheckState(0, Qt::Checked);
  }
}

void frmTrsListNew::lvTrs_ItemCheck(QTreeWidgetItem* row) {
  // Managed devices cannot be chosen.
  if (IconKey(row) == QLatin1String("TrsReged") && row->checkState(0) != Qt::Unchecked) {
    const QSignalBlocker quiet(lvTrs);
    row->setCheckState(0, Qt::Unchecked);
  }
}

void frmTrsListNew::chkAll_Click() {
  const QSignalBlocker quiet(lvTrs);
  const Qt::CheckState state = chkAll->isChecked() ? Qt::Checked : Qt::Unchecked;
  for (int i = 0; i < lvTrs->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = lvTrs->topLevelItem(i);
    if (IconKey(row) == QLatin1String("TrsNew")) row->setCheckState(0, state);
  }
}

void frmTrsListNew::AddTicked() {
  NetworkEditing* editing = gNetworkEditing();
  if (!editing) return;
  for (int i = 0; i < lvTrs->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = lvTrs->topLevelItem(i);
    if (row->checkState(0) != Qt::Checked) continue;
    const QString key = keyOf(row->text(0));
    // The model may have changed since the row was listed.
    if (!gTrsInfos().HoldsKey(key)) editing->AddIpTransponder(ParentDirId, key, txtPrp[1]->text(), txtPrp[2]->text());
    setManaged(row, true);
  }
}

void frmTrsListNew::cmdOK_Click() {
  AddTicked();
  for (int i = 0; i < 3; ++i) gIniFile().SetString(kSection, QString::fromLatin1(kKeys[i]), txtPrp[i]->text());
  accept();
}
