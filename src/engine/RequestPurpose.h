#pragma once
// What a request is for. The request carries it as its tag text and its answer brings
// the text back; the engine routes the answer by it. The texts are fixed: stored
// messages, the protocol list and the peers' logs show them.
#include <QString>

enum class RequestPurpose {
  Device,             // "0": sets and reads whose answer goes to the device handling
  ValueSetting,       // "1": the value-setting dialog and the camera settings
  Refresh,            // "2": the value refresh of open windows; value-carrying traps
  Registration,       // "3": the registration walk
  HeTransponders,     // "5": a head-end's transponder table
  HeCommonInfo,       // "6": a head-end's common information and detection
  HecDebug,           // "7": the head-end controller windows
  CmtsDownstream,     // "8".."11": the CMTS view's CMTS tables
  CmtsUpstream,
  CmtsSignalQuality,
  CmtsModems,
  CmDownstream,       // "12".."15": the CMTS view's cable-modem tables
  CmUpstream,
  CmSignalQuality,
  CmStatus,
  BatchDiscovery,     // "16": batch discovery
  BackPolling,        // "BackPolling": the background poll
  IpNeTest,           // "IpNeTest": the reachability test on Manager2
  AlarmCheck,         // "AlarmCheck": a device's alarm states read once after the start
  Other,              // any other text: the device handling
};

// The tag text of a purpose; Other has none (empty).
QString TagText(RequestPurpose purpose);
// The purpose a tag text names; Other for any text that names none.
RequestPurpose PurposeOf(const QString& tag);
