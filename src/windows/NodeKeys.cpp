#include "NodeKeys.h"

#include "cDirInfos.h"
#include "modListView.h"

#include <QStringList>
#include <QTreeWidgetItem>

QString KeyOf(const QTreeWidgetItem* node) { return node ? node->data(0, kListItemKeyRole).toString() : QString(); }

bool IsNodeKey(const QString& key, qint32* dirId) {
  if (key.size() < 2 || key[0] != QLatin1Char('D')) return false;
  bool ok = false;
  const qint32 id = QStringView(key).sliced(1).toInt(&ok);
  if (!ok || key != NodeKey(id)) return false;
  *dirId = id;
  return true;
}

qint32 GetDirIdByNode(const QTreeWidgetItem* node) { return KeyOf(node).mid(1).toInt(); }

std::shared_ptr<cDirInfo> GetDirByNodeKey(const QString& key) {
  bool ok = false;
  const qint32 id = key.mid(1).toInt(&ok);
  return ok ? gDirInfos().Item(id) : nullptr;
}

QString FullPath(const QTreeWidgetItem* node) {
  QStringList parts;
  for (; node; node = node->parent()) parts.prepend(node->text(0));
  return parts.join(QLatin1Char('\\'));
}
