#pragma once
// The keys of the device tree's nodes and of the device list's rows that stand for a
// directory node: "D" and the DirID, held on the item's first column
// (kListItemKeyRole).
#include <QString>
#include <memory>

class QTreeWidgetItem;
class cDirInfo;

inline QString NodeKey(qint32 dirId) { return QLatin1Char('D') + QString::number(dirId); }
// The item's key; empty for no item.
QString KeyOf(const QTreeWidgetItem* node);
qint32 GetDirIdByNode(const QTreeWidgetItem* node);
// nullptr for a key without a number or a directory that is not loaded.
std::shared_ptr<cDirInfo> GetDirByNodeKey(const QString& key);
// The node's path: its text and its ancestors', root first, joined by "\".
QString FullPath(const QTreeWidgetItem* node);
