#include "cDataGrid.h"

#include "MiroletErrors.h"
#include "RaisedError.h"

#include <QHeaderView>

namespace Mirolet {

namespace {

// The view's column header, if it has one.
QHeaderView* ColumnHeader(QAbstractItemView* view) {
  for (QHeaderView* h : view->findChildren<QHeaderView*>(Qt::FindDirectChildrenOnly))
    if (h->orientation() == Qt::Horizontal) return h;
  return nullptr;
}

}  // namespace

cDataGrid cDataGrid::From(QObject* object) {
  auto* view = qobject_cast<QAbstractItemView*>(object);
  if (!view)
    throw RaisedError(kErrNoSuchMember, LibrarySource(), QStringLiteral("Object doesn't support this property or method"));
  return cDataGrid(view);
}

int cDataGrid::Row() const {
  if (!view_ || !view_->model()) return -1;
  const QModelIndex current = view_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void cDataGrid::SetRow(int row) {
  if (!view_ || !view_->model() || row < 0 || row >= view_->model()->rowCount()) return;
  const QModelIndex current = view_->currentIndex();
  if (current.isValid() && current.row() == row) return;
  view_->setCurrentIndex(view_->model()->index(row, current.isValid() ? current.column() : 0));
}

QList<cDataGrid::Column> cDataGrid::Columns() const {
  QList<Column> out;
  QAbstractItemModel* model = DataSource();
  if (!model) return out;
  // Widths on the screen are pixels; the layout works in twips.
  const double twipsPerPixel = 1440.0 / view_->logicalDpiX();
  QHeaderView* header = ColumnHeader(view_);
  const int count = model->columnCount();
  for (int visual = 0; visual < count; ++visual) {
    Column c;
    c.DataField = header ? header->logicalIndex(visual) : visual;
    c.Caption = model->headerData(c.DataField, Qt::Horizontal, Qt::DisplayRole).toString();
    if (header)
      c.Width = header->isSectionHidden(c.DataField) ? 0 : header->sectionSize(c.DataField) * twipsPerPixel;
    else
      c.Width = view_->viewport()->width() * twipsPerPixel / count;
    out.push_back(c);
  }
  return out;
}

QAbstractItemModel* cDataGrid::DataSource() const { return view_ ? view_->model() : nullptr; }

}  // namespace Mirolet
