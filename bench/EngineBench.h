#pragma once
// A station for the engine's benchmarks: net-snmp snmpd agents on loopback answering on
// a run of ports, a new network database in a temporary folder, and the engine over
// it, polling through element 0 and one transport per head-end.
#include "SnmpEngine.h"
#include "StationContext.h"
#include "cTrsInfo.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class EngineBench {
 public:
  // Starts agents answering on ports basePort .. basePort + ports - 1, each agent
  // configured with `access` (its views and communities), and opens the database.
  EngineBench(int ports, int basePort, const QString& access);
  // Clears the model, closes the database and stops the agents.
  ~EngineBench();
  EngineBench(const EngineBench&) = delete;
  EngineBench& operator=(const EngineBench&) = delete;

  // False when an agent did not start.
  bool Started() const { return started_; }
  // Makes and loads the engine (after the dictionary is filled), with `headEnds`
  // head-ends at 127.0.0.2:30000 and on.
  SnmpEngine& StartEngine(int headEnds);
  SnmpEngine& Engine() { return *engine_; }
  static QString HeadEnd(int h);

  // The device answering on port basePort + i, behind a head-end (empty: reached
  // directly), saved as new.
  TrsPtr AddDevice(int i, const QString& headEnd, qint32 downFlag = 0);
  // Its dictionary object, active, of this data type.
  static void AddObject(const QString& oid, qint32 dataType);

 private:
  StationContext station_;
  QTemporaryDir dir_;
  int basePort_;
  bool started_ = true;
  std::vector<std::unique_ptr<QProcess>> agents_;
  std::unique_ptr<SnmpEngine> engine_;
};
