#pragma once
// Pointers by directory number, for a walk that meets every node or device of the
// network once (the tree's fill, the largest device list). A network's numbers are
// dense, so a plain table, small enough to stay in the cache, stands in for the
// look-ups in the collections' large key tables, which a big network's walk finds
// cold at every step. Numbers too sparse for a table leave it empty: Get answers null
// and the caller looks up as before.
#include <QHash>
#include <QtGlobal>
#include <vector>

template <class T>
class DirIdTable {
 public:
  // Room for the numbers lo to hi, unless there are far more numbers than `count`.
  DirIdTable(qint32 lo, qint32 hi, qsizetype count) {
    const qint64 span = static_cast<qint64>(hi) - lo + 1;
    if (count <= 0 || span <= 0 || span > 4 * static_cast<qint64>(count) + 1024) return;
    lo_ = lo;
    slots_.assign(static_cast<size_t>(span), nullptr);
  }
  bool IsEmpty() const { return slots_.empty(); }
  // A number outside the table is ignored.
  void Set(qint32 id, T* element) {
    if (const qint64 i = index(id); i >= 0) slots_[static_cast<size_t>(i)] = element;
  }
  T* Get(qint32 id) const {
    const qint64 i = index(id);
    return i >= 0 ? slots_[static_cast<size_t>(i)] : nullptr;
  }

 private:
  // The slot of the number; -1 outside the table.
  qint64 index(qint32 id) const {
    const qint64 i = static_cast<qint64>(id) - lo_;
    return i >= 0 && i < static_cast<qint64>(slots_.size()) ? i : -1;
  }

  qint32 lo_ = 0;
  std::vector<T*> slots_;
};

// Pointers by directory number that change as nodes come and go (the device tree's
// nodes). Numbers from 0 up to a few times the count held are slots of a plain table,
// met in the order of a fill's walk; any other number is hashed. Each number is in
// one of the two at most.
template <class T>
class DirIdMap {
 public:
  T* Value(qint32 id) const {
    if (id >= 0 && static_cast<size_t>(id) < dense_.size())
      if (T* element = dense_[static_cast<size_t>(id)]) return element;
    return sparse_.isEmpty() ? nullptr : sparse_.value(id);
  }
  // A null element removes the number.
  void Insert(qint32 id, T* element) {
    if (!element) return Remove(id);
    if (!inTable(id)) {
      sparse_.insert(id, element);
      return;
    }
    if (!sparse_.isEmpty()) sparse_.remove(id);
    if (static_cast<size_t>(id) >= dense_.size()) dense_.resize(static_cast<size_t>(id) + 1, nullptr);
    T*& slot = dense_[static_cast<size_t>(id)];
    if (!slot) ++inDense_;
    slot = element;
  }
  void Remove(qint32 id) {
    if (id >= 0 && static_cast<size_t>(id) < dense_.size()) {
      T*& slot = dense_[static_cast<size_t>(id)];
      if (slot) {
        slot = nullptr;
        --inDense_;
        return;
      }
    }
    if (!sparse_.isEmpty()) sparse_.remove(id);
  }
  void Clear() {
    dense_.clear();
    inDense_ = 0;
    sparse_.clear();
  }
  qsizetype Count() const { return inDense_ + sparse_.size(); }
  // f(id, element) for each number held: the table's in number order, then the others.
  template <class F>
  void ForEach(F&& f) const {
    for (size_t i = 0; i < dense_.size(); ++i)
      if (dense_[i]) f(static_cast<qint32>(i), dense_[i]);
    for (auto it = sparse_.cbegin(); it != sparse_.cend(); ++it) f(it.key(), it.value());
  }

 private:
  static qint64 limit(qsizetype count) { return 4 * static_cast<qint64>(count) + 4096; }
  bool inTable(qint32 id) const {
    return id >= 0 && (static_cast<size_t>(id) < dense_.size() || id < limit(Count() + 1));
  }

  std::vector<T*> dense_;
  qsizetype inDense_ = 0;
  QHash<qint32, T*> sparse_;
};
