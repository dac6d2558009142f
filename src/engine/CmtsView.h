#pragma once
// What the engine asks of the CMTS view: the table walks of a CMTS whose registration
// ended, and the answers of those walks (the Cmts purposes) and of the direct cable-modem
// readings (the Cm purposes). A station service the CMTS view installs; with none
// installed the walks do not start and their answers are dropped.
//
// A handler that raises ends the step: the engine shows the error on the status line
// and sends nothing further for it.
#include "StationContext.h"

#include <memory>

class cSnmpMessage;
class cTrsInfo;

class CmtsView : public StationService {
 public:
  virtual void RefreshCmts(const std::shared_ptr<cTrsInfo>& myTrs) = 0;
  // myTrs: the device the engine found for the answer; nullptr when none.
  virtual void HndCmtsSnmpResponse(const std::shared_ptr<cTrsInfo>& myTrs, const cSnmpMessage& myMessage) = 0;
  virtual void HndCmSnmpResponse(const cSnmpMessage& myMessage) = 0;
};
