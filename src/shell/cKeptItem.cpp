#include "cKeptItem.h"

#include "NodeKeys.h"
#include "modListView.h"

namespace {
// A role the base holds in the last column, so that it counts every column: the base
// signals a change over the columns it holds.
constexpr int kColumnsHeldRole = Qt::UserRole + 65;
}  // namespace

bool cKeptItem::sameTexts(const QStringList& texts) const {
  if (texts.size() != textCount()) return false;
  for (int c = 0; c < texts.size(); ++c)
    if (*textAt(c) != texts[c]) return false;
  return true;
}

void cKeptItem::SetTexts(QStringList texts) {
  for (QString& t : texts)
    if (t.isNull()) t = QStringLiteral("");
  if (sameTexts(texts)) return;
  if (texts.isEmpty()) {
    first_ = QString();
    more_ = QStringList();
  } else {
    // The list is the caller's to give: taken apart in place, with no copy.
    first_ = std::move(texts.first());
    texts.removeFirst();
    if (texts.isEmpty())
      more_ = QStringList();
    else
      more_ = std::move(texts);
  }
  changed();
}

void cKeptItem::SetText(QString text) {
  if (text.isNull()) text = QStringLiteral("");
  if (more_.isEmpty() && !first_.isNull() && first_ == text) return;
  first_ = std::move(text);
  more_ = QStringList();
  changed();
}

void cKeptItem::SetIcon(const QIcon& icon) {
  // Signalled even when the same: a plain item cannot compare pictures either.
  icon_ = icon;
  hasIcon_ = true;
  changed();
}

QString cKeptItem::keyText() const { return keyIsNode_ ? NodeKey(nodeKey_) : key_; }

void cKeptItem::SetKey(const QString& key) {
  const QString k = key.isNull() ? QStringLiteral("") : key;
  if (keyIsNode_ ? k == keyText() : (k == key_ && !key_.isNull())) return;
  keyIsNode_ = false;
  key_ = k;
  changed();
}

void cKeptItem::SetNodeKey(qint32 dirId) {
  if (keyIsNode_ ? nodeKey_ == dirId : (!key_.isNull() && key_ == NodeKey(dirId))) return;
  keyIsNode_ = true;
  nodeKey_ = dirId;
  key_ = QString();
  changed();
}

const QString* cKeptItem::textAt(int column) const {
  if (column == 0) return &first_;
  return column > 0 && column <= more_.size() ? &more_[column - 1] : nullptr;
}

const QString& cKeptItem::Text(int column) const {
  static const QString none;
  const QString* text = textAt(column);
  return text ? *text : none;
}

QVariant cKeptItem::data(int column, int role) const {
  if (isText(role))
    if (const QString* text = textAt(column); text && !text->isNull()) return *text;
  if (column == 0 && role == Qt::DecorationRole && hasIcon_) return icon_;
  if (column == 0 && role == kListItemKeyRole && (keyIsNode_ || !key_.isNull())) return keyText();
  return QTreeWidgetItem::data(column, role);
}

void cKeptItem::setData(int column, int role, const QVariant& value) {
  const int type = value.typeId();
  if (isText(role) && column >= 0) {
    if (type != QMetaType::QString) {
      // A number or a null value is held by the base, as a plain item holds it.
      if (column == 0)
        first_ = QString();
      else if (column <= more_.size())
        more_[column - 1] = QString();
      return QTreeWidgetItem::setData(column, role, value);
    }
    QString text = value.toString();
    if (text.isNull()) text = QStringLiteral("");  // a null slot means "not set here"
    if (column > more_.size()) more_.resize(column);
    QString& slot = column == 0 ? first_ : more_[column - 1];
    if (slot == text && !slot.isNull()) return;
    slot = std::move(text);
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
    keyIsNode_ = false;
    key_ = QString();
    return QTreeWidgetItem::setData(column, role, value);
  }
  QTreeWidgetItem::setData(column, role, value);
}

void cKeptItem::changed() {
  if (!treeWidget()) return;
  const int n = std::max(1, textCount());
  if (n > columnCount()) QTreeWidgetItem::setData(n - 1, kColumnsHeldRole, true);
  emitDataChanged();
}
