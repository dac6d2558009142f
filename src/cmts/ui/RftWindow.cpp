#include "RftWindow.h"

#include "RequestPurpose.h"
#include "SnmpEngine.h"
#include "cTrsInfo.h"

#include <QCloseEvent>

RftWindow::RftWindow(SnmpEngine& engine, QWidget* parent) : QDialog(parent), engine_(engine) {}

void RftWindow::PutSettingData(const QString& mySettingData, const QString& MibIndex) {
  bool ok = false;
  const int n = MibIndex.toInt(&ok);
  if (!ok || n < 1 || n > kRftMaxRows) return;
  settings_[static_cast<size_t>(n - 1)] = mySettingData;
}

qint16 RftWindow::usableWidth() const { return mDataWidth >= 1 && usableRows() > 0 ? mDataWidth : 0; }
qint16 RftWindow::usableRows() const {
  return mDataWidth >= 1 && mRowCount >= 1 && mRowCount <= kRftMaxRows ? mRowCount : 0;
}

RftChannelList RftWindow::decode() const { return LoadRftChannels(usableWidth(), usableRows(), settings_); }

void RftWindow::sendGet(const QString& oid, const QString& index) {
  engine_.SendTrsSnmp(mTrsIndex, oid, index, QString(), SnmpPdu::kGet, 1, RequestPurpose::Refresh);
}

void RftWindow::sendSet(const QString& oid, const QString& index, const QString& value) {
  engine_.SendTrsSnmp(mTrsIndex, oid, index, value, SnmpPdu::kSet, 0, RequestPurpose::Refresh);
}

void RftWindow::ReadRftSettings() {
  sendGet(RftOid::StringCount, QStringLiteral("0"));
  sendGet(RftOid::EntryLength, QStringLiteral("0"));
  // A count the window cannot use asks for no strings; the count read now corrects it.
  const qint16 rows = mRowCount >= 1 && mRowCount <= kRftMaxRows ? mRowCount : 0;
  for (int n = 1; n <= rows; ++n) sendGet(RftOid::SettingString, QString::number(n));
}

void RftWindow::CloseRftWindow() {
  if (subscription_) disconnect(subscription_);
  subscription_ = {};
  QDialog::done(QDialog::Rejected);
}

void RftWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!subscription_)
    subscription_ = connect(&engine_, &SnmpEngine::UpDateEvalue, this,
                            [this](const TrsPtr& t, const QString& o, const QString& i, const QString& v) {
                              if (t) OnUpDateEvalue(t, o, i, v);
                            });
  activated();
}

void RftWindow::closeEvent(QCloseEvent* event) {
  // The close box is Cancel; reject() runs the window's own Cancel.
  event->ignore();
  reject();
}
