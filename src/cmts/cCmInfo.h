#pragma once
// One cable modem as the CMTS's modem table lists it, with the levels a direct reading
// of the modem adds (DownChannelRxSq, DownChannelRxPower, UpChannelTxPower). Levels are
// in tenths (dBmV, dB).
#include <QString>
#include <QtGlobal>
#include <memory>

class cCmtsChannel;

class cCmInfo {
 public:
  // The channel object it is filed under (its upstream); nullptr once that is gone.
  std::shared_ptr<cCmtsChannel> CmtsChannel() const { return channel_.lock(); }
  void SetCmtsChannel(const std::shared_ptr<cCmtsChannel>& channel) { channel_ = channel; }

  qint32 CmtsCmStatusIndex = 0;
  QString IpAddress;
  QString MacAddress;  // upper-case hex, two digits a byte
  qint16 LinkStatus = 0;  // 6: registration complete, on line
  qint16 DownChannelRxSq = 0;
  qint16 DownChannelRxPower = 0;
  qint32 DownChannelIfIndex = 0;
  qint16 UpChannelTxPower = 0;
  qint16 UpChannelRxPower = 0;
  qint16 UpChannelRxSq = 0;
  qint32 UpChannelIfIndex = 0;
  QString SysName;

  static constexpr qint16 kOnline = 6;

 private:
  std::weak_ptr<cCmtsChannel> channel_;
};
