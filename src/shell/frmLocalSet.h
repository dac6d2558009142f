#pragma once
// Asks for one named value in a one-line or a multi-line box. It is hidden, never
// unloaded, by its buttons and its close box; the caller reads Canceled and mValue.
#include <QDialog>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmLocalSet : public QDialog {
  Q_OBJECT
 public:
  explicit frmLocalSet(QWidget* parent = nullptr);

  // Prepares the dialog; the caller then shows it modally.
  void ShowLocalInfo(const QString& ParameterName, bool IsMultiLine, const QString& DefaultValue);

  bool Canceled = true;
  QString mValue;

  QGroupBox* fraPrp;
  QLineEdit* txtPrp0;       // txtPrp(0): one line
  QPlainTextEdit* txtPrp1;  // txtPrp(1): several lines
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

  // Heights in twips: a box, the frame around it, the window around the frame.
  static constexpr int kLineHeight = 300, kMultiLineHeight = 1500;
  static int FrameHeight(int boxHeight) { return boxHeight + 660; }
  static int WindowHeight(int frameHeight) { return frameHeight + 675; }

 protected:
  void reject() override;
  void showEvent(QShowEvent* event) override;
};
