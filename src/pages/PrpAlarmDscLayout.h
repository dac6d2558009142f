#pragma once
// The discrete-alarm dialog's arithmetic, in twips: where each row of alarm levels
// goes and how the frame and the window grow with the rows; and the index of a row
// of the device's discrete alarm-property table. Pure functions.
#include <QString>

namespace PrpAlarmDscLayout {

constexpr int kFirstRowTop = 360;
constexpr int kRowPitch = 935;
constexpr int kRowHeight = 735;
constexpr int kFraSetBase = 1215;
// The window's outer height over its frame of rows, and its title bar and borders.
constexpr int kWindowOverFrame = 1875;
constexpr int kTitleAndBorders = 375;

// The top of row i (from 0) in the frame of rows.
int RowTop(int i);
// The frame's height and the window's outer height while rows 0..highestRow exist.
int FraSetHeight(int highestRow);
int WindowHeight(int highestRow);
// The window's inner height: 2715 with one row.
int ClientHeight(int highestRow);

// The instance index of one row of the discrete alarm-property table: the parameter's
// OID and instance as one OBJECT IDENTIFIER with its length first, followed, in a
// table indexed by the alarm value as well, by the row's alarm value.
QString AlarmRowIndex(const QString& MibOid, const QString& MibIndex, bool isDoubleIndex, const QString& alarmValue);

}  // namespace PrpAlarmDscLayout
