#pragma once
// The program's own message box: sizes itself to the prompt, shows OK alone or OK and
// Cancel, and answers 1 (OK) or 2 (Cancel). Every call gets a box of its own, so a
// box asked for while another is open (a timer or a network event under its modal
// loop) never reuses or hides the first one.
#include <QDialog>
#include <QRect>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

// Where LayoutMessage puts things, in twips.
struct MsgBoxLayout {
  QRect Prompt;      // lblPrompt
  int Width = 0;     // the window
  int Height = 0;
  QRect OK, Cancel;  // cmdOK, cmdCancel (Cancel off to the left, out of sight, for OK only)
  bool CancelShown = false;
};

class frmMsgBox : public QDialog {
  Q_OBJECT
 public:
  explicit frmMsgBox(QWidget* parent = nullptr);

  static constexpr int kButtonWidth = 1155, kButtonHeight = 330;

  // Modal; the answer of the pressed button. An empty title shows the application
  // title. Esc and the close box answer Cancel.
  int ShowMsgbox(const QString& Prompt, int Buttons, const QString& Title);

  // The layout of a prompt split at line breaks, each line as wide as `lineWidth`
  // (twips) says. Buttons modulo 16 of 0 is OK alone; any other style OK and Cancel.
  static MsgBoxLayout LayoutMessage(const QString& Prompt, int Buttons,
                                    const std::function<int(const QString&)>& lineWidth);
  // The prompt's lines (carriage returns, line feeds or both end a line; "" has none).
  static QStringList PromptLines(const QString& Prompt);

  QLabel* lblPrompt;
  QLabel* lblTest;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QLabel* Image1;

 private:
  void Apply(const MsgBoxLayout& layout);
  int result_ = 2;
};
