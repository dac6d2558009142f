#pragma once
// The status text of a window that has no implementation installed: the commands that
// would open it, and a windows service whose window is not built yet, say so alike.
#include <QString>

void SayWindowNotAvailable(const QString& window);
