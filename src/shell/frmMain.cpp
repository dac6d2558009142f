#include "frmMain.h"

#include "CmtsLists.h"
#include "DeviceSearch.h"
#include "DeviceTreeEvents.h"
#include "DeviceWindows.h"
#include "DialogHooks.h"
#include "DirectoryBehaviour.h"
#include "Guarded.h"
#include "HeTransponderSync.h"
#include "MaintenanceSwitch.h"
#include "MapIconZoom.h"
#include "MenuCommands.h"
#include "ModFunction.h"
#include "ModFunctionUi.h"
#include "MyResizer.h"
#include "InputRule.h"
#include "NetworkEditor.h"
#include "OperatorSession.h"
#include "PopupMenus.h"
#include "QVCommonInfo.h"
#include "RegistrationWalk.h"
#include "SnmpEngine.h"
#include "StationRights.h"
#include "TrafficLamps.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "WindowPlace.h"
#include "cCrtInfo.h"
#include "cDba.h"
#include "cDeviceIcons.h"
#include "cDirInfo.h"
#include "cGisMap.h"
#include "cHeInfo.h"
#include "cIniFile.h"
#include "cMapView.h"
#include "cRsDir.h"
#include "cStationOptions.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "frmOption.h"
#include "modDbUpgrade.h"
#include "modErr.h"
#include "modNmsFunction.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QAction>
#include <QInputDialog>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmMain")

namespace {


QIcon Picture(const QString& key) {
  QIcon icon;
  icon.addFile(QStringLiteral(":/pictures/%1_16.png").arg(key), QSize(16, 16));
  icon.addFile(QStringLiteral(":/pictures/%1_32.png").arg(key), QSize(32, 32));
  return icon;
}

}  // namespace

frmMain::frmMain(OperatorSession* session, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      previousHooks_(StationContext::Current().Install<MainWindowHooks>(this)),
      status_([this] { SetPanelText(QStringLiteral("Message"), LangText(34)); }) {
  setObjectName(QStringLiteral("frmMain"));
  BuildMenus();
  BuildToolbar();
  BuildPanes();
  BuildStatusBar();
  // Key preview: the window sees every key before the control with the focus.
  qApp->installEventFilter(this);

  tmrReboot.setInterval(60000);
  tmrFalsh.setInterval(20);
  connect(&tmrReboot, &QTimer::timeout, this, &frmMain::tmrReboot_Timer);
  status_.tmrMsg.start();
  tmrFalsh.start();
  timers_.UnhandledAlarms = [this] { return UnhandledAlarmCount(); };
  AskUnlockMarker = [this] {
    // The marker is a secret: typed unseen.
    return QInputDialog::getText(this, AppTitle(), LangText(72), QLineEdit::Password);
  };
  timers_.Start();

  commands_ = new MenuCommands(*this);
  timers_.OpenHeDebug = [this](const QString& window, const QString& heip, const QString& name) {
    commands_->OpenHeDebug(window, heip, name);
  };
  commands_->Attach();
  // The advanced settings' Apply and OK reach the menus and the map tab at once.
  connect(&gStationOptions(), &cStationOptions::AdvancedApplied, this, &frmMain::ApplyAdvancedMenus);

  // Form_Load.
  TranslateForm(this);
  commands_->SetLanguageMenuChecks();
  Quietly([&] {
    picSpliter->setFixedHeight(UiUnits::TwipsToPixels(30));
    setWindowTitle(AppTitle());
  });
  resize(1000, 680);
}

frmMain::~frmMain() {
  qApp->removeEventFilter(this);
  if (gMainWindowHooks() == this) StationContext::Current().Install<MainWindowHooks>(previousHooks_.get());
}

// LangText numbers: 34
QString frmMain::LangText(int n) { return ::LangText(n); }

QAction* frmMain::AddItem(QMenu* menu, const char* name, const QString& caption, bool checkable) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QLatin1String(name));
  a->setCheckable(checkable);
  return a;
}

QMenu* frmMain::AddMenu(QMenu* parent, const char* name, const QString& caption) {
  QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
  m->setObjectName(QLatin1String(name));
  return m;
}

void frmMain::BuildMenus() {
  mnuWorker = AddMenu(nullptr, "mnuWorker", QStringLiteral("Operator"));
  connect(AddItem(mnuWorker, "mnuWorkLogin", QStringLiteral("Log In Again...")), &QAction::triggered, this, [this] {
    if (session_ && session_->Login()) ApplyWorkerRights();
  });
  connect(AddItem(mnuWorker, "mnuWorkRePass", QStringLiteral("Change Password...")), &QAction::triggered, this,
          [this] {
            if (session_) session_->EditPassWord();
          });
  connect(AddItem(mnuWorker, "mnuWorkManag", QStringLiteral("Manage...")), &QAction::triggered, this, [this] {
    if (!session_) return;
    session_->WorkersManage();
    ApplyWorkerRights();  // rights may have changed
  });
  mnuWorker->addSeparator();
  connect(AddItem(mnuWorker, "mnuExit", QStringLiteral("Exit")), &QAction::triggered, this, &QWidget::close);

  mnuView = AddMenu(nullptr, "mnuView", QStringLiteral("View"));
  AddItem(mnuView, "mnuVTrs", QStringLiteral("Topology"), true)->setChecked(true);
  AddItem(mnuView, "mnuVQuery", QStringLiteral("Search"), true);
  AddItem(mnuView, "mnuVAlarm", QStringLiteral("Alarm Window"), true)->setChecked(true);
  mnuView->addSeparator()->setObjectName(QStringLiteral("mnuViewLine4"));
  QMenu* map = AddMenu(mnuView, "mnuViewMap", QStringLiteral("Map"));
  // The map picture shows until the operator turns it off.
  AddItem(map, "mnuVShowMap", QStringLiteral("Show Map"), true)->setChecked(true);
  AddItem(map, "mnuVLockCoord", QStringLiteral("Lock Device Positions"), true);
  AddItem(map, "mnuVShowLine", QStringLiteral("Show Topology Lines"), true);
  AddItem(map, "mnuVLoadMap", QStringLiteral("Change Map..."));

  mnuTools = AddMenu(nullptr, "mnuTools", QStringLiteral("Tools"));
  QMenu* language = AddMenu(mnuTools, "mnuToolsLanguage", QStringLiteral("Language"));
  AddItem(language, "mnuToolsLanguageChineseSimple", QStringLiteral("Simplified Chinese"), true);
  AddItem(language, "mnuToolsLanguageEnglish", QStringLiteral("English"), true);
  connect(AddItem(mnuTools, "mnuToolsShowDebug", QStringLiteral("Show SNMP Debug Window...")), &QAction::triggered,
          this, &frmMain::ShowEngineWindow);
  Item(QStringLiteral("mnuToolsShowDebug"))->setVisible(false);
  AddItem(mnuTools, "mnuRptHE", QStringLiteral("Summary by Head-End..."));
  AddItem(mnuTools, "mnuToolReport", QStringLiteral("Reports..."));
  AddItem(mnuTools, "mnuPrint", QStringLiteral("Print..."));

  mnuConfig = AddMenu(nullptr, "mnuConfig", QStringLiteral("Settings"));
  connect(AddItem(mnuConfig, "mnuCfgOption", QStringLiteral("Settings Centre...")), &QAction::triggered, this,
          [this] {
            if (!StationRights::HoldsOrSays(StationRights::kSettings)) return;
            const auto texts = [] {
              const cStationOptions& o = gStationOptions();
              return std::tuple{o.ShowTrsMacAddress(), o.ShowTrsIPAddress(), o.ShowHEIPAddress()};
            };
            const auto before = texts();
            frmOption dialog(gStationOptions(), this);
            dialog.exec();
            // New node-text options redraw every node.
            if (texts() != before) tree_->RedrawFaces();
          });
  AddItem(mnuConfig, "mnuCfgOptionAdv", QStringLiteral("Advanced Settings..."))->setVisible(false);
  AddItem(mnuConfig, "mnuCfgAlmPrpMdf", QStringLiteral("Calibrate Thresholds..."));
  AddItem(mnuConfig, "mnuConfigDb", QStringLiteral("Database Maintenance..."));
  AddItem(mnuConfig, "mnuBackDB", QStringLiteral("Database Backup..."));
  mnuConfig->addSeparator();
  AddItem(mnuConfig, "mnuCompressDB", QStringLiteral("Compact Database on Exit"), true);

  mnuHelp = AddMenu(nullptr, "mnuHelp", QStringLiteral("Help"));
  connect(AddItem(mnuHelp, "mnuAbout", QStringLiteral("About...")), &QAction::triggered, this, [this] {
    if (services_.ShowAbout) services_.ShowAbout();
  });

  // Pop-up menus: top-level menus that are hidden and opened over an object.
  PopupMenus::Build(menuBar());
  mnuDir = findChild<QMenu*>(QStringLiteral("mnuDir"));
  mnuHe = findChild<QMenu*>(QStringLiteral("mnuHe"));
  mnuTrs = findChild<QMenu*>(QStringLiteral("mnuTrs"));
  connect(Item(QStringLiteral("mnuHEProperty")), &QAction::triggered, this, [this] {
    if (StationRights::HoldsOrSays(StationRights::kProperties)) ShowSelectedProperty();
  });
  connect(Item(QStringLiteral("mnuHeTrsDownReReg")), &QAction::triggered, this, [this] {
    const auto trs = TrsSelected();
    if (const auto he = trs ? trs->ToHEInfo() : nullptr)
      Guarded(QStringLiteral("frmMain.mnuHeTrsDownReReg_Click"), [&] { he->TrsRegRereg(); });
  });
  Item(QStringLiteral("mnuHeTrsDownReReg"))->setVisible(false);
  // The directory and head-end menus delete the selected node as the Delete key does.
  for (const char* item : {"mnuDirDel", "mnuHeDel"})
    connect(Item(QLatin1String(item)), &QAction::triggered, this, &frmMain::DeleteSelectedDevice);
  // Offered whatever the operator's rights: a refused click says what it needs.
  connect(Item(QStringLiteral("mnuTrsProperty")), &QAction::triggered, this, [this] {
    if (StationRights::HoldsOrSays(StationRights::kProperties)) ShowSelectedProperty();
  });
  connect(Item(QStringLiteral("mnuTrsDelete")), &QAction::triggered, this, &frmMain::DeleteSelectedTrs);
  connect(Item(QStringLiteral("mnuTrsPanel")), &QAction::triggered, this, [this] {
    if (StationRights::HoldsOrSays(StationRights::kProperties)) mnuTrsPanel_Click();
  });
  mnuMap = AddMenu(nullptr, "mnuMap", QStringLiteral("Map"));
  connect(AddItem(mnuMap, "mnuMapUP", QStringLiteral("Up One Level")), &QAction::triggered, this,
          &frmMain::mnuMapUP_Click);
  // The map pop-up's twins of the view menu's map switches: a click turns the view
  // menu's tick over, and the twin shows the same tick.
  for (const auto& [twin, item, caption] : {std::tuple{"mnuMapLockCoord", "mnuVLockCoord", "Lock Device Positions"},
                                           std::tuple{"mnuMapShowMap", "mnuVShowMap", "Show Map"}}) {
    QAction* t = AddItem(mnuMap, twin, QLatin1String(caption), true);
    QAction* v = Item(QLatin1String(item));
    t->setChecked(v->isChecked());
    connect(t, &QAction::triggered, v, [v] { v->setChecked(!v->isChecked()); });
    connect(v, &QAction::toggled, t, &QAction::setChecked);
  }
  mnuLog = AddMenu(nullptr, "mnuLog", QStringLiteral("Alarm"));
  connect(AddItem(mnuLog, "mnuLogFind", QStringLiteral("Find Device")), &QAction::triggered, this,
          [this] { alarms_->mnuLogFind_Click(); });
  AddItem(mnuLog, "mnuLogPrint", QStringLiteral("Print..."));
  mnuLog->addSeparator();
  AddItem(mnuLog, "mnuLogHistoryCrt", QStringLiteral("Alarm History of the Parameter..."));
  AddItem(mnuLog, "mnuLogHistory", QStringLiteral("Alarm History of the Device..."));
  AddItem(mnuLog, "mnuLogDelete", QStringLiteral("Delete Alarm History"));
  mnuLog->addSeparator();
  AddItem(mnuLog, "mnuLogProperty", QStringLiteral("Device Properties..."));
}

void frmMain::ApplyAdvancedMenus(const cAdvancedMenus& menus) {
  Item(QStringLiteral("mnuToolReport"))->setVisible(menus.mnuToolReport);
  SetGisVisiable(menus.GisMap);
  Item(QStringLiteral("mnuToolsLanguage"))->setVisible(menus.mnuToolsLanguage);
  // As at login: shown by its switch; a want of its right is said when it is chosen.
  Item(QStringLiteral("mnuCfgAlmPrpMdf"))->setVisible(menus.mnuCfgAlmPrpMdf);
  Item(QStringLiteral("mnuHeDebug"))->setVisible(menus.mnuHeDebug);
}

void frmMain::BuildToolbar() {
  Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  Toolbar1->setMovable(false);
  Toolbar1->setIconSize(QSize(32, 32));
  Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  const std::pair<const char*, const char*> buttons[] = {{"Trs", "Topology"}, {"Query", "Search"},
                                                         {"Alarm", "Alarms"}, {"Map", "Map"},
                                                         {"UP", "Up"},        {"Beep", "Sound"},
                                                         {"Calc", "Calculator"}, {"Print", "Print"}};
  for (const auto& [key, caption] : buttons) {
    QAction* a = Toolbar1->addAction(Picture(QLatin1String(key)), QLatin1String(caption));
    a->setProperty("Key", QLatin1String(key));
  }
  connect(Toolbar1, &QToolBar::actionTriggered, this,
          [this](QAction* a) { Toolbar1_ButtonClick(a->property("Key").toString()); });
}

void frmMain::BuildPanes() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  picSpliter = new QFrame(central);
  picSpliter->setObjectName(QStringLiteral("picSpliter"));
  picSpliter->setFrameShape(QFrame::HLine);
  picSpliter->setFrameShadow(QFrame::Sunken);
  column->addWidget(picSpliter);

  rsR = new MyResizer(central);
  rsR->setObjectName(QStringLiteral("rsR"));
  column->addWidget(rsR, 1);

  // Left pane: the device tree and the query frame.
  tabLeft = new QTabWidget(rsR);
  tabLeft->setObjectName(QStringLiteral("tabLeft"));
  tvTrs = new QTreeWidget;
  tvTrs->setObjectName(QStringLiteral("tvTrs"));
  tvTrs->setHeaderHidden(true);
  tabLeft->addTab(tvTrs, QStringLiteral("Topology"));


  // Right pane: device list, map, unhandled alarms, alarm log.
  tabRight = new QTabWidget(rsR);
  tabRight->setObjectName(QStringLiteral("tabRight"));
  fraListview = new QFrame;
  fraListview->setObjectName(QStringLiteral("fraListview"));
  auto* listColumn = new QVBoxLayout(fraListview);
  listColumn->setContentsMargins(0, 0, 0, 0);
  lvTrs = new QTreeWidget(fraListview);
  lvTrs->setObjectName(QStringLiteral("lvTrs"));
  lvTrs->setRootIsDecorated(false);
  lvTrs->setUniformRowHeights(true);
  lvTrs->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvTrs->setEditTriggers(QAbstractItemView::NoEditTriggers);
  listColumn->addWidget(lvTrs, 1);
  lblLV = new QLabel(fraListview);
  lblLV->setObjectName(QStringLiteral("lblLV"));
  listColumn->addWidget(lblLV);
  tree_ = std::make_unique<cDeviceTree>(tvTrs);
  list_ = std::make_unique<cDeviceList>(lvTrs, lblLV);
  {
    cDeviceList::Hooks h;
    h.ShowProperty = [this](const std::shared_ptr<cDirInfo>& dir) {
      Guarded(QStringLiteral("frmMain.lvTrs_DblClick"), [&] { dirs_->ShowProperty(dir); });
    };
    h.GoUp = [this] {
      QTreeWidgetItem* node = tvTrs->currentItem();
      if (!tvTrs->isVisible() || !node || !node->parent()) return false;
      SelectTreeNode(node->parent());
      return true;
    };
    h.RestoreMapCursor = [this] {
      if (gis_) gis_->RestoreMapCursor();
    };
    h.PopupMenu = [this](const std::shared_ptr<cDirInfo>& dir) { dirs_->PopupMenu(dir); };
    h.DeleteSelectedDevice = [this] { DeleteSelectedDevice(); };
    h.FindNode = [this](const QString& key) { return tree_->FindNodeByKey(key); };
    list_->SetHooks(std::move(h));
  }
  behaviour_ = std::make_unique<DeviceBehaviour>(*tree_, *list_, this);
  behaviour_->MapShown = [this] { return tabRight->currentIndex() == 1; };
  behaviour_->RedrawOnMap = [this](const cTrsInfo& trs) {
    const auto dir = trs.DirInfo();
    if (dir && gis_->GetMyGisDir(dir) == gCrtInfo().RootDirInMap) gis_->ShowInGIS(dir);
  };
  dirs_ = std::make_unique<DirectoryBehaviour>(*tree_, *behaviour_, this);
  dirs_->RedrawOnMap = [this](const std::shared_ptr<cDirInfo>& dir) {
    if (tabRight->currentIndex() == 1 && gis_->GetMyGisDir(dir) == gCrtInfo().RootDirInMap) gis_->ShowInGIS(dir);
  };
  dirs_->CurrentOperator = [this] { return PopupOperator(); };
  list_->SetListColumns(QStringLiteral("Trs"));
  editor_ = std::make_unique<NetworkEditor>(*tree_, *list_, nullptr, *behaviour_);
  DeviceTreeEvents::Hooks treeHooks;
  treeHooks.SelectTreeNode = [this](QTreeWidgetItem* node) { SelectTreeNode(node); };
  treeHooks.PopupMenu = [this](const std::shared_ptr<cDirInfo>& dir) { dirs_->PopupMenu(dir); };
  treeHooks.ShowProperty = [this](const std::shared_ptr<cDirInfo>& dir) {
    bool shown = false;
    Guarded(QStringLiteral("frmMain.tvTrs_DblClick"), [&] { shown = dirs_->ShowProperty(dir); });
    return shown;
  };
  treeHooks.DeleteSelectedDevice = [this] { DeleteSelectedDevice(); };
  treeHooks.DropToDir = [](const std::shared_ptr<cDirInfo>& source, const std::shared_ptr<cDirInfo>& target) {
    bool moved = false;
    Guarded(QStringLiteral("frmMain.tvTrs_DragDrop"), [&] { moved = cRsDir::DropToDir(source, target); });
    return moved;
  };
  treeEvents_ = new DeviceTreeEvents(tvTrs, std::move(treeHooks));
  connect(tvTrs, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { treeEvents_->tvTrs_NodeClick(node); });
  tabRight->addTab(fraListview, QStringLiteral("Devices"));
  picMap = new cMapView;
  tabRight->addTab(picMap, QStringLiteral("Map"));
  BuildMap();
  fraAlarm = new QFrame;
  fraAlarm->setObjectName(QStringLiteral("fraAlarm"));
  auto* alarmColumn = new QVBoxLayout(fraAlarm);
  alarmColumn->setContentsMargins(0, 0, 0, 0);
  lvAlarm = new QTreeWidget(fraAlarm);
  lvAlarm->setObjectName(QStringLiteral("lvAlarm"));
  alarmColumn->addWidget(lvAlarm, 1);
  fraAlarmHandel = new QGroupBox(fraAlarm);
  fraAlarmHandel->setObjectName(QStringLiteral("fraAlarmHandel"));
  auto* handle = new QHBoxLayout(fraAlarmHandel);
  cboAlarmHandel = new QComboBox;
  cboAlarmHandel->setObjectName(QStringLiteral("cboAlarmHandel"));
  cboAlarmHandel->setEditable(true);
  // The text is stored in the alarm's history row: no longer than its column.
  InputRule::Text(cboAlarmHandel, [] { return LangText(81); }, ColumnWidth(QStringLiteral("LogTrap"), QStringLiteral("HndMessage")),
                  false);
  handle->addWidget(cboAlarmHandel, 1);
  cmdAlarmHandel = new QPushButton(QStringLiteral("Confirm"));
  cmdAlarmHandel->setObjectName(QStringLiteral("cmdAlarmHandel"));
  handle->addWidget(cmdAlarmHandel);
  cmdAlarmHandelSetting = new QPushButton(QStringLiteral("Texts..."));
  cmdAlarmHandelSetting->setObjectName(QStringLiteral("cmdAlarmHandelSetting"));
  handle->addWidget(cmdAlarmHandelSetting);
  alarmColumn->addWidget(fraAlarmHandel);
  tabRight->addTab(fraAlarm, QStringLiteral("Unhandled Alarms"));
  lvLogAlarm = new QTreeWidget;
  lvLogAlarm->setObjectName(QStringLiteral("lvLogAlarm"));
  tabRight->addTab(lvLogAlarm, QStringLiteral("Alarm Log"));
  alarms_ = std::make_unique<cAlarmLists>(lvAlarm, lvLogAlarm);
  editor_->SetAlarmList(lvAlarm);
  connect(cmdAlarmHandel, &QPushButton::clicked, this, [this] {
    Guarded(QStringLiteral("frmMain.cmdAlarmHandel_Click"),
            [&] { alarms_->ConfirmSelected(InputRule::Of(cboAlarmHandel)->Checked(), LoginName()); });
  });
  connect(cmdAlarmHandelSetting, &QPushButton::clicked, this, &frmMain::cmdAlarmHandelSetting_Click);
  alarms_->SetHooks({[this](const QString& key) { LocateTrs(key); },
                     [this](const QPoint& at) { mnuLog->popup(at); }});
  // The query frame searches the tree's nodes and fills the device list.
  search_ = new DeviceSearch(*tree_, *list_, *tabRight);
  fraQuery = search_;
  cboSerch = search_->cboSerch;
  txtSerch0 = search_->txtSerch0;
  txtSerch1 = search_->txtSerch1;
  cboUseState = search_->cboUseState;
  cboHE = search_->cboHE;
  cmdSerch = search_->cmdSerch;
  cmdStop = search_->cmdStop;
  tabLeft->addTab(fraQuery, QStringLiteral("Search"));
  connect(tabLeft, &QTabWidget::currentChanged, this, &frmMain::tabLeft_Click);
  connect(tabRight, &QTabWidget::currentChanged, this, &frmMain::tabRight_Click);
  rsR->SetMinControlSize1(2400);
  // The left pane's design width: the tree's node texts carry addresses.
  tabLeft->resize(UiUnits::TwipsToPixels(3900), tabLeft->height());
  setCentralWidget(central);

  cmdTest = new QPushButton(QStringLiteral("Test"), this);
  cmdTest->setObjectName(QStringLiteral("cmdTest"));
  cmdTest->hide();
}

void frmMain::BuildMap() {
  const auto ticked = [this](const char* item) {
    return [this, item] {
      QAction* a = Item(QLatin1String(item));
      return a && a->isChecked();
    };
  };
  cGisMap::Hooks hooks;
  hooks.MapTabShown = [this] { return tabRight->currentIndex() == 1; };
  hooks.DirSelected = [this] { return DirSelected(); };
  hooks.SelectedNode = [this] { return tvTrs->currentItem(); };
  hooks.SelectTreeNode = [this](QTreeWidgetItem* node) { SelectTreeNode(node); };
  hooks.PopupMapMenu = [this] { mnuMap->popup(QCursor::pos()); };
  // A right click on an icon opens the node's own menu, as in the tree.
  hooks.PopupMenu = [this](const std::shared_ptr<cDirInfo>& dir) { dirs_->PopupMenu(dir); };
  // A device's icon opens the device's property window; a directory's own window comes
  // with the directory commands.
  hooks.ShowProperty = [this](const std::shared_ptr<cDirInfo>& dir) {
    if (const auto trs = dir->IncludedTrs())
      Guarded(QStringLiteral("frmMain.img_DblClick"), [&] { behaviour_->ShowProperty(*trs); });
  };
  hooks.ShowMap = ticked("mnuVShowMap");
  hooks.ShowLine = ticked("mnuVShowLine");
  hooks.LockCoord = ticked("mnuVLockCoord");
  hooks.SingleMap = [] { return gStationOptions().SingleMap(); };
  hooks.SaveDir = [](const cDirInfo& dir) { gDba().DirSave(dir); };
  hooks.StatusText = [](const QString& text) { ShowStatusMessage(text, true); };
  hooks.ChoosePicture = [this](const QString& folder) { return cGisMap::ChooseMapPicture(this, folder); };
  gis_ = std::make_unique<cGisMap>(*tree_, picMap, std::move(hooks));
  connect(&tmrFalsh, &QTimer::timeout, this, [this] { gis_->tmrFalsh_Timer(); });
  connect(Item(QStringLiteral("mnuVShowMap")), &QAction::toggled, this, [this] { gis_->PaintMap(); });
  connect(Item(QStringLiteral("mnuVShowLine")), &QAction::toggled, picMap, &cMapView::SetLinesVisible);
  connect(tabRight, &QTabWidget::currentChanged, this, [this](int index) {
    // Coming to the map tab shows the selected node's map.
    if (index == 1) SelectTreeNode(tvTrs->currentItem());
  });
}

void frmMain::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("STBar"));
  bar->setSizeGripEnabled(true);
  // Panels carry no object name: their texts are the program's, not the language table's.
  const auto panel = [&](const QString& key, int stretch) {
    auto* l = new QLabel(bar);
    l->setProperty("PanelKey", key);
    l->setFrameShape(QFrame::NoFrame);
    l->setContentsMargins(4, 0, 4, 0);
    bar->addPermanentWidget(l, stretch);
    panels_.insert(key, l);
    return l;
  };
  // The message's picture sits at the bar's left end, where the maintenance click is.
  panel(QStringLiteral("InfoRed"), 0)->setPixmap(QPixmap(QStringLiteral(":/pictures/InfoRed_16.png")));
  panel(QStringLiteral("InfoGreen"), 0)->setPixmap(QPixmap(QStringLiteral(":/pictures/InfoGreen_16.png")));
  panels_[QStringLiteral("InfoRed")]->hide();
  panel(QStringLiteral("Message"), 1)->setMinimumWidth(120);
  // Its mouse reaches the window through the key-preview filter on the application.
  panel(QStringLiteral("Worker"), 0)->setMinimumWidth(160);
  panel(QStringLiteral("Date"), 0)->setMinimumWidth(90);

  // The traffic lamps: send, receive, retry, time-out, trap, bad datagram, SNMP error.
  // Each is a label captioned from the language table, so the operator can tell them apart.
  Picture1 = new QFrame(bar);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setFocusPolicy(Qt::ClickFocus);
  auto* lamps = new QHBoxLayout(Picture1);
  lamps->setContentsMargins(2, 1, 2, 1);
  lamps->setSpacing(2);
  QFont small = bar->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  for (const char* name : {"shpSend", "shpReceive", "shpRetry", "shpTimeOut", "shpTrap", "shpErrReceive",
                           "shpErrSNMP"}) {
    auto* lamp = new QLabel(Picture1);
    lamp->setObjectName(QLatin1String(name));
    lamp->setFont(small);
    lamp->setAlignment(Qt::AlignCenter);
    lamp->setStyleSheet(QLatin1String(TrafficLamps::kUnlitStyle));
    lamps->addWidget(lamp);
  }
  bar->addPermanentWidget(Picture1, 0);
}

QAction* frmMain::Item(const QString& name) const {
  if (QAction* a = findChild<QAction*>(name)) return a;
  if (QMenu* m = findChild<QMenu*>(name)) return m->menuAction();
  return nullptr;
}

void frmMain::LoadFace() {
  if (services_.RebootAvailable) tmrReboot.start();
  gRebootFlag = false;
  RebootClock.Arm(services_.Now().date());
  ApplyWorkerRights();
  InitMainForm();
  LoadDeviceIcons();
  LoadTree();
  LoadUnhandledAlarms();
  LoadAlarmLog();
  LoadViewOptions();
  if (services_.LoadServiceWindows) services_.LoadServiceWindows();
  SelectRootNode();
  if (services_.HideSplash) services_.HideSplash();
  LoadAlarmHandelMessages();
}

void frmMain::LoadAlarmHandelMessages() { cAlarmLists::LoadAlarmHandelMessages(cboAlarmHandel); }

void frmMain::cmdAlarmHandelSetting_Click() {
  if (services_.ShowAlarmHandelMessage) services_.ShowAlarmHandelMessage();
  LoadAlarmHandelMessages();
}

void frmMain::LoadDeviceIcons() { gDeviceIcons().LoadDeviceIcons(); }

void frmMain::LoadTree() { tree_->LoadTree(); }

void frmMain::SelectRootNode() {
  if (tvTrs->topLevelItemCount() > 0) SelectTreeNode(tvTrs->topLevelItem(0));
}

void frmMain::SelectTreeNode(QTreeWidgetItem* node) {
  if (!node) return;
  tvTrs->setCurrentItem(node);
  node->setSelected(true);
  gCrtInfo().objDrag = node;
  if (!GetDirByNodeKey(KeyOf(node))) return;
  // The map tab (1) draws the node on the map and its icon grows again from the start;
  // the list keeps what it shows.
  if (tabRight->currentIndex() == 1) {
    gis_->ShowInGIS(GetDirByNodeKey(KeyOf(node)));
    gIconZoomStep = 0;
    return;
  }
  ShowDirContent(node);
}

void frmMain::ShowDirContent(const QTreeWidgetItem* node) {
  const auto dir = node ? GetDirByNodeKey(KeyOf(node)) : nullptr;
  if (!dir) return;
  // A CMTS's node shows its channels, a channel's node its cable modems.
  if (CmtsLists* cmts = gCmtsLists(); cmts && cmts->ShowDirContent(*dir)) {
    lblLV->setText(FullPath(node));
    return;
  }
  list_->ShowDirTransponders(node);
}

void frmMain::InitMainForm() {
  tabLeft->setCurrentIndex(0);
  tabRight->setCurrentIndex(0);
  tvTrs->setFocus();
  lvTrs->setFocus();
  SetPanelText(QStringLiteral("Date"), services_.Now().date().toString(QStringLiteral("yyyy-MM-dd")));
  SetMaintenanceMode(false);
  for (QMenu* m : {mnuView, mnuMap, mnuTrs, mnuLog, mnuDir, mnuHe}) m->menuAction()->setVisible(false);
  Quietly([&] {
    const QString access = gIniFile().GetString(QStringLiteral("SysOption"), QStringLiteral("HecDetailAccess"),
                                                QStringLiteral("0"));
    double n = 0;
    Item(QStringLiteral("mnuHeDebug"))->setVisible(access.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
                                                   (ReadNumber(access, &n) && n != 0));
  });
  Quietly([&] {
    const QString gis = gIniFile().GetString(QStringLiteral("SysOption"), QStringLiteral("GisEnable"),
                                             QStringLiteral("True"));
    double n = 0;
    SetGisVisiable(gis.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || (ReadNumber(gis, &n) && n != 0));
  });
}

void frmMain::SetGisVisiable(bool GisVisiable) {
  if (QAction* a = Item(QStringLiteral("mnuViewMap"))) a->setVisible(GisVisiable);
  if (QAction* a = Item(QStringLiteral("mnuViewLine4"))) a->setVisible(GisVisiable);
  tabRight->setTabVisible(1, GisVisiable);
}

void frmMain::SetMaintenanceMode(bool on) {
  messageInset_ = on;
  QLabel* message = panels_.value(QStringLiteral("Message"));
  message->setFrameShape(on ? QFrame::Panel : QFrame::NoFrame);
  message->setFrameShadow(QFrame::Sunken);
  panels_.value(QStringLiteral("InfoRed"))->setVisible(on);
  panels_.value(QStringLiteral("InfoGreen"))->setVisible(!on);
  gCrtInfo().IsDebug = on;
  for (const char* item : {"mnuCfgOptionAdv", "mnuToolsShowDebug", "mnuHeTrsDownReReg"})
    if (QAction* a = Item(QLatin1String(item))) a->setVisible(on);
}

void frmMain::STBar_MouseDown(Qt::KeyboardModifiers modifiers, int x) {
  if (!MaintenanceSwitch::IsSwitchClick(modifiers, UiUnits::PixelsToTwips(x))) return;
  const bool on = !messageInset_;
  // Entering asks for the station's unlock marker when it has one.
  if (on && !MaintenanceSwitch::MayEnter(gIniFile(), AskUnlockMarker)) return;
  SetMaintenanceMode(on);
  Quietly([&] { MaintenanceSwitch::Log(on, LoginName()); });
}

void frmMain::STBar_DblClick() {
  const QString token = MaintenanceSwitch::LocateToken(PanelText(QStringLiteral("Message")));
  if (!token.isEmpty()) LocateTrs(token);
}

void frmMain::LocateTrs(const QString& key) {
  std::shared_ptr<cTrsInfo> trs;
  if (IsMacHex(key)) {
    trs = gTrsInfos().Item(key.startsWith(QLatin1String("0X")) ? key : QStringLiteral("0X") + key);
  } else {
    const IpPort at = ParseIpPort(key);
    trs = gTrsInfos().Item(key);
    if (!trs && !at.Ip.isEmpty()) trs = FindTrsByAddress(at.Ip, at.Port);
  }
  if (!trs) return;
  if (QTreeWidgetItem* node = tree_->GetNodeByDirId(trs->DirID)) {
    tabLeft->setCurrentIndex(0);
    tvTrs->scrollToItem(node);
    SelectTreeNode(node);
    tvTrs->setFocus();
  }
}

int frmMain::UnhandledAlarmCount() const { return lvAlarm->topLevelItemCount(); }

void frmMain::mnuMapUP_Click() {
  QTreeWidgetItem* node = tvTrs->currentItem();
  if (node && node->parent()) SelectTreeNode(node->parent());
}

void frmMain::ShowEngineWindow() {
  if (services_.ShowEngineWindow) services_.ShowEngineWindow();
}

void frmMain::Toolbar1_ButtonClick(const QString& key) {
  // Every error is ignored: the toolbar goes on as if the command had done nothing.
  Quietly([&] {
    const auto trigger = [&](const char* item) {
      if (QAction* a = Item(QLatin1String(item))) a->trigger();
    };
    if (key == QLatin1String("Trs"))
      trigger("mnuVTrs");
    else if (key == QLatin1String("Query"))
      trigger("mnuVQuery");
    else if (key == QLatin1String("Alarm"))
      trigger("mnuVAlarm");
    else if (key == QLatin1String("UP"))
      mnuMapUP_Click();
    else if (key == QLatin1String("Beep"))
      ToggleAlarmSound();
    else if (key == QLatin1String("Calc"))
      StartCalculator();
    else if (key == QLatin1String("Print"))
      trigger("mnuPrint");
  });
}

void frmMain::ShowBeepPicture(bool on) {
  for (QAction* a : Toolbar1->actions())
    if (a->property("Key").toString() == QLatin1String("Beep"))
    {
      a->setIcon(Picture(on ? QStringLiteral("Beep") : QStringLiteral("DeBeep")));
      a->setProperty("Picture", on ? QStringLiteral("Beep") : QStringLiteral("DeBeep"));
    }
}

void frmMain::ToggleAlarmSound() {
  double n = 0;
  // A stored value that is no number changes nothing.
  if (!ReadNumber(gCommonInfo().CommInfo(QStringLiteral("chkWav")), &n)) return;
  gStationOptions().SetAlarmSound(n != 1);
  const bool on = ReadNumber(gCommonInfo().CommInfo(QStringLiteral("chkWav")), &n) && n == 1;
  ShowBeepPicture(on);
}

void frmMain::StartCalculator() {
  // The program and its arguments, split without a shell.
  QStringList command = QProcess::splitCommand(
      gIniFile().GetString(QStringLiteral("SysOption"), QStringLiteral("Calculator"), QString()));
  if (command.isEmpty()) {
    ShowStatusMessage(LangText(70), true);
    return;
  }
  const QString program = command.takeFirst();
  if (!QProcess::startDetached(program, command)) ShowStatusMessage(LangText(71) + program, true);
}

void frmMain::mnuVLockCoord_Click() {
  QAction* a = Item(QStringLiteral("mnuVLockCoord"));
  a->setChecked(!a->isChecked());
}

void frmMain::mnuVShowLine_Click() {
  QAction* a = Item(QStringLiteral("mnuVShowLine"));
  a->setChecked(!a->isChecked());
}

void frmMain::LoadViewOptions() {
  QCoreApplication::processEvents();
  const QString section = QStringLiteral("FormFace");
  Quietly([&] {
    if (gIniFile().GetString(section, QStringLiteral("LockCoord"), QStringLiteral("True")) == QLatin1String("True"))
      mnuVLockCoord_Click();
  });
  Quietly([&] {
    if (gIniFile().GetString(section, QStringLiteral("ShowLine"), QStringLiteral("True")) == QLatin1String("True"))
      mnuVShowLine_Click();
  });
  Quietly([&] {
    double n = 0;
    if (!ReadNumber(gCommonInfo().CommInfo(QStringLiteral("chkWav")), &n)) return;
    ShowBeepPicture(n == 1);
  });
  // The place the window had when it was last closed, on a screen there is now.
  Quietly([&] {
    if (const auto place = WindowPlace::Read(gIniFile())) place->ApplyTo(*this);
  });
}

void frmMain::SaveViewOptions() {
  const QString section = QStringLiteral("FormFace");
  const auto tick = [&](const char* item) {
    QAction* a = Item(QLatin1String(item));
    return a && a->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
  };
  gIniFile().SetString(section, QStringLiteral("LeftList"), tick("mnuVTrs"));
  gIniFile().SetString(section, QStringLiteral("BottomList"), tick("mnuVAlarm"));
  gIniFile().SetString(section, QStringLiteral("LockCoord"), tick("mnuVLockCoord"));
  gIniFile().SetString(section, QStringLiteral("ShowLine"), tick("mnuVShowLine"));
  WindowPlace::Of(*this).Write(gIniFile());
}

std::shared_ptr<cDirInfo> frmMain::DirSelected() {
  // Tree nodes and device-list rows carry the key of their directory node.
  if (auto* const* item = std::get_if<QTreeWidgetItem*>(&gCrtInfo().objDrag); item && *item)
    return GetDirByNodeKey(KeyOf(*item));
  return nullptr;
}

std::shared_ptr<cDirInfo> frmMain::SelectedTreeDir() {
  const QTreeWidgetItem* node = tvTrs->currentItem();
  if (!node || !node->isSelected()) return nullptr;
  return GetDirByNodeKey(KeyOf(node));
}

std::shared_ptr<cTrsInfo> frmMain::TrsSelected() {
  const auto dir = DirSelected();
  return dir ? dir->IncludedTrs() : nullptr;
}

void frmMain::tabLeft_Click(int tab) {
  if (tab == 0)
    tvTrs->setFocus();
  else if (tab == 1)
    search_->InitQueryFrame();
}

void frmMain::tabRight_Click(int tab) {
  if (tab == 0)
    lvTrs->setFocus();
  else if (tab == 3)
    lvLogAlarm->setFocus();
}

void frmMain::SetServices(Services services) {
  services_ = std::move(services);
  commands_->SetLanguage = services_.SetLanguage;
  commands_->ShowAbout = services_.ShowAbout;
}

void frmMain::SubscribeEngine(SnmpEngine& engine) {
  commands_->SetEngine(&engine);
  // The head-ends' transponder lists add and delete devices through the tree's editing.
  HeTransponderSync& sync = engine.HeSync();
  const QPointer<frmMain> w(this);
  sync.GetOrCreateTrs = [w](const QString& key, const QString& heKey, const QString& mac, const QString& address) {
    return w ? w->editor_->GetOrCreateTrs(key, heKey, mac, address) : nullptr;
  };
  sync.DeleteNodeTree = [w](qint32 dirId) {
    if (QTreeWidgetItem* node = w ? w->tree_->GetNodeByDirId(dirId) : nullptr) w->editor_->DeleteNodeTree(node);
  };
  sync.AddHeadEndDevice = [w](qint32 dirId, const QString& key, qint32 type) {
    if (w) w->editor_->AddHeadEndDevice(dirId, key, type);
  };
  sync.ShowMovedHeNode = [w](qint32 dirId) {
    QTreeWidgetItem* node = w ? w->tree_->GetNodeByDirId(dirId) : nullptr;
    if (!node) return;
    if (!w->tvTrs->currentItem()) w->SelectTreeNode(node);
    node->setExpanded(false);
  };
  sync.ListShown = [w] {
    if (!w) return;
    if (w->tabRight->currentIndex() == 1) w->gis_->RedrawTP(w->gis_->GetMyGisDir(w->DirSelected()));
    w->SelectTreeNode(w->tvTrs->currentItem());
  };
  connect(&engine, &SnmpEngine::UpDateTrsState, this, &frmMain::mSnmp_UpDateTrsState);
  // The traffic lamps take the colours of the engine window's.
  connect(&engine.Lamps(), &TrafficLamps::Faded, this, [this, lamps = &engine.Lamps()] {
    for (qint16 kind : TrafficLamps::kKinds)
      if (auto* lamp = Picture1->findChild<QFrame*>(TrafficLamps::LampName(kind))) {
        const QString css = lamps->StyleOf(kind);
        if (lamp->styleSheet() != css) lamp->setStyleSheet(css);
      }
  });
  // The registration walk redraws the devices it moves.
  engine.Walk().Face = [w = QPointer<frmMain>(this)](cTrsInfo& trs) {
    if (w) w->behaviour_->UpdateFace(trs);
  };
}

void frmMain::mSnmp_UpDateTrsState(const std::shared_ptr<cTrsInfo>& trs) {
  if (trs) behaviour_->UpdateFace(*trs);
}

void frmMain::DeleteSelectedDevice() {
  cCrtInfo& crt = gCrtInfo();
  const auto* held = std::get_if<QTreeWidgetItem*>(&crt.objDrag);
  if (!held || !*held) return;
  // Deleting needs the delete right and the unlock switch, whoever asks.
  if (!crt.SystemUnLoacked || !chkAuth(StationRights::kDelete)) return StationRights::Refuse(StationRights::kDelete);
  QTreeWidgetItem* node = tree_->FindNodeByKey(KeyOf(*held));
  if (!node) return;
  if (node->childCount() > 0 && MsgBoxEx(LangText(35), 33, LangText(18)) == 2) return;
  editor_->DeleteNodeTree(node);
  QWidget* active = focusWidget();
  if (active == tvTrs)
    SelectTreeNode(tvTrs->currentItem());
  else if (active == lvTrs && lvTrs->currentItem())
    crt.objDrag = lvTrs->currentItem();
  else
    crt.objDrag = std::monostate{};
  if (const auto dir = DirSelected())
    Guarded(QStringLiteral("frmMain.DeleteSelectedDevice"), [&] { gis_->RedrawTP(gis_->GetMyGisDir(dir)); });
}

// LangText numbers: 6, 7, 18
void frmMain::DeleteSelectedTrs() {
  const auto trs = TrsSelected();
  if (!trs) return;
  // Like the menu commands: the delete right and the unlock switch.
  if (!gCrtInfo().SystemUnLoacked || !chkAuth(StationRights::kDelete)) return StationRights::Refuse(StationRights::kDelete);
  if (gStationOptions().AskBeforeDeviceDelete() &&
      MsgBoxEx(LangText(6) + trs->TrsIndex + QStringLiteral("]，\n") + LangText(7), 49, LangText(18)) == 2)
    return;
  editor_->DeleteNodeTree(tree_->GetNodeByDirId(trs->DirID));
  SelectTreeNode(tvTrs->currentItem());
  if (const auto dir = DirSelected())
    Guarded(QStringLiteral("frmMain.DeleteSelectedTrs"), [&] { gis_->RedrawTP(gis_->GetMyGisDir(dir)); });
}

PopupMenuState::Operator frmMain::PopupOperator() {
  PopupMenuState::Operator op;
  op.MaintenanceMode = messageInset_;
  op.ShiftAlone = gCrtInfo().KeyboardShift == static_cast<int>(Qt::ShiftModifier);
  return op;
}

void frmMain::ShowSelectedProperty() {
  // A directory node's own property window comes with the directory commands.
  if (const auto trs = TrsSelected()) Guarded(QStringLiteral("frmMain.mnuTrsProperty_Click"), [&] { behaviour_->ShowProperty(*trs); });
}

void frmMain::mnuTrsPanel_Click() {
  const auto trs = TrsSelected();
  if (!trs || trs->DownFlag != cTrsInfo::kRegistered) return;
  if (DeviceWindows* windows = gDeviceWindows()) Guarded(QStringLiteral("frmMain.mnuTrsPanel_Click"), [&] { windows->ShowPanel(*trs, this); });
}

void frmMain::tmrReboot_Timer() {
  if (!RebootClock.Tick(services_.Now())) return;
  if (QAction* a = Item(QStringLiteral("mnuCompressDB"))) a->setChecked(true);
  gRebootFlag = true;
  tmrReboot.stop();
  close();
}

void frmMain::QueryUnload() {
  Quietly([&] { gExitLoginName = session_ ? session_->LoginName() : QString(); });
  Quietly([&] { SaveViewOptions(); });
  Quietly([&] {
    if (services_.DeleteHeRoutes) services_.DeleteHeRoutes();
  });
  Quietly([&] {
    QAction* compress = Item(QStringLiteral("mnuCompressDB"));
    if (compress && compress->isChecked() && services_.PackDatabase) services_.PackDatabase();
  });
  Quietly([&] { showMinimized(); });
  if (services_.ExitProgram) services_.ExitProgram();
}

void frmMain::closeEvent(QCloseEvent* event) {
  event->accept();
  if (closing_) return;
  closing_ = true;
  QueryUnload();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == statusBar()) {
    if (event->type() == QEvent::MouseButtonPress)
      STBar_MouseDown(static_cast<QMouseEvent*>(event)->modifiers(),
                      static_cast<int>(static_cast<QMouseEvent*>(event)->position().x()));
    else if (event->type() == QEvent::MouseButtonDblClick)
      STBar_DblClick();
  }
  // "L" typed on the lamp box shows the engine window.
  if (watched == Picture1 && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->text() == QLatin1String("L"))
    ShowEngineWindow();
  if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool down = event->type() == QEvent::KeyPress;
    gCrtInfo().KeyboardKeyCode = down ? key->key() : 0;
    gCrtInfo().KeyboardShift = down ? static_cast<int>(key->modifiers()) : 0;
  }
  return QMainWindow::eventFilter(watched, event);
}


bool frmMain::IsPanelInset(const QString& key) {
  return key == QLatin1String("Message") ? messageInset_ : false;
}

void frmMain::SetPanelText(const QString& key, const QString& text) {
  if (QLabel* l = panels_.value(key)) l->setText(text);
}

QString frmMain::PanelText(const QString& key) const {
  QLabel* l = panels_.value(key);
  return l ? l->text() : QString();
}

void frmMain::SetMsgTimer(qint16 milliseconds) { status_.msgTimer = milliseconds; }

bool frmMain::chkAuth(int authId) { return session_ && session_->chkAuth(authId); }
QString frmMain::WorkerName() { return session_ ? session_->WorkerName() : QString(); }
QString frmMain::LoginName() { return session_ ? session_->LoginName() : QString(); }
