#pragma once
// The closing buttons of the station's dialogs, named cmdOK, cmdCancel and cmdApply as the
// language tables know them. OK is the default button, so Enter means OK; Cancel and
// Apply never become the default by taking the focus.
#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;

struct DialogButtons {
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdApply = nullptr;

  // OK (with that caption) and Cancel, added to row in that order (none: the dialog
  // places them itself).
  static DialogButtons OkCancel(QDialog* dialog, QBoxLayout* row, const QString& okCaption = QStringLiteral("确定"));
  // OK and Cancel in a right-aligned row added to the bottom of top.
  static DialogButtons OkCancelRow(QDialog* dialog, QBoxLayout* top);
  // OK, Cancel and Apply in a right-aligned row added to the bottom of top; none of
  // them takes the default by the focus, OK stays the default.
  static DialogButtons OkCancelApply(QDialog* dialog, QBoxLayout* top);
};
