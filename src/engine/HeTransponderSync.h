#pragma once
// Brings the model into line with a head-end's transponder list: every listed
// transponder is created or updated and takes its link state (and, once registered,
// its alarm state) from the list; transponders that came on line go on with their
// registration; a transponder the head-end no longer lists is deleted with its node
// and rows. Also the background poll of a device's alarm properties.
//
// A head-end that has just rebooted answers an empty table, and a read that broke
// off gives a truncated one; neither says anything about which transponders are
// gone. So a device is deleted only when two consecutive complete lists leave it out
// (the operator may delete it at once through the tree). An empty list never deletes.
//
// Creating a device and deleting a node belong to the tree's editing, which the
// main window connects; without them no device is created or deleted.
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SnmpEngine;
class cTrsInfo;
using TrsPtr = std::shared_ptr<cTrsInfo>;

// One row of a head-end's transponder list, as the head-end service lays it out.
struct HeListRow {
  QString Number;   // the transponder's number inside the head-end, decimal
  QString Address;  // its address text
  QString Key;      // its key: the MAC text (12 hex digits, or "0X" and 12)
  QString Online;   // on-line mark: "√", "OLINE" or "ONLINE" (any case) mean on line
  QString State;    // its alarm-state code
};

struct HeTransponderList {
  std::vector<HeListRow> Rows;
  // The head-end's table was read to its end. A list that is not complete adds and
  // updates what it names but never counts as leaving a device out.
  bool Complete = false;
};

class HeTransponderSync {
 public:
  explicit HeTransponderSync(SnmpEngine& engine);

  // The tree's editing, connected by the main window. GetOrCreateTrs(key, head-end
  // key, MAC text, address) makes a new device node below the head-end's node and its
  // device (DownFlag 1, both communities the MAC); DeleteNodeTree(DirID) deletes a
  // node with everything below it; ListShown redraws the map shown and selects the
  // tree's selected node again. The head-end detection adds: AddHeadEndDevice(DirID,
  // key, type) makes a head-end node (kind 4) below the node with its device and
  // head-end records and draws it; ShowMovedHeNode(DirID) selects the node when the
  // tree has none selected and collapses it.
  std::function<TrsPtr(const QString&, const QString&, const QString&, const QString&)> GetOrCreateTrs;
  std::function<void(qint32)> DeleteNodeTree;
  std::function<void()> ListShown;
  std::function<void(qint32, const QString&, qint32)> AddHeadEndDevice;
  std::function<void(qint32)> ShowMovedHeNode;

  void SyncHeTransponders(const QString& HEIP, const HeTransponderList& List);
  void AddListedHeTransponders(const QString& HEIP, const HeTransponderList& List);
  void MarkMissingHeTransponders(const QString& HEIP, const HeTransponderList& List);
  static bool IsTrsInList(const cTrsInfo& Trs, const HeTransponderList& List);
  void RemoveStaleHeNodes(const QString& HEIP, const HeTransponderList& List);
  void ReRegisterTransponder(qint16 TrsIdInHe, const QString& TrsIndex, const QString& HEIP, bool IsOnline,
                             const QString& Address, const QString& State);
  void ResetTrsPolling(const TrsPtr& Trs, bool IsOnline, const QString& State);
  // The device's NeStatus from a list's code: a proxy head-end (type 11) gives code
  // numbers, the others a hexadecimal flag word. Nothing for a flag word that is not
  // hexadecimal: the device's state is left as it is.
  static std::optional<qint32> ListStateToNeStatus(qint32 HeType, const QString& State);
  static bool IsOnlineMark(const QString& Mark);
  // One background GetRequest per TrsProperty row of the device.
  void StartBackPolling(const cTrsInfo& Trs);

  // Complete lists in a row that left the device out.
  int OmittedCount(const QString& TrsIndex) const { return omitted_.value(TrsIndex.toLower()); }

 private:
  SnmpEngine& engine_;
  QHash<QString, int> omitted_;  // by lower-case device key
};
