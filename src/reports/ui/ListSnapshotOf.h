#pragma once
// The snapshot of a list view a report prints, and the list's icons it numbers.
#include "ListSnapshot.h"

#include <QList>
#include <QPixmap>

class QTreeWidget;

struct ListPictures {
  ListSnapshot List;
  QList<QPixmap> Icons;
};

ListPictures ListSnapshotOf(const QTreeWidget& list);
