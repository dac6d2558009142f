#include "StationHeadEndWindows.h"

#include "ModFunction.h"
#include "cTrsRules.h"
#include "frmAgentAdd.h"
#include "frmHecDebug.h"
#include "frmHechDebug.h"
#include "frmHecSnap.h"
#include "frmTrsListNew.h"
#include "frmTrsNew.h"
#include "modlanguage.h"

#include <QLineEdit>

StationHeadEndWindows::StationHeadEndWindows(SnmpEngine& engine) : engine_(engine) {}

StationHeadEndWindows::~StationHeadEndWindows() = default;

// ---------------------------------------------------------------- adding transponders

std::optional<HeadEndWindows::NewTransponder> StationHeadEndWindows::AskIpTransponder(QWidget* owner) {
  if (!trsNew_) trsNew_ = std::make_unique<frmTrsNew>(owner);
  trsNew_->exec();
  if (trsNew_->IsCancel) return std::nullopt;
  return NewTransponder{trsNew_->txtPrp[0]->text(), trsNew_->txtPrp[1]->text(), trsNew_->txtPrp[2]->text()};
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

void StationHeadEndWindows::ShowTrsListNew(qint32 ParentDirId, QWidget* owner) {
  frmTrsListNew dlg(engine_, owner);
  dlg.ParentDirId = ParentDirId;
  dlg.exec();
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

// ---------------------------------------------------------------- head-end detection

// The head-end service's detection is not in this library: the command says so, as it
// did before these windows were installed.
void StationHeadEndWindows::HeDected(const QString&) {
  ShowStatusMessage(GetLanguageText(QStringLiteral("frmMain"), QStringLiteral("lFunction.80")) + QStringLiteral("frmPrpHEs"), true);
}
