#pragma once
// The sizes a benchmark runs at, named on its command line, and the median of its runs.
#include <QByteArray>
#include <QList>

#include <algorithm>
#include <vector>

// The sizes of --name=N[,N...] (say --devices=10000,50000), in the order given; the
// defaults when the option is absent or names no positive size.
inline std::vector<int> BenchSizes(int argc, char** argv, const char* name, std::vector<int> defaults) {
  const QByteArray prefix = QByteArray("--") + name + '=';
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (!arg.startsWith(prefix)) continue;
    for (const QByteArray& part : arg.mid(prefix.size()).split(','))
      if (const int n = part.toInt(); n > 0) sizes.push_back(n);
  }
  return sizes.empty() ? defaults : sizes;
}

// The median of the runs' figures (the mean of the middle two for an even count).
inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}
