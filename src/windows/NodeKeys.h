#pragma once
// The keys of the device tree's nodes and of the device list's rows that stand for a
// directory node: "D" and the DirID, held on the item's first column
// (kListItemKeyRole).
#include <QString>
#include <memory>

class QTreeWidgetItem;
class cDirInfo;

// Made in one allocation: the tree's fill makes one for every node, and the list's for
// every row.
inline QString NodeKey(qint32 dirId) {
  char16_t text[12];
  char16_t* const end = text + 12;
  char16_t* p = end;
  quint32 v = dirId < 0 ? 0u - static_cast<quint32>(dirId) : static_cast<quint32>(dirId);
  do {
    *--p = static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (dirId < 0) *--p = u'-';
  *--p = u'D';
  return QString(reinterpret_cast<const QChar*>(p), end - p);
}
// The key is NodeKey(*dirId) exactly: "D" and a number written as NodeKey writes it.
bool IsNodeKey(const QString& key, qint32* dirId);
// The item's key; empty for no item.
QString KeyOf(const QTreeWidgetItem* node);
qint32 GetDirIdByNode(const QTreeWidgetItem* node);
// nullptr for a key without a number or a directory that is not loaded.
std::shared_ptr<cDirInfo> GetDirByNodeKey(const QString& key);
// The node's path: its text and its ancestors', root first, joined by "\".
QString FullPath(const QTreeWidgetItem* node);
