#include "ListSnapshotOf.h"

#include "UiUnits.h"

#include <QFontMetrics>
#include <QHash>
#include <QTreeWidget>

ListPictures ListSnapshotOf(const QTreeWidget& list) {
  ListPictures out;
  ListSnapshot& s = out.List;
  const QFont font = list.font();
  s.FontName = font.family();
  s.FontSize = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
  s.FontBold = font.bold();
  const QTreeWidgetItem* header = list.headerItem();
  for (int c = 0; c < list.columnCount(); ++c) {
    ReportColumn col;
    col.Text = header ? header->text(c) : QString();
    col.Width = list.isColumnHidden(c) ? 0 : UiUnits::PixelsToTwips(list.columnWidth(c));
    const int align = header ? header->textAlignment(c) : 0;
    col.Alignment = (align & Qt::AlignRight) ? ReportColumn::kRight
                    : (align & Qt::AlignHCenter) ? ReportColumn::kCenter
                                                 : ReportColumn::kLeft;
    col.Index = c + 1;
    s.Columns.append(col);
  }
  // A row as high as the list shows it, or as its font and a small icon make it.
  const int fallback = std::max(QFontMetrics(font).height(), 16) + 4;
  QHash<qint64, int> icons;
  const int count = list.topLevelItemCount();
  s.Items.reserve(count);
  for (int i = 0; i < count; ++i) {
    const QTreeWidgetItem* it = list.topLevelItem(i);
    ReportItem item;
    item.Text = it->text(0);
    for (int c = 1; c < it->columnCount(); ++c) item.SubItems << it->text(c);
    const QIcon icon = it->icon(0);
    if (!icon.isNull()) {
      const QPixmap pixmap = icon.pixmap(16, 16);
      auto at = icons.constFind(pixmap.cacheKey());
      if (at == icons.constEnd()) {
        at = icons.insert(pixmap.cacheKey(), static_cast<int>(out.Icons.size()));
        out.Icons.append(pixmap);
      }
      item.Icon = *at;
    }
    const QBrush fore = it->foreground(0);
    if (fore.style() != Qt::NoBrush) {
      const QColor c = fore.color();
      item.ForeColor = (quint32(c.red()) << 16) | (quint32(c.green()) << 8) | quint32(c.blue());
    }
    const int shown = i == 0 ? list.visualItemRect(it).height() : 0;
    item.Height = UiUnits::PixelsToTwips(i == 0 && shown > 0 ? shown : fallback);
    s.Items.append(item);
  }
  // Every row is measured by the first one.
  for (ReportItem& item : s.Items) item.Height = s.Items.first().Height;
  return out;
}
