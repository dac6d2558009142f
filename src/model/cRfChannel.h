#pragma once
// One channel of an RF channel device's table (1.3.6.1.4.1.17409.1.90.9.2.1), with the
// device's values unchanged.
#include <QString>
#include <QtGlobal>
#include <memory>

class cRfChannel {
 public:
  qint32 ChannelId = 0;        // the table index (column .2's index)
  qint32 Frequency = 0;        // units of 10 kHz: 5525 is 55.25 MHz (column .3)
  qint32 ChnlType = 0;         // column .2
  qint32 CompensateLevel = 0;  // column .4
  qint32 RfLevel = 0;          // tenths of a dBuV: 1025 is 102.5 dBuV (column .5)
  QString Description;         // column .6

  std::shared_ptr<cRfChannel> CopyMe() const { return std::make_shared<cRfChannel>(*this); }
};
