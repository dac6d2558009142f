#pragma once
// The image lists the tree, the device list and the map draw from (iml16, iml32):
// every source picture under its key, and for every key but the registration marks
// "R1" to "R12" six variants "key,s" drawn over the background StateColor(s).
#include <QHash>
#include <QImage>
#include <QIcon>
#include <QStringList>

class cDeviceIcons {
 public:
  // Builds both lists from the source pictures (the build's device strips).
  void LoadDeviceIcons();
  // The keys in list order.
  const QStringList& Keys() const { return keys_; }
  int Count() const { return static_cast<int>(keys_.size()); }
  bool Contains(const QString& key) const { return iml16_.contains(key); }
  // A null image for a key that is not held.
  QImage Image16(const QString& key) const { return iml16_.value(key); }
  QImage Image32(const QString& key) const { return iml32_.value(key); }
  QIcon Icon16(const QString& key) const;

 private:
  QStringList keys_;
  QHash<QString, QImage> iml16_, iml32_;
  mutable QHash<QString, QIcon> icons_;
};

cDeviceIcons& gDeviceIcons();
