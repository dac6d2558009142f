#pragma once
// Pointers by directory number, for a walk that meets every node or device of the
// network once (the tree's fill, the largest device list). A network's numbers are
// dense, so a plain table, small enough to stay in the cache, stands in for the
// look-ups in the collections' large key tables, which a big network's walk finds
// cold at every step. Numbers too sparse for a table leave it empty: Get answers null
// and the caller looks up as before.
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
