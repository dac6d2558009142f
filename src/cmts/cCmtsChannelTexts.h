#pragma once
// The text of a CMTS channel's tree node from the channel the CMTS view found: the
// channel name, the downstream power and the on-line and total modem counts, as
// "1_3[45.2dBmV]12/20"; the interface index alone while the channel is not paired.
#include "CmtsChannelTexts.h"

class cCmtsChannelTexts : public CmtsChannelTexts {
 public:
  QString ChannelDirText(const cDirInfo& channelDir) override;
};
