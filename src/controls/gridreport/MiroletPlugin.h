#pragma once
// The library's root object as a host loads it: a factory of control instances.
#include <QObject>

#define Mirolet_DgRpt_IID "Mirolet.DgRpt"

namespace Mirolet {

class MiroletPlugin : public QObject {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID Mirolet_DgRpt_IID)
 public:
  // A new control instance; the caller owns it.
  Q_INVOKABLE QObject* CreateControl();
};

}  // namespace Mirolet
