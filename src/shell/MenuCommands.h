#pragma once
// The main window's commands behind the directory, head-end, device and map pop-up
// menus and the view, language, tools and settings items: adding head-ends and
// devices, registration and head-end refresh, remote debugging and firmware update,
// level setting and re-detection, alarm history, map scale and picture, the panes and
// the language. Each handler is named after its item; Attach connects every item the
// window holds by its name.
//
// Commands work on the node last selected or pressed (frmMain.DirSelected); one whose
// selection is missing does nothing. Windows of other libraries come in through the
// station's HeadEndWindows and ReportWindows; without them the command says so in the
// status text. Adding and deleting nodes is the window's NetworkEditor; the windows of
// other libraries add their devices and head-ends through these commands, installed as
// their NetworkEditing while the commands live.
#include "NetworkEditing.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QTreeWidgetItem;
class SnmpEngine;
class cDirInfo;
class cTrsInfo;
class frmMain;

class MenuCommands : public QObject, public NetworkEditing {
  Q_OBJECT
 public:
  explicit MenuCommands(frmMain& main);
  ~MenuCommands() override;

  // ---- NetworkEditing: the main window's editor ----
  std::shared_ptr<cTrsInfo> AddIpTransponder(qint32 parentDirId, const QString& key, const QString& communityRead,
                                             const QString& communityWrite) override;
  std::shared_ptr<cTrsInfo> GetOrCreateTrs(const QString& key, const QString& heKey, const QString& mac,
                                           const QString& address) override;

  // Switches the interface language (loads its texts and tells the operator control);
  // unset: only the texts are loaded.
  std::function<void(int language)> SetLanguage;
  std::function<void()> ShowAbout;

  // Connects the window's items; items it does not hold are left out.
  void Attach();
  // The map pop-up's own items (scale, zoom, refresh, lines, hawk-eye, picture).
  void BuildMapMenu();
  void SetEngine(SnmpEngine* engine) { engine_ = engine; }

  // Address texts as the commands read them: "address:port" (161 when none is typed),
  // "" for a text that is no address.
  static QString AddressKey(const QString& typed);
  // A device holds the key already, also written without its port 161.
  static bool KeyExists(const QString& key);
  // The HEC monitoring centre's controller address: port 161 or none is 12345.
  static QString HecSnapAddress(const QString& typed);
  // The right a menu item of these commands needs (0 none): the item is always offered,
  // and a refused click says in the status bar what it needs.
  static int RightOf(const QString& item);

  // ---- Adding head-ends and devices ----
  void mnuDirAddHe_Click();
  void ManualAddHe(const QString& HEIP, bool PopupException) override;
  void mnuDirAddHeProxy_Click();
  void mnuDirAddIpTrs_Click();
  void mnuDirAddIpTrsList_Click();
  void mnuDirAddSpHollandOs_Click();
  void mnuDirAddHead_Click();
  // A new area, with the default name, below the picked node.
  void mnuDirAddDir_Click();
  void mnuHeAddDir_Click();
  void mnuHeAddTrs_Click();
  void mnuDirHecSnap_Click();

  // ---- Registration and refresh ----
  void mnuDirTrsBegin_Click();
  void mnuDirTrsPause_Click();
  void mnuDirHeBegin_Click();
  void mnuDirHePause_Click();
  void mnuHeTrsDownBegin_Click();
  void mnuHeTrsDownPause_Click();
  void mnuHeRefresh_Click();
  void mnuTrsDownBegin_Click();
  void mnuTrsDownPause_Click();
  void mnuTrsReg_Click();

  // ---- Head-end debugging and firmware ----
  void mnuHeDebug_Click();
  // The pop-up timer's opening of the debugging window mnuHeDebug asked for: the
  // controller's or the proxy's, through the head-end windows; without them the status
  // text says the window is not available.
  void OpenHeDebug(const QString& window, const QString& HEIP, const QString& name);
  void mnuHeUpdate_Click();
  void UpdateHeFirmware(const std::shared_ptr<cTrsInfo>& device);

  // ---- Device commands ----
  void mnuTrsLevelSetting_Click();
  void mnuTrsRemoteDetect_Click();
  void mnuTrsCrtAlarm_Click();
  void mnuTrsLog_Click();
  void mnuTrsLogDelete_Click();
  void mnuDirProperty_Click();
  void mnuRptHE_Click();
  void mnuRootAbout_Click();

  // ---- The alarm pop-up (the selected unhandled alarm) ----
  void mnuLogPrint_Click();
  void mnuLogHistoryCrt_Click();
  void mnuLogHistory_Click();
  // Asks first; the device's alarm history and current alarms go, and its rows leave
  // the unhandled list.
  void mnuLogDelete_Click();
  // The property window of the alarm's device; a device no longer in the network is
  // said so.
  void mnuLogProperty_Click();

  // ---- Map ----
  void SetMapScale(double scale);
  void mnuMapZoomUp_Click();
  void mnuMapZoomDown_Click();
  void mnuMapShowHawk_Click();
  void mnuVLoadMap_Click();
  void mnuVShowLine_Click();

  // ---- View and language ----
  void mnuVTrs_Click();
  void mnuVQuery_Click();
  void mnuVAlarm_Click();
  void mnuToolsLanguageChineseSimple_Click();
  void mnuToolsLanguageEnglish_Click();
  // The current language applied: the operator control told, the ticks, and every
  // open window translated again.
  void SetLanguageMenuChecks();

  // ---- Tools and settings ----
  void mnuToolReport_Click();
  void mnuConfigDb_Click();
  void mnuBackDB_Click();
  void mnuCfgOptionAdv_Click();
  void mnuCfgAlmPrpMdf_Click();
  void mnuPrint_Click();

 private:
  void connectItem(const char* name, void (MenuCommands::*handler)());
  void switchLanguage(int language);
  void pane(const char* item, const char* other, const QString& button, const QString& otherButton, int tab);
  void notAvailable(const QString& window) const;
  // Opens a window through the installed windows service; without one the status text
  // names the window that is not there.
  template <class Windows, class Open>
  void openWith(Windows* windows, const char* window, Open&& open) const {
    if (windows) open(*windows);
    else notAvailable(QString::fromLatin1(window));
  }
  // The device key of a typed address; empty, after a message, when it is none.
  QString checkedAddressKey(const QString& typed) const;
  // True, after a message, when a device has the key already.
  bool saidTaken(const QString& key) const;
  std::shared_ptr<cDirInfo> pressed() const;
  std::shared_ptr<cTrsInfo> selected() const;

  frmMain& main_;
  SnmpEngine* engine_ = nullptr;
  ScopedService<NetworkEditing> installed_{this};
};
