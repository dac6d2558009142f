#pragma once
// The text of a CMTS channel's tree node: its channel name, downstream power and modem
// counts, which only the CMTS view knows. A station service the CMTS view installs;
// with none installed the node shows its interface index (its DirName).
#include "StationContext.h"

#include <QString>

class cDirInfo;

class CmtsChannelTexts : public StationService {
 public:
  // The node's text; the channel node's DirName when its channel is not known.
  virtual QString ChannelDirText(const cDirInfo& channelDir) = 0;
};
