#pragma once
// Where a transport learns the station's default read community (the settings dialog's
// "SnmpCommunity0"). The transport only needs the text, so it asks this narrow
// interface instead of reaching into a window; the shell installs its implementation
// in the station context, and a transport reads the installed one each time it needs
// the text.
#include "StationContext.h"

#include <QString>

class DefaultCommunitySource : public StationService {
 public:
  // The default read community as plain text; empty when none is set.
  virtual QString DefaultReadCommunity() const = 0;
};
