#pragma once
// The keyed collection under the model's four collections: elements in the order they
// were added, looked up by key in constant time. Text keys compare without regard to
// letter case. Elements are shared, so a record removed from the collection stays
// valid for whoever still holds it (a walk slot, a window).
#include "RaisedError.h"

#include <QHash>
#include <QString>
#include <QVarLengthArray>
#include <list>
#include <memory>
#include <type_traits>
#include <vector>

template <class T, class Key = QString>
class KeyedCollection {
 public:
  using Ptr = std::shared_ptr<T>;

  KeyedCollection() = default;
  // A copy holds the same elements under the same keys; its index is its own, since
  // the index points into the element list.
  KeyedCollection(const KeyedCollection& other) { *this = other; }
  KeyedCollection& operator=(const KeyedCollection& other) {
    if (this == &other) return *this;
    Clear();
    QHash<const Ptr*, Iter> moved;
    for (const Ptr& p : other.items_) {
      items_.push_back(p);
      moved.insert(&p, std::prev(items_.end()));
    }
    for (auto it = other.index_.constBegin(); it != other.index_.constEnd(); ++it) {
      const Iter at = moved.value(&*it->At);
      index_.insert(it.key(), {at, it->Element, it->Spelled});
      if constexpr (kText) spelled_.insert(it->Spelled, {at, it->Element});
    }
    return *this;
  }
  KeyedCollection(KeyedCollection&&) noexcept = default;
  KeyedCollection& operator=(KeyedCollection&&) noexcept = default;

  // nullptr for a key that is not held.
  Ptr Item(const Key& key) const {
    if constexpr (kText) {
      if (const auto s = spelled_.constFind(key); s != spelled_.constEnd()) return *s->At;
    }
    FoldBuffer buffer;
    const auto it = index_.constFind(foldForLookUp(key, buffer));
    return it == index_.constEnd() ? Ptr() : *it->At;
  }
  // The element itself, not shared, for a caller that only reads it at once (a walk
  // over many elements); nullptr for a key that is not held.
  T* Find(const Key& key) const {
    if constexpr (kText) {
      if (const auto s = spelled_.constFind(key); s != spelled_.constEnd()) return s->Element;
    }
    FoldBuffer buffer;
    const auto it = index_.constFind(foldForLookUp(key, buffer));
    return it == index_.constEnd() ? nullptr : it->Element;
  }
  bool Contains(const Key& key) const {
    if constexpr (kText) {
      if (spelled_.contains(key)) return true;
    }
    FoldBuffer buffer;
    return index_.contains(foldForLookUp(key, buffer));
  }
  // Appends the element under the key; false, and nothing added, when the key is held.
  bool Insert(const Key& key, Ptr element) {
    const Key k = fold(key);
    if (index_.contains(k)) return false;
    T* const raw = element.get();
    items_.push_back(std::move(element));
    const Iter at = std::prev(items_.end());
    index_.insert(k, {at, raw, key});
    if constexpr (kText) spelled_.insert(key, {at, raw});
    return true;
  }
  // As Insert; the duplicate-key error (457) of `source` for a key already held.
  void InsertOrRaise(const Key& key, Ptr element, const QString& source) {
    if (!Insert(key, std::move(element))) RaiseDuplicate(key, source);
  }
  [[noreturn]] static void RaiseDuplicate(const Key& key, const QString& source) {
    throw RaisedError(kErrDuplicateKey, source,
                      QStringLiteral("This key is already associated with an element of this collection: ") +
                          text(key));
  }
  // As Remove; the invalid-argument error (5) of `source` for a key not held.
  void RemoveOrRaise(const Key& key, const QString& source) {
    if (!Remove(key))
      throw RaisedError(kErrInvalidArgument, source, QStringLiteral("Invalid procedure call or argument: ") + text(key));
  }
  // False when the key is not held.
  bool Remove(const Key& key) {
    FoldBuffer buffer;
    const auto it = index_.find(foldForLookUp(key, buffer));
    if (it == index_.end()) return false;
    if constexpr (kText) spelled_.remove(it->Spelled);
    items_.erase(it->At);
    index_.erase(it);
    return true;
  }
  qint32 Count() const { return static_cast<qint32>(items_.size()); }
  void Clear() {
    index_.clear();
    spelled_.clear();
    items_.clear();
  }
  // The elements as they are now, for a visit whose steps may add or remove elements.
  std::vector<Ptr> Snapshot() const { return {items_.begin(), items_.end()}; }

  auto begin() const { return items_.cbegin(); }
  auto end() const { return items_.cend(); }

 private:
  using Iter = typename std::list<Ptr>::iterator;
  static constexpr bool kText = std::is_same_v<Key, QString>;
  struct NoBuffer {};
  using FoldBuffer = std::conditional_t<kText, QVarLengthArray<QChar, 64>, NoBuffer>;
  // An element's place in the list, under its folded key, with the key as it was given.
  // The element itself too: Find reads it without the list's node, a cache line more
  // for each record a walk over a large network looks up.
  struct Slot {
    Iter At;
    T* Element;
    Key Spelled;
  };
  struct Place {
    Iter At;
    T* Element;
  };

  // An ASCII key (an address, a MAC key in capitals) folds letter by letter: the
  // devices that are not head-ends miss the head-end collection at every look-up of
  // the tree's fill, and the general folding cost more than the rest of the look-up.
  static QString fold(const QString& key) {
    FoldBuffer buffer;
    const QString folded = foldForLookUp(key, buffer);
    // A key read from the buffer is copied out, since this one is kept.
    return folded.constData() == buffer.constData() ? QString(folded.constData(), folded.size()) : folded;
  }
  // A key that is only looked up (and a miss is the usual case: every device not a
  // head-end misses the head-end collection several times in one fill) is folded into
  // `buffer`, read there by the returned string without a copy; that string must not
  // outlive the buffer. Keys folding to themselves are returned as they are.
  static QString foldForLookUp(const QString& key, FoldBuffer& buffer) {
    bool capital = false;
    for (const QChar c : key) {
      const char16_t u = c.unicode();
      if (u >= 0x80) return key.toCaseFolded();
      capital = capital || (u >= 'A' && u <= 'Z');
    }
    if (!capital) return key;
    buffer.resize(key.size());
    QChar* out = buffer.data();
    const QChar* in = key.constData();
    for (qsizetype i = 0; i < key.size(); ++i) {
      const char16_t u = in[i].unicode();
      out[i] = QChar(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
    }
    return QString::fromRawData(buffer.constData(), buffer.size());
  }
  static QString text(const QString& key) { return key; }
  template <class K>
  static QString text(const K& key) {
    return QString::number(key);
  }
  template <class K>
  static K fold(const K& key) {
    return key;
  }
  template <class K>
  static const K& foldForLookUp(const K& key, FoldBuffer&) {
    return key;
  }

  std::list<Ptr> items_;
  QHash<Key, Slot> index_;
  // Text keys also by the spelling they were given: a look-up spelled the same (most
  // are: a node's name is its device's key as stored) finds its element without
  // folding the key, which the tree's fill and the search did for every device.
  QHash<Key, Place> spelled_;
};
