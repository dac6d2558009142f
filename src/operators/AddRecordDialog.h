#pragma once
// The shared face of the two creation dialogs: captioned boxes, Create (the default
// button) and Close, Enter moving on, typing enabling Create again, and the Tag that
// tells the administration window to read its list again.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace TavrelLib {

class AddRecordDialog : public QDialog {
  Q_OBJECT
 public:
  // "Added" once a record was created.
  QString Tag;

  QVector<QLineEdit*> txt;
  QVector<QLabel*> lblCap;
  QPushButton* cmdCreate;
  QPushButton* cmdClose;

 protected:
  // `restoreDefaultAt` is the box in which Enter also makes Create the default again;
  // `extra` is placed after the boxes in the tab order.
  AddRecordDialog(QWidget* parent, const QString& name, const QString& title, const QStringList& captions,
                  const QString& createText, const QString& closeText, int restoreDefaultAt, QWidget* extra = nullptr);
  // Checks and stores one record; false when a check refused it.
  virtual bool Create() = 0;
  // After a creation: the message, the focus in the first box, the boxes emptied.
  void Created(const QString& message);

 private slots:
  void cmdCreate_Click();
};

}  // namespace TavrelLib
