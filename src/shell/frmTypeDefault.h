#pragma once
// A device type's default model name and default picture (folder DvcPic). OK saves
// both to the type's TypeInfo row; both buttons close the dialog.
#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class cTrsType;
class frmPicOpen;

class frmTypeDefault : public QDialog {
  Q_OBJECT
 public:
  // Pictures are chosen with the caller's chooser, which keeps its place between uses.
  explicit frmTypeDefault(frmPicOpen& chooser, QWidget* parent = nullptr);

  // Fills the dialog from the type, which it keeps for OK; the caller then shows it
  // modally.
  void ShowType(const std::shared_ptr<cTrsType>& MyType);
  // Shows the picture DvcPic/FileName and keeps its name; a picture that does not
  // load leaves an empty picture and an empty name.
  void ShowTypePicture(const QString& FileName);
  static QString PictureFolder();

  QLabel* lblInfo0;
  QLabel* lblInfo1;
  QLineEdit* txtInfo0;  // txtInfo(0): the type's name, not edited
  QLineEdit* txtInfo1;  // txtInfo(1): the default model name
  QLabel* picType;
  QLabel* picUnit;
  QString picUnitTag;   // the shown default picture's file name
  QPushButton* cmdImg;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 private:
  void cmdImg_Click();
  void cmdOK_Click();

  frmPicOpen& chooser_;
  std::shared_ptr<cTrsType> type_;
};
