#pragma once
// The figure the start-up benchmarks print beside their times: the process's peak
// resident memory.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// The peak resident memory in MB (VmHWM of /proc/self/status); 0 when unreadable.
inline double PeakMegabytes() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  return 0;
}
