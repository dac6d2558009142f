#pragma once
// The page set-up dialog of the list report printer: paper, orientation, the pages to
// print, margins, the table's look, and the three header and three footer parts with
// their fonts and codes. Apply and OK hand the values to the preview, which stores them;
// the dialog itself stores nothing.
#include "PageRange.h"
#include "ReportSettings.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;

class frmLvrptConfig : public QDialog {
  Q_OBJECT
 public:
  // The preview's settings and page count; `apply` stores what Apply and OK take.
  frmLvrptConfig(const ReportSettings& settings, qint32 totalPage, std::function<bool(frmLvrptConfig&)> apply,
                 QWidget* parent = nullptr);

  ReportSettings Settings() const { return settings_; }
  const PageRange& Range() const { return range_; }
  qint32 StartPage() const { return range_.Start; }
  qint32 PagesToPrint() const { return range_.Count; }
  // After the preview stored the settings: the new page count, and the range held to
  // it (the dialog says so when that changed it).
  void PageCountChanged(qint32 totalPage, PageRange& range);
  // The header or footer box that last had the focus; nullptr before any.
  QTextEdit* CurrentBox() const { return current_; }

  bool cmdApply_Click();
  void cmdOK_Click();
  // The code buttons and the font button.
  void InsertCode(const QString& code);
  void cmdFont_Click();

  QTabWidget* SSTab1;
  QComboBox* cboPaperSize;
  QRadioButton* optOrientation[2];
  QLabel* Image1[2];
  QRadioButton* optArea[2];
  QLineEdit* txtArea;
  QLineEdit* txtPageSpace[4];  // top, bottom, left, right
  QCheckBox* chkFace[4];       // GridLines, IsCenter, PrintIcon, CustomTitle
  QTextEdit* txtHead[3];
  QTextEdit* txtFoot[3];
  QPushButton* cmdDate;
  QPushButton* cmdTime;
  QPushButton* cmdCrtPage;
  QPushButton* cmdTotalPage;
  QPushButton* Command1;
  QPushButton* cmdFont;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdApply;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool takeControls();
  void showOrientation();
  // The largest margin the chosen paper takes in the box's direction.
  qint32 marginLimit(int box) const;

  ReportSettings settings_;
  qint32 totalPage_;
  PageRange range_;
  std::function<bool(frmLvrptConfig&)> apply_;
  QTextEdit* current_ = nullptr;
};
