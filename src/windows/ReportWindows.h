#pragma once
// The report windows the main window's commands open: a device's alarm history, the
// device counts by head-end, the summary reports, data maintenance and the printing of
// a list (its page and column set-up stored under the report name). They live in a
// library the shell does not link, which installs them in the station context; until then
// the commands say in the status text that the window is not available.
#include "StationContext.h"

#include <QString>

class QTreeWidget;
class QWidget;

class ReportWindows : public StationService {
 public:
  // frmReport, modally: the current alarms of the device (ShowCrtAlarm), its alarm
  // history (ShowLogTrs), or the device counts of every head-end (ShowTrsContInfo).
  virtual void ShowCrtAlarm(const QString& TrsIndex, QWidget* owner) = 0;
  virtual void ShowLogTrs(const QString& TrsIndex, QWidget* owner) = 0;
  // frmReport, modally: the alarm history of one parameter of the device.
  virtual void ShowLogVariable(const QString& TrsIndex, const QString& OID, const QString& Index,
                               QWidget* owner) = 0;
  virtual void ShowTrsContInfo(QWidget* owner) = 0;
  // frmReport2 and frmConfigDb, modally.
  virtual void ShowReport2(QWidget* owner) = 0;
  virtual void ShowConfigDb(QWidget* owner) = 0;
  // The backup settings window frmBackDB, modally.
  virtual void ShowBackDB(QWidget* owner) = 0;
  // LvRpt.ShowReport: previews and prints the list under the report name and title.
  virtual void ShowReport(QTreeWidget* list, const QString& ReportName, const QString& Title, QWidget* owner) = 0;
};

inline ReportWindows* gReportWindows() { return StationContext::Current().Get<ReportWindows>(); }
