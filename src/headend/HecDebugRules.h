#pragma once
// The rules of the controller's debugging windows that need no window: the test marks
// of the transponder list, the two ratio cells, the display of a debug-message switch,
// the transponder entry written to the controller, the first free transponder number
// and the key by which two MAC texts are the same transponder.
#include <QMap>
#include <QSet>
#include <QString>
#include <QtGlobal>

namespace HecDebug {

// The marks of the test column.
inline const QString kUnicast = QStringLiteral("P");
inline const QString kCarrier = QStringLiteral("Z");

// One row's new mark; Number is the transponder number (table index minus 1), -1 for
// none.
struct TestMark {
  qint32 Number = -1;
  QString Mark;
};
// What a new test number changes: the old row is written before the new one.
struct TestMarkChange {
  TestMark Old;
  TestMark New;
};

// A test of the kind (kUnicast or kCarrier) moves to the number m, with u and z the
// running unicast and carrier numbers before the move (-1 none): the old row keeps the
// other test's mark, the new row shows both when the other test runs on it too.
TestMarkChange MarkTestRow(qint32 m, const QString& kind, qint32 unicast, qint32 carrier);

// The cells of one list row by column key ("C6", "=C7/C6", ...).
using RowCells = QMap<QString, QString>;

// The ratio text of two cells read as numbers, "0.0%" when the divisor is 0; one
// decimal, always with a point, whatever the locale.
QString RatioText(const QString& dividend, const QString& divisor);
// Writes "=C7/C6" and "=C9/C8" of the row; false, and nothing written, when the row
// lacks those cells (the list shows them only in maintenance mode).
bool UpdateRatios(RowCells& row);

// A debug-message switch as its button shows it, from the value read.
struct SwitchDisplay {
  QString Caption;  // "&Start" while the messages are off, else "&Stop"
  QString Tag;      // "Start" while off, empty while running
  QString Picture;  // the state picture: "Stop" while off, else "Run"
};
// mac selects the captions of the second switch ("S&tart", "S&top").
SwitchDisplay SwitchDisplayOf(const QString& value, bool mac);
// The value the button sends: switch off ("0") while the messages run, on ("1") else.
QString SwitchSetValue(const QString& tag);

// The controller's transponder entry: the MAC's twelve digits upper-cased, the number
// as one byte, a zero byte ("0A1B2C3D4E5F0500" for 0a1b2c3d4e5f and 5).
QString TrsEntry(const QString& mac, qint32 number);
// The number of a new transponder: the first table index 1..255 the list lacks, minus
// 1; 255 when every index is taken, which is more than the table holds (254 at most).
constexpr qint32 kLastTrsNumber = 254;
qint32 FirstFreeTrsNumber(const QSet<qint32>& indexes);

// Twelve upper-case hex digits, a leading "0X" and blanks ignored, so that a listed
// MAC and one typed or held with "0X" compare alike.
QString MacKey(const QString& text);

}  // namespace HecDebug
