#include "VideoClient.h"

#include "NoVideoClient.h"

VideoClient& gVideoClient() {
  if (VideoClient* installed = StationContext::Current().Get<VideoClient>()) return *installed;
  static NoVideoClient none;
  return none;
}
