#pragma once
// The font printed reports are set in: the Simplified Chinese family the install script
// installs, chosen by name, so that whatever else a machine has installed does not
// change what fits on a line. Another Chinese family (proportional where there is one)
// only when that one is missing.
#include <QString>

QString ReportFontFamily();
