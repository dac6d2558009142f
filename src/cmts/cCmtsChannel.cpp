#include "cCmtsChannel.h"

cCmtsChannel::cCmtsChannel(const std::shared_ptr<cTrsInfo>& trs, qint32 ifIndex) : IfIndex(ifIndex), trs_(trs) {}

qint16 cCmtsChannel::GetCmCountAll() const { return static_cast<qint16>(CmCol.Count()); }

QString cCmtsChannel::GetChannelName() const {
  return QString::number(ChannelIdDown) + QLatin1Char('_') + QString::number(ChannelIdUp);
}
