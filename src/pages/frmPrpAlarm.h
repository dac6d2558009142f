#pragma once
// The analog-alarm page of one parameter of one device: the four thresholds HIHI, HI,
// LO, LOLO and the dead band in display units, the four enable bits, the current value
// and alarm state, and the links to the trends. Changes go to the device one column at
// a time, each after the device confirmed the previous one; before the first, the
// thresholds are checked against each other; after the last, the values are read back.
// The status line tells of refused checks, refusals, time-outs and the read-back.
#include "PrpAlarmPage.h"

#include <QString>
#include <array>
#include <vector>

class QCheckBox;

class frmPrpAlarm : public PrpAlarmPage {
  Q_OBJECT

 public:
  explicit frmPrpAlarm(SnmpEngine& engine, QWidget* parent = nullptr);
  ~frmPrpAlarm() override;

  // Loads the page for the parameter; false when the device has no alarm-property row
  // for it (the caller then does not show it). DefaultValue: the current value as the
  // caller shows it.
  bool ShowAnalog(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                  const QString& DefaultValue);

  // The column OID of row k (0 HIHI .. 4 dead band, 5 enable) in the device's tree.
  QString ColumnOid(int k) const;
  // The alarm-property row's index: the parameter's OID and index as one OBJECT
  // IDENTIFIER with its length first.
  QString RowIndex() const;
  // The enable boxes as two hex digits ("00" to "0F").
  QString EnableBitsText() const;
  std::array<QLabel*, 12> lblCaption{};  // 0-4 the rows, 5 the state, 11 the value
  std::array<QLineEdit*, 5> txtLevel{};
  std::array<QCheckBox*, 4> chkAlarmEnable{};
  QPushButton* cmdHistory = nullptr;
  QPushButton* cmdGrow = nullptr;

 public slots:
  void cmdApply_Click() override;
  void cmdOK_Click() override;
  void cmdHistory_Click();
  void cmdGrow_Click();

 private:
  struct Change {
    int Row = 0;  // 0-4 a threshold row, 5 the enable bits
    QString Value;
  };

  bool loadPropertyRow();
  void setCaptions();
  void clearChangeMarks();
  void showColumnValue(qint32 kind, const QString& value);
  void showEnableBits(const QString& hex);
  void showAlarmState(qint16 state);
  // The marked changes in the send order, checked: raises error 3000 naming the box
  // or the threshold rule that failed; nothing is sent then.
  std::vector<Change> pendingChanges();
  void send(const Change& change);
  void sendNext();
  void startReadBack();
  void finishReadBack();
  QString rowCaption(int row) const;

  bool isOurRequest(const TrsPtr& trs, const QString& variableOid) const override;
  void onUpDatePrpValue(const TrsPtr& trs, qint32 kind, const QString& MibOid, const QString& MibIndex,
                        const QString& value, qint16 alarmValue) override;
  void timedOut() override;
  void withdrawn() override;
  void refused(const QString& error) override;
  // A refused or unanswered request of the page: said why, the rest not sent, Apply open.
  void fail(const QString& reason);
  // Inside a catch block: the failure of Apply or OK said on the page and reported.
  void reportApplyError();

  std::array<bool, 5> levelMarked_{};
  bool enableMarked_ = false;
  bool filling_ = false;
  // The sequence being sent: the rest to send, the one on its way, what was confirmed.
  std::vector<Change> queue_;
  int awaiting_ = -1;
  std::vector<Change> confirmed_;
  // Rows read back after the sequence, with the value each was set to.
  std::vector<Change> readBack_;
  QStringList differences_;
};
