#pragma once
// The RF channel windows: the channel level chart of a plan, and the RF channel
// tester's channel-setting and level windows. They live in a library the shell does not link,
// which installs them in the station context; until then the windows that open them
// say so in the status text.
#include "StationContext.h"

#include <QString>

class cRfChannelS;

class RfChannelWindows : public StationService {
 public:
  // The level chart of the plan, modally, captioned "RfChannelS - " and the title.
  virtual void ShowMap(const cRfChannelS& channels, const QString& title) = 0;

  // What the tester's windows are told while the property window reads its values.
  virtual void SetChannelCount(qint16 count) = 0;
  virtual void SetSettingCount(qint16 count) = 0;
  virtual void PutSettingData(const QString& value, const QString& index) = 0;
  virtual void PutDataData(const QString& value, const QString& index) = 0;

  // The tester's channel-setting window, and its level window for one port, modally.
  virtual void ShowSetting(const QString& TrsIndex, const QString& title) = 0;
  virtual void ShowData(const QString& TrsIndex, const QString& title, int port) = 0;
};

inline RfChannelWindows* gRfChannelWindows() { return StationContext::Current().Get<RfChannelWindows>(); }
