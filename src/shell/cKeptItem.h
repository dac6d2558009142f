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
  // The only text of an item of one column (a node of the tree).
  void SetText(QString text);
  void SetIcon(const QIcon& icon);
  void SetKey(const QString& key);
  // The key of a directory's node, NodeKey(dirId), made only when it is read.
  void SetNodeKey(qint32 dirId);

  // The text kept for the column; empty when none is.
  const QString& Text(int column) const;

  QVariant data(int column, int role) const override;
  void setData(int column, int role, const QVariant& value) override;

 private:
  static bool isText(int role) { return role == Qt::DisplayRole || role == Qt::EditRole; }
  // The kept text of the column; null when the column has no place here.
  const QString* textAt(int column) const;
  int textCount() const { return more_.isEmpty() ? (first_.isNull() ? 0 : 1) : 1 + static_cast<int>(more_.size()); }
  bool sameTexts(const QStringList& texts) const;
  QString keyText() const;
  // Signals a change over every column the item shows.
  void changed();

  // The first column's text apart from the others: the tree's nodes have one column,
  // and a list of one text each was an allocation for every node. A null text: not
  // set here.
  QString first_;
  QStringList more_;  // the second column's on
  QIcon icon_;
  bool hasIcon_ = false;
  bool keyIsNode_ = false;  // the key is NodeKey(nodeKey_), not key_
  qint32 nodeKey_ = 0;
  QString key_;  // null: not set here
};
