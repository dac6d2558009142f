#pragma once
// The administration window of operators and groups: a tree of three fixed nodes, a
// list of what the chosen node holds, two toolbars and a command menu. Every logged
// operation of the library passes its RaiseLogOperate, which works whether or not
// the window is loaded.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class MyResizer;
class QMenu;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QAction;

namespace TavrelLib {

class frmMain : public QDialog {
  Q_OBJECT
 public:
  explicit frmMain(QWidget* parent = nullptr);

  // Raises the library's evtLogOperate with the same two texts.
  static void RaiseLogOperate(const QString& LogType, const QString& myMessage);

  // Loads the window and shows it modally.
  void ShowModal();

  QTreeWidget* tvw;
  QTreeWidget* lvw;
  MyResizer* Resizer1;
  QWidget* cbr;
  QToolBar* tbr1;
  QToolBar* tbr2;
  QPushButton* cmdCancel;
  QMenu* mnuLvw;
  QMenu* mnuView;
  QAction* mnuViewSUB[2];

  // 1 operators node without a selected row, 2 an operator row selected, 3 no row
  // selected on another node, 4 a row selected on another node; 0 until the first change.
  int MenuMode = 0;
  QString CurrentNode;  // the key of the node the list shows

  // The steps an administrator takes, also driven by the tests.
  void NodeClick(const QString& key);
  void ItemClick(QTreeWidgetItem* item);
  void ListClick();
  // The command menu's texts for the mode, as BuildListMenu lays them out.
  QStringList BuildListMenu(bool forToolbar);
  // Runs a command of the command menu by its caption.
  void RunMenuCommand(const QString& caption);
  void ShowProperties();
  void DeleteSelected();
  // The after-label-edit of the selected row; false refuses the new name.
  bool AfterLabelEdit(const QString& newName);
  QAction* tbr1Button(const QString& key) const;
  QAction* tbr2Button(const QString& key) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void load();
  void fillRoot();
  void fillWorkers();
  void fillGroups();
  void setTbr2Enabled(bool enabled);
  QTreeWidgetItem* selectedRow() const;
  qint32 selectedId() const;
  void openAddDialog(bool worker);
  void setPassword();
  void runGuarded(const QString& handler, const std::function<void()>& body);

  QStringList menuTexts_;
  bool filling_ = false;
  bool popupPending_ = false;
};

}  // namespace TavrelLib
