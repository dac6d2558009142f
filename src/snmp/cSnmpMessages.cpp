#include "cSnmpMessages.h"

#include "RaisedError.h"
#include "modPublicFunction.h"

#include <algorithm>

namespace {

[[noreturn]] void raiseMissing() {
  throw RaisedError(kErrInvalidArgument, QStringLiteral("cSnmpMessages"),
                    QStringLiteral("Invalid procedure call or argument"));
}

}  // namespace

cSnmpMessage& cSnmpMessages::Add(cSnmpMessage& Message) {
  qint32& counter = sharedCounter_ ? *sharedCounter_ : counter_;
  if (counter > 0xFFFFFF) counter = 0;
  ++counter;
  Message.ID = counter;
  const QString key = QString::number(counter);
  if (byKey_.contains(key))
    throw RaisedError(kErrDuplicateKey, QStringLiteral("cSnmpMessages"),
                      QStringLiteral("This key is already associated with an element of this collection"));
  cSnmpMessagePtr copy = Message.CopyMe();
  items_.push_back(copy);
  keys_.push_back(key);
  byKey_.insert(key, copy);
  return Message;
}

cSnmpMessagePtr cSnmpMessages::Item(int index) const {
  if (index < 1 || index > Count()) raiseMissing();
  return items_[static_cast<size_t>(index - 1)];
}

cSnmpMessagePtr cSnmpMessages::Item(const QString& key) const {
  const auto it = byKey_.constFind(key);
  if (it == byKey_.constEnd()) raiseMissing();
  return it.value();
}

void cSnmpMessages::Remove(const QString& sKey) {
  const auto it = byKey_.find(sKey);
  if (it == byKey_.end()) return;
  const cSnmpMessagePtr target = it.value();
  byKey_.erase(it);
  const auto pos = std::find(items_.begin(), items_.end(), target) - items_.begin();
  items_.erase(items_.begin() + pos);
  keys_.erase(keys_.begin() + pos);
}

namespace {

// Whether a message goes to the device TrsIndex names.
bool IsOfDevice(const cSnmpMessage& m, const QString& TrsIndex, bool macKey) {
  // A device reached directly is its address and port, typed with or without port 161.
  if (!macKey) return KeyNamesEndpoint(TrsIndex, m.RemoteIP, m.RemotePort);
  // Behind a head-end the community carries the MAC, as its six octets or as the
  // text "0X" and 12 digits.
  if (m.Community.size() == 12) return QStringLiteral("0X") + m.Community == TrsIndex;
  return HexToString(m.Community) == TrsIndex;
}

}  // namespace

int cSnmpMessages::CountByTrsIndex(const QString& TrsIndex) const {
  const bool macKey = IsMacHex(TrsIndex);
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), [&](const cSnmpMessagePtr& m) {
    return IsOfDevice(*m, TrsIndex, macKey);
  }));
}

std::vector<cSnmpMessagePtr> cSnmpMessages::RemoveByTrsIndex(const QString& TrsIndex) {
  const bool macKey = IsMacHex(TrsIndex);
  auto isDevice = [macKey, &TrsIndex](const cSnmpMessage& m) { return IsOfDevice(m, TrsIndex, macKey); };
  std::vector<cSnmpMessagePtr> kept, removed;
  std::vector<QString> keptKeys;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (isDevice(*items_[i])) {
      byKey_.remove(keys_[i]);
      removed.push_back(items_[i]);
    } else {
      kept.push_back(items_[i]);
      keptKeys.push_back(keys_[i]);
    }
  }
  items_.swap(kept);
  keys_.swap(keptKeys);
  return removed;
}
