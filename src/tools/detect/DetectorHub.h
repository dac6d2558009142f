#pragma once
// What the detector's main window does, apart from its widgets: it owns the tool's one
// transport, runs a detection pass (two broadcast Sets that make every transponder send
// its report trap), keeps the list of reporting devices, and turns each answer to a
// list-row request (purpose tag "T" and a number) into events for the other windows.
#include "Manager.h"
#include "cTrsInfo.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>
#include <vector>

namespace sondrel {

// One row of the device list.
struct DeviceRow {
  QString Key;      // "T" and the row number at insertion
  qint32 No = 0;
  QString Ip;       // "address:port"
  QString SysDescr;
  QString SysName;
  QString Mac;
  qint32 IpGroup = 0;
};

class DetectorHub : public QObject {
  Q_OBJECT

 public:
  static constexpr int kProgressMax = 50;

  explicit DetectorHub(QObject* parent = nullptr);

  Manager& Transport() { return Manager_; }

  // Configures the transport and binds it to a port the system chooses.
  void InitManager();
  // A detection pass: the list is emptied and the two report triggers broadcast.
  void Begin();
  // The broadcast reset of every device (the window asks first).
  void ResetAll();
  void ClearList();

  bool PassRunning() const { return tmrProgress.isActive(); }
  int Progress() const { return progress_; }
  const std::vector<DeviceRow>& Rows() const { return rows_; }
  const DeviceRow* Row(const QString& key) const;
  // The device of a row as the property window takes it: address, port, names, MAC
  // and family; nullopt for a key that names no row.
  std::optional<cTrsInfo> RecordOfRow(const QString& key) const;

  // The community panel: the pair never appears in clear there.
  static QString CommunityPanelText();
  // An answer of the community input box: "" changes nothing; else parsed and saved.
  void SetCommunity(const QString& text);

  // The device a report trap, response or request describes; nullopt when unreadable.
  static std::optional<cTrsInfo> TrsInfoFromMessage(const cSnmpMessage& Message);

 signals:
  void Response(const sondrel::cTrsInfo& myTrs);
  // A request of the transport timed out; `request` is the request itself.
  void TimerOut(const sondrel::cTrsInfo& myTrs, const cSnmpMessage& request);
  // One variable of an answer; RequestId is the number of the request it answers, by
  // which a walk knows its own steps.
  void UpdateEvalue(const sondrel::cTrsInfo& myTrs, const QString& OidMib, const QString& OidIndex,
                    const QString& SnmpValue, const QString& DspValue, qint32 SnmpMessageException,
                    qint32 RequestId);
  void StatusMessage(const QString& text);
  void RowAdded(const sondrel::DeviceRow& row);
  void RowChanged(const sondrel::DeviceRow& row);
  void ListCleared();
  void ProgressChanged(int value, bool running);

 private:
  void sendSetImmediately(const QString& IpAddress, qint32 Port, const QString& Oid,
                          qint32 Syntax, const QString& Value, const QString& Tag);
  void progressTick();
  void addTrsToList(const cTrsInfo& trs);
  bool isTrsListed(const cTrsInfo& trs) const;
  void updateTrsInList(const cTrsInfo& trs, const QString& key);
  void raiseUpdateEvalue(const cTrsInfo& trs, const cSnmpVariable& variable, const cSnmpMessage& answer);

  void onResponse();
  void onTrap();
  void onTimeOut();
  void onPortBading(qint32 PortNO, bool State);

  Manager Manager_;
  QTimer tmrProgress;
  int progress_ = 0;
  std::vector<DeviceRow> rows_;
};

}  // namespace sondrel
