#pragma once
// Look-ups over the stored values and the device collection that the RF channel tools,
// the engine and the head-end records share.
#include "cRfChannelS.h"
#include "cTrsInfo.h"

#include <QString>
#include <memory>

// The channel list of the device keyed TrsIndex, from its stored TrsVariable rows in
// storing order: a row of column .2 starts a channel, rows of .3 to .6 fill the
// channel at the position their index names (other positions are ignored). Never
// fails for want of rows: a device without channel rows gives an empty list.
cRfChannelS LoadRfChannelS(const QString& TrsIndex);

// The device keyed ip ":" port, else the first device whose IpAddress is ip, else
// nullptr. So a device at port 161 is found by its address however its key is written.
std::shared_ptr<cTrsInfo> FindTrsByAddress(const QString& ip, qint32 port);
