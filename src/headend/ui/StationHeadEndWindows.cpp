#include "StationHeadEndWindows.h"

#include "cTrsInfos.h"
#include "cTrsRules.h"
#include "frmAgentAdd.h"
#include "frmHecDebug.h"
#include "frmHechDebug.h"
#include "frmHecSnap.h"
#include "frmPrpHE.h"
#include "frmTrsListNew.h"
#include "frmTrsNew.h"

#include <QLineEdit>
#include <QPointer>

StationHeadEndWindows::StationHeadEndWindows(SnmpEngine& engine, HeDetection& service)
    : engine_(engine), service_(service) {}

StationHeadEndWindows::~StationHeadEndWindows() = default;

// ---------------------------------------------------------------- adding transponders

std::optional<HeadEndWindows::NewTransponder> StationHeadEndWindows::AskIpTransponder(QWidget* owner) {
  if (!trsNew_) trsNew_ = std::make_unique<frmTrsNew>(owner);
  trsNew_->exec();
  if (trsNew_->IsCancel) return std::nullopt;
  return NewTransponder{trsNew_->txtPrp[0]->text(), trsNew_->txtPrp[1]->text(), trsNew_->txtPrp[2]->text()};
}

void StationHeadEndWindows::ShowTrsListNew(qint32 ParentDirId, QWidget* owner) {
  frmTrsListNew dlg(engine_, owner);
  dlg.ParentDirId = ParentDirId;
  dlg.exec();
}

void StationHeadEndWindows::ShowAgentAdd(cHeInfo& he, QWidget* owner) {
  frmAgentAdd dlg(owner);
  dlg.MacTrsAddNew(he);
  dlg.exec();
}

void StationHeadEndWindows::NewTrsSpHaoLandOs(qint32 ParentDirId, const QString& TrsIndex,
                                              const QString& CommunityRead, const QString& CommunityWrite) {
  cTrsRules::NewTrsSpHaoLandOs(ParentDirId, TrsIndex, CommunityRead, CommunityWrite);
}

// ---------------------------------------------------------------- the HEC monitoring centre

void StationHeadEndWindows::ShowHecSnap(const QString& RemoteIP, QWidget* owner) {
  frmHecSnap dlg(owner);
  dlg.DetectHecSnap(RemoteIP);
  dlg.exec();
}

// ---------------------------------------------------------------- remote debugging

void StationHeadEndWindows::ShowHecDebug(const QString& HEIP, const QString& HecName, QWidget* owner) {
  frmHecDebug dlg(engine_, owner);
  dlg.NewDebug(HEIP, HecName);
  dlg.exec();
}

void StationHeadEndWindows::ShowHechDebug(const QString& HEIP, const QString& HecName, QWidget* owner) {
  frmHechDebug dlg(engine_, owner);
  dlg.NewDebug(HEIP, HecName);
  dlg.exec();
}

// ---------------------------------------------------------------- the head-end property window

bool StationHeadEndWindows::ShowHE(cTrsInfo& device, QWidget* owner) {
  // Every opening starts afresh; the window unloads itself when closed.
  QPointer<frmPrpHE> w = new frmPrpHE(engine_, service_, owner);
  w->setAttribute(Qt::WA_DeleteOnClose);
  if (!w->ShowHE(gTrsInfos().Item(device.TrsIndex))) {
    delete w;
    return false;
  }
  w->exec();
  return true;
}
