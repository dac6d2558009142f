#pragma once
// The station's dialogs while it lives: every message box's prompt is kept and answered
// with 1 (OK); popup messages are dropped and no value is given.
#include "DialogHooks.h"
#include "StationContext.h"

#include <QStringList>

namespace testsupport {

class RecordingBoxes : public DialogHooks {
 public:
  RecordingBoxes() : installed_(this) {}
  int ShowMsgbox(const QString& prompt, int, const QString&) override {
    Boxes << prompt;
    return 1;
  }
  void AddPopupMessage(const QString&) override {}
  QString GetValue(const QString&, const QString&, const QString&) override { return {}; }
  QStringList Boxes;

 private:
  ScopedService<DialogHooks> installed_;
};

}  // namespace testsupport
