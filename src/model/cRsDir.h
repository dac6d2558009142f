#pragma once
// The directory behaviour: new directory nodes, the node text, the head-end a node
// belongs to, moving a node with its subtree, and the subtree commands (registration
// pause and resume, head-end refresh). The windows are reached through the installed
// DirectoryFaces; the registration walk through RegistrationSteps; the head-end
// refresh through HeadEndRefresh.
#include <QString>
#include <QtGlobal>
#include <memory>

class cDirInfo;

class cRsDir {
 public:
  using DirPtr = std::shared_ptr<cDirInfo>;

  // A new node with the smallest free DirID below myParentID, at map position 1000,
  // 1000, stored (kind 8 stays in memory) and shown. A full directory raises the user
  // error 3000 before anything is made.
  static DirPtr DirAddNew(qint32 myParentID, qint32 myDirType, const QString& myDirName);
  // The node of a tree or list key "D" and the DirID; nothing for any other key.
  static DirPtr Node2Dir(const QString& key);
  // The node's text: its DirName; for a CMTS channel node the channel's figures once
  // they are known.
  static QString GetDirDspString(const cDirInfo& myDir);
  // Redraws the node through the installed faces.
  static void UpdateFace(cDirInfo& myDir);

  // The first node from tmpDir up that is a head-end's own node; nothing outside
  // every head-end.
  static DirPtr FindHeDirIncludeMe(const DirPtr& tmpDir);
  static DirPtr FindHeDirIncludeMe(const cDirInfo& tmpDir);
  // True when ChildDir is SourceDir or lies below it.
  static bool IsInheritChild(const cDirInfo& SourceDir, const cDirInfo& ChildDir);

  // Why a node may not be moved below another.
  enum class DropRefusal {
    None,
    CmtsChannel,      // either node is a CMTS channel
    OntoCmts,         // the target stands for a CMTS
    AlreadyThere,     // the source lies directly below the target
    IntoOwnSubtree,   // the target is the source or lies below it
    NestedHeadEnd,    // a head-end into a node inside a head-end
    AcrossHeadEnds,   // a node out of its head-end, into another, or into one from outside
  };
  static DropRefusal CheckDrop(const DirPtr& SourceDir, const DirPtr& TargetDir);
  // Moves SourceDir with its subtree below TargetDir, stores and redraws it; false,
  // with nothing changed, when CheckDrop refuses.
  static bool DropToDir(const DirPtr& SourceDir, const DirPtr& TargetDir);

  // Registration of the devices at or below the node: paused ones resume, pending
  // ones pause; then the walk takes the next device.
  static void TrsRegGo(const cDirInfo& myDir);
  static void TrsRegPause(const cDirInfo& myDir);
  // The smart head-ends at or below the node: marked for a refresh of their
  // transponder table, or unmarked unless their table is being read now.
  static void HeRefreshGo(const cDirInfo& myDir);
  static void HeRefreshPause(const cDirInfo& myDir);

  static constexpr qint32 kTypeCmts = 29;
};
