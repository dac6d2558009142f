#include "LogOperateRelay.h"

namespace TavrelLib {

void LogOperateRelay::RaiseLogOperate(const QString& LogType, const QString& myMessage) {
  emit evtLogOperate(LogType, myMessage);
}

LogOperateRelay& gLogOperateRelay() {
  static LogOperateRelay relay;
  return relay;
}

}  // namespace TavrelLib
