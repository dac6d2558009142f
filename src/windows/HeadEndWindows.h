#pragma once
// The head-end windows and the head-end service the main window's commands reach: the
// dialogs that add transponders (one by address, a batch, one behind a head-end), the
// HEC monitoring centre, the optical-switch rule and the remote-debugging windows (the
// head-end service's refresh and detection go through HeadEndRefresh). They live in a library the shell does not link, which installs
// them in the station context; until then the commands say in the status text that
// the window is not available.
#include "StationContext.h"

#include <QString>
#include <optional>

class QWidget;
class cHeInfo;
class cTrsInfo;

class HeadEndWindows : public StationService {
 public:
  // frmTrsNew, modally: the address and the read and write communities typed;
  // nothing after Cancel.
  struct NewTransponder {
    QString Address;
    QString CommunityRead;
    QString CommunityWrite;
  };
  virtual std::optional<NewTransponder> AskIpTransponder(QWidget* owner) = 0;
  // frmTrsListNew, modally, adding below the directory node.
  virtual void ShowTrsListNew(qint32 ParentDirId, QWidget* owner) = 0;
  // frmAgentAdd, modally, adding behind the head-end.
  virtual void ShowAgentAdd(cHeInfo& he, QWidget* owner) = 0;
  // frmHecSnap, modally, discovering the controller at "address:port".
  virtual void ShowHecSnap(const QString& RemoteIP, QWidget* owner) = 0;
  // The optical switch of the "HaoLandOs" kind below the directory node, keyed
  // "address:port", with its communities; its polled variables registered.
  virtual void NewTrsSpHaoLandOs(qint32 ParentDirId, const QString& TrsIndex, const QString& CommunityRead,
                                 const QString& CommunityWrite) = 0;
  // frmPrpHE, modally over owner, for the head-end whose device record this is; false
  // when it could not be filled (nothing is shown then).
  virtual bool ShowHE(cTrsInfo& device, QWidget* owner) = 0;
  // The remote-debugging windows of a controller (frmHecDebug) and of a device proxy
  // (frmHechDebug), modally, for the head-end keyed "address:port" and named HecName.
  virtual void ShowHecDebug(const QString& HEIP, const QString& HecName, QWidget* owner) = 0;
  virtual void ShowHechDebug(const QString& HEIP, const QString& HecName, QWidget* owner) = 0;
};

inline HeadEndWindows* gHeadEndWindows() { return StationContext::Current().Get<HeadEndWindows>(); }
