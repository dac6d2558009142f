#pragma once
// Enter in a box of the library's dialogs: while the dialog's OK button is the
// default button, Enter presses it; otherwise Enter moves to the next box, selects
// its text and, where the dialog says so, makes OK the default again.
#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

namespace TavrelLib {

class EnterKeyFilter : public QObject {
  Q_OBJECT
 public:
  // windowName and handlerName name the place for the error handler.
  EnterKeyFilter(QLineEdit* box, QWidget* next, QPushButton* okButton, bool restoreDefault,
                 const QString& windowName, const QString& handlerName);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> next_;
  QPointer<QPushButton> ok_;
  bool restoreDefault_;
  QString window_, handler_;
};

}  // namespace TavrelLib
