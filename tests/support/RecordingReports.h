#pragma once
// The report windows, none of them opened: what is handed to the list printer is kept.
#include "ReportWindows.h"

#include <QStringList>
#include <QTreeWidget>
#include <vector>

namespace testsupport {

class RecordingReports : public ReportWindows {
 public:
  void ShowCrtAlarm(const QString&, QWidget*) override {}
  void ShowLogTrs(const QString&, QWidget*) override {}
  void ShowLogVariable(const QString&, const QString&, const QString&, QWidget*) override {}
  void ShowTrsContInfo(QWidget*) override {}
  void ShowReport2(QWidget*) override {}
  void ShowConfigDb(QWidget*) override {}
  void ShowBackDB(QWidget*) override {}
  void ShowReport(QTreeWidget* list, const QString& name, const QString& title, QWidget*) override {
    Prints.push_back({list, name, title});
  }
  struct Print {
    QTreeWidget* List;
    QString Name, Title;
  };
  std::vector<Print> Prints;

  // The prints as "list|name|title", the list by its object name.
  QStringList Calls() const {
    QStringList out;
    for (const Print& p : Prints) out << p.List->objectName() + "|" + p.Name + "|" + p.Title;
    return out;
  }
};

}  // namespace testsupport
