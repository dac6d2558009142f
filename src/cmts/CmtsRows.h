#pragma once
// The shown lists' rows that the CMTS view brings up to date as it stores: a channel's
// row, while its CMTS's node is selected, and a modem's row, while its channel's node
// is. The lists implement it; each update decides for itself whether its row shows.
class cCmtsChannel;
class cCmInfo;

class CmtsRows {
 public:
  virtual ~CmtsRows() = default;
  virtual void UpdateChannelRow(const cCmtsChannel& ch) = 0;
  virtual void UpdateCmRow(const cCmInfo& cm) = 0;
};
