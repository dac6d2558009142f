#include "modPublicForm.h"

#include "AlarmPageWindows.h"
#include "HecPasswordPrompt.h"
#include "MainWindowHooks.h"
#include "ModFunction.h"
#include "ValueSettingWindow.h"
#include "cCrtInfo.h"
#include "cMIBInfos.h"
#include "cTrsInfos.h"
#include "modOid.h"
#include "modlanguage.h"

#include <QApplication>

VELTRIM_LANG_SECTION("modPublicForm")

namespace {

bool holds(int right) {
  MainWindowHooks* hooks = gMainWindowHooks();
  return hooks && hooks->chkAuth(right);
}

}  // namespace

void PropertyDoubleClick(const QString& TrsIndex, const QString& OidAndIndex, const QString& text) {
  if (TrsMissing(TrsIndex)) return;
  const auto device = gTrsInfos().Item(TrsIndex);
  const OidParts parts = SplitOid(OidAndIndex);
  const cMIBInfo* entry = gMIBInfos().Item(parts.ObjectOid);
  if (!entry) return;
  if (entry->Access == 2) OpenAlarmSettingWindow(*device, *entry, parts.Instance, text);
  else OpenSnmpSetWindow(*device, *entry, parts.Instance, text);
}

void OpenAlarmSettingWindow(cTrsInfo& device, const cMIBInfo& entry, const QString& index, const QString& text) {
  if (!holds(18)) return;
  AlarmPageWindows* pages = gAlarmPageWindows();
  if (!pages) {
    ShowStatusMessage(LangText(5), true);
    return;
  }
  if (entry.DataType != 128) pages->ShowAnalog(device.TrsIndex, entry.MibOid, index, text);
  else pages->ShowDisCrete(device.TrsIndex, entry.MibOid, index, text);
}

void OpenSnmpSetWindow(cTrsInfo& device, const cMIBInfo& entry, const QString& index, const QString& text) {
  if (!holds(17)) return;
  if (entry.Access == 4 && !gCrtInfo().IsDebug && !HecPasswordAccepted(gHecPasswordPrompt().Ask())) return;
  ValueSettingWindow* dialog = gValueSettingWindow();
  if (!dialog) {
    ShowStatusMessage(LangText(6), true);
    return;
  }
  dialog->Open(device, entry.MibOid, index, text, QApplication::activeWindow());
}
