#pragma once
// What the user-interface helpers need of the main window (frmMain) and of the
// splash window's operator control: the main window implements this and installs
// itself when it loads. Until then (and in programs without a main window) the
// helpers that need it do nothing. A station service.
#include "StationContext.h"

#include <QString>
#include <QtGlobal>

class QWidget;

class MainWindowHooks : public StationService {
 public:

  // frmMain. Its menu items are QActions (or QMenus) and its toolbar is the QToolBar
  // "Toolbar1", all found by objectName.
  virtual QWidget* MainWindow() = 0;

  // Status bar STBar, panels by key ("Message", "Worker").
  virtual bool IsPanelInset(const QString& key) = 0;
  virtual void SetPanelText(const QString& key, const QString& text) = 0;
  // frmMain.msgTimer: the remaining display time of the status message, in ms.
  virtual void SetMsgTimer(qint16 milliseconds) = 0;

  // frmSplash.chkAuth: true for the built-in administrator or a right the operator's
  // group holds.
  virtual bool chkAuth(int authId) = 0;
  // Work.WorkerName and Work.LoginName of the logged-in operator.
  virtual QString WorkerName() = 0;
  virtual QString LoginName() = 0;

  // frmMain.WavOut: starts the alarm sound file when its switch is on and unhandled
  // alarms are listed. A window without one plays nothing.
  virtual void WavOut() {}
};

// The installed hooks; nullptr without a main window.
inline MainWindowHooks* gMainWindowHooks() { return StationContext::Current().Get<MainWindowHooks>(); }
