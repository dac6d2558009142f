#include "StationHeadEndWindows.h"

#include "ModFunction.h"
#include "cTrsInfos.h"
#include "frmPrpHE.h"
#include "modlanguage.h"

#include <QPointer>

namespace {
// The main window's text for a window that is not available.
void notAvailable(const char* window) {
  ShowStatusMessage(GetLanguageText(QStringLiteral("frmMain"), QStringLiteral("lFunction.80")) + QLatin1String(window),
                    true);
}
}  // namespace

StationHeadEndWindows::StationHeadEndWindows(SnmpEngine& engine, HeDetection& service)
    : engine_(engine), service_(service) {}

std::optional<HeadEndWindows::NewTransponder> StationHeadEndWindows::AskIpTransponder(QWidget*) {
  notAvailable("frmTrsNew");
  return std::nullopt;
}
void StationHeadEndWindows::ShowTrsListNew(qint32, QWidget*) { notAvailable("frmTrsListNew"); }
void StationHeadEndWindows::ShowAgentAdd(cHeInfo&, QWidget*) { notAvailable("frmAgentAdd"); }
void StationHeadEndWindows::ShowHecSnap(const QString&, QWidget*) { notAvailable("frmHecSnap"); }
void StationHeadEndWindows::NewTrsSpHaoLandOs(qint32, const QString&, const QString&, const QString&) {
  notAvailable("frmTrsSpHaoLandOs");
}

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
