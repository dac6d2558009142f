#pragma once
// The value-setting dialog's channel in the station: requests go through the engine's
// element 0 on the set queue with purpose ValueSetting; only the answers and time-outs of
// the dialog's own requests (by request ID, sender and instance) reach the dialog, and
// so does the news that one was dropped unanswered.
#include "SnmpSetChannel.h"

#include <QMetaObject>
#include <QSet>
#include <vector>

class SnmpEngine;
class cSnmpMessage;

class StationSnmpSetChannel : public SnmpSetChannel {
 public:
  explicit StationSnmpSetChannel(SnmpEngine& engine) : engine_(engine) {}
  ~StationSnmpSetChannel() override { Detach(); }

  void Attach(frmSnmpSet* dialog, const SnmpSetTarget& target) override;
  void Detach() override;
  void Read(const SnmpSetTarget& target) override;
  void Write(const SnmpSetTarget& target, const QString& value) override;
  QString ValueOfText(const QString& MibOid, const QString& text) override;
  QString ObjectCaption(const SnmpSetTarget& target) override;
  bool Keep(const SnmpSetTarget& target, const QString& value) override;
  void Translate(QWidget* dialog) override;
  void ShowError() override;

 private:
  bool ours(const cSnmpMessage& message) const;
  void answer(const cSnmpMessage& message);
  void timedOut(const cSnmpMessage& request);
  void withdrawn(const cSnmpMessage& request);

  SnmpEngine& engine_;
  frmSnmpSet* dialog_ = nullptr;
  SnmpSetTarget target_;
  QSet<qint32> pending_;  // IDs of the requests still waiting for their answer
  std::vector<QMetaObject::Connection> links_;
};
