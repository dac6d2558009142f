#pragma once
// What the RF tester's two windows share: the tester's key, data width W and string count
// N as its property window passes them in, the stored setting strings, the reading of
// the tester's settings, and the engine subscription while shown. Both live for the whole
// run and only hide when closed; the title-bar close box and Esc act as Cancel.
#include "cRftChannel.h"

#include <QDialog>
#include <QMetaObject>
#include <memory>

class SnmpEngine;
class cTrsInfo;
using TrsPtr = std::shared_ptr<cTrsInfo>;

class RftWindow : public QDialog {
  Q_OBJECT

 public:
  explicit RftWindow(SnmpEngine& engine, QWidget* parent = nullptr);

  QString mTrsIndex;
  qint16 mDataWidth = 0;  // W: entries per string
  qint16 mRowCount = 0;   // N: setting strings
  QString mCaption;

  // Setting string n (1..10) into its slot; any other number is ignored.
  void PutSettingData(const QString& mySettingData, const QString& MibIndex);
  const RftSettingStrings& SettingStrings() const { return settings_; }
  bool Subscribed() const { return bool(subscription_); }

 protected:
  // W and N when the chart and the boxes can use them (W of 1 or more, N of 1 to 10);
  // 0 otherwise, so nothing is decoded.
  qint16 usableWidth() const;
  qint16 usableRows() const;
  RftChannelList decode() const;
  // GetRequests of the count, the entry length and strings 1..N, on the on-demand level.
  void ReadRftSettings();
  void sendGet(const QString& oid, const QString& index);
  void sendSet(const QString& oid, const QString& index, const QString& value);
  // Unsubscribes and hides.
  void CloseRftWindow();

  virtual void OnUpDateEvalue(const TrsPtr& myTrs, const QString& MibOid, const QString& MibIndex,
                              const QString& EValue) = 0;
  // When the window comes up, after it subscribed.
  virtual void activated() {}

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  SnmpEngine& engine_;
  RftSettingStrings settings_;

 private:
  QMetaObject::Connection subscription_;
};
