#pragma once
// Alarm states as the alarm tables report them: analog 1 nominal, 2 HIHI, 3 HI, 4 LO,
// 5 LOLO; discrete 6 major, 7 minor. Which of two states is worse goes by severity,
// not by number: a major state (2, 5, 6) beats a minor one (3, 4, 7), which beats
// nominal, which beats a state the tables do not name. So a discrete parameter whose
// states are 6 and 7 shows as major.
#include <QtGlobal>

// 3 major, 2 minor, 1 nominal, 0 any other state.
int AlarmStateRank(qint32 state);
// The worse of two states; the first on a tie.
qint32 WorseAlarmState(qint32 a, qint32 b);
