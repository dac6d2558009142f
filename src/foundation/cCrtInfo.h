#pragma once
// The state of the current run that several windows share and no single window owns.
// Plain public variables: their writers and readers give them their meaning.
#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>

class cTrsInfo;
class cDirInfo;
class QTreeWidgetItem;
class QTableWidgetItem;

// The tree node or list item last picked in the main window. The items belong to
// their widgets: whoever deletes one sets objDrag back to std::monostate first.
using DragObject = std::variant<std::monostate, QTreeWidgetItem*, QTableWidgetItem*>;

class cCrtInfo {
 public:
  // The device without a head-end whose registration walk is in progress.
  std::shared_ptr<cTrsInfo> RegTrs;
  // Pointer positions of the last mouse-down and mouse-move, in the control's units.
  float CoordXDown = 0, CoordYDown = 0;
  float CoordXMove = 0, CoordYMove = 0;
  // Map coordinates at the view's left and top edges, and the view's zoom factor.
  double CoordLeft = 0, CoordTop = 0;
  double CrtMapScale = 0;
  std::shared_ptr<cDirInfo> RootDirInMap;
  bool IsDebug = false;  // the main window's maintenance mode
  // The service switch: while off, the restricted rights are refused to everybody and
  // tree deletions do nothing.
  bool SystemUnLoacked = false;
  // The main window's last key-down (Qt modifiers and key code); 0 after a key-up.
  // int, since Qt key codes do not fit 16 bits.
  int KeyboardShift = 0;
  int KeyboardKeyCode = 0;
  DragObject objDrag;

  // Bare file names; their users add the folder.
  QString SysDatabase() const { return QStringLiteral("SysInfo.db"); }
  QString UserDataBase() const { return QStringLiteral("Veltrim.db"); }
};

cCrtInfo& gCrtInfo();

// The base side of a map icon, in twips.
extern float gMapIconSize;
