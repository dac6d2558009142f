#include "StationParameterWindows.h"

#include "cDeviceIcons.h"
#include "cDirInfo.h"
#include "cDirInfos.h"
#include "cRsDir.h"
#include "frmPrpAlarmMdf.h"
#include "frmPrpDir.h"
#include "frmPrpPower.h"
#include "frmPrpTrsTrap.h"

#include <QApplication>

StationParameterWindows::StationParameterWindows(SnmpEngine& engine)
    : engine_(engine), valueSetting_(engine), alarmPages_(engine) {
  StationContext::Current().Install<ValueSettingWindow>(&valueSetting_);
  StationContext::Current().Install<AlarmPageWindows>(&alarmPages_);
}

void StationParameterWindows::ShowPrpAlarmMdf(QWidget* owner) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  frmPrpAlarmMdf window(engine_, [](const QString& key) { return gDeviceIcons().Icon16(key); }, owner);
  window.Load();
  QApplication::restoreOverrideCursor();
  window.exec();
}

void StationParameterWindows::ShowPairPage(PairPage page, const QString& TrsIndex, QWidget* owner,
                                           PropertyAction action) {
  if (page == PairPage::Power)
    PrpPairPage::Open<frmPrpPower>(engine_, TrsIndex, owner, std::move(action));
  else
    PrpPairPage::Open<frmPrpTrsTrap>(engine_, TrsIndex, owner, std::move(action));
}

bool StationParameterWindows::ShowDir(const std::shared_ptr<cDirInfo>& dir, QWidget* owner) {
  if (!dir) return false;
  const QPixmap icon = gDeviceIcons().Icon16(dir->GetDirIconName()).pixmap(32, 32);
  // A new name shows in the tree and on the map once saved.
  frmPrpDir::Open(dir, owner, icon, [](const cDirInfo& saved) {
    if (const auto held = gDirInfos().Item(saved.DirID)) cRsDir::UpdateFace(*held);
  });
  return true;
}
