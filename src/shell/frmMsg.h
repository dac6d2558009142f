#pragma once
// The small notice window: shows one text modally and closes itself 2000 ms after it
// was made, without any action of the operator.
#include <QDialog>
#include <QTimer>

class QLabel;

class frmMsg : public QDialog {
  Q_OBJECT
 public:
  explicit frmMsg(QWidget* parent = nullptr);
  static constexpr int kShowMs = 2000;

  // Returns when the window has closed itself.
  void ShowMsg(const QString& strMessage);

  QLabel* lblMsg;
  QLabel* Image1;
  QTimer Timer1;
};
