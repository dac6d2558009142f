#include "StationReportWindows.h"

#include "BkFile.h"
#include "frmBackDB.h"
#include "frmConfigDb.h"
#include "frmLvrptMain.h"
#include "frmReport.h"
#include "frmReport2.h"
#include "ListSnapshotOf.h"
#include "ModFunction.h"
#include "NotAvailable.h"
#include "RaisedError.h"
#include "SystemMessageBox.h"

#include <QApplication>
#include <QTreeWidget>
#include <exception>

namespace {

// Fills a fresh report window and shows it modally; a filling that fails shows nothing
// but its reason in the status text.
template <class Fill>
void showReport(QWidget* owner, Fill&& fill) {
  frmReport w(owner);
  try {
    QApplication::setOverrideCursor(Qt::BusyCursor);
    fill(w);
    QApplication::restoreOverrideCursor();
  } catch (const RaisedError& e) {
    QApplication::restoreOverrideCursor();
    ShowStatusMessage(e.Description, true);
    return;
  }
  w.exec();
}

}  // namespace

StationReportWindows::StationReportWindows(std::function<BkFile*()> backup) : backup_(std::move(backup)) {}

StationReportWindows::~StationReportWindows() = default;

void StationReportWindows::ShowCrtAlarm(const QString& TrsIndex, QWidget* owner) {
  showReport(owner, [&](frmReport& w) { w.ShowCrtAlarm(TrsIndex); });
}

void StationReportWindows::ShowLogTrs(const QString& TrsIndex, QWidget* owner) {
  showReport(owner, [&](frmReport& w) { w.ShowLogTrs(TrsIndex); });
}

void StationReportWindows::ShowLogVariable(const QString& TrsIndex, const QString& OID, const QString& Index,
                                           QWidget* owner) {
  showReport(owner, [&](frmReport& w) { w.ShowLogVariable(TrsIndex, OID, Index); });
}

void StationReportWindows::ShowTrsContInfo(QWidget* owner) {
  showReport(owner, [](frmReport& w) { w.ShowTrsContInfo(); });
}

void StationReportWindows::ShowReport2(QWidget* owner) {
  frmReport2 w(owner);
  w.exec();
}

void StationReportWindows::ShowConfigDb(QWidget* owner) {
  frmConfigDb w(owner);
  w.exec();
}

void StationReportWindows::ShowBackDB(QWidget* owner) {
  BkFile* backup = backup_ ? backup_() : nullptr;
  if (!backup) return ShowNotAvailable(QStringLiteral("frmBackDB"));
  // Without a parent: it lives until the station ends, whatever window opened it.
  if (!backDB_) backDB_ = std::make_unique<frmBackDB>(*backup);
  (void)owner;
  backDB_->ShowInfo();
  backDB_->exec();
}

void StationReportWindows::ShowReport(QTreeWidget* list, const QString& ReportName, const QString& Title, QWidget* owner) {
  if (!list) return;
  try {
    frmLvrptMain preview(ListSnapshotOf(*list), ReportName, Title, owner);
    preview.exec();
  } catch (const std::exception& e) {
    SystemMessageBox::Show(QString::fromLocal8Bit(e.what()), QString());
  }
}
