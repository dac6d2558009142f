#pragma once
// The About box: the splash window's branding in a small modal window.
#include <QDialog>

class QLabel;
class QPushButton;
class frmSplash;

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit frmAbout(frmSplash& splash, QWidget* parent = nullptr);

  QLabel* lblTitle;
  QLabel* lblVersion;
  QLabel* lblAuthName;
  QLabel* lblTelCap;
  QLabel* lblTel;
  QLabel* imgLogo;
  QLabel* lblDescription;
  QPushButton* cmdOK;
};
