#pragma once
// The report windows the station installs for the main window: the list report printer's
// preview. The others are not built in this library yet and say so in the status text.
#include "ReportWindows.h"

class StationReportWindows : public ReportWindows {
 public:
  void ShowLogTrs(const QString& TrsIndex, QWidget* owner) override;
  void ShowLogVariable(const QString& TrsIndex, const QString& OID, const QString& Index, QWidget* owner) override;
  void ShowTrsContInfo(QWidget* owner) override;
  void ShowReport2(QWidget* owner) override;
  void ShowConfigDb(QWidget* owner) override;
  void ShowBackDB(QWidget* owner) override;
  void ShowReport(QTreeWidget* list, const QString& ReportName, const QString& Title, QWidget* owner) override;
};
