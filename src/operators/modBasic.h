#pragma once
// Input checks, message boxes and the error handler of every window of the library.
#include <QString>

class QLineEdit;

namespace TavrelLib {

// Kinds of ValidateTextBox.
enum ValidateKind { kValidateText = 1, kValidateWhole = 2, kValidateNumber = 3, kValidateDate = 4,
                    kValidateNumber5 = 5 };

// Checks one input box; on failure shows the caption followed by the reason, focuses
// the box and returns false.
bool ValidateTextBox(QLineEdit* box, bool emptyAllowed, int kind, int firstBound, int secondBound,
                     const QString& caption);
// True when a row of the table has the value in the column. Table and column are the
// program's own names; the value goes in as a parameter.
bool RecordExists(const QString& table, const QString& column, const QVariant& value);

void ShowInfo(const QString& message);
// ShowInfo, then (when the box is visible) focus the box and select its whole text.
void ShowInfoAndFocus(QLineEdit* box, const QString& message);

// Shows an unexpected error and, except for a few file errors, appends a line to
// "SystemErrorLog.txt". Buttons: 0 and 3 OK, 1 Retry and Cancel, 2 Yes and No.
// Returns 0 for OK, Cancel and No, 1 for Retry, 2 for Yes.
int ShowAndLogError(int number, const QString& description, const QString& windowName,
                    const QString& procedureName, bool show = true, int buttons = 0);
// The same for the error being handled: call it inside a catch block.
int ShowAndLogCurrentError(const QString& windowName, const QString& procedureName);

}  // namespace TavrelLib
