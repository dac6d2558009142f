#pragma once
// A send queue: copies of messages keyed by the decimal text of their ID, oldest first,
// and the queue's own request counter (each queue numbers its requests on its own).
#include "cSnmpMessage.h"

#include <QHash>
#include <QString>
#include <vector>

class cSnmpMessages {
 public:
  // Gives the caller's message the next request identifier (1 .. 16,777,216, then 1
  // again) and stores a copy of it under that number. Returns the caller's message.
  // Raises RaisedError(kErrDuplicateKey) when the number is still held (only after a
  // wrap) and stores nothing.
  cSnmpMessage& Add(cSnmpMessage& Message);
  // The stored message at a 1-based position or under a key; raises
  // RaisedError(kErrInvalidArgument) when there is none.
  cSnmpMessagePtr Item(int index) const;
  cSnmpMessagePtr Item(const QString& key) const;
  int Count() const { return static_cast<int>(items_.size()); }
  // Removes the message under a key; a missing key is ignored.
  void Remove(const QString& sKey);
  // Removes every message of one device: TrsIndex is "address:port" or a MAC key
  // ("0X" and 12 hex digits, or the 12 digits alone). Returns them, oldest first.
  std::vector<cSnmpMessagePtr> RemoveByTrsIndex(const QString& TrsIndex);
  // How many messages of that device are held.
  int CountByTrsIndex(const QString& TrsIndex) const;
  // Numbers this queue's requests from `other`'s counter from now on, so that requests
  // of both never carry one ID at the same time (other must outlive this queue).
  void NumberFrom(cSnmpMessages& other) { sharedCounter_ = &other.counter_; }

  // Enumeration from the oldest message.
  std::vector<cSnmpMessagePtr>::const_iterator begin() const { return items_.begin(); }
  std::vector<cSnmpMessagePtr>::const_iterator end() const { return items_.end(); }

 private:
  friend struct cSnmpMessagesTestPeer;  // lets tests start the counter near its wrap
  std::vector<cSnmpMessagePtr> items_;
  std::vector<QString> keys_;  // the key of items_[i]; a caller may change a stored ID
  QHash<QString, cSnmpMessagePtr> byKey_;
  qint32 counter_ = 0;
  qint32* sharedCounter_ = nullptr;
};
