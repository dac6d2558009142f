#pragma once
// What the device IP property window does, apart from its widgets: it shows one
// device's address, mask, gateway, name and description, reads them, probes which
// trap-receiver table the device has, checks the operator's edits and sets them.
#include "ArpEntry.h"
#include "cTrsInfo.h"

#include <QObject>
#include <QString>
#include <array>

class cSnmpMessage;

namespace sondrel {

class DetectorHub;

class TrsPrpLogic : public QObject {
  Q_OBJECT

 public:
  enum Field { IpAddress = 0, Mask, Gateway, SysName, SysDescr, FieldCount };

  // Subscribes to the hub's events for the logic's life.
  explicit TrsPrpLogic(DetectorHub& hub, QObject* parent = nullptr);

  // Fills the fields from the record and, when the host allows it and the operator
  // agrees, writes its neighbour entry.
  void ShowTrsPrp(const cTrsInfo& trs, const QString& tag);
  // The read and the probe, one second after the window opens.
  void RequestIpSettings();
  void ProbeTrapTable();
  // Checks the edits (address, mask, gateway) and sends the set; false, after a
  // message, when a check refused.
  bool Apply();
  // Removes the neighbour entry written at opening; the window calls it as it closes.
  void RemoveArp();
  // The routing table the entry's gateway check reads (tests give their own).
  ArpEntry& Arp() { return arpEntry_; }

  const cTrsInfo& Trs() const { return myTrs; }
  const QString& Tag() const { return myTag; }
  QString Text(Field f) const { return prp_[f]; }
  void SetText(Field f, const QString& text) { prp_[f] = text; }
  QString FrameCaption() const { return QStringLiteral("Ip Device Property[") + myTrs.Mac + QLatin1Char(']'); }
  QString Image() const { return image_; }
  bool TrapTableEnabled() const { return trapTable_; }
  QString ArpResult() const { return arp_; }

 signals:
  void TextChanged(int field, const QString& text);
  void ImageChanged(const QString& key);
  void TrapTableEnabledChanged(bool on);
  void ArpResultChanged(const QString& text);

 private:
  void setText(Field f, const QString& text);
  void setImage(const QString& key);
  void showArp(const QString& text);
  void writeArp();
  void onUpdateEvalue(const cTrsInfo& trs, const QString& OidMib, const QString& OidIndex,
                      const QString& SnmpValue, const QString& DspValue, qint32 exception);
  void onTimerOut(const cTrsInfo& trs, const cSnmpMessage& request);

  DetectorHub& hub_;
  cTrsInfo myTrs;
  QString myTag;
  std::array<QString, FieldCount> prp_;
  QString image_ = QStringLiteral("Go");
  bool trapTable_ = false;
  QString arp_;
  ArpEntry arpEntry_;
};

}  // namespace sondrel
