#include "cAuths.h"

#include "RaisedError.h"

namespace TavrelLib {

namespace {
constexpr int kErrOverflow = 6;

void checkInteger(int value) {
  if (value < -32768 || value > 32767)
    throw RaisedError(kErrOverflow, QStringLiteral("cAuths"), QStringLiteral("Overflow"));
}
}  // namespace

cAuths::cAuths()
    : DispatchTarget({{0x40030001, "AuthGorupCount", true},
                      {0x60030001, "Add", false},
                      {0, "Item", false},
                      {0x68030000, "Count", true},
                      {-4, "NewEnum", false}}) {}

cAuth* cAuths::Find(int authId) const {
  for (const auto& a : items_)
    if (a->AuthID == authId) return a.get();
  return nullptr;
}

cAuth* cAuths::AddRight(int groupId, int authId) {
  checkInteger(groupId);
  checkInteger(authId);
  if (Find(authId))
    throw RaisedError(kErrDuplicateKey, QStringLiteral("cAuths"),
                      QStringLiteral("This key is already associated with an element of this collection: A.") +
                          QString::number(authId));
  auto a = std::make_unique<cAuth>();
  a->GroupID = groupId;
  a->AuthID = authId;
  items_.push_back(std::move(a));
  return items_.back().get();
}

QObject* cAuths::Add(int GroupID, int AuthID) {
  return Guard([&]() -> QObject* { return AddRight(GroupID, AuthID); });
}

QObject* cAuths::Item(int AuthID) { return Find(AuthID); }

QVariantList cAuths::NewEnum() {
  QVariantList out;
  for (const auto& a : items_) out << QVariant::fromValue(static_cast<QObject*>(a.get()));
  return out;
}

}  // namespace TavrelLib
