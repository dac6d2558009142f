#pragma once
// The operator's properties: number, name and disabled flag on the first page, the
// groups he belongs to on the second.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace TavrelLib {

class frmWorker : public QDialog {
  Q_OBJECT
 public:
  explicit frmWorker(QWidget* parent = nullptr);
  // The operator id as decimal text from the opener; "Edited" when the name or the
  // disabled flag was saved changed.
  QString Tag;

  QTabWidget* SSTab1;
  QLineEdit* txt[2];
  QLabel* lblCap[2];
  QCheckBox* chkPause;
  QLabel* lblLoginName;
  QTreeWidget* lvw;
  QPushButton* cmdAddnew;
  QPushButton* cmdRemove;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdApply;

  // Saves the first page; false when a check refused it.
  bool Save();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void activate();
  void listGroups();
  void cmdRemove_Click();
  void cmdAddnew_Click();
  void cmdOK_Click();

  qint32 workerId_ = 0;
  bool loaded_ = false;
  QString savedNo_, loadedName_;
  bool loadedPause_ = false;
};

}  // namespace TavrelLib
