#include "PrpAlarmDscLayout.h"

namespace PrpAlarmDscLayout {

int RowTop(int i) { return kFirstRowTop + i * kRowPitch; }

int FraSetHeight(int highestRow) { return highestRow * kRowPitch + kFraSetBase; }

int WindowHeight(int highestRow) { return FraSetHeight(highestRow) + kWindowOverFrame; }

int ClientHeight(int highestRow) { return WindowHeight(highestRow) - kTitleAndBorders; }

QString AlarmRowIndex(const QString& MibOid, const QString& MibIndex, bool isDoubleIndex, const QString& alarmValue) {
  const QString whole = MibOid + QLatin1Char('.') + MibIndex;
  const QString index = QString::number(whole.count(QLatin1Char('.')) + 1) + QLatin1Char('.') + whole;
  return isDoubleIndex ? index + QLatin1Char('.') + alarmValue : index;
}

}  // namespace PrpAlarmDscLayout
