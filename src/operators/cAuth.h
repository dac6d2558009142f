#pragma once
// One right the host registered: its AuthID in a right group.
#include "DispatchTarget.h"

#include <QObject>

namespace TavrelLib {

class cAuth : public QObject, public DispatchTarget {
  Q_OBJECT
  Q_PROPERTY(int AuthID MEMBER AuthID)
  Q_PROPERTY(int GroupID MEMBER GroupID)
 public:
  cAuth();
  int AuthID = 0;   // 16-bit
  int GroupID = 0;  // 16-bit

  Q_INVOKABLE QVariant Invoke(int dispId, const QVariantList& args) { return InvokeOn(this, dispId, args); }
  Q_INVOKABLE QVariantMap ErrorInfo() const { return DispatchTarget::ErrorInfo(); }
};

}  // namespace TavrelLib
