#include "InputRule.h"

#include "ModFunction.h"
#include "RaisedError.h"
#include "modErr.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>
#include <limits>

namespace {

// Refuses any edit that would make the text longer than the limit, as a whole.
class LengthValidator : public QValidator {
 public:
  LengthValidator(int maxChars, QObject* parent) : QValidator(parent), max_(maxChars) {}
  State validate(QString& input, int&) const override {
    return input.toUcs4().size() > max_ ? Invalid : Acceptable;
  }

 private:
  int max_;
};

}  // namespace

InputRule::InputRule(QObject* owner, QLineEdit* line, Kind kind, Caption caption)
    : QObject(owner), line_(line), kind_(kind), caption_(std::move(caption)) {
  setObjectName(QStringLiteral("InputRule"));
}

void InputRule::limitLength(int maxChars) {
  maxChars_ = maxChars;
  if (maxChars <= 0 || !line_) return;
  line_->setValidator(new LengthValidator(maxChars, line_));
  connect(line_, &QLineEdit::inputRejected, this,
          [this] { ShowStatusMessage(TextLengthRefusal(caption_ ? caption_() : QString(), maxChars_), true); });
}

InputRule* InputRule::Text(QLineEdit* box, Caption caption, int maxChars, bool required) {
  auto* rule = new InputRule(box, box, Kind::Text, std::move(caption));
  rule->required_ = required;
  rule->limitLength(maxChars);
  return rule;
}

InputRule* InputRule::Text(QComboBox* box, Caption caption, int maxChars, bool required) {
  auto* rule = new InputRule(box, box->lineEdit(), Kind::Text, std::move(caption));
  rule->required_ = required;
  rule->limitLength(maxChars);
  return rule;
}

InputRule* InputRule::Number(QLineEdit* box, Caption caption, double minimum, double maximum) {
  auto* rule = new InputRule(box, box, Kind::Number, std::move(caption));
  rule->required_ = true;
  rule->SetRange(minimum, maximum);
  return rule;
}

InputRule* InputRule::Of(const QObject* box) {
  return box ? box->findChild<InputRule*>(QStringLiteral("InputRule"), Qt::FindDirectChildrenOnly) : nullptr;
}

void InputRule::SetRange(double minimum, double maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
}

QString InputRule::Checked() const {
  const QString caption = caption_ ? caption_() : QString();
  const QString text = line_ ? line_->text() : QString();
  try {
    if (required_) CheckNotEmpty(text, caption);
    if (kind_ == Kind::Number) return CheckNumberRange(text, caption, minimum_, maximum_);
    return CheckTextLength(text, caption, maxChars_ > 0 ? maxChars_ : std::numeric_limits<int>::max());
  } catch (const RaisedError&) {
    if (line_) {
      line_->setFocus();
      line_->selectAll();
    }
    throw;
  }
}
