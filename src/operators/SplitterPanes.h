#pragma once
// The two splitters of the library's windows (the administration window's tree and
// list, the group window's right groups and rights): the left pane opens as wide as
// its widest item needs, or as wide as the operator left it, kept in "Tavrel.INI"
// (section "Layout", key "<window>.<splitter>", twips); the splitter is never laid out
// narrower than both panes' content.
#include <QString>

class MyResizer;
class QTreeWidget;

namespace TavrelLib {

namespace SplitterPanes {

// Pixels the tree needs to show every item whole, its frame and scroll bar included.
int TreeWidth(QTreeWidget* tree);

// Sizes the left pane of `splitter` (a tree) from its content and the width kept for
// the window, and keeps the splitter at least wide enough for `rightWidth` pixels of
// right pane besides.
void Restore(MyResizer* splitter, const QString& window, int rightWidth);

// Keeps the left pane's width for the window's next opening.
void Keep(MyResizer* splitter, const QString& window);

}  // namespace SplitterPanes

}  // namespace TavrelLib
