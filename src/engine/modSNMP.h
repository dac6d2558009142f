#pragma once
// Texts of the request routines that windows show.
#include <QString>

// The caption of a table row in the property windows: the texts around the last
// sub-identifier of the row's index ("3" and "1.3" both name row 3).
QString IndexCaption(const QString& index);
