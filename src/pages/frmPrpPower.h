#pragma once
// The power-supply objects of one transponder (the NSCRTV groups under
// 1.3.6.1.4.1.17409.1.91.1.2 and .3) as caption and value pairs, kept current from
// the engine's announcements; a value is edited through the parameter editing action.
#include "PrpPairPage.h"

class QPushButton;

class frmPrpPower : public PrpPairPage {
  Q_OBJECT

 public:
  explicit frmPrpPower(SnmpEngine& engine, QWidget* parent = nullptr);

  // Loads the device's variables; false (after a message) without a device, or when
  // they could not be read.
  bool ShowTrs(const cTrsInfo* myTrs);

  QPushButton* cmdOK = nullptr;

 protected:
  void showDevice(const cTrsInfo* trs) override;
  int PairTop(int n) override;
  void layOut() override;

 private:
  void LoadVariables();
  void onUpDateEvalue(const std::shared_ptr<cTrsInfo>& trs, const QString& oid, const QString& index,
                      const QString& value);
};
