#include "modPublicForm.h"

#include "AlarmPageWindows.h"
#include "HecPasswordPrompt.h"
#include "ModFunction.h"
#include "StationRights.h"
#include "ValueSettingWindow.h"
#include "cCrtInfo.h"
#include "cMIBInfos.h"
#include "cTrsInfos.h"
#include "modOid.h"
#include "modlanguage.h"

#include <QApplication>

VELTRIM_LANG_SECTION("modPublicForm")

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
  if (!StationRights::HoldsOrSays(StationRights::kThresholds)) return;
  AlarmPageWindows* pages = gAlarmPageWindows();
  if (!pages) {
    ShowStatusMessage(LangText(5), true);
    return;
  }
  if (entry.DataType != 128) pages->ShowAnalog(device.TrsIndex, entry.MibOid, index, text);
  else pages->ShowDisCrete(device.TrsIndex, entry.MibOid, index, text);
}

void OpenSnmpSetWindow(cTrsInfo& device, const cMIBInfo& entry, const QString& index, const QString& text) {
  if (!StationRights::HoldsOrSays(StationRights::kSetValues)) return;
  if (entry.Access == 4 && !gCrtInfo().IsDebug && !HecPasswordAccepted(gHecPasswordPrompt().Ask())) return;
  ValueSettingWindow* dialog = gValueSettingWindow();
  if (!dialog) {
    ShowStatusMessage(LangText(6), true);
    return;
  }
  dialog->Open(device, entry.MibOid, index, text, QApplication::activeWindow());
}
