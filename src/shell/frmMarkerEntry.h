#pragma once
// The prompt for a station marker of the advanced settings, in a masked field. Defining
// a station's first marker asks for it twice, so a typo cannot become the marker.
#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class frmMarkerEntry : public QDialog {
  Q_OBJECT
 public:
  explicit frmMarkerEntry(QWidget* parent = nullptr);

  // Modal; the marker typed, nothing after Cancel (also Esc and the close box). With
  // confirm the second entry must match the first before OK closes the prompt.
  std::optional<QString> Ask(const QString& Title, const QString& Prompt, bool confirm);

  QLabel* lblPrompt;
  QLineEdit* txtMarker;
  QLabel* lblConfirm;
  QLineEdit* txtConfirm;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 private:
  void cmdOK_Click();
  bool confirm_ = false;
};
