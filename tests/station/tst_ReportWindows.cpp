// The main window's lists printed through the report windows the station installs: the
// device list and both alarm lists open the preview under their report names, whose
// sections then stand in AppSet.INI; the report windows not built here say so.
#include "DemoMainWindow.h"
#include "ModalAnswerer.h"
#include "StationProgram.h"
#include "frmLvrptMain.h"
#include "frmMain.h"

#include <QAction>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class MainWindowReports : public shelltest::DemoMainWindow {
 protected:
  // The report name and title of the previews that came up while `print` ran.
  static QStringList Previews(const std::function<void()>& print) {
    QStringList out;
    ModalAnswerer answer([&](QDialog* d) {
      if (auto* p = qobject_cast<frmLvrptMain*>(d)) out << p->ReportName() + "|" + p->ReportTitle();
      d->reject();
    });
    print();
    return out;
  }

  StationProgram program;  // installs the report windows
};

TEST_P(MainWindowReports, TheListsOpenThePreviewUnderTheirReportNames) {
  const auto print = [&](int tab) {
    return Previews([&] {
      w->tabRight->setCurrentIndex(tab);
      w->Item("mnuPrint")->trigger();
    });
  };
  const QString device = QStringLiteral("lvTrsColumns%1").arg(w->lvTrs->columnCount());
  const QString log = QStringLiteral("lvLogAlarmColumns%1").arg(w->lvLogAlarm->columnCount());
  const QString alarms = QStringLiteral("lvAlarmColumns%1").arg(w->lvAlarm->columnCount());
  EXPECT_EQ(print(0), QStringList{device + "|" + w->lblLV->text()});
  EXPECT_EQ(print(2), QStringList{alarms + "|NewAlarm"});
  EXPECT_EQ(print(3), QStringList{log + "|AlarmLog"});
  EXPECT_EQ(Previews([&] { w->Item("mnuLogPrint")->trigger(); }),
            QStringList{"lvAlarm|" + frmMain::LangText(39)});
  for (const QString& section : {device, alarms, log, QStringLiteral("lvAlarm")}) {
    EXPECT_EQ(gIniFile().GetString(section, "PaperSize", "missing"), "1") << section.toStdString();
    EXPECT_EQ(gIniFile().GetString(section, "BottomMargin", "missing"), "1440") << section.toStdString();
  }
}

TEST_P(MainWindowReports, TheReportWindowsNotBuiltHereSaySo) {
  w->Item("mnuBackDB")->trigger();
  EXPECT_EQ(w->PanelText("Message"), frmMain::LangText(80) + "frmBackDB");
}

VELTRIM_INSTANTIATE_ENGINES(MainWindowReports);

}  // namespace
