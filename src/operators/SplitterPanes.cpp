#include "SplitterPanes.h"

#include "IniFile.h"
#include "MyResizer.h"
#include "UiUnits.h"
#include "modMain.h"

#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace TavrelLib {

namespace {

const QString kSection = QStringLiteral("Layout");

IniFile& tavrelIni() {
  static IniFile ini;
  ini.SetIniFileName(LibraryFolder() + QStringLiteral("/Tavrel.INI"));
  return ini;
}

QString keyOf(const MyResizer* splitter, const QString& window) {
  return window + QLatin1Char('.') + splitter->objectName();
}

}  // namespace

namespace SplitterPanes {

int TreeWidth(QTreeWidget* tree) {
  tree->ensurePolished();
  int widest = 0;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    int depth = 0;
    for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
    if (tree->rootIsDecorated()) ++depth;
    const QModelIndex index = tree->indexFromItem(*it);
    widest = qMax(widest, depth * tree->indentation() + tree->sizeHintForIndex(index).width());
  }
  // The frame on both sides, room for a vertical scroll bar, and a little air.
  return widest + 2 * tree->frameWidth() + tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
}

void Restore(MyResizer* splitter, const QString& window, int rightWidth) {
  auto* left = qobject_cast<QTreeWidget*>(splitter->Pane(0));
  if (!left) return;
  const int content = TreeWidth(left);
  const int kept = UiUnits::TwipsToPixels(
      tavrelIni().GetIniString(kSection, keyOf(splitter, window), QString::number(UiUnits::PixelsToTwips(content))).toInt());
  const int width = qMax(content, kept);
  left->resize(width, left->height());
  splitter->setMinimumWidth(width + UiUnits::TwipsToPixels(splitter->SeparatorSize()) + rightWidth +
                            2 * splitter->frameWidth());
}

void Keep(MyResizer* splitter, const QString& window) {
  QWidget* left = splitter->Pane(0);
  if (!left || !splitter->isVisible()) return;
  tavrelIni().SetIniString(kSection, keyOf(splitter, window), QString::number(UiUnits::PixelsToTwips(left->width())));
}

}  // namespace SplitterPanes

}  // namespace TavrelLib
