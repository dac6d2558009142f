#include "cKeptItem.h"

#include "modListView.h"

namespace {
// A role the base holds in the last column, so that it counts every column: the base
// signals a change over the columns it holds.
constexpr int kColumnsHeldRole = Qt::UserRole + 65;
}  // namespace

void cKeptItem::SetTexts(QStringList texts) {
  for (QString& t : texts)
    if (t.isNull()) t = QStringLiteral("");
  if (texts == texts_) return;
  texts_ = std::move(texts);
  changed();
}

void cKeptItem::SetIcon(const QIcon& icon) {
  // Signalled even when the same: a plain item cannot compare pictures either.
  icon_ = icon;
  hasIcon_ = true;
  changed();
}

void cKeptItem::SetKey(const QString& key) {
  const QString k = key.isNull() ? QStringLiteral("") : key;
  if (k == key_ && !key_.isNull()) return;
  key_ = k;
  changed();
}

const QString& cKeptItem::Text(int column) const {
  static const QString none;
  return column >= 0 && column < texts_.size() ? texts_[column] : none;
}

QVariant cKeptItem::data(int column, int role) const {
  if (isText(role) && column >= 0 && column < texts_.size() && !texts_[column].isNull()) return texts_[column];
  if (column == 0 && role == Qt::DecorationRole && hasIcon_) return icon_;
  if (column == 0 && role == kListItemKeyRole && !key_.isNull()) return key_;
  return QTreeWidgetItem::data(column, role);
}

void cKeptItem::setData(int column, int role, const QVariant& value) {
  const int type = value.typeId();
  if (isText(role) && column >= 0) {
    if (type != QMetaType::QString) {
      // A number or a null value is held by the base, as a plain item holds it.
      if (column < texts_.size()) texts_[column] = QString();
      return QTreeWidgetItem::setData(column, role, value);
    }
    QString text = value.toString();
    if (text.isNull()) text = QStringLiteral("");  // a null slot means "not set here"
    if (column >= texts_.size()) texts_.resize(column + 1);
    if (texts_[column] == text && !texts_[column].isNull()) return;
    texts_[column] = std::move(text);
    return changed();
  }
  if (column == 0 && role == Qt::DecorationRole) {
    if (type == QMetaType::QIcon) return SetIcon(value.value<QIcon>());
    hasIcon_ = false;
    icon_ = QIcon();
    return QTreeWidgetItem::setData(column, role, value);
  }
  if (column == 0 && role == kListItemKeyRole) {
    if (type == QMetaType::QString) return SetKey(value.toString());
    key_ = QString();
    return QTreeWidgetItem::setData(column, role, value);
  }
  QTreeWidgetItem::setData(column, role, value);
}

void cKeptItem::changed() {
  if (!treeWidget()) return;
  const int n = std::max(1, static_cast<int>(texts_.size()));
  if (n > columnCount()) QTreeWidgetItem::setData(n - 1, kColumnsHeldRole, true);
  emitDataChanged();
}
