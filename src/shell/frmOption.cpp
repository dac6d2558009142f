#include "frmOption.h"

#include "DialogButtons.h"
#include "DialogHooks.h"
#include "InputRule.h"
#include "ModFunction.h"
#include "RaisedError.h"
#include "SoundService.h"
#include "TranslateForm.h"
#include "cStationOptions.h"
#include "modDbUpgrade.h"
#include "modErr.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmOption")

namespace {

constexpr int kSnmpPage = 3;
constexpr int kMapPage = 6;

QWidget* newPage(QTabWidget* tabs, const QString& caption) {
  auto* page = new QWidget(tabs);
  new QVBoxLayout(page);
  tabs->addTab(page, caption);
  return page;
}

QGroupBox* newFrame(QWidget* page, const QString& name, const QString& caption) {
  auto* box = new QGroupBox(caption, page);
  box->setObjectName(name);
  page->layout()->addWidget(box);
  return box;
}

void indexed(QWidget* w, const char* name, int index) {
  w->setObjectName(QLatin1String(name));
  w->setProperty("Index", index);
}

}  // namespace

frmOption::frmOption(cStationOptions& options, QWidget* parent) : QDialog(parent), options_(options) {
  setObjectName(QStringLiteral("frmOption"));
  setWindowTitle(QStringLiteral("设置中心"));
  auto* top = new QVBoxLayout(this);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->tabBar()->setUsesScrollButtons(false);  // every page's tab in sight
  top->addWidget(SSTab1);

  // 0: appearance.
  QWidget* page = newPage(SSTab1, QStringLiteral("外观"));
  fra[11] = newFrame(page, QStringLiteral("fra11"), QStringLiteral("树形视图"));
  auto* l = new QVBoxLayout(fra[11]);
  addCheck(l, 61, QStringLiteral("显示应答器MAC地址"));
  addCheck(l, 62, QStringLiteral("显示应答器IP地址"));
  addCheck(l, 63, QStringLiteral("显示HE的IP地址"));
  fra[12] = newFrame(page, QStringLiteral("fra12"), QStringLiteral("属性界面"));
  l = new QVBoxLayout(fra[12]);
  addCheck(l, 12, QStringLiteral("将光站光功率单位转化为dBm"));
  addCheck(page->layout(), 14, QStringLiteral("卸载应答器时，弹出提示对话框"));

  // 1: prompts.
  page = newPage(SSTab1, QStringLiteral("提示"));
  fra[21] = newFrame(page, QStringLiteral("fra21"), QStringLiteral("报警提示"));
  l = new QVBoxLayout(fra[21]);
  addCheck(l, 22, QStringLiteral("开放系统语音提示（需要有声卡支持），如果选中这个功能，应答器报警时声卡将会不断播放指定的Wav文件。"));
  auto* fileRow = new QHBoxLayout;
  lblCap = new QLabel(QStringLiteral("当前文件："), fra[21]);
  lblCap->setObjectName(QStringLiteral("lblCap"));
  lblFile = new QLabel(fra[21]);
  lblFile->setObjectName(QStringLiteral("lblFile"));
  lblFile->setTextFormat(Qt::PlainText);
  lblFile->setFrameShape(QFrame::StyledPanel);
  lblFile->setMinimumWidth(160);
  lblFile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  fileRow->addWidget(lblCap);
  fileRow->addWidget(lblFile, 1);
  l->addLayout(fileRow);
  auto* fileButtons = new QHBoxLayout;
  fileButtons->addStretch();
  cmdSelect = new QPushButton(QStringLiteral("选择Wav文件..."), fra[21]);
  cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
  cmdPlay = new QPushButton(QStringLiteral("播放"), fra[21]);
  cmdPlay->setObjectName(QStringLiteral("cmdPlay"));
  for (QPushButton* b : {cmdSelect, cmdPlay}) b->setAutoDefault(false);
  fileButtons->addWidget(cmdSelect);
  fileButtons->addWidget(cmdPlay);
  l->addLayout(fileButtons);
  addCheck(l, 21, QStringLiteral("开放系统扬声器提示"));
  addCheck(l, 13, QStringLiteral("收到报警时将主窗体最大化"));
  addCheck(l, 23, QStringLiteral("收到报警时弹出提示框"));
  fra[22] = newFrame(page, QStringLiteral("fra22"), QStringLiteral("操作提示"));
  l = new QVBoxLayout(fra[22]);
  addCheck(l, 11, QStringLiteral("删除单个应答器时，弹出提示对话框"));

  // 2: polling.
  page = newPage(SSTab1, QStringLiteral("轮询间隔"));
  fra[31] = newFrame(page, QStringLiteral("fra31"), QStringLiteral("后台轮询"));
  auto* hours = new QGridLayout(fra[31]);
  for (int h = 0; h < 24; ++h) {
    chk31[h] = new QCheckBox(QStringLiteral("%1:00").arg(h), fra[31]);
    indexed(chk31[h], "chk31", h);
    hours->addWidget(chk31[h], h / 6, h % 6);
    connect(chk31[h], &QCheckBox::clicked, this, &frmOption::changed);
  }
  fra[32] = newFrame(page, QStringLiteral("fra32"), QStringLiteral("前台轮询"));
  auto* grid = new QGridLayout(fra[32]);
  addField(grid, 0, 32, QStringLiteral("前台轮询的时间间隔[秒]（10～60）"));

  // 3: SNMP.
  page = newPage(SSTab1, QStringLiteral("SNMP"));
  fra[41] = newFrame(page, QStringLiteral("fra41"), QStringLiteral("超时和重试"));
  grid = new QGridLayout(fra[41]);
  addField(grid, 0, 44, QStringLiteral("超时时间（1～3秒）"));
  addField(grid, 1, 45, QStringLiteral("重试次数（0～5次）"));
  fra[42] = newFrame(page, QStringLiteral("fra42"), QStringLiteral("社区串（Community）"));
  grid = new QGridLayout(fra[42]);
  addField(grid, 0, 41, QStringLiteral("Get、GetNext"));
  addField(grid, 1, 42, QStringLiteral("Set"));
  addField(grid, 2, 43, QStringLiteral("Trap"));
  for (int i : {41, 42, 43}) txtInfo[i]->setMinimumWidth(160);
  // The read and write communities become those of new head-ends' device rows.
  const std::pair<int, const char*> communities[] = {{41, "CommunityRead"}, {42, "CommunityWrite"}, {43, nullptr}};
  for (const auto& [index, column] : communities)
    InputRule::Text(txtInfo[index], [this, i = index] { return lblInfo[i]->text().remove(QLatin1Char('&')); },
                    column ? ColumnWidth(QStringLiteral("TrsInfo"), QLatin1String(column)) : 0, false);

  // 4: addressing mode.
  page = newPage(SSTab1, QStringLiteral("寻址模式"));
  fra[51] = newFrame(page, QStringLiteral("fra51"), QStringLiteral("应答器寻址模式"));
  l = new QVBoxLayout(fra[51]);
  addOption(l, 51, QStringLiteral("自适应模式：对于本网段的HE使用独立IP寻址模式，外网段的HE使用共用IP代理寻址模式"));
  addOption(l, 52, QStringLiteral("全部使用独立IP寻址模式"));
  addOption(l, 53, QStringLiteral("全部使用共用IP代理寻址模式"));
  for (int i = 0; i < 4; ++i) {
    lblMode[i] = new QLabel(page);
    indexed(lblMode[i], "lblMode", i);
    lblMode[i]->setWordWrap(true);
    page->layout()->addWidget(lblMode[i]);
  }

  // 5: head-ends.
  page = newPage(SSTab1, QStringLiteral("HE"));
  fra[61] = newFrame(page, QStringLiteral("fra61"), QStringLiteral("自动注册选项"));
  l = new QVBoxLayout(fra[61]);
  addCheck(l, 72, QStringLiteral("自动探测HE"));
  addCheck(l, 73, QStringLiteral("自动刷新HE"));
  addCheck(l, 74, QStringLiteral("自动探测应答器"));
  fra[62] = newFrame(page, QStringLiteral("fra62"), QStringLiteral("启动时"));
  l = new QVBoxLayout(fra[62]);
  addCheck(l, 71, QStringLiteral("刷新所有应答器状态"));

  // 6: map.
  page = newPage(SSTab1, QStringLiteral("地图"));
  fra[71] = newFrame(page, QStringLiteral("fra71"), QStringLiteral("地图层次"));
  l = new QVBoxLayout(fra[71]);
  addOption(l, 81, QStringLiteral("将所有的前端控制器及设备显示在同一张地图上。"));
  addOption(l, 82, QStringLiteral("每个前端控制器管理一张独立的地图。"));

  // 7: IP devices.
  page = newPage(SSTab1, QStringLiteral("IP设备"));
  fra[81] = newFrame(page, QStringLiteral("fra81"), QStringLiteral("在线检测"));
  auto* detect = new QVBoxLayout(fra[81]);
  addCheck(detect, 91, QStringLiteral("允许系统在后台自动检测IP设备的在线情况"));
  grid = new QGridLayout;
  detect->addLayout(grid);
  addField(grid, 0, 91, QStringLiteral("检测周期（5~20秒）"));
  fraCmts = newFrame(page, QStringLiteral("fraCmts"), QStringLiteral("Cmts"));
  l = new QVBoxLayout(fraCmts);
  addCheck(l, 92, QStringLiteral("在读取Cm列表同时读取远程Cm信息，可能会影响通信效率。"));

  for (int i = 0; i < SSTab1->count(); ++i)
    static_cast<QVBoxLayout*>(SSTab1->widget(i)->layout())->addStretch();

  const DialogButtons closing = DialogButtons::OkCancelApply(this, top);
  cmdOK = closing.cmdOK;
  cmdCancel = closing.cmdCancel;
  cmdApply = closing.cmdApply;

  connect(cmdOK, &QPushButton::clicked, this, &frmOption::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmOption::reject);
  connect(cmdApply, &QPushButton::clicked, this, &frmOption::cmdApply_Click);
  connect(cmdSelect, &QPushButton::clicked, this, &frmOption::cmdSelect_Click);
  connect(cmdPlay, &QPushButton::clicked, this, &frmOption::cmdPlay_Click);
  connect(chkInfo[22], &QCheckBox::toggled, this, &frmOption::SetSoundFileEnabled);

  TranslateForm(this);
  LoadOptions();
}

QCheckBox* frmOption::addCheck(QLayout* layout, int index, const QString& caption) {
  auto* box = new QCheckBox(caption, layout->parentWidget() ? layout->parentWidget() : this);
  indexed(box, "chkInfo", index);
  layout->addWidget(box);
  chkInfo[index] = box;
  connect(box, &QCheckBox::clicked, this, [this, index] {
    // A box the operator sets is saved, even when its stored text was unreadable.
    for (const OptionSwitch& s : cStationOptions::Switches())
      if (s.Index == index) shown_.Unreadable.remove(QLatin1String(s.Key));
    changed();
  });
  return box;
}

QLineEdit* frmOption::addField(QGridLayout* grid, int row, int index, const QString& caption) {
  QWidget* owner = grid->parentWidget() ? grid->parentWidget() : this;
  auto* label = new QLabel(caption, owner);
  indexed(label, "lblInfo", index);
  auto* edit = new QLineEdit(owner);
  indexed(edit, "txtInfo", index);
  edit->setMinimumWidth(80);
  label->setBuddy(edit);
  grid->addWidget(label, row, 0);
  grid->addWidget(edit, row, 1);
  grid->setColumnStretch(2, 1);
  lblInfo[index] = label;
  txtInfo[index] = edit;
  connect(edit, &QLineEdit::textEdited, this, &frmOption::changed);
  return edit;
}

QRadioButton* frmOption::addOption(QLayout* layout, int index, const QString& caption) {
  auto* option = new QRadioButton(caption, layout->parentWidget());
  indexed(option, "optInfo", index);
  layout->addWidget(option);
  optInfo[index] = option;
  connect(option, &QRadioButton::clicked, this, [this, index] {
    if (index >= 81) shown_.Unreadable.remove(QStringLiteral("SingleMap"));
    changed();
  });
  return option;
}

void frmOption::changed() { cmdApply->setEnabled(true); }

void frmOption::LoadOptions() {
  options_.Load();
  shown_ = options_.Values();
  for (const OptionSwitch& s : cStationOptions::Switches()) chkInfo[s.Index]->setChecked(shown_.*s.Field);
  lblFile->setText(shown_.AlarmFile);
  lblFile->setToolTip(shown_.AlarmFile);
  SetInspectionHours(shown_.PollingInterval);
  for (const OptionField& f : cStationOptions::Fields()) txtInfo[f.Index]->setText(shown_.*f.Field);
  txtInfo[41]->setText(shown_.SnmpCommunity0);
  txtInfo[42]->setText(shown_.SnmpCommunity1);
  txtInfo[43]->setText(shown_.SnmpCommunity2);
  optInfo[50 + static_cast<int>(shown_.SnmpAccessMode)]->setChecked(true);
  optInfo[shown_.SingleMap ? 81 : 82]->setChecked(true);
  SSTab1->setTabVisible(kMapPage, options_.GisEnabled());
  fraCmts->setVisible(options_.CmtsOptionShown());
  SetSoundFileEnabled(chkInfo[22]->isChecked());
  cmdApply->setEnabled(false);
}

bool frmOption::SaveOptions() {
  cOptionValues v = shown_;
  for (const OptionSwitch& s : cStationOptions::Switches()) v.*s.Field = chkInfo[s.Index]->isChecked();
  v.PollingInterval = GetInspectionHours();
  for (const OptionField& f : cStationOptions::Fields()) v.*f.Field = txtInfo[f.Index]->text();
  try {
    v.SnmpCommunity0 = InputRule::Of(txtInfo[41])->Checked();
    v.SnmpCommunity1 = InputRule::Of(txtInfo[42])->Checked();
    v.SnmpCommunity2 = InputRule::Of(txtInfo[43])->Checked();
  } catch (const RaisedError& e) {
    // Nothing is saved; the page comes forward with the box selected.
    SSTab1->setCurrentIndex(kSnmpPage);
    MsgBoxEx(e.Description, MsgBoxStyle::kExclamation, QString());
    return false;
  }
  v.SnmpAccessMode = optInfo[51]->isChecked()   ? AccessMode::Adaptive
                     : optInfo[52]->isChecked() ? AccessMode::OwnAddress
                                                : AccessMode::SharedProxy;
  v.SingleMap = optInfo[81]->isChecked();
  v.AlarmFile = options_.AlarmFile();  // stored when chosen
  std::optional<cOptionRefusal> refused;
  try {
    refused = options_.Save(v);
  } catch (...) {
    HandleError(QStringLiteral("frmOption.SaveOptions"));
    return false;
  }
  if (!refused) {
    shown_ = options_.Values();
    return true;
  }
  MsgBoxEx(refused->Description, MsgBoxStyle::kExclamation, QString());
  SSTab1->setCurrentIndex(refused->Page);
  QLineEdit* field = txtInfo[refused->Index];
  field->setText(refused->Fallback);
  field->setFocus();
  field->selectAll();
  return false;
}

quint32 frmOption::GetInspectionHours() const {
  quint32 mask = 0;
  for (int h = 0; h < 24; ++h)
    if (chk31[h]->isChecked()) mask |= 1u << h;
  return mask;
}

void frmOption::SetInspectionHours(quint32 mask) {
  for (int h = 0; h < 24; ++h) chk31[h]->setChecked((mask >> h) & 1u);
}

void frmOption::SetSoundFileEnabled(bool enabled) {
  for (QWidget* w : {static_cast<QWidget*>(cmdSelect), static_cast<QWidget*>(lblFile), static_cast<QWidget*>(lblCap)})
    w->setEnabled(enabled);
}

void frmOption::showEvent(QShowEvent* event) {
  // Every opening shows the stored values, from the first page.
  if (!event->spontaneous()) {
    SSTab1->setCurrentIndex(0);
    LoadOptions();
  }
  QDialog::showEvent(event);
}

void frmOption::cmdApply_Click() {
  if (SaveOptions()) cmdApply->setEnabled(false);
}

void frmOption::cmdOK_Click() {
  if (cmdApply->isEnabled()) cmdApply_Click();
  if (cmdApply->isEnabled()) return;  // a refused field keeps the dialog open
  options_.Unload();
  accept();
}

void frmOption::reject() {
  options_.Unload();
  QDialog::reject();
}

QString frmOption::AskWaveFile() {
  return QFileDialog::getOpenFileName(this, LangText(5), QString(), QStringLiteral("*.wav"));
}

void frmOption::cmdSelect_Click() {
  const QString path = AskWaveFile();
  if (path.isEmpty()) return;
  try {
    options_.SaveAlarmFile(path);
  } catch (...) {
    HandleError(QStringLiteral("frmOption.cmdSelect_Click"));
    return;
  }
  lblFile->setText(path);
  lblFile->setToolTip(path);
}

void frmOption::cmdPlay_Click() {
  const QString path = options_.PlayableAlarmFile();
  if (!path.isEmpty()) SoundService::PlayWave(path);
}
