#include "HeTrsListView.h"

#include "HeTrsList.h"
#include "modListView.h"

#include <QHeaderView>
#include <QTreeWidget>

void DrawHeTrsList(QTreeWidget* lv, const HeTrsList& list) {
  if (!lv) return;
  if (list.Empty()) {
    lv->clear();
    return;
  }
  const QTreeWidgetItem* header = lv->headerItem();
  for (const HeTrsRow& r : list.Rows()) {
    QTreeWidgetItem* item = GetListItemByKey(lv, r.Key());
    if (!item) {
      item = new QTreeWidgetItem(lv);
      item->setData(0, kListItemKeyRole, r.Key());
      item->setText(0, QString::number(r.Number));
    }
    for (int c = 1; c < lv->columnCount(); ++c) {
      const QString key = header->data(c, kColumnKeyRole).toString();
      if (r.Cells.contains(key)) item->setText(c, r.Cells.value(key));
    }
    item->setData(0, kRowTagRole, r.Tag);
  }
  FitHeTrsColumns(lv);
}

void FitHeTrsColumns(QTreeWidget* lv) {
  if (!lv) return;
  for (int c = 0; c < lv->columnCount(); ++c) {
    if (lv->isColumnHidden(c) || lv->columnWidth(c) == 0) continue;
    const int was = lv->columnWidth(c);
    lv->resizeColumnToContents(c);
    const int wanted = qMax(lv->columnWidth(c), lv->header()->sectionSizeHint(c));
    lv->setColumnWidth(c, qMax(was, wanted));
  }
}
