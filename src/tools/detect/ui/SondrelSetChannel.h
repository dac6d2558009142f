#pragma once
// The detection tool's side of the value-setting dialog: reads and sets go through the
// tool's transport with the list row's tag, and only answers and time-outs of the
// dialog's own device, object and index reach the dialog.
#include "SnmpSetChannel.h"

#include <QMetaObject>
#include <QString>
#include <vector>

namespace sondrel {

class DetectorHub;

class SondrelSetChannel : public SnmpSetChannel {
 public:
  SondrelSetChannel(DetectorHub& hub, const QString& tag) : hub_(hub), tag_(tag) {}
  ~SondrelSetChannel() override { Detach(); }

  void Attach(frmSnmpSet* dialog, const SnmpSetTarget& target) override;
  void Detach() override;
  void Read(const SnmpSetTarget& target) override;
  void Write(const SnmpSetTarget& target, const QString& value) override;
  QString ValueOfText(const QString& MibOid, const QString& text) override;
  QString ObjectCaption(const SnmpSetTarget& target) override;
  void ShowError() override;

 private:
  DetectorHub& hub_;
  QString tag_;
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace sondrel
