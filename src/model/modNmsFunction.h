#pragma once
// Look-ups over the stored values, the device collection and the device types that the
// RF channel tools, the engine, the head-end records and the main window share.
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

// The device type of a system object identifier (dotted text) by the types' base OIDs:
// a base matches when the identifier equals it or holds it followed by a dot, so
// "B1" never matches the base "B". The SCTE HMS bases are tried first, then the NSCRTV
// bases, whose match wins; in each tree the first type in loading order counts. Types
// 0 and 1 never match; an empty or unmatched identifier gives 1, the generic
// transponder.
qint16 GetTypeIdBySysObjectId(const QString& SysObjectId);
