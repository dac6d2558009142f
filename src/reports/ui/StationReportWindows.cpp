#include "StationReportWindows.h"

#include "ListSnapshotOf.h"
#include "SystemMessageBox.h"
#include "WindowNotAvailable.h"
#include "frmLvrptMain.h"

#include <QTreeWidget>
#include <exception>

void StationReportWindows::ShowLogTrs(const QString&, QWidget*) { SayWindowNotAvailable(QStringLiteral("frmReport")); }

void StationReportWindows::ShowLogVariable(const QString&, const QString&, const QString&, QWidget*) {
  SayWindowNotAvailable(QStringLiteral("frmReport"));
}

void StationReportWindows::ShowTrsContInfo(QWidget*) { SayWindowNotAvailable(QStringLiteral("frmReport")); }

void StationReportWindows::ShowReport2(QWidget*) { SayWindowNotAvailable(QStringLiteral("frmReport2")); }

void StationReportWindows::ShowConfigDb(QWidget*) { SayWindowNotAvailable(QStringLiteral("frmConfigDb")); }

void StationReportWindows::ShowBackDB(QWidget*) { SayWindowNotAvailable(QStringLiteral("frmBackDB")); }

void StationReportWindows::ShowReport(QTreeWidget* list, const QString& ReportName, const QString& Title, QWidget* owner) {
  if (!list) return;
  try {
    frmLvrptMain preview(ListSnapshotOf(*list), ReportName, Title, owner);
    preview.exec();
  } catch (const std::exception& e) {
    SystemMessageBox::Show(QString::fromLocal8Bit(e.what()), QString());
  }
}
