#include "AlarmStateRank.h"

int AlarmStateRank(qint32 state) {
  switch (state) {
    case 2: case 5: case 6: return 3;
    case 3: case 4: case 7: return 2;
    case 1: return 1;
    default: return 0;
  }
}

qint32 WorseAlarmState(qint32 a, qint32 b) { return AlarmStateRank(b) > AlarmStateRank(a) ? b : a; }
