#pragma once
// One channel object of a CMTS, filed on the CMTS's record (cTrsInfo.CmtsChannelCol) by
// interface index. The downstream walk fills the objects of downstream interfaces, the
// upstream and signal-quality walks those of upstream interfaces; a stored modem makes
// its upstream object a channel pair by copying the downstream id and power of its
// downstream interface. Levels are in tenths (dBmV, dB).
#include "KeyedCollection.h"
#include "cCmInfo.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class cTrsInfo;

class cCmtsChannel {
 public:
  cCmtsChannel(const std::shared_ptr<cTrsInfo>& trs, qint32 ifIndex);

  // The CMTS; nullptr once its record is gone.
  std::shared_ptr<cTrsInfo> TrsInfo() const { return trs_.lock(); }
  qint32 IfIndex = 0;  // ifIndex: CMTSs number their interfaces well past 16 bits
  qint16 ChannelIdDown = -1;
  qint16 ChannelIdUp = -1;
  qint16 DownChannelPower = 0;
  qint16 SignalNoise = 0;
  // The modems whose upstream interface this is, keyed by their MAC text.
  KeyedCollection<cCmInfo> CmCol;
  // Modems that were registered (status 6) when first filed here.
  qint16 CmCountOnline = 0;

  qint16 GetCmCountAll() const;
  // The two channel ids joined by "_": "-1_-1" before any is known.
  QString GetChannelName() const;

 private:
  std::weak_ptr<cTrsInfo> trs_;
};
