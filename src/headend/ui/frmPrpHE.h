#pragma once
// The property window of a head-end (controller or proxy): its common information as
// caption and value boxes (the RF tester's three for a controller with a tester
// address), read again from the head-end when it opens; the transponders behind it as
// its own walk of their table lists them (apart from the head-end service's refresh,
// which keeps the model); its state, its model's picture and its local remark. Built on
// the device property window's page boxes and page arithmetic; it does not poll.
#include "HeTrsList.h"
#include "frmPrpTrs.h"

#include <functional>

class QGroupBox;
class QTreeWidget;
class HeDetection;
class cSnmpMessage;

class frmPrpHE : public frmPrpTrs {
  Q_OBJECT

 public:
  frmPrpHE(SnmpEngine& engine, HeDetection& service, QWidget* parent = nullptr);
  ~frmPrpHE() override;

  // Fills the window for the head-end whose device record is myTrs; true when done.
  bool ShowHE(const TrsPtr& myTrs);

  static constexpr int kDesignHeight = 9000;

  QGroupBox* fraTrsList = nullptr;
  QTreeWidget* lvTrs = nullptr;
  QPushButton* cmdDetect = nullptr;
  QPushButton* cmdShowRfChannelTester = nullptr;

  // Opens a device's property window; by default the installed device windows'.
  std::function<void(cTrsInfo&)> ShowDeviceProperty;

  void cmdDetect_Click();
  void cmdShowRfChannelTester_Click();
  void txtPrp_DblClick(int n) override;
  void mSnmp_UpDateMessage(const cSnmpMessage& msg);
  void mSnmp_HETrsListFail(const TrsPtr& TrsHe);
  const HeTrsList& TrsList() const { return list_; }

 protected:
  void applyHeights() override;
  void growWindow(int h) override;
  void OnConfigChanged(const TrsPtr& trs) override;
  void done(int result) override;

 private:
  QString HeText(int n) const;
  void AddHeValue(const QString& oid, const QString& index, const QString& text);
  void ShowCommInfoAnswer(const cSnmpMessage& msg);

  HeDetection& service_;
  HeTrsList list_{{2, 3, 4}};
  PrpTrsLayout::HeHeightsOf he_;
  QString asked_;  // the first OID of the walk's step in flight
};
