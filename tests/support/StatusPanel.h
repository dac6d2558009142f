#pragma once
// The status bar's message panel, as the main window would show it: what a window
// without its own status bar says there (refusals, results) is kept for the test.
#include "MainWindowHooks.h"

#include <QString>
#include <QStringList>

class StatusPanel : public MainWindowHooks {
 public:
  StatusPanel() : installed_(this) {}
  QWidget* MainWindow() override { return nullptr; }
  bool IsPanelInset(const QString&) override { return false; }
  void SetPanelText(const QString& key, const QString& text) override {
    if (key != QLatin1String("Message")) return;
    Message = text;
    Shown << text;
  }
  void SetMsgTimer(qint16) override {}
  bool chkAuth(int) override { return true; }
  QString WorkerName() override { return {}; }
  QString LoginName() override { return {}; }
  // The last text and every text shown, in order.
  QString Message;
  QStringList Shown;

 private:
  ScopedService<MainWindowHooks> installed_;
};
