#include "EngineTransport.h"

bool EngineTransport::SockInfoListened() const {
  // The relay is one receiver of its own; it counts only when someone reads it.
  const int own = receivers(SIGNAL(SockInfo(bool, QString, QString))) - (relayListened_ ? 1 : 0);
  return own > 0 || (relayListened_ && relayListened_());
}
