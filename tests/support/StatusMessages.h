#pragma once
// The main window's hooks while it lives: the texts shown in the status bar's message
// panel are kept; there is no window, no panel is inset and no right is held.
#include "MainWindowHooks.h"
#include "StationContext.h"

#include <QStringList>

namespace testsupport {

class StatusMessages : public MainWindowHooks {
 public:
  StatusMessages() : installed_(this) {}
  QWidget* MainWindow() override { return nullptr; }
  bool IsPanelInset(const QString&) override { return false; }
  void SetPanelText(const QString& key, const QString& text) override {
    if (key == QLatin1String("Message")) Shown << text;
  }
  void SetMsgTimer(qint16) override {}
  bool chkAuth(int) override { return false; }
  QString WorkerName() override { return {}; }
  QString LoginName() override { return {}; }
  QStringList Shown;

 private:
  ScopedService<MainWindowHooks> installed_;
};

}  // namespace testsupport
