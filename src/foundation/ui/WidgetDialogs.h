#pragma once
// SystemDialogs with a plain input dialog, until the shell installs its own windows.
#include "DialogHooks.h"

class WidgetDialogs : public SystemDialogs {
 public:
  QString GetValue(const QString& prompt, const QString& title, const QString& dftValue) override;
};
