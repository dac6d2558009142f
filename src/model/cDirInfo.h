#pragma once
// One node of the network's directory (a DirInfo row; kind 8 lives in memory only).
// A node of kind 4 to 7 stands for a device: its DirName is the device's TrsIndex.
#include <QHash>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class cTrsInfo;

class cDirInfo {
 public:
  // What the device tree and list read of every node first, together (a fill of a
  // large network meets each node cold).
  qint32 DirID = 0;
  qint32 ParentID = 0;  // 0 (or a node not loaded) for a root
  qint32 DirType = 0;
  QString DirName;  // a device node holds the device's TrsIndex
  QString Map;      // map picture file (folder GISMap); empty without a map
  float CoordX = 0;
  float CoordY = 0;

  // Node kinds.
  static constexpr qint32 kArea = 1;
  static constexpr qint32 kRoot = 2;
  static constexpr qint32 kSubHeadEnd = 3;
  static constexpr qint32 kSmartHeadEnd = 4;
  static constexpr qint32 kProxyHeadEnd = 5;
  static constexpr qint32 kDevice = 6;
  static constexpr qint32 kProxyTransponder = 7;
  static constexpr qint32 kCmtsChannel = 8;

  // The parent node; nullptr for a root or a parent that is not loaded.
  std::shared_ptr<cDirInfo> ParentDir() const;
  // The device the node stands for; nullptr when none.
  std::shared_ptr<cTrsInfo> IncludedTrs() const;
  // The node stands for a head-end's own device.
  bool IsHe() const;
  // The icon position in the map view shown (gCrtInfo's origin and scale).
  float CoordXRelative() const;
  float CoordYRelative() const;
  // The key of the node's icon in the main window's image lists: "Root", "Dir",
  // "OptHead,4", "Model,0", "HE,4", "Reflasha", "Reflashb", a type icon with its state,
  // or a registration mark "R1" to "R12".
  QString GetDirIconName() const;
  // The same for the node's device (IncludedTrs) as the caller looked it up.
  QString GetDirIconName(const cTrsInfo* included) const;
  // True when myDir is this node or lies anywhere below it. A cycle in the stored
  // parents ends the walk (False unless the node was met).
  bool IsInChildTrs(const cDirInfo& myDir) const;
};

// IsInChildTrs of one node asked for many nodes, as a search over every device does:
// the answer of every node a walk passed is kept, so the devices of one group cost a
// look-up each. The nodes must not change while it is used.
class cSubtreeTest {
 public:
  explicit cSubtreeTest(const cDirInfo& top) : top_(top.DirID) {}
  // True when dir is the node or lies anywhere below it; a cycle in the stored parents
  // that does not pass the node ends the walk with False.
  bool Contains(const cDirInfo& dir);

 private:
  enum class Known : quint8 { Inside, Outside, Walking };
  qint32 top_;
  QHash<qint32, Known> known_;
  std::vector<qint32> walked_;
};
