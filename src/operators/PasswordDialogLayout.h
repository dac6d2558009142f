#pragma once
// The shared face of the two password dialogs: captioned password boxes of at most
// 20 characters, OK (the default button) and Cancel, and Enter moving on.
#include <QString>
#include <QStringList>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace TavrelLib {

// Builds the boxes and buttons into `dialog`; `restoreDefaultAt` is the box in which
// Enter also makes OK the default button again.
void BuildPasswordDialog(QDialog* dialog, const QStringList& captions, QLineEdit** boxes, QLabel** labels,
                         QPushButton** ok, QPushButton** cancel, int restoreDefaultAt);

}  // namespace TavrelLib
