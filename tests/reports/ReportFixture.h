#pragma once
// What the report windows' tests share: the built texts, the device pictures, a
// recording of what the windows hand the list printer, and the pictures of a window in
// a language.
#include "ReportWindows.h"
#include "WindowChecks.h"
#include "cDeviceIcons.h"

#include <QTreeWidget>

namespace reporttest {

// Records every print; the other windows are not opened.
class RecordingPrinter : public ReportWindows {
 public:
  RecordingPrinter() : installed_(this) {}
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

 private:
  ScopedService<ReportWindows> installed_;
};

inline void LoadPictures() {
  windowchecks::LoadBuiltTexts();
  if (gDeviceIcons().Count() == 0) gDeviceIcons().LoadDeviceIcons();
}

// Shows the window, checks its captions and saves its picture.
inline void Picture(QWidget* w, const QString& name) {
  w->show();
  QApplication::processEvents();
  windowchecks::ExpectEveryCaptionTranslated(w);
  windowchecks::ExpectNothingClipped(w);
  windowchecks::SavePicture(w, name);
  w->hide();
}

inline QStringList Column(QTreeWidget* list, int column) {
  QStringList out;
  for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(column);
  return out;
}

}  // namespace reporttest
