#include "ModFunctionUi.h"

#include "MainWindowHooks.h"
#include "RaisedError.h"
#include "StationMarker.h"
#include "UiUnits.h"
#include "cCrtInfo.h"
#include "cIniFile.h"
#include "modErr.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QWidget>
#include <cmath>

namespace {

constexpr quint32 kWhite = 0xFFFFFF, kGrey = 0xC0C0C0, kGreen = 0x00FF00, kRed = 0x0000FF,
                  kYellow = 0x00FFFF, kBlue = 0xFF0000, kLightViolet = 0xFF7D7D;

[[noreturn]] void typeMismatch(const QString& source) {
  throw RaisedError(kErrTypeMismatch, source, QStringLiteral("Type mismatch"));
}

// A switch read as a Boolean: a number (non-zero is true), or "True"/"False".
bool iniBoolean(const QString& text) {
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  double n = 0;
  if (!ReadNumber(t, &n)) typeMismatch(QStringLiteral("ApplyWorkerRights"));
  return n != 0;
}

// A switch read as a 16-bit whole number, halves to the even one.
qint16 iniWhole(const QString& text) {
  double n = 0;
  if (!ReadNumber(text.trimmed(), &n)) typeMismatch(QStringLiteral("ApplyWorkerRights"));
  const double r = std::nearbyint(n);
  if (r < -32768 || r > 32767)
    throw RaisedError(6, QStringLiteral("ApplyWorkerRights"), QStringLiteral("Overflow"));
  return static_cast<qint16>(r);
}

// A menu item of the main window: a QAction, or the action of a QMenu of that name.
QAction* menuItem(QWidget* window, const QString& name) {
  if (!window) return nullptr;
  if (QAction* a = window->findChild<QAction*>(name)) return a;
  if (QMenu* m = window->findChild<QMenu*>(name)) return m->menuAction();
  return nullptr;
}

void setVisible(QWidget* window, const char* name, bool on) {
  if (QAction* a = menuItem(window, QLatin1String(name))) a->setVisible(on);
}

QAction* toolbarButton(QWidget* window, const QString& key) {
  QToolBar* bar = window ? window->findChild<QToolBar*>(QStringLiteral("Toolbar1")) : nullptr;
  if (!bar) return nullptr;
  for (QAction* a : bar->actions())
    if (a->property("Key").toString() == key || a->objectName() == key) return a;
  return nullptr;
}

bool chkAuth(int authId) {
  MainWindowHooks* hooks = gMainWindowHooks();
  return hooks && hooks->chkAuth(authId);
}

}  // namespace

QColor StateColor(qint16 state) {
  static const quint32 colours[] = {kGreen, kYellow, kRed, kBlue, kGrey, kLightViolet};
  if (state < 0 || state > 5) return UiUnits::ColorFromBgr(0);
  return UiUnits::ColorFromBgr(colours[state]);
}

QColor ValueBackColor(qint16 access, qint16 alarm) {
  quint32 colour = 0;
  switch (access) {
    case 1:
    case 5: colour = chkAuth(17) ? kWhite : kGrey; break;
    case 2:
    case 3: colour = kGrey; break;
    case 4: colour = gCrtInfo().IsDebug ? kWhite : kGrey; break;
    default: break;
  }
  switch (alarm) {
    case 1: colour = kGreen; break;
    case 2:
    case 5:
    case 6: colour = kRed; break;
    case 3:
    case 4:
    case 7: colour = kYellow; break;
    default: break;
  }
  return UiUnits::ColorFromBgr(colour);
}

void ApplyWorkerRights() {
  gCrtInfo().SystemUnLoacked = StationMarker::IsSystemUnlocked(gIniFile());
  MainWindowHooks* hooks = gMainWindowHooks();
  if (!hooks) return;
  QWidget* w = hooks->MainWindow();
  const QString section = QStringLiteral("SysOption");
  setVisible(w, "mnuToolsLanguage", iniBoolean(gIniFile().GetString(section, QStringLiteral("LanguageOption"), QStringLiteral("0"))));
  const qint16 calibration = iniWhole(gIniFile().GetString(section, QStringLiteral("CfgAlmPrpMdf"), QStringLiteral("0")));
  // Shown by its switch; without right 18 it stays offered and its command says so.
  setVisible(w, "mnuCfgAlmPrpMdf", calibration != 0);
  setVisible(w, "mnuToolReport", iniBoolean(gIniFile().GetString(section, QStringLiteral("chkShowReport"), QStringLiteral("0"))));
  hooks->SetPanelText(QStringLiteral("Worker"),
                      hooks->WorkerName() + QLatin1Char('[') + hooks->LoginName() + QLatin1Char(']'));
  if (QAction* query = toolbarButton(w, QStringLiteral("Query"))) {
    QAction* view = menuItem(w, QStringLiteral("mnuVQuery"));
    query->setEnabled(view ? view->isEnabled() : false);
  }
}

