#pragma once
// The picture chooser: the picture files of one folder, with a preview that can be
// switched off. It keeps its folder, selection and preview between uses; the caller
// reads FileName and IsCancel afterwards.
#include <QDialog>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

class frmPicOpen : public QDialog {
  Q_OBJECT
 public:
  explicit frmPicOpen(QWidget* parent = nullptr);

  // Lists the folder (clearing the preview when it is another folder than the last
  // one) and asks modally. A folder that cannot be opened is named in a message and
  // answers as Cancel, without the dialog.
  void ShowOpenPic(const QString& FilePath);

  // The file name patterns listed, letter case ignored.
  static const QStringList& Patterns();

  QString SubDir;    // the callers' own; the dialog never reads it
  QString FileName;  // the chosen file without its folder; "" when none
  bool IsCancel = true;

  QListWidget* File1;
  QFrame* Picture1;
  QLabel* img;
  QCheckBox* chkImg;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

  // The folder the list shows.
  QString Folder() const { return folder_; }

 private:
  void setFolder(const QString& folder);
  QString selectedName() const;
  void File1_Click();
  void chkImg_Click();
  void ShowPreview();
  void clearPreview();

  QString folder_;
  bool listed_ = false;
};
