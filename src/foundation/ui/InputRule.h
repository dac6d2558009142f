#pragma once
// What a box accepts before its text is stored or sent, one way for every window: a
// text no longer than the database column it is stored in (and, for a name, not
// empty), or a number within a range. Typing or pasting beyond the limit is refused
// whole, never cut, and the status bar names the limit; Checked() raises the user
// error 3000 naming the field and its limit or range, after giving the box the focus
// with its text selected, so that a window reports it like any other refusal.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;

class InputRule : public QObject {
  Q_OBJECT

 public:
  // The field's name as the window shows it now (its label), read at each refusal.
  using Caption = std::function<QString()>;

  // A text of at most maxChars characters (0: any length); required: not empty.
  static InputRule* Text(QLineEdit* box, Caption caption, int maxChars, bool required);
  // The editable combo box's text, likewise: a text picked from its list is checked too.
  static InputRule* Text(QComboBox* box, Caption caption, int maxChars, bool required);
  // A number from minimum to maximum, both included.
  static InputRule* Number(QLineEdit* box, Caption caption, double minimum, double maximum);
  // The rule given to the box (a line edit or a combo box); nullptr when none.
  static InputRule* Of(const QObject* box);

  void SetRange(double minimum, double maximum);
  int MaxChars() const { return maxChars_; }
  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }

  // The box's text as it goes to be stored: trimmed, and refused as said above.
  QString Checked() const;

 private:
  enum class Kind { Text, Number };
  InputRule(QObject* owner, QLineEdit* line, Kind kind, Caption caption);
  void limitLength(int maxChars);

  QPointer<QLineEdit> line_;
  Kind kind_;
  Caption caption_;
  int maxChars_ = 0;
  bool required_ = false;
  double minimum_ = 0, maximum_ = 0;
};
