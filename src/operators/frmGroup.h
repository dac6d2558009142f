#pragma once
// The group's properties: its description and members on the first page, the rights
// it holds on the second, shown exactly as the host registered them.
#include <QDialog>
#include <QString>

class MyResizer;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace TavrelLib {

class frmGroup : public QDialog {
  Q_OBJECT
 public:
  explicit frmGroup(QWidget* parent = nullptr);
  // The group id as decimal text from the opener; "Edited" once the description was saved.
  QString Tag;

  QTabWidget* SSTab1;
  QLineEdit* txt;
  QLabel* lblCap[2];
  QLabel* lblGroupName;
  QTreeWidget* lvw;
  QPushButton* cmdAddnew;
  QPushButton* cmdRemove;
  MyResizer* Resizer1;
  QTreeWidget* tvwAuth;
  QTreeWidget* lvwAuth;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdApply;

  // The steps the window takes, also driven by the tests.
  void NodeClick(QTreeWidgetItem* node);
  // Saves the page; false when the description check refused it.
  bool SavePage(int page);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void load();
  void activate();
  void listMembers();
  void cmdRemove_Click();
  void cmdAddnew_Click();
  void cmdOK_Click();
  void tabChanged(int page);

  qint32 groupId_ = 0;
  bool loaded_ = false;
  bool filling_ = false;
  int shownPage_ = 0;
  QTreeWidgetItem* shownNode_ = nullptr;
};

}  // namespace TavrelLib
