#pragma once
// A simulated HFC network on loopback for the engine's end-to-end tests: the devices
// given, each a net-snmp snmpd of tools/hfcsim on a free port, started in a
// temporary folder and stopped with the object.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace enginetest {

class HfcSimNetwork {
 public:
  // Free: every device on a free port. AsGiven: on the port its entry gives (the demo's
  // devices are on 161, as real ones are: binding it needs root).
  enum class Ports { Free, AsGiven };
  // Devices as the simulator's configuration lists them ("name", "kind", "address",
  // "mac", "port"). Traps go to `trap` ("host:port") when given.
  explicit HfcSimNetwork(const QJsonArray& devices, const QString& trap = {}, Ports ports = Ports::Free) {
    QJsonArray withPorts;
    for (const QJsonValue& v : devices) {
      QJsonObject d = v.toObject();
      if (ports == Ports::Free) d["port"] = "auto";
      withPorts.append(d);
    }
    QJsonObject cfg{{"readCommunity", "public"}, {"writeCommunity", "private"}, {"devices", withPorts}};
    if (!trap.isEmpty()) cfg["station"] = QJsonObject{{"trap", trap}};
    QFile f(dir_.filePath("net.json"));
    f.open(QIODevice::WriteOnly);
    f.write(QJsonDocument(cfg).toJson());
    f.close();
    QStringList start{"start", f.fileName(), "--hec-bin", HFCSIM_HEC};
    if (ports == Ports::Free) start << "--auto-ports";
    Started = Tool(start) == 0;
    QProcess p;
    p.start("python3", {kScript, "status", "--json", "--dir", dir_.filePath("run")});
    p.waitForFinished(30000);
    const QJsonObject s = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    for (const QJsonValue& v : s.value("devices").toArray()) {
      const QJsonObject d = v.toObject();
      Keys[d.value("name").toString()] = d.value("address").toString() + ":" + QString::number(d.value("port").toInt());
    }
  }
  ~HfcSimNetwork() { Tool({"stop"}); }
  HfcSimNetwork(const HfcSimNetwork&) = delete;
  HfcSimNetwork& operator=(const HfcSimNetwork&) = delete;

  // One command of the simulator on this network; its exit code, -1 when it hangs.
  int Tool(QStringList args) const {
    args << "--dir" << dir_.filePath("run");
    QProcess p;
    p.start("python3", QStringList{kScript} + args);
    if (!p.waitForFinished(60000)) return -1;
    return p.exitCode();
  }

  // The simulator's record of the running network (what hfcsim_station reads).
  QString RunFile() const { return dir_.filePath("run/run.json"); }
  // A simulated head-end controller's log: every Set it took, as "set OID VALUE" lines.
  QString LogText(const QString& name) const {
    QFile f(dir_.filePath("run/" + name + ".log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  bool Started = false;
  QHash<QString, QString> Keys;  // device name -> "address:port"

 private:
  const QString kScript = QStringLiteral(VELTRIM_SOURCE_DIR "/tools/hfcsim/hfcsim.py");
  QTemporaryDir dir_;
};

// Runs the event loop until `done` holds; false when `ms` ran out first.
template <class F>
bool WaitFor(F&& done, int ms = 15000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

}  // namespace enginetest
