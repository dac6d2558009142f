#include "frmPrpAlarmMdf.h"

#include "DeviceStore.h"
#include "DialogHooks.h"
#include "ModFunction.h"
#include "ModStringTrans.h"
#include "RaisedError.h"
#include "SnmpEngine.h"
#include "ThresholdCheck.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "cDba.h"
#include "cDirInfo.h"
#include "cMIBInfos.h"
#include "cOidMib.h"
#include "cPrpInfos.h"
#include "cTrsInfos.h"
#include "cTrsType.h"
#include "modErr.h"
#include "modOid.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmPrpAlarmMdf")

namespace {

// The column OIDs of HIHI, HI, LO, LOLO and dead band in the device's tree.
std::array<QString, 5> columnOids(qint32 mibType) {
  const cOidMib mib(mibType);
  return {mib.analogAlarmHIHI(), mib.analogAlarmHI(), mib.analogAlarmLO(), mib.analogAlarmLOLO(),
          mib.analogAlarmDeadband()};
}

QString rowIndexOf(const QString& oid, const QString& index) {
  const QString whole = oid + QLatin1Char('.') + index;
  return QString::number(whole.count(QLatin1Char('.')) + 1) + QLatin1Char('.') + whole;
}

std::array<qint32, 5> presetValues(const cPrpInfo& p) { return {p.HIHI, p.HI, p.LO, p.LOLO, p.DeadBand}; }

TrsValueSource sourceOf(const cTrsInfo& trs) { return TrsValueSource{trs.MainFactory, trs.MIBType}; }

}  // namespace

QString GetTrsBaseIconName(const cTrsInfo& myTrs) {
  if (myTrs.IsHe()) {
    const auto dir = myTrs.DirInfo();
    if (dir && dir->DirType == 5) return QStringLiteral("HE,0");
  }
  const auto type = myTrs.TypeInfo();
  return (type ? type->Icon : QString()) + QStringLiteral(",0");
}

frmPrpAlarmMdf::frmPrpAlarmMdf(SnmpEngine& engine, std::function<QIcon(const QString&)> icons, QWidget* parent)
    : QDialog(parent), engine_(engine), icons_(std::move(icons)) {
  setObjectName(QStringLiteral("frmPrpAlarmMdf"));
  setWindowTitle(QStringLiteral("参数门限统一校准"));
  resize(UiUnits::TwipsToPixels(10500), UiUnits::TwipsToPixels(8400));

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  auto* page = new QWidget;
  SSTab1->addTab(page, QStringLiteral("参数门限"));
  tvTrs = new QTreeWidget(page);
  tvTrs->setObjectName(QStringLiteral("tvTrs"));
  tvTrs->setHeaderHidden(true);

  frmSelect = new QGroupBox(QStringLiteral("选中参数的默认门限"), page);
  frmSelect->setObjectName(QStringLiteral("frmSelect"));
  auto* grid = new QGridLayout(frmSelect);
  const char* captions[8] = {"类型", "参数", "严重报警上限", "一般报警上限", "一般报警下限", "严重报警下限", "报警死区", "索引"};
  // Shown top to bottom: type, parameter, index, then the five values.
  const int order[8] = {0, 1, 7, 2, 3, 4, 5, 6};
  for (int n = 0; n < 8; ++n) {
    const int i = order[n];
    auto* label = new QLabel(QString::fromUtf8(captions[i]), frmSelect);
    label->setObjectName(QStringLiteral("Label1"));
    label->setProperty("Index", i);
    auto* box = new QLineEdit(frmSelect);
    box->setObjectName(QStringLiteral("txtInfo"));
    box->setProperty("Index", i);
    label->setBuddy(box);
    // Type, parameter and index name the preset; only the values are edited.
    if (i < 2 || i == 7) box->setReadOnly(true);
    else connect(box, &QLineEdit::textEdited, this, [this] { cmdSave->setEnabled(true); });
    grid->addWidget(label, n, 0);
    grid->addWidget(box, n, 1);
    Label1[static_cast<size_t>(i)] = label;
    txtInfo[static_cast<size_t>(i)] = box;
  }
  auto* frame1 = new QHBoxLayout;
  cmdSave = new QPushButton(QStringLiteral("保存"), frmSelect);
  cmdSave->setObjectName(QStringLiteral("cmdSave"));
  cmdSend = new QPushButton(QStringLiteral("发送"), frmSelect);
  cmdSend->setObjectName(QStringLiteral("cmdSend"));
  frame1->addStretch();
  frame1->addWidget(cmdSave);
  frame1->addWidget(cmdSend);
  grid->addLayout(frame1, 8, 0, 1, 2);
  grid->setRowStretch(9, 1);

  lvResult = new QTreeWidget(page);
  lvResult->setObjectName(QStringLiteral("lvResult"));
  lvResult->setRootIsDecorated(false);
  lvResult->setHeaderLabels({LangText(10), LangText(11)});
  lvResult->setColumnWidth(0, UiUnits::TwipsToPixels(2400));

  auto* pageLayout = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  top->addWidget(tvTrs, 3);
  top->addWidget(frmSelect, 2);
  pageLayout->addLayout(top, 3);
  pageLayout->addWidget(lvResult, 1);

  cmdInitTrsVerName = new QPushButton(QStringLiteral("InitVerName"), this);
  cmdInitTrsVerName->setObjectName(QStringLiteral("cmdInitTrsVerName"));
  cmdRefalsh = new QPushButton(QStringLiteral("Refresh"), this);
  cmdRefalsh->setObjectName(QStringLiteral("cmdRefalsh"));
  cmdCancel = new QPushButton(QStringLiteral("Close"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  for (QPushButton* b : {cmdSave, cmdSend, cmdInitTrsVerName, cmdRefalsh, cmdCancel}) b->setAutoDefault(false);
  // Enter in a threshold box saves the preset typed; nothing while there is nothing to save.
  cmdSave->setDefault(true);
  pb = new QProgressBar(this);
  pb->setObjectName(QStringLiteral("pb"));
  stBar = new QLabel(this);
  stBar->setObjectName(QStringLiteral("stBar"));
  stBar->setFrameShape(QFrame::StyledPanel);
  auto* frame2 = new QHBoxLayout;
  frame2->addWidget(pb, 1);
  frame2->addWidget(cmdInitTrsVerName);
  frame2->addWidget(cmdRefalsh);
  frame2->addWidget(cmdCancel);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(SSTab1, 1);
  outer->addLayout(frame2);
  outer->addWidget(stBar);

  connect(tvTrs, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { NodeClick(node); });
  connect(cmdSave, &QPushButton::clicked, this, &frmPrpAlarmMdf::cmdSave_Click);
  connect(cmdSend, &QPushButton::clicked, this, &frmPrpAlarmMdf::cmdSend_Click);
  connect(cmdInitTrsVerName, &QPushButton::clicked, this, &frmPrpAlarmMdf::cmdInitTrsVerName_Click);
  connect(cmdRefalsh, &QPushButton::clicked, this, &frmPrpAlarmMdf::cmdRefalsh_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmPrpAlarmMdf::cmdCancel_Click);
  connect(&engine_, &SnmpEngine::UpDatePrpValue, this,
          [this](const TrsPtr& t, qint32 kind, const QString& o, const QString& i, const QString& v, qint16) {
            onReported(t, kind, o, i, v);
          });
  connect(&engine_, &SnmpEngine::SNMPTimeout, this, [this](const TrsPtr& t, const QString& o, const QString& i) {
    onFailed(t, o + QLatin1Char('.') + i, LangText(19));
  });
  connect(&engine_, &SnmpEngine::SNMPWithdrawn, this, [this](const TrsPtr& t, const QString& o, const QString& i) {
    onFailed(t, o + QLatin1Char('.') + i, LangText(20));
  });
  connect(&engine_, &SnmpEngine::TrsSnmpError, this, [this](const TrsPtr& t, const cSnmpMessage& m) {
    if (m.Variables->Count() < 1) return;
    const QString variable = m.Variables->Item(1)->OID;
    int column = -1;
    if (!deliveryOf(t, variable, &column)) return;
    onFailed(t, variable,
             LangText(21).arg(thresholdCaptions()[static_cast<size_t>(column)], SnmpEngine::SnmpErrorText(m.Exception)));
  });

  TranslateForm(this);
  clearEditor();
  frmSelect->setEnabled(false);
}

frmPrpAlarmMdf::~frmPrpAlarmMdf() = default;

void frmPrpAlarmMdf::Load() {
  LoadPresets();
  cmdRefalsh_Click();
}

void frmPrpAlarmMdf::done(int result) {
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  QDialog::done(result);
}

void frmPrpAlarmMdf::clearEditor() {
  for (QLineEdit* box : txtInfo) box->clear();
  cmdSend->setEnabled(false);
  cmdSave->setEnabled(false);
  pb->hide();
}

void frmPrpAlarmMdf::cmdRefalsh_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  cmdRefalsh->setEnabled(false);
  try {
    buildTree();
  } catch (const RaisedError& e) {
    stBar->setText(e.Description);
  }
  cmdRefalsh->setEnabled(true);
  QApplication::restoreOverrideCursor();
}

QTreeWidgetItem* frmPrpAlarmMdf::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                                         const QString& icon) {
  auto* node = parent ? new QTreeWidgetItem(parent, QStringList{text}) : new QTreeWidgetItem(tvTrs, QStringList{text});
  node->setData(0, Qt::UserRole, key);
  node->setData(0, Qt::UserRole + 1, icon);
  QIcon picture = icons_ ? icons_(icon) : QIcon();
  if (picture.isNull()) {
    const QStyle::StandardPixmap pm = icon == QLatin1String("LeafR") ? QStyle::SP_FileIcon
                                      : icon == QLatin1String("Root") ? QStyle::SP_ComputerIcon
                                                                     : QStyle::SP_DirIcon;
    picture = style()->standardIcon(pm);
  }
  node->setIcon(0, picture);
  nodes_.insert(key, node);
  return node;
}

QTreeWidgetItem* frmPrpAlarmMdf::FindNode(const QString& key) const { return nodes_.value(key); }

void frmPrpAlarmMdf::buildTree() {
  tvTrs->clear();
  nodes_.clear();
  QTreeWidgetItem* root = addNode(nullptr, QStringLiteral("R0"), LangText(1), QStringLiteral("Root"));
  for (const auto& trs : gTrsInfos()) {
    if (trs->IsHe() || trs->DownFlag != 0) continue;
    const QString key = QStringLiteral("T") + trs->VerName;
    if (!FindNode(key)) addNode(root, key, trs->VerName, GetTrsBaseIconName(*trs));
  }
  const DbRows phys = DeviceStore::EveryEntity();
  for (const auto& r : phys.Rows) addModuleNode(r[0].toString(), r[1].toString(), r[2].toInt(), r[3].toString());

  const std::vector<PropertyRow> rows = ReadPropertyRows();
  if (rows.empty()) {
    root->setExpanded(true);
    return;
  }
  pb->setRange(0, static_cast<int>(rows.size()));
  pb->show();
  int n = 0;
  for (const PropertyRow& row : rows) {
    pb->setValue(++n);
    try {
      addParameterNode(row);
    } catch (const RaisedError&) {
      // A row that cannot be used (a threshold beyond the preset's range) is left out.
    }
  }
  pb->hide();
  root->setExpanded(true);
  stBar->setText(QString::number(rows.size()) + QStringLiteral("Records OK"));
}

QString frmPrpAlarmMdf::ModuleName(const QString& modelText, const QString& description) {
  for (const QString& special : {QStringLiteral("ZEVK6020"), QStringLiteral("ZEMA3900")})
    if (modelText.indexOf(special) >= 1) return special;
  return description;
}

QString frmPrpAlarmMdf::ClassIconKey(qint32 phyClass, const QString& typeOid) {
  static const std::pair<const char*, const char*> kinds[] = {
      {"1.3.6.1.4.1.5591.1.11.1.1.1", "OT"},   {"1.3.6.1.4.1.5591.1.11.1.2.1", "OR"},
      {"1.3.6.1.4.1.5591.1.11.1.3.1", "OA"},   {"1.3.6.1.4.1.5591.1.11.1.4.1", "OS"},
      {"1.3.6.1.4.1.5591.1.11.2.1.1", "Base"}, {"1.3.6.1.4.1.5591.1.11.2.2.1", "Power"},
      {"1.3.6.1.4.1.5591.1.11.2.3.1", "Fan"},  {"1.3.6.1.4.1.5591.1.11.3.2", "HMTS"},
      {"1.3.6.1.4.1.5591.1.11.4.1.1", "RFA"},  {"1.3.6.1.4.1.5591.1.11.4.2.1", "RFS"}};
  for (const auto& [oid, name] : kinds)
    if (typeOid == QLatin1String(oid)) return QString::fromLatin1(name) + QStringLiteral(",0");
  return QStringLiteral("Class") + QString::number(phyClass) + QStringLiteral(",0");
}

void frmPrpAlarmMdf::addModuleNode(const QString& trsIndex, const QString& descr, qint32 phyClass,
                                   const QString& typeOid) {
  if (phyClass == 3 || phyClass == 4) return;  // chassis and backplane hold no parameters
  const TrsPtr trs = gTrsInfos().Item(trsIndex);
  if (!trs) return;
  QTreeWidgetItem* model = FindNode(QStringLiteral("T") + trs->VerName);
  if (!model) return;
  const QString module = ModuleName(trs->VerName, descr);
  const QString key = QStringLiteral("M") + trs->VerName + QLatin1Char('\\') + module;
  if (!FindNode(key)) addNode(model, key, module, ClassIconKey(phyClass, typeOid));
}

QString frmPrpAlarmMdf::parentNodeKey(const QString& model, const PropertyRow& row) const {
  if (!cPrpInfo::OidIsInEntity(row.Oid)) return QStringLiteral("T") + model;
  const qsizetype dot = row.Index.lastIndexOf(QLatin1Char('.'));
  const QString module = dot < 0 ? row.Index : row.Index.left(dot);
  bool ok = false;
  if (module.toDouble(&ok) != row.PhyIndex || !ok) return QString();
  return QStringLiteral("M") + model + QLatin1Char('\\') + ModuleName(model, row.PhyDescr);
}

QString frmPrpAlarmMdf::propertyKey(const cTrsInfo& trs, const PropertyRow& row) const {
  return cPrpInfo::BuildKey(trs.VerName, ModuleName(trs.VerName, row.PhyDescr), row.Oid, row.Index);
}

void frmPrpAlarmMdf::addParameterNode(const PropertyRow& row) {
  const TrsPtr trs = gTrsInfos().Item(row.TrsIndex);
  if (!trs || !FindNode(QStringLiteral("T") + trs->VerName)) return;
  const QString parent = parentNodeKey(trs->VerName, row);
  if (parent.isEmpty() || !FindNode(parent)) return;
  const QString key = propertyKey(*trs, row);
  if (!gPrpInfos().Item(key)) {
    // The first row met of a key gives its preset.
    auto p = std::make_shared<cPrpInfo>();
    p->PrpKey = key;
    p->SplitKey(key);
    p->HIHI = row.Values[0];
    p->HI = row.Values[1];
    p->LO = row.Values[2];
    p->LOLO = row.Values[3];
    p->DeadBand = row.Values[4];
    p->PhyIndex = row.PhyIndex;
    p->IsInEntity = cPrpInfo::OidIsInEntity(row.Oid);
    p->Save2Db();
  }
  addParameterLeaf(parent, key, row, *trs);
}

void frmPrpAlarmMdf::addParameterLeaf(const QString& parentKey, const QString& key, const PropertyRow& row,
                                      const cTrsInfo& trs) {
  if (!gMIBInfos().Item(row.Oid)) return;
  QString parent = parentKey;
  const bool inTable = cPrpInfo::OidIsInEntity(row.Oid) ? row.Index.contains(QLatin1Char('.'))
                                                         : SplitOid(row.Oid + QLatin1Char('.') + row.Index).IsTable;
  if (inTable) {
    const QString table = GetOidParent(GetOidParent(row.Oid));
    const QString tableKey = parentKey + QLatin1Char('\\') + table;
    if (!FindNode(tableKey)) {
      const cMIBInfo* entry = gMIBInfos().Item(table);
      addNode(FindNode(parentKey), tableKey, entry ? entry->DspName() : table, QStringLiteral("Table"));
    }
    parent = tableKey;
  }
  QTreeWidgetItem* leaf = FindNode(key);
  if (!leaf) leaf = addNode(FindNode(parent), key, QString(), QStringLiteral("LeafR"));
  updateLeaf(leaf, key, row, trs);
}

QString frmPrpAlarmMdf::deviceRaw(const QString& oid, qint32 presetRaw, const cTrsInfo& trs) const {
  const TrsValueSource device = sourceOf(trs);
  return DspToEValue(oid, EValueToDsp(oid, QString::number(presetRaw)), &device);
}

void frmPrpAlarmMdf::updateLeaf(QTreeWidgetItem* leaf, const QString& key, const PropertyRow& row, const cTrsInfo& trs) {
  const auto preset = gPrpInfos().Item(key);
  if (!preset) return;
  qint64 tag = leaf->data(0, Qt::UserRole + 2).toLongLong();
  bool same = true;
  const auto values = presetValues(*preset);
  for (int i = 0; i < 5; ++i) {
    QString expected;
    try {
      expected = deviceRaw(row.Oid, values[static_cast<size_t>(i)], trs);
    } catch (const RaisedError&) {
      expected = QString::number(values[static_cast<size_t>(i)]);
    }
    if (expected.toLongLong() != row.Values[static_cast<size_t>(i)]) same = false;
  }
  tag += same ? 1 : 65536;
  leaf->setData(0, Qt::UserRole + 2, tag);
  const cMIBInfo* entry = gMIBInfos().Item(row.Oid);
  QString text = entry ? entry->DspName() : row.Oid;
  if (preset->MibIndex > QLatin1String("0")) text += QLatin1Char('.') + preset->MibIndex;
  text += QStringLiteral(" [%1/%2]").arg(tag / 65536).arg(tag & 0xFFFF);
  leaf->setText(0, text);
}

void frmPrpAlarmMdf::NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  const QString key = node->data(0, Qt::UserRole).toString();
  stBar->setText(key);
  if (key.isEmpty()) return;
  if (cmdSave->isEnabled() &&
      MsgBoxEx(LangText(4), MsgBoxStyle::kOkCancel | MsgBoxStyle::kQuestion, QString()) == 1)
    cmdSave_Click();
  if (key.startsWith(QLatin1Char('P'))) {
    frmSelect->setEnabled(true);
    showPropertyByKey(key);
  } else {
    frmSelect->setEnabled(false);
  }
}

void frmPrpAlarmMdf::showPropertyByKey(const QString& key) {
  try {
    selected_ = gPrpInfos().Item(key);
    if (!selected_) return;
    const cPrpInfo& p = *selected_;
    txtInfo[0]->setText(p.ModelVerName.isEmpty() ? p.TrsVerName : p.TrsVerName + QLatin1Char('\\') + p.ModelVerName);
    const cMIBInfo* entry = gMIBInfos().Item(p.MibOid);
    txtInfo[1]->setText(entry ? entry->DspName() : p.MibOid);
    txtInfo[7]->setText(p.MibIndex);
    const auto values = presetValues(p);
    for (int i = 0; i < 5; ++i)
      txtInfo[static_cast<size_t>(2 + i)]->setText(EValueToDsp(p.MibOid, QString::number(values[static_cast<size_t>(i)])));
    cmdSave->setEnabled(false);
    cmdSend->setEnabled(true);
    frmSelect->setEnabled(true);
  } catch (...) {
  }
}

void frmPrpAlarmMdf::cmdSave_Click() {
  if (!selected_) return;
  cmdSave->setEnabled(false);
  // Every value converted before any is taken: a refused one leaves the preset as it was.
  std::array<qint32, 5> values{};
  try {
    for (int i = 0; i < 5; ++i) {
      const QString raw = DspToEValue(selected_->MibOid, txtInfo[static_cast<size_t>(2 + i)]->text());
      bool ok = false;
      const double v = raw.toDouble(&ok);
      if (!ok || v < -32768 || v > 32767)
        RaiseUserError(Label1[static_cast<size_t>(2 + i)]->text() + LangText(7));
      values[static_cast<size_t>(i)] = static_cast<qint32>(v);
    }
    cPrpInfo changed = *selected_;
    changed.HIHI = values[0];
    changed.HI = values[1];
    changed.LO = values[2];
    changed.LOLO = values[3];
    changed.DeadBand = values[4];
    // Refused while any device of the key would refuse it, as its alarm page would.
    for (const auto& [trs, row] : rowsOfPreset(changed)) {
      std::array<QString, 5> wanted;
      bool unconvertible = false;
      const QString fault = checkForDevice(changed, *trs, row, &wanted, &unconvertible);
      if (!fault.isEmpty()) RaiseUserError(LangText(9).arg(trs->TrsIndex, fault));
    }
    changed.Save2Db();
    *selected_ = changed;
    stBar->setText(LangText(8));
  } catch (const RaisedError& e) {
    cmdSave->setEnabled(true);
    stBar->setText(e.Description);
  }
}

std::vector<std::pair<TrsPtr, PropertyRow>> frmPrpAlarmMdf::rowsOfPreset(const cPrpInfo& preset) const {
  std::vector<std::pair<TrsPtr, PropertyRow>> out;
  for (const PropertyRow& row : ReadPropertyRows(preset.MibOid)) {
    const TrsPtr trs = gTrsInfos().Item(row.TrsIndex);
    if (trs && propertyKey(*trs, row).compare(preset.PrpKey, Qt::CaseInsensitive) == 0) out.emplace_back(trs, row);
  }
  return out;
}

std::array<QString, 5> frmPrpAlarmMdf::thresholdCaptions() const {
  std::array<QString, 5> captions;
  for (int i = 0; i < 5; ++i)
    captions[static_cast<size_t>(i)] = Label1[static_cast<size_t>(2 + i)]->text().remove(QLatin1Char('&'));
  return captions;
}

QString frmPrpAlarmMdf::checkForDevice(const cPrpInfo& preset, const cTrsInfo& trs, const PropertyRow& row,
                                       std::array<QString, 5>* wanted, bool* unconvertible) const {
  const auto values = presetValues(preset);
  ThresholdValues held;
  for (int i = 0; i < 5; ++i) {
    const size_t c = static_cast<size_t>(i);
    double will = row.Values[c];
    (*wanted)[c].clear();
    try {
      const QString raw = deviceRaw(row.Oid, values[c], trs);
      will = raw.toDouble();
      if (raw.toLongLong() != row.Values[c]) (*wanted)[c] = raw;
    } catch (const RaisedError&) {
      *unconvertible = true;  // this device's scale cannot carry the value: it keeps its own
    }
    if (i < 4) held.Level[c] = will;
    else held.DeadBand = will;
  }
  // Bits that cannot be read are taken as all four enabled, the strictest case.
  held.Enabled = {true, true, true, true};
  try {
    held.Enabled = EnabledThresholds(row.Enable);
  } catch (const RaisedError&) {
  }
  return ThresholdFaultText(held, thresholdCaptions());
}

void frmPrpAlarmMdf::cmdSend_Click() {
  if (!selected_) return;
  // What goes out is the saved preset: unsaved edits are saved first.
  if (cmdSave->isEnabled()) cmdSave_Click();
  if (cmdSave->isEnabled()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  cmdSend->setEnabled(false);
  deliveries_.clear();
  lvResult->clear();
  sent_ = devices_ = confirmed_ = failed_ = 0;
  try {
    const auto rows = rowsOfPreset(*selected_);
    pb->setRange(0, static_cast<int>(rows.size()));
    pb->show();
    int n = 0;
    deliveries_.reserve(rows.size());
    for (const auto& [trs, row] : rows) {
      pb->setValue(++n);
      std::array<QString, 5> wanted;
      bool unconvertible = false;
      const QString fault = checkForDevice(*selected_, *trs, row, &wanted, &unconvertible);
      if (!fault.isEmpty()) {
        addResultLine(trs->TrsIndex, LangText(12).arg(fault));
        continue;
      }
      Delivery d;
      d.TrsIndex = trs->TrsIndex;
      d.RowIndex = rowIndexOf(row.Oid, row.Index);
      d.Oid = row.Oid;
      const auto columns = columnOids(trs->MIBType);
      for (int i = 0; i < 5; ++i) {
        const size_t c = static_cast<size_t>(i);
        if (wanted[c].isEmpty()) continue;
        engine_.SendTrsSnmp(trs->TrsIndex, columns[c], d.RowIndex, wanted[c], SnmpPdu::kSet, 0, RequestPurpose::Device);
        d.Sent[c] = wanted[c];
        d.Confirming.insert(i);
        ++sent_;
      }
      if (d.Confirming.isEmpty()) {
        addResultLine(trs->TrsIndex, unconvertible ? LangText(12).arg(LangText(22)) : LangText(13));
        continue;
      }
      ++devices_;
      d.Line = addResultLine(trs->TrsIndex, LangText(14));
      deliveries_.push_back(d);
    }
    showSendResults();
  } catch (const RaisedError& e) {
    stBar->setText(e.Description);
  }
  pb->hide();
  cmdSend->setEnabled(true);
  QApplication::restoreOverrideCursor();
}

QTreeWidgetItem* frmPrpAlarmMdf::addResultLine(const QString& device, const QString& result) {
  auto* line = new QTreeWidgetItem(lvResult, QStringList{device, result});
  line->setToolTip(1, result);
  return line;
}

void frmPrpAlarmMdf::showSendResults() {
  stBar->setText(LangText(5).arg(CountText(sent_, LangText(23), LangText(24)),
                                 CountText(devices_, LangText(25), LangText(26)))
                     .arg(confirmed_)
                     .arg(failed_));
}

frmPrpAlarmMdf::Delivery* frmPrpAlarmMdf::deliveryOf(const TrsPtr& trs, const QString& variable, int* column) {
  if (!trs) return nullptr;
  const auto columns = columnOids(trs->MIBType);
  for (Delivery& d : deliveries_) {
    if (d.TrsIndex != trs->TrsIndex) continue;
    for (int i = 0; i < 5; ++i)
      if ((d.Confirming.contains(i) || d.Reading.contains(i)) &&
          variable == columns[static_cast<size_t>(i)] + QLatin1Char('.') + d.RowIndex) {
        *column = i;
        return &d;
      }
  }
  return nullptr;
}

void frmPrpAlarmMdf::onReported(const TrsPtr& trs, qint32 kind, const QString& oid, const QString& index,
                                const QString& value) {
  if (!trs || kind < 4 || kind > 8) return;
  const int reported = kind - 4;
  int column = -1;
  Delivery* d = deliveryOf(
      trs, columnOids(trs->MIBType)[static_cast<size_t>(reported)] + QLatin1Char('.') + rowIndexOf(oid, index), &column);
  if (!d) return;
  if (d->Confirming.remove(column)) {
    ++confirmed_;
    showSendResults();
    if (!d->Confirming.isEmpty()) return;
    // Every set confirmed: what the device now holds is read back.
    const auto columns = columnOids(trs->MIBType);
    for (int i = 0; i < 5; ++i) {
      if (d->Sent[static_cast<size_t>(i)].isEmpty()) continue;
      d->Reading.insert(i);
      engine_.SendTrsSnmp(trs->TrsIndex, columns[static_cast<size_t>(i)], d->RowIndex, QString(), SnmpPdu::kGet, 1,
                          RequestPurpose::Device);
    }
    d->Line->setText(1, LangText(15));
    return;
  }
  if (!d->Reading.remove(column)) return;
  const QString& sent = d->Sent[static_cast<size_t>(column)];
  if (value.trimmed().toDouble() != sent.toDouble()) {
    const TrsValueSource device = sourceOf(*trs);
    d->Differences << LangText(18).arg(thresholdCaptions()[static_cast<size_t>(column)],
                                       EValueToDsp(d->Oid, sent, &device), EValueToDsp(d->Oid, value, &device));
  }
  if (d->Reading.isEmpty()) finish(*d);
}

void frmPrpAlarmMdf::onFailed(const TrsPtr& trs, const QString& variable, const QString& result) {
  int column = -1;
  Delivery* d = deliveryOf(trs, variable, &column);
  if (!d) return;
  if (d->Confirming.contains(column)) ++failed_;
  // The rest of the device's requests go unheeded: its line tells why.
  d->Confirming.clear();
  d->Reading.clear();
  d->Line->setText(1, result);
  d->Line->setToolTip(1, result);
  showSendResults();
}

void frmPrpAlarmMdf::finish(Delivery& d) {
  const QString result =
      d.Differences.isEmpty() ? LangText(16) : LangText(17).arg(d.Differences.join(QStringLiteral("; ")));
  d.Line->setText(1, result);
  d.Line->setToolTip(1, result);
}

void frmPrpAlarmMdf::cmdInitTrsVerName_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    setVerNamesFromOid(cOidMib(2).SystemDescr());
    setVerNamesFromOid(cOidMib(2).VerName());
  } catch (const RaisedError& e) {
    stBar->setText(e.Description);
  }
  QApplication::restoreOverrideCursor();
}

void frmPrpAlarmMdf::setVerNamesFromOid(const QString& oid) {
  // Scalars are stored under their object with the instance "0".
  const DbRows rows = DeviceStore::VariableOfEveryDevice(oid, QStringLiteral("0"));
  for (const auto& r : rows.Rows) {
    const TrsPtr trs = gTrsInfos().Item(r[0].toString());
    if (!trs) continue;
    const QString value = r[1].toString();
    try {
      trs->VerName = HexToString(value);
    } catch (const RaisedError&) {
      trs->VerName = value;  // stored as text already
    }
  }
  for (const auto& trs : gTrsInfos())
    if (!trs->IsHe()) gDba().TrsVerNameSave(trs->TrsIndex, trs->VerName);
}

void frmPrpAlarmMdf::cmdCancel_Click() { reject(); }
