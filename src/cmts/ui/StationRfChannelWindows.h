#pragma once
// The RF channel windows over the station's engine: the level chart made for each
// showing, and the RF tester's two windows, made on first use and kept for the run.
#include "RfChannelWindows.h"

#include <memory>

class SnmpEngine;
class frmRftChannelData;
class frmRftChannelSetting;

class StationRfChannelWindows : public RfChannelWindows {
 public:
  explicit StationRfChannelWindows(SnmpEngine& engine);
  ~StationRfChannelWindows() override;

  void ShowMap(const cRfChannelS& channels, const QString& title) override;
  void SetChannelCount(qint16 count) override;
  void SetSettingCount(qint16 count) override;
  void PutSettingData(const QString& value, const QString& index) override;
  void PutDataData(const QString& value, const QString& index) override;
  void ShowSetting(const QString& TrsIndex, const QString& title) override;
  void ShowData(const QString& TrsIndex, const QString& title, int port) override;

  frmRftChannelSetting& Setting();
  frmRftChannelData& Data();

 private:
  SnmpEngine& engine_;
  std::unique_ptr<frmRftChannelSetting> setting_;
  std::unique_ptr<frmRftChannelData> data_;
};
