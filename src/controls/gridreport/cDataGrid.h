#pragma once
// The data grid a report is laid out from: a view over any item model, with its
// current row and its columns in the order the view shows them.
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QList>
#include <QPointer>
#include <QString>

class QObject;

namespace Mirolet {

class cDataGrid {
 public:
  struct Column {
    QString Caption;
    double Width = 0;   // twips; a hidden column is 0 wide
    int DataField = 0;  // the model column
  };

  // The grid behind a host's object; an object that is no item view raises error 438.
  static cDataGrid From(QObject* object);

  // The current record, or -1 when there is none.
  int Row() const;
  // Makes `row` current again, when the grid still has it.
  void SetRow(int row);
  QList<Column> Columns() const;
  QAbstractItemModel* DataSource() const;

 private:
  explicit cDataGrid(QAbstractItemView* view) : view_(view) {}
  QPointer<QAbstractItemView> view_;
};

}  // namespace Mirolet
