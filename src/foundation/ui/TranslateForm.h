#pragma once
// Window translation from the language tables (modlanguage).
#include <QString>

class QObject;
class QWidget;

// Window translation over Qt widgets. The window's section is its objectName; a
// control's key is its objectName, followed by "." and the dynamic property "Index"
// when it has one (a control-array member; an objectName already written as
// "name.index" works the same). Objects without objectName are skipped. By type:
//   QLabel, QAbstractButton (push, tool, check, radio buttons): text;
//   QMenu: title; QAction (menu items): text; QGroupBox: title;
//   QTabWidget: "|"-separated tab texts from tab 0;
//   QTreeWidget, QTableWidget: "|"-separated column headers from the first column;
//   QToolBar: "|"-separated texts of its actions in order (separators count), then
//     the key + ".ToolTipText" row as their tool tips;
//   picture box (a QLabel showing a pixmap, or any widget with the dynamic property
//     "PictureBox" set true): its tool tip.
// Extra "|" pieces beyond the tabs, columns or actions are ignored.
void TranslateForm(QWidget* window);
void TranslateFormCaption(QWidget* window);
void TranslateControl(const QString& windowName, QObject* control);
