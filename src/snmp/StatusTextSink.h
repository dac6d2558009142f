#pragma once
// Where a transport shows a short notice to the operator (the main window's status
// text). A narrow interface, so the protocol stack never depends on a window; the shell
// installs its implementation in the station context, and a transport reads the
// installed one each time it has a notice. With none installed, notices are dropped.
#include "StationContext.h"

#include <QString>

class StatusTextSink : public StationService {
 public:
  virtual void ShowStatusMessage(const QString& text) = 0;
};
