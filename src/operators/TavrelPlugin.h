#pragma once
// The library's root object as a host loads it: a factory of control instances.
#include <QObject>

#define TavrelLib_Tavrel_IID "TavrelLib.Tavrel"

namespace TavrelLib {

class TavrelPlugin : public QObject {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TavrelLib_Tavrel_IID)
 public:
  // A new control instance; the caller owns it.
  Q_INVOKABLE QObject* CreateControl();
};

}  // namespace TavrelLib
