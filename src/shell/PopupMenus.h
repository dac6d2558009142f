#pragma once
// The main window's pop-up menus for directory, head-end and device nodes: hidden
// top-level menus whose items carry their names as object names, so that commands
// connect to them by name (frmMain::Item). PopupMenuState decides, at each opening,
// which of them show and which are enabled; Apply sets that on the items.
#include <QString>

class QMenu;
class QMenuBar;
class QWidget;
class PopupMenuState;

class PopupMenus {
 public:
  // Adds mnuDir, mnuHe and mnuTrs with all their items to the menu bar.
  static void Build(QMenuBar* bar);
  // The items' states on the window's items; an item the window lacks is passed over.
  static void Apply(QWidget* window, const PopupMenuState& state);
  // The window's pop-up menu of that name (mnuDir, mnuHe, mnuTrs); nullptr when none.
  static QMenu* Menu(QWidget* window, const QString& name);
};
