#pragma once
// The one relay every logged operation of the library passes: the administration
// window's RaiseLogOperate. It works whether or not that window is loaded, so it
// lives on its own for the whole process; each control instance re-raises its event.
#include <QObject>
#include <QString>

namespace TavrelLib {

class LogOperateRelay : public QObject {
  Q_OBJECT
 public:
  void RaiseLogOperate(const QString& LogType, const QString& myMessage);

 signals:
  void evtLogOperate(const QString& LogType, const QString& myMessage);
};

LogOperateRelay& gLogOperateRelay();

}  // namespace TavrelLib
