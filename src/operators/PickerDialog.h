#pragma once
// The shared face of the two pickers: a list to choose from, the chosen list, the two
// move buttons, OK and Cancel. Moving writes nothing; the picker stores on OK.
#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;

namespace TavrelLib {

class PickerDialog : public QDialog {
  Q_OBJECT
 public:
  // "Edited" after OK, "" after Cancel.
  QString Tag;

  QTreeWidget* lvwSelected;
  QPushButton* cmdRemove;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

  QTreeWidget* ChoiceList() const { return choices_; }
  QPushButton* AddButton() const { return add_; }

 protected:
  PickerDialog(QWidget* parent, const QString& name, const QString& title, const QString& listName,
               const QString& addName, const QString& iconKey);
  // Stores the chosen items and raises the picker's event.
  virtual void Store() = 0;
  // The record ids of the chosen list, in order.
  QList<qint32> ChosenIds() const;

 private:
  void move(QTreeWidget* from, QTreeWidget* to, QPushButton* button);
  void cmdOK_Click();

  QTreeWidget* choices_;
  QPushButton* add_;
  QString iconKey_;
};

}  // namespace TavrelLib
