#pragma once
// A generated network database for the benchmarks: head-ends with their own devices,
// transponders behind them, a directory of areas with a node per device, and polled
// values, written through the schema upgrade into a SQLite Veltrim.db.
#include <QString>

#include <algorithm>

class DbConnection;

struct BenchNetworkSize {
  int Devices = 10000;     // head-ends' own devices included
  int HeadEnds = 500;
  int Directories = 3000;  // root, sub-head-ends and areas; device nodes come on top
  int Variables = 200000;  // TrsVariable rows, spread over the devices

  // A network of that many devices in the default one's proportions.
  static BenchNetworkSize ForDevices(int devices) {
    BenchNetworkSize s;
    s.Devices = devices;
    s.HeadEnds = std::max(1, devices / 20);
    s.Directories = std::max(2, devices * 3 / 10);
    s.Variables = devices * 20;
    return s;
  }
};

// Writes folder/Veltrim.db (replacing one that is there); raises a database failure.
void GenerateBenchNetwork(const QString& folder, const BenchNetworkSize& size = {});
// The same network into an open, empty database of either engine (upgraded first).
void FillBenchNetwork(DbConnection& conn, const BenchNetworkSize& size = {});
// The key of head-end h's own device.
QString BenchHeadEnd(int h);
