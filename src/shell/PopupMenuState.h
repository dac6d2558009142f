#pragma once
// Which pop-up menu a tree node, list row or map icon opens (directory, head-end or
// device), and the state of every item that depends on the node, its device, the
// station's options and the maintenance mode. Computed without a window, so that a
// table of cases can check it; PopupMenus applies it. The operator's rights and the
// system-unlock switch grey nothing: the commands check them when clicked and say in
// the status bar what a refused one needs.
//
// Every item named here gets its state at each opening, so no item keeps what an
// earlier opening gave it: an item the rules do not show for a kind of node is hidden.
#include <QHash>
#include <QString>

class cDirInfo;
class cIniFile;

class PopupMenuState {
 public:
  enum class Menu { None, Dir, He, Trs };

  // The SysOption switches of the directory menu, read as truth values ("1"/"True").
  struct Options {
    bool HecEneble = false;
    bool HecProxyEnable = false;
    bool IpTrsEneble = false;
    bool SpecialTrsansponderEnable = false;
    bool HecDetailAccess = false;
    // The remote monitoring centre's switch holds the station's marker (as its hash).
    bool RemoteCenter = false;
    // A missing key is written back with its default.
    static Options Read(cIniFile& ini);
  };

  // The window: the maintenance mode and the Shift key held alone.
  struct Operator {
    bool MaintenanceMode = false;
    bool ShiftAlone = false;
  };

  struct Item {
    bool Visible = true;
    bool Enabled = true;
    bool operator==(const Item&) const = default;
  };

  // The menu of the node and its items' states; Menu::None (no items) for no node and
  // for a CMTS channel node.
  static PopupMenuState For(const cDirInfo* node, const Options& options, const Operator& op);

  Menu Kind = Menu::None;
  // The menu's object name: "mnuDir", "mnuHe", "mnuTrs"; empty for none.
  QString MenuName() const;
  // The items this opening sets, by object name.
  QHash<QString, Item> Items;
  // An item not set here reads as visible and enabled.
  bool Visible(const QString& name) const { return Items.value(name).Visible; }
  bool Enabled(const QString& name) const { return Items.value(name).Enabled; }

  static constexpr int kTypeHec = 10;
  static constexpr int kTypeHech = 11;

 private:
  void set(const char* name, bool visible, bool enabled = true) { Items.insert(QLatin1String(name), {visible, enabled}); }
  void dirMenu(const cDirInfo& node, const Options& options, const Operator& op);
  void heMenu(const cDirInfo& node, const Operator& op, const Options& options);
  void trsMenu(const cDirInfo& node);
};
