#pragma once
// The value-setting dialog: reads one instance of one MIB object and sets a new value,
// offering the object's enumerated values as option buttons, or a text box for any
// other object. Requests and answers go through the program's SnmpSetChannel.
#include "SnmpSetChannel.h"

#include <QDialog>
#include <QString>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSnmpSet : public QDialog {
  Q_OBJECT

 public:
  explicit frmSnmpSet(SnmpSetChannel& channel, QWidget* parent = nullptr);
  ~frmSnmpSet() override;

  // Entry calls: fill the dialog and start the first read; the caller then shows it
  // modally. ShowSetting uses the read community for both.
  void ShowSetting(const QString& IpAddress, const QString& strCommunityRead, const QString& MibOid,
                   const QString& MibIndex, const QString& DefaultValue);
  void ShowSettingWithCommunityWrite(const QString& IpAddress, const QString& strCommunityRead,
                                     const QString& strCommunityWrite, const QString& MibOid,
                                     const QString& MibIndex, const QString& DefaultValue);

  // From the channel: an answer for the target (its value as display text), a request
  // that came to nothing for a reason the dialog shows (the device refused it, or it
  // was dropped unanswered; Apply opens again), a time-out of the dialog's own request.
  void ShowAnswer(const QString& displayValue);
  void ShowFailure(const QString& reason);
  void ShowTimeOut();

  const SnmpSetTarget& Target() const { return target_; }
  // The key of the state picture shown now: "OK", "Go" or "TimeOut".
  QString StateImage() const { return state_; }
  // The tag of the first chosen option button as a 16-bit number; 0 when none.
  qint16 SelectedOptionValue() const;

  QGroupBox* fraMibName;
  QGroupBox* fraOption;
  std::vector<QRadioButton*> optValue;
  QLineEdit* txtValue;
  QLabel* lblValue;
  QLabel* imgDown;
  QLabel* lblStatus;  // why the last request failed; empty otherwise
  QPushButton* cmdRead;
  QPushButton* cmdApply;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 public slots:
  void cmdRead_Click();
  void cmdApply_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showValueControls(const QString& DefaultValue);
  void fillOptionList(const QString& DefaultValue);
  void updateApplyState();
  void setState(const QString& key);
  bool enumerated() const;
  bool stationKept() const;
  QString chosenCaption() const;
  void layOut(int frameHeightTwips);

  SnmpSetChannel& channel_;
  SnmpSetTarget target_;
  QString state_;
  bool attached_ = false;
};
