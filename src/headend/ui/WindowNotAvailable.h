#pragma once
// The status text of a command whose window is not installed in this station, in the
// main window's words.
#include <QString>

void ShowWindowNotAvailable(const QString& window);
