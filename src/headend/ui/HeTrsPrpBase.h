#pragma once
// What the transponder dialogs of a controller's and a proxy's debugging windows share:
// one tab of fields above OK and Cancel; OK writes the entry, then reads the row back so
// that the debugging window's list shows what the head-end holds, and plays the set tone
// when something was written. The dialogs build their fields, then call addButtons().
#include <QDialog>
#include <QString>

class QPushButton;
class QTabWidget;
class SnmpEngine;
class HeDebugBase;

class HeTrsPrpBase : public QDialog {
  Q_OBJECT

 public:
  qint16 Index() const { return myIndex_; }

  QTabWidget* SSTab1 = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 public slots:
  void cmdOK_Click();

 protected:
  HeTrsPrpBase(SnmpEngine& engine, const HeDebugBase& list, const QString& name, const QString& caption,
               QWidget* parent);

  // The page the fields go on.
  QWidget* page() const { return page_; }
  // OK and Cancel side by side from okLeft at top, then the dialog's texts and its fixed
  // size (all in twips).
  void addButtons(int okLeft, int top, int dialogWidth, int dialogHeight);
  void setTarget(const QString& HEIP, qint16 index);

  // Checks the fields and sends the entry (an error is raised as a user error); sets
  // written_ when something went to the head-end.
  virtual void write() = 0;

  // The first free table number; tooMany raised when it is beyond last.
  qint32 FreeNumber(qint32 last, const QString& tooMany) const;
  void sendSet(const QString& oid, const QString& index, const QString& value);
  // Columns 2 to 11 of table index n.
  void ReadBackRow(const char* table, qint32 index);

  SnmpEngine& engine_;
  const HeDebugBase& list_;
  QString heip_;
  qint16 myIndex_ = -1;
  bool written_ = false;

 private:
  QWidget* page_ = nullptr;
};
