#pragma once
// What the analog and the discrete alarm pages of one parameter share: the caption frame
// with the parameter's alarm state and current value, the OK, Cancel and Apply buttons,
// the picture of where the last request stands, the status line, the parameter the page
// is opened on and the engine's announcements for it. A page reacts to its own requests'
// time-outs and refusals only.
#include <QDialog>
#include <QRect>
#include <QString>
#include <memory>

#include "ModStringTrans.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SnmpEngine;
class cSnmpMessage;
class cTrsInfo;
using TrsPtr = std::shared_ptr<cTrsInfo>;

class PrpAlarmPage : public QDialog {
  Q_OBJECT

 public:
  ~PrpAlarmPage() override;

  // "OK", "Go" or "TimeOut".
  QString StateImage() const { return state_; }

  QGroupBox* fraCaption = nullptr;
  QLineEdit* txtState = nullptr;
  QLineEdit* txtPrp = nullptr;
  QGroupBox* fraSet = nullptr;
  QLabel* imgDown = nullptr;
  QLabel* lblStatus = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdApply = nullptr;

 public slots:
  virtual void cmdApply_Click() = 0;
  virtual void cmdOK_Click() = 0;
  void cmdCancel_Click();

 protected:
  // The window named objectName with its caption frame (fraCaption) titled caption.
  PrpAlarmPage(SnmpEngine& engine, const QString& objectName, const QString& caption, QWidget* parent);

  // The read-only grey box of the caption frame and a caption label (lblCaption with
  // its index).
  static QLineEdit* addLockedBox(QWidget* owner, const char* name, QRect where);
  static QLabel* addCaption(QWidget* owner, int index, const char* text, QRect where);
  // A button of the column on the right, top in twips.
  QPushButton* addButton(const char* name, const char* text, int top);
  // OK (the default), Cancel and Apply one under the other from top (twips), connected.
  void addOkCancelApply(int top);
  // The status line (lblStatus), word-wrapped.
  void addStatusLine(QRect where);
  // The captions in the chosen language, the state "OK" and nothing to apply yet.
  void finishConstruction();

  // Opens on the parameter: its keys remembered, the caller's value text shown.
  void openOn(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex, const QString& DefaultValue);
  // Subscribes to the engine's announcements (once, however often the page is opened).
  void subscribe();
  // Formatting of the values of the page's device.
  TrsValueSource deviceSource() const;
  // The alarm state (of the state column stateOid) in its colour and words.
  void showStateText(const QString& stateOid, qint32 state);
  void setState(const QString& key);

  bool isOurs(const TrsPtr& trs) const;
  bool isOurParameter(const TrsPtr& trs, const QString& MibOid, const QString& MibIndex) const;
  // Whether a variable OID ("column.index") belongs to a request of the page still waiting.
  virtual bool isOurRequest(const TrsPtr& trs, const QString& variableOid) const = 0;
  // A value of the alarm-property row (kind: the engine's column kind).
  virtual void onUpDatePrpValue(const TrsPtr& trs, qint32 kind, const QString& MibOid, const QString& MibIndex,
                                const QString& value, qint16 alarmValue) = 0;
  // The page's request found no answer, was dropped unanswered (its device went off
  // line, or is registered anew), or the device refused it (error text).
  virtual void timedOut() = 0;
  virtual void withdrawn() = 0;
  virtual void refused(const QString& error) = 0;

  SnmpEngine& engine_;
  QString trsIndex_, mibOid_, mibIndex_;
  qint32 mibType_ = 0;

 private:
  void onUpDateEvalue(const TrsPtr& trs, const QString& MibOid, const QString& MibIndex, const QString& value);
  void onTimeOut(const TrsPtr& trs, const QString& MibOid, const QString& MibIndex);
  void onWithdrawn(const TrsPtr& trs, const QString& MibOid, const QString& MibIndex);
  void onRefused(const TrsPtr& trs, const cSnmpMessage& answer);

  QString state_;
};
