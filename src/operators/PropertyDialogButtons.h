#pragma once
// The face shared by the operator and group property windows: the tab strip of two
// pages above a right-aligned row of OK (the default button), Cancel and Apply, and the
// membership list with its Add and Remove buttons.
#include <QString>
#include <functional>
#include <initializer_list>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;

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

// The tab strip (SSTab1) with the general page and a second page of that caption.
struct PropertyDialogTabs {
  QTabWidget* SSTab1;
  QWidget* page0;
  QWidget* page1;
};
PropertyDialogTabs BuildPropertyTabs(QDialog* dialog, const QString& secondCaption);

// The membership list (lvw, no header, flat) with Add and Remove in a right-aligned row
// for the page's layout. Remove opens only while the operator has a row chosen, not on
// the row the list makes current when it takes the focus.
struct MembershipList {
  QTreeWidget* lvw;
  QPushButton* cmdAddnew;
  QPushButton* cmdRemove;
  QHBoxLayout* buttons;
};
MembershipList BuildMembershipList(QWidget* page, const QString& addCaption, const QString& removeCaption);
// After the list is filled: nothing chosen, Remove closed.
void ClearMemberChoice(QTreeWidget* list, QPushButton* remove);
// The chosen row handed to drop by its key number ("Key<n>"), then taken off the list
// with nothing chosen; without a choice nothing happens.
void RemoveChosenMember(QTreeWidget* list, QPushButton* remove, const std::function<void(int)>& drop);

}  // namespace TavrelLib
