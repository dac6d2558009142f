#include "modListView.h"

#include "UiUnits.h"
#include "cIniFile.h"
#include "modErr.h"

#include <QHeaderView>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

constexpr int kSortTextRole = Qt::UserRole + 64;  // a cell's own text while the list sorts

QString cellText(QTreeWidgetItem* item, int column) { return item->text(column); }

void forEachCell(QTreeWidget* list, int column, const std::function<void(QTreeWidgetItem*)>& f) {
  if (column < 0 || column >= list->columnCount()) return;
  for (int i = 0; i < list->topLevelItemCount(); ++i) f(list->topLevelItem(i));
}

bool isWholeNumber(const QString& part, qint64* value) {
  if (part.isEmpty()) return false;
  double n = 0;
  if (!ReadNumber(part, &n) || n != std::trunc(n) || std::fabs(n) > 1e15) return false;
  *value = static_cast<qint64>(n);
  return true;
}

// A text whose plain text order is the order of the numbers: numbers by value, then
// texts that are no numbers; a blank cell first, as it was when padded with blanks.
QString numberSortKey(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return QStringLiteral("0");
  double n = 0;
  if (!ReadNumber(t, &n) || std::isnan(n)) return QStringLiteral("2") + text;
  if (n == 0) n = 0;  // -0 sorts with 0
  quint64 bits = 0;
  std::memcpy(&bits, &n, sizeof bits);
  // Order-preserving: flip all bits of a negative number, only the sign of a positive.
  bits = (bits & 0x8000000000000000ull) ? ~bits : (bits | 0x8000000000000000ull);
  return QStringLiteral("1") + QStringLiteral("%1").arg(bits, 16, 16, QLatin1Char('0'));
}

// Sorts with each cell of the column showing its sort key, then gives every cell its
// own text back: the rows move, the cells do not change.
void sortByKey(QTreeWidget* list, int column, const std::function<QString(const QString&)>& key) {
  forEachCell(list, column, [&](QTreeWidgetItem* it) {
    const QString own = cellText(it, column);
    it->setData(column, kSortTextRole, own);
    it->setText(column, key(own));
  });
  ToggleListViewSort(list, column);
  forEachCell(list, column, [&](QTreeWidgetItem* it) {
    it->setText(column, it->data(column, kSortTextRole).toString());
    it->setData(column, kSortTextRole, QVariant());
  });
}


}  // namespace

void SortListView(QTreeWidget* list, int column) {
  if (!list || column < 0 || column >= list->columnCount()) return;
  const QString tag = list->headerItem()->data(column, kColumnTagRole).toString();
  if (tag == QLatin1String("IP"))
    sortByKey(list, column, [](const QString& t) { return PadIp(t, true); });
  else if (tag == QLatin1String("Number"))
    sortByKey(list, column, numberSortKey);
  else
    ToggleListViewSort(list, column);
}

void ToggleListViewSort(QTreeWidget* list, int column) {
  const int sortKey = list->property("SortKey").isValid() ? list->property("SortKey").toInt() : 0;
  int order = list->property("SortOrder").toInt();
  if (sortKey == column) {
    order = order == 0 ? 1 : 0;
  } else {
    list->setProperty("SortKey", column);
    order = 0;
  }
  list->setProperty("SortOrder", order);
  // Sorted once: rows added later are not sorted in.
  list->setSortingEnabled(false);
  list->sortItems(column, order == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void PadListViewNumbers(QTreeWidget* list, int column, bool pad) {
  forEachCell(list, column, [&](QTreeWidgetItem* it) {
    it->setText(column, pad ? PadLeft10(it->text(column)) : TrimText(it->text(column)));
  });
}

void PadListViewIps(QTreeWidget* list, int column, bool pad) {
  forEachCell(list, column, [&](QTreeWidgetItem* it) { it->setText(column, PadIp(it->text(column), pad)); });
}

QString PadLeft10(const QString& text) { return text.rightJustified(10, QLatin1Char(' ')); }

QString TrimText(const QString& text) {
  qsizetype start = 0, end = text.size();
  while (start < end && text[start] == QLatin1Char(' ')) ++start;
  while (end > start && text[end - 1] == QLatin1Char(' ')) --end;
  return text.mid(start, end - start);
}

QString PadIp(const QString& text, bool pad) {
  const QStringList parts = text.split(QLatin1Char('.'));
  if (parts.size() != 4) return text;
  QStringList out;
  for (const QString& p : parts) {
    qint64 n = 0;
    if (!isWholeNumber(p, &n)) return text;
    if (pad)
      out << (n < 0 ? QStringLiteral("-%1").arg(-n, 3, 10, QLatin1Char('0'))
                    : QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
    else
      out << QString::number(n);
  }
  return out.join(QLatin1Char('.'));
}

QString ListViewWidthSection(const QWidget* window, const QTreeWidget* list) {
  QString section = window->objectName() + QLatin1Char('-') + list->objectName();
  const QVariant index = list->property("Index");
  if (index.isValid()) section += QString::number(index.toInt());
  return section;
}

qint16 ReadColumnWidth(const QString& section, const QString& key) {
  double n = 0;
  if (!ReadNumber(gIniFile().GetString(section, key, QStringLiteral("1000")), &n)) return 1000;
  if (n > 7000) return 7000;
  if (n < 10) return 10;
  return static_cast<qint16>(std::nearbyint(n));  // halves to the even one
}

void LoadListViewColumnWidths(const QWidget* window, QTreeWidget* list) {
  const QString section = ListViewWidthSection(window, list);
  for (int n = 1; n <= list->columnCount(); ++n)
    list->setColumnWidth(n - 1, UiUnits::TwipsToPixels(ReadColumnWidth(section, QStringLiteral("Col%1").arg(n))));
}

void SaveListViewColumnWidths(const QWidget* window, const QTreeWidget* list) {
  const QString section = ListViewWidthSection(window, list);
  for (int n = 1; n <= list->columnCount(); ++n)
    gIniFile().SetString(section, QStringLiteral("Col%1").arg(n),
                         QString::number(UiUnits::PixelsToTwips(list->columnWidth(n - 1))));
}

QTreeWidgetItem* GetListItemByKey(const QTreeWidget* list, const QString& key) {
  if (!list) return nullptr;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = list->topLevelItem(i);
    const QVariant k = it->data(0, kListItemKeyRole);
    if (k.isValid() && k.toString() == key) return it;
  }
  return nullptr;
}
