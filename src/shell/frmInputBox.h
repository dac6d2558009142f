#pragma once
// The program's own input box: a prompt, one line of at most 50 characters, OK and
// Cancel. Cancel answers "", as OK does with an empty line.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class frmInputBox : public QDialog {
  Q_OBJECT
 public:
  explicit frmInputBox(QWidget* parent = nullptr);

  static constexpr int kMaxLength = 50;

  // Modal; the text entered, "" after Cancel (also Esc and the close box). An empty
  // title shows the application title; the caret starts after the default's end.
  QString GetValue(const QString& Prompt, const QString& Title, const QString& DftValue);

  QLabel* lblPrompt;
  QLineEdit* txtValue;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void cmdCancel_Click();
};
