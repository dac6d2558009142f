#pragma once
// The status text of a command whose window is not installed: the main window's text
// and the window's name.
#include <QString>

void ShowNotAvailable(const QString& window);
