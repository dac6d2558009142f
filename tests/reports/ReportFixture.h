#pragma once
// What the report windows' tests share: the built texts, the device pictures, a
// recording of what the windows hand the list printer, and the pictures of a window in
// a language.
#include "RecordingReports.h"
#include "WindowChecks.h"
#include "cDeviceIcons.h"

#include <QTreeWidget>

namespace reporttest {

// Records every print while it lives; the other windows are not opened.
class RecordingPrinter : public testsupport::RecordingReports {
 public:
  RecordingPrinter() : installed_(this) {}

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
