#pragma once
// One node of the network's directory (a DirInfo row; kind 8 lives in memory only).
#include <QString>
#include <QtGlobal>

class cDirInfo {
 public:
  qint32 DirID = 0;
  QString DirName;  // a device node holds the device's TrsIndex
  QString Map;      // map picture file (folder GISMap); empty without a map
  float CoordX = 0;
  float CoordY = 0;
  qint32 ParentID = 0;
  qint32 DirType = 0;

  // The kind that is never stored: a CMTS channel node.
  static constexpr qint32 kCmtsChannel = 8;
};
