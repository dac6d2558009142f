#pragma once
// The pictures of a request's state ("Go" sent, and "Go2" alternating with it while a
// walk's answers come, "OK" answered, "TimeOut"), drawn once
// at run time for the windows that show where their last request stands.
#include <QPixmap>
#include <QString>

// A 16 x 16 picture for the key; an unknown key gives an empty picture.
QPixmap DownStateImage(const QString& key);
