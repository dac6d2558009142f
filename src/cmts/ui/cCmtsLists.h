#pragma once
// The CMTS view's two lists in the main window's device list: the channel list of a
// CMTS (one row per channel pair: name, downstream power, upstream signal/noise, modems
// on line and in all) while the CMTS's node is selected, and the cable-modem list of one
// upstream channel while that channel's node is. Rows the walks store while a list
// shows are added and refreshed in place. The column headers are the system's fixed
// texts, the same in either language.
#include "CmtsLists.h"
#include "CmtsRows.h"

#include <QString>

class QTreeWidgetItem;
class cCmInfo;
class cCmtsChannel;
class cDirInfo;
class cRsCmts;
class cTrsInfo;

class cCmtsLists : public CmtsLists, public CmtsRows {
 public:
  // Keeps the CMTS view's rows up to date from now on.
  explicit cCmtsLists(cRsCmts& rs);
  ~cCmtsLists() override;
  cCmtsLists(const cCmtsLists&) = delete;
  cCmtsLists& operator=(const cCmtsLists&) = delete;

  bool ShowDirContent(const cDirInfo& dir) override;
  void ShowCmtsChannelList(const cTrsInfo& myTrs);
  void ShowCmList(const cDirInfo& myDir);

  void UpdateChannelRow(const cCmtsChannel& ch) override;
  void UpdateCmRow(const cCmInfo& cm) override;

 private:
  // Clears the list and lays out the columns of "CmtsChannel" or "Cm" for the node
  // dirId; any other name leaves no column.
  void SetListLayout(const QString& name, qint32 dirId);
  // The layout the list shows for the node, or false.
  bool Shows(const QString& name, qint32 dirId) const;
  void FillChannelRow(QTreeWidgetItem* row, const cCmtsChannel& ch);
  void FillCmRow(QTreeWidgetItem* row, const cCmInfo& cm);

  cRsCmts& rs_;
};
