#pragma once
// The face shared by the operator and group property windows: the tab strip above a
// right-aligned row of OK (the default button), Cancel and Apply.
#include <initializer_list>

class QDialog;
class QPushButton;
class QTabWidget;

namespace TavrelLib {

struct PropertyDialogButtons {
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdApply;
};

// Builds the buttons and the window's layout. No button but OK takes Enter, so the
// member buttons `others` (Add, Remove) are made non-default too.
PropertyDialogButtons BuildPropertyDialog(QDialog* dialog, QTabWidget* tabs,
                                          std::initializer_list<QPushButton*> others);

}  // namespace TavrelLib
