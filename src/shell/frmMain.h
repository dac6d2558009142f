#pragma once
// The station's main window: toolbar, the splitter with the left pane (device tree,
// query frame) and the right pane (device list, map, unhandled alarms, alarm log),
// the status bar with its panels and traffic lamps, the menu bar and the pop-up
// menus, and the window's timers. The tree, the lists, the map and the search are
// filled by their own parts through the places marked below; this window gives them
// their controls, the start-up's last step (LoadFace), the view options and the close
// request.
#include "DeviceBehaviour.h"
#include "DeviceListView.h"
#include "MainTimers.h"
#include "MainWindowHooks.h"
#include "PopupMenuState.h"
#include "StatusMessageTimer.h"
#include "cAlarmLists.h"
#include "cDeviceList.h"
#include "cDeviceTree.h"
#include "cRebootClock.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>

class MenuCommands;
class MyResizer;
class OperatorSession;
class DeviceSearch;
class DirectoryBehaviour;
class DeviceTreeEvents;
class NetworkEditor;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class SnmpEngine;
struct cAdvancedMenus;
class cDirInfo;
class cGisMap;
class cMapView;
class cTrsInfo;

class frmMain : public QMainWindow, public MainWindowHooks, public DeviceListView {
  Q_OBJECT
 public:
  // The session answers rights and names; it outlives the window. The window
  // installs itself as the main-window hooks and the device list's view while it
  // lives.
  explicit frmMain(OperatorSession* session, QWidget* parent = nullptr);
  ~frmMain() override;

  // What the start-up and the later parts plug in.
  struct Services {
    // "ReBoot" exists in the station folder: the daily restart is armed.
    bool RebootAvailable = false;
    // Loads the hidden service windows (engine, head-end service) and starts their
    // timers; runs once, after the model is loaded.
    std::function<void()> LoadServiceWindows;
    std::function<void()> HideSplash;
    std::function<void()> ShowAbout;
    // Deletes the operating-system routes to the head-end segments.
    std::function<void()> DeleteHeRoutes;
    // Compacts the network database (the connection stays closed afterwards).
    std::function<void()> PackDatabase;
    // Ends the program (ExitProgram); the window has done its part of the close.
    std::function<void()> ExitProgram;
    // Shows the hidden engine window.
    std::function<void()> ShowEngineWindow;
    // The modal editor of the ready-made alarm-handling texts (frmAlarmHandelMessage).
    std::function<void()> ShowAlarmHandelMessage;
    // Switches the interface language (its texts, the operator control's language).
    std::function<void(int language)> SetLanguage;
    // The clock of the daily restart's timer.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
  };
  void SetServices(Services services);

  // The last step of the start-up, before the window is shown.
  void LoadFace();
  // The view options and the window's place (AppSet.INI FormFace).
  void LoadViewOptions();
  void SaveViewOptions();

  // The window's numbered texts (section "frmMain").
  static QString LangText(int n);

  // The selection's directory node and its device; nothing when nothing is selected.
  std::shared_ptr<cDirInfo> DirSelected();
  std::shared_ptr<cTrsInfo> TrsSelected();

  // The tree's and the list's contents, and what a device does on them.
  cDeviceTree& Tree() { return *tree_; }
  cDeviceList& DeviceList() { return *list_; }
  // The picture map of the map tab.
  cGisMap& GisMap() { return *gis_; }
  DeviceBehaviour& Behaviour() { return *behaviour_; }
  // What a directory node does: its face, pop-up menu and property window.
  DirectoryBehaviour& Directories() { return *dirs_; }
  // Adding head-ends and devices, deleting nodes with what lies below them.
  NetworkEditor& Editor() { return *editor_; }
  // The tree's mouse, keys, drags and drops.
  DeviceTreeEvents& TreeEvents() { return *treeEvents_; }
  // Deletes the selected node (objDrag) with everything below it, asking first when it
  // has children; needs right 13 and the unlock switch, and does nothing without them.
  void DeleteSelectedDevice();
  // mnuTrsDelete: deletes the selected node's device (asking first when the settings
  // say so); needs the delete right and the unlock switch.
  void DeleteSelectedTrs();
  // The operator and the window as the pop-up menus read them now.
  PopupMenuState::Operator PopupOperator();
  // The menus' commands.
  MenuCommands& Commands() { return *commands_; }
  // The tree, the list and the map follow the engine's device events from now on.
  void SubscribeEngine(SnmpEngine& engine);
  // The engine's UpDateTrsState: the device is redrawn wherever it shows.
  void mSnmp_UpDateTrsState(const std::shared_ptr<cTrsInfo>& trs);
  cAlarmLists& AlarmLists() { return *alarms_; }
  // Selects the node and shows its content (the map tab leaves the list as it is).
  void SelectTreeNode(QTreeWidgetItem* node);
  // Fills the list area for the node.
  void ShowDirContent(const QTreeWidgetItem* node);

  void SetGisVisiable(bool GisVisiable);
  // What the advanced settings switch in this window, applied when they are saved: the
  // report, language, calibration and head-end debugging items and the map.
  void ApplyAdvancedMenus(const cAdvancedMenus& menus);
  void SetMaintenanceMode(bool on);
  bool MaintenanceMode() const { return messageInset_; }
  // The status bar's mouse: Ctrl and a click at its left end switch the maintenance
  // mode (x in pixels from the bar's left); a double click locates the device the
  // message names.
  void STBar_MouseDown(Qt::KeyboardModifiers modifiers, int x);
  void STBar_DblClick();
  // Selects the device's node in the tree (key, MAC or address).
  void LocateTrs(const QString& key);
  // Asks for the station's unlock marker before the maintenance mode is entered.
  std::function<QString()> AskUnlockMarker;
  // The toolbar's buttons by key; an unknown key does nothing.
  void Toolbar1_ButtonClick(const QString& key);
  void ToggleAlarmSound();
  void mnuMapUP_Click();
  MainTimers& Timers() { return timers_; }
  // The day's restart check (tmrReboot).
  void tmrReboot_Timer();

  // State of the exit, read by ExitProgram.
  QString gExitLoginName;
  bool gRebootFlag = false;
  cRebootClock RebootClock;

  // MainWindowHooks
  QWidget* MainWindow() override { return this; }
  bool IsPanelInset(const QString& key) override;
  void SetPanelText(const QString& key, const QString& text) override;
  void SetMsgTimer(qint16 milliseconds) override;
  bool chkAuth(int authId) override;
  QString WorkerName() override;
  QString LoginName() override;
  void WavOut() override { timers_.WavOut(); }

  // DeviceListView
  QTreeWidget* ListControl() override { return lvTrs; }
  void SetListColumns(const QString& kind) override { list_->SetListColumns(kind); }
  QTreeWidgetItem* AddRow(const QString& key) override { return list_->AddRow(key); }
  QTreeWidgetItem* Row(const QString& key) override { return list_->Row(key); }
  std::shared_ptr<cDirInfo> SelectedTreeDir() override;

  QString PanelText(const QString& key) const;
  QLabel* Panel(const QString& key) const { return panels_.value(key); }
  QAction* Item(const QString& name) const;
  qint16 msgTimer() const { return status_.msgTimer; }

  // Controls, by their names.
  QToolBar* Toolbar1;
  QFrame* picSpliter;
  MyResizer* rsR;
  QTabWidget* tabLeft;
  QTreeWidget* tvTrs;
  DeviceSearch* search_;  // the query frame
  QFrame* fraQuery;
  QComboBox* cboSerch;
  QLineEdit* txtSerch0;
  QLineEdit* txtSerch1;
  QComboBox* cboUseState;
  QComboBox* cboHE;
  QPushButton* cmdSerch;
  QPushButton* cmdStop;
  QTabWidget* tabRight;
  QFrame* fraListview;
  QTreeWidget* lvTrs;
  QLabel* lblLV;
  cMapView* picMap;
  QFrame* fraAlarm;
  QTreeWidget* lvAlarm;
  QGroupBox* fraAlarmHandel;
  QComboBox* cboAlarmHandel;
  QPushButton* cmdAlarmHandel;
  QPushButton* cmdAlarmHandelSetting;
  QTreeWidget* lvLogAlarm;
  QFrame* Picture1;
  QPushButton* cmdTest;
  QTimer tmrReboot, tmrFalsh;
  QMenu *mnuWorker, *mnuView, *mnuTools, *mnuConfig, *mnuHelp;
  QMenu *mnuDir, *mnuHe, *mnuMap, *mnuTrs, *mnuLog;

 protected:
  // The close request (Form_QueryUnload): never refused.
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolbar();
  void BuildPanes();
  void BuildStatusBar();
  void BuildMap();
  void InitMainForm();
  // Places the tree, lists and map fill in.
  void LoadDeviceIcons();
  void LoadTree();
  void LoadUnhandledAlarms() { alarms_->LoadUnhandledAlarms(); }
  void LoadAlarmLog() { alarms_->LoadAlarmLog(); }
  void SelectRootNode();
  void LoadAlarmHandelMessages();
  // The editor of the ready-made handling texts, modal; the combo box is refilled.
  void cmdAlarmHandelSetting_Click();
  void mnuVLockCoord_Click();
  void mnuVShowLine_Click();
  void QueryUnload();
  QAction* AddItem(QMenu* menu, const char* name, const QString& caption, bool checkable = false);
  QMenu* AddMenu(QMenu* parent, const char* name, const QString& caption);

  // The property window of the selected node's device (menus and list).
  void ShowSelectedProperty();
  void ShowEngineWindow();
  void ShowBeepPicture(bool on);
  void StartCalculator();
  int UnhandledAlarmCount() const;
  // A tab shown: the tree takes the focus or the query frame is reset; the list and
  // the alarm log take the focus.
  void tabLeft_Click(int tab);
  void tabRight_Click(int tab);
  void mnuTrsPanel_Click();

  std::unique_ptr<cDeviceTree> tree_;
  std::unique_ptr<cDeviceList> list_;
  std::unique_ptr<cGisMap> gis_;
  std::unique_ptr<DeviceBehaviour> behaviour_;
  std::unique_ptr<DirectoryBehaviour> dirs_;
  std::unique_ptr<NetworkEditor> editor_;
  DeviceTreeEvents* treeEvents_ = nullptr;  // a child of tvTrs
  std::unique_ptr<cAlarmLists> alarms_;
  MenuCommands* commands_;
  OperatorSession* session_;
  ServiceRef<MainWindowHooks> previousHooks_;
  Services services_;
  StatusMessageTimer status_;
  MainTimers timers_;
  QHash<QString, QLabel*> panels_;
  bool messageInset_ = false;
  bool closing_ = false;
  // Last, so that it goes first.
  ScopedService<DeviceListView> listView_{this};
};
