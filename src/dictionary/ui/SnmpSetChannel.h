#pragma once
// What the value-setting dialog needs of the program it runs in: the station sends
// through its engine and translates the dialog; the detection tool sends through its
// own transport with fixed texts. The channel also routes the answers back to the
// dialog it is attached to (frmSnmpSet::ShowAnswer, ShowFailure, ShowTimeOut).
#include <QString>

class QWidget;
class frmSnmpSet;

// The instance the dialog reads and sets, as its entry call gave it.
struct SnmpSetTarget {
  QString IpAddress;      // address, with ":" and a port when not 161
  QString CommunityRead;
  QString CommunityWrite;
  QString MibOid;         // the dictionary object, without instance
  QString MibIndex;
};

class SnmpSetChannel {
 public:
  virtual ~SnmpSetChannel() = default;

  // Answers for the target go to the dialog until Detach.
  virtual void Attach(frmSnmpSet* dialog, const SnmpSetTarget& target) = 0;
  virtual void Detach() = 0;
  // Send the GetRequest or SetRequest of MibOid.MibIndex; a failure raises and the
  // dialog shows it through ShowError.
  virtual void Read(const SnmpSetTarget& target) = 0;
  virtual void Write(const SnmpSetTarget& target, const QString& value) = 0;
  // The raw value of an edited text; raises the user error 3000 for unfit text.
  virtual QString ValueOfText(const QString& MibOid, const QString& text) = 0;
  // The caption of the dialog's object frame.
  virtual QString ObjectCaption(const SnmpSetTarget& target) = 0;
  // A value the station keeps itself (dictionary access 5): stored and announced;
  // false when no device holds it. Programs without such objects keep nothing.
  virtual bool Keep(const SnmpSetTarget& target, const QString& value) {
    (void)target;
    (void)value;
    return false;
  }
  // The window's texts in the interface language; fixed texts need nothing.
  virtual void Translate(QWidget* dialog) { (void)dialog; }
  // Shows the error being handled (called inside a catch block).
  virtual void ShowError() = 0;
};
