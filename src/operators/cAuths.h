#pragma once
// The rights registry that the host fills: rights keyed "A." + AuthID, in the order
// of registration, and the number of right groups.
#include "DispatchTarget.h"
#include "cAuth.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <memory>
#include <vector>

namespace TavrelLib {

class cAuths : public QObject, public DispatchTarget, public std::enable_shared_from_this<cAuths> {
  Q_OBJECT
  Q_PROPERTY(int AuthGorupCount MEMBER AuthGorupCount)
  Q_PROPERTY(int Count READ Count)
 public:
  cAuths();
  // Right groups are numbered 1 to AuthGorupCount (16-bit).
  int AuthGorupCount = 0;

  // Registers one right; an AuthID already registered raises the duplicate-key error
  // and the first registration stays. Numbers outside 16 bits overflow.
  Q_INVOKABLE QObject* Add(int GroupID, int AuthID);
  // The right with that AuthID, or nothing.
  Q_INVOKABLE QObject* Item(int AuthID);
  int Count() const { return static_cast<int>(items_.size()); }
  // Every right in registration order.
  Q_INVOKABLE QVariantList NewEnum();

  cAuth* ItemAt(int index) const { return items_[index].get(); }
  // Raising forms for the library's own callers.
  cAuth* AddRight(int groupId, int authId);
  cAuth* Find(int authId) const;

  Q_INVOKABLE QVariant Invoke(int dispId, const QVariantList& args) { return InvokeOn(this, dispId, args); }
  Q_INVOKABLE QVariantMap ErrorInfo() const { return DispatchTarget::ErrorInfo(); }

 private:
  std::vector<std::unique_ptr<cAuth>> items_;
};

}  // namespace TavrelLib
