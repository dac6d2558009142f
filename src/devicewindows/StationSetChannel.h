#pragma once
// The station's side of the value-setting dialog: reads and sets go straight to the
// dialog's address on the set-command queue with purpose "1"; an answer reaches the
// dialog when it comes from that address and port for its object and index, and a
// time-out of any request tells the dialog it may apply again.
#include "SnmpSetChannel.h"

#include <QMetaObject>
#include <vector>

class SnmpEngine;

class StationSetChannel : public SnmpSetChannel {
 public:
  explicit StationSetChannel(SnmpEngine& engine) : engine_(engine) {}
  ~StationSetChannel() override { Detach(); }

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
  SnmpEngine& engine_;
  std::vector<QMetaObject::Connection> connections_;
};
