#include "StationRfChannelWindows.h"

#include "frmRfChannelTester.h"
#include "frmRftChannelData.h"
#include "frmRftChannelSetting.h"

#include <QApplication>

StationRfChannelWindows::StationRfChannelWindows(SnmpEngine& engine) : engine_(engine) {}
StationRfChannelWindows::~StationRfChannelWindows() = default;

frmRftChannelSetting& StationRfChannelWindows::Setting() {
  if (!setting_) setting_ = std::make_unique<frmRftChannelSetting>(engine_);
  return *setting_;
}

frmRftChannelData& StationRfChannelWindows::Data() {
  if (!data_) data_ = std::make_unique<frmRftChannelData>(engine_);
  return *data_;
}

void StationRfChannelWindows::ShowMap(const cRfChannelS& channels, const QString& title) {
  frmRfChannelTester w(QApplication::activeWindow());
  w.ShowMap(channels, title);
  w.exec();
}

void StationRfChannelWindows::SetChannelCount(qint16 count) {
  Setting().mDataWidth = count;
  Data().mDataWidth = count;
}

void StationRfChannelWindows::SetSettingCount(qint16 count) {
  Setting().mRowCount = count;
  Data().mRowCount = count;
}

void StationRfChannelWindows::PutSettingData(const QString& value, const QString& index) {
  Setting().PutSettingData(value, index);
  Data().PutSettingData(value, index);
}

void StationRfChannelWindows::PutDataData(const QString& value, const QString& index) {
  Data().PutDataData(value, index);
}

void StationRfChannelWindows::ShowSetting(const QString& TrsIndex, const QString& title) {
  frmRftChannelSetting& w = Setting();
  w.mTrsIndex = TrsIndex;
  w.mCaption = title;
  w.ShowSetting();
  w.exec();
}

void StationRfChannelWindows::ShowData(const QString& TrsIndex, const QString& title, int port) {
  frmRftChannelData& w = Data();
  w.mTrsIndex = TrsIndex;
  w.mCaption = title;
  w.ShowData(static_cast<qint16>(port));
  w.exec();
}
