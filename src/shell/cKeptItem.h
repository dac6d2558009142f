#pragma once
// A tree or list item that keeps its column texts, its first column's picture and its
// key (kListItemKeyRole) as plain members instead of a value per cell and role: the
// device tree and the largest device list make tens of thousands of them, and the
// per-cell values were most of the memory and allocations each item cost. Whatever
// reads or writes those (text(), setText, icon(), setIcon, KeyOf, sorting, the column
// fitting, the reports) goes through data and setData, so the item reads and signals
// as a plain one does; other roles, and values of other types, are the base's.
#include <QIcon>
#include <QStringList>
#include <QTreeWidgetItem>

class cKeptItem final : public QTreeWidgetItem {
 public:
  // The texts, in column order; a change is signalled once for the item.
  void SetTexts(QStringList texts);
  void SetIcon(const QIcon& icon);
  void SetKey(const QString& key);

  // The text kept for the column; empty when none is.
  const QString& Text(int column) const;

  QVariant data(int column, int role) const override;
  void setData(int column, int role, const QVariant& value) override;

 private:
  static bool isText(int role) { return role == Qt::DisplayRole || role == Qt::EditRole; }
  // Signals a change over every column the item shows.
  void changed();

  QStringList texts_;  // a null text: not set here
  QIcon icon_;
  bool hasIcon_ = false;
  QString key_;  // null: not set here
};
