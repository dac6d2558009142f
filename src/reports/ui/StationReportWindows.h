#pragma once
// The report and data-maintenance windows the station installs for the main window's
// commands. A report that cannot be filled (a database error, a device or parameter
// gone) is not shown; the status text says why.
#include "ReportWindows.h"

#include <functional>
#include <memory>

class BkFile;
class frmBackDB;

class StationReportWindows : public ReportWindows {
 public:
  // The backup list of the running station, asked when the backup window opens.
  explicit StationReportWindows(std::function<BkFile*()> backup);
  ~StationReportWindows() override;

  void ShowCrtAlarm(const QString& TrsIndex, QWidget* owner) override;
  void ShowLogTrs(const QString& TrsIndex, QWidget* owner) override;
  void ShowLogVariable(const QString& TrsIndex, const QString& OID, const QString& Index, QWidget* owner) override;
  void ShowTrsContInfo(QWidget* owner) override;
  void ShowReport2(QWidget* owner) override;
  void ShowConfigDb(QWidget* owner) override;
  void ShowBackDB(QWidget* owner) override;
  void ShowReport(QTreeWidget* list, const QString& ReportName, const QString& Title, QWidget* owner) override;

  // The backup window once opened: it stays, hidden, until the station ends.
  frmBackDB* BackDB() const { return backDB_.get(); }

 private:
  std::function<BkFile*()> backup_;
  std::unique_ptr<frmBackDB> backDB_;
};
