// The simulated HFC network, driven the way the station and an operator would drive it:
// net-snmp's snmpget, snmpwalk and snmpset against its transponders and head-end, its
// traps caught on a loopback socket and decoded with our codec.
#include "TestSupport.h"
#include "cSnmpMessage.h"
#include "modPublicFunction.h"
#include "modSnmpPack.h"
#include "modSnmpUNPack.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kScript = QStringLiteral(VELTRIM_SOURCE_DIR "/tools/hfcsim/hfcsim.py");
const QString kScte = QStringLiteral("1.3.6.1.4.1.5591.1");
const QString kNscrtv = QStringLiteral("1.3.6.1.4.1.17409.1");

struct Outcome {
  int code = -1;
  QString out, err;
};

Outcome run(const QString& program, const QStringList& args, int timeoutMs = 60000) {
  QProcess p;
  p.start(program, args);
  Outcome r;
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished();
    r.err = "timed out";
    return r;
  }
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

// Answered values by OID; a missing one reads as a text that names it.
struct Values : std::map<QString, QString> {
  QString at(const QString& oid) const {
    const auto it = find(oid);
    return it == end() ? "<no " + oid + ">" : it->second;
  }
};

// "OID = TYPE: value" lines of snmpget/snmpwalk -On, as OID -> "TYPE: value".
Values parseLines(const QString& text) {
  Values out;
  QString last;
  for (const QString& line : text.split('\n')) {
    const int eq = line.indexOf(" = ");
    if (line.startsWith('.') && eq > 0) {
      last = line.left(eq).mid(1);
      out[last] = line.mid(eq + 3).trimmed();
    } else if (!last.isEmpty() && !line.trimmed().isEmpty()) {
      out[last] += " " + line.trimmed();  // a hex string wrapped over lines
    }
  }
  return out;
}

// Bytes of a "Hex-STRING: 6B 2F ..." text.
QByteArray hexValue(const QString& typed) {
  QString t = typed;
  t.remove(QStringLiteral("Hex-STRING:"));
  return QByteArray::fromHex(t.remove(' ').toLatin1());
}

QString indexOf(const QString& oid) {
  return QString::number(oid.split('.').size()) + "." + oid;
}

bool processGroupAlive(qint64 pgid) {
  const QStringList entries = QDir("/proc").entryList(QDir::Dirs);
  for (const QString& e : entries) {
    bool ok = false;
    e.toLongLong(&ok);
    if (!ok) continue;
    QFile f("/proc/" + e + "/stat");
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString stat = QString::fromLatin1(f.readAll());
    const QStringList fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 2 && fields[2].toLongLong() == pgid && fields[0] != "Z") return true;
  }
  return false;
}

// One simulated network in a temporary folder, stopped when the object goes.
class Network {
 public:
  explicit Network(const QJsonArray& devices) {
    traps_.bind(QHostAddress("127.0.0.1"), 0);
    QJsonObject cfg{{"station", QJsonObject{{"trap", QStringLiteral("127.0.0.1:%1").arg(traps_.localPort())}}},
                    {"readCommunity", "public"},
                    {"writeCommunity", "private"},
                    {"devices", devices}};
    QFile f(dir_.filePath("net.json"));
    f.open(QIODevice::WriteOnly);
    f.write(QJsonDocument(cfg).toJson());
    f.close();
    started_ = tool({"start", f.fileName(), "--hec-bin", HFCSIM_HEC, "--auto-ports"});
    const Outcome s = tool({"status", "--json"});
    status_ = QJsonDocument::fromJson(s.out.toUtf8()).object();
  }
  ~Network() { tool({"stop"}); }

  Outcome tool(QStringList args) const {
    args << "--dir" << dir_.filePath("run");
    return run("python3", QStringList{kScript} + args);
  }
  const Outcome& Started() const { return started_; }
  QString ConfigPath() const { return dir_.filePath("net.json"); }
  QJsonObject Device(const QString& name) const {
    for (const QJsonValue& v : status_.value("devices").toArray())
      if (v.toObject().value("name").toString() == name) return v.toObject();
    return {};
  }
  QString Target(const QString& name) const {
    const QJsonObject d = Device(name);
    return d.value("address").toString() + ":" + QString::number(d.value("port").toInt());
  }
  QJsonObject RunFile() const {
    QFile f(dir_.filePath("run/run.json"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
  }

  Values Walk(const QString& name, const QString& oid,
                                  const QString& community = "public") const {
    return parseLines(run("snmpwalk", {"-v1", "-c", community, "-On", "-m", "", "-M", "/dev/null",
                                       "-r", "1", "-t", "2", Target(name), oid})
                          .out);
  }
  Values Get(const QString& name, const QStringList& oids,
                                 const QString& community = "public", const char* tool = "snmpget") const {
    return parseLines(run(tool, QStringList{"-v1", "-c", community, "-On", "-m", "", "-M",
                                                  "/dev/null", "-r", "1", "-t", "2", Target(name)} +
                                         oids)
                          .out);
  }
  Outcome Set(const QString& name, const QString& oid, const QString& type, const QString& value,
          const QString& community = "private") const {
    return run("snmpset", {"-v1", "-c", community, "-On", "-m", "", "-M", "/dev/null", "-r", "1",
                           "-t", "2", Target(name), oid, type, value});
  }

  // The next trap that reached the station socket, decoded; nothing after the wait.
  std::optional<cSnmpMessage> NextTrap(int waitMs = 5000) {
    QElapsedTimer t;
    t.start();
    while (!traps_.hasPendingDatagrams() && t.elapsed() < waitMs) traps_.waitForReadyRead(100);
    if (!traps_.hasPendingDatagrams()) return std::nullopt;
    const QNetworkDatagram d = traps_.receiveDatagram();
    cSnmpMessage m;
    DecodeMessage(d.data(), m);
    m.RemoteIP = d.senderAddress().toString();
    m.RemotePort = d.senderPort();
    return m;
  }

 private:
  QTemporaryDir dir_;
  QUdpSocket traps_;
  Outcome started_;
  QJsonObject status_;
};

QJsonObject device(const char* name, const char* kind, const char* address, const char* mac) {
  return {{"name", name}, {"kind", kind}, {"address", address}, {"mac", mac}};
}

QJsonArray bothKinds() {
  return {device("node1", "scte-node", "127.0.0.11", "00A0C9000011"),
          device("rx1", "nscrtv-rx", "127.0.0.12", "00A0C9000012")};
}

// The SNMP answer to one request we encode ourselves, for communities no command-line
// tool can type (six raw octets).
std::optional<cSnmpMessage> ask(const QString& target, const QByteArray& community,
                                qint32 pdu, const QString& oid) {
  cSnmpMessage m;
  m.SnmpCommandType = pdu;
  m.ID = 4711;
  m.Community = BytesToHex(community);
  auto v = std::make_shared<cSnmpVariable>();
  v->OID = oid;
  v->Syntax = 5;
  m.Variables->Add(v);
  QUdpSocket s;
  s.bind(QHostAddress("127.0.0.1"), 0);
  const int colon = target.lastIndexOf(':');
  s.writeDatagram(EncodeMessage(m), QHostAddress(target.left(colon)),
                  static_cast<quint16>(target.mid(colon + 1).toUInt()));
  QElapsedTimer t;
  t.start();
  while (!s.hasPendingDatagrams() && t.elapsed() < 5000) s.waitForReadyRead(100);
  if (!s.hasPendingDatagrams()) return std::nullopt;
  cSnmpMessage answer;
  DecodeMessage(s.receiveDatagram().data(), answer);
  return answer;
}

// The alarm-log octets: state at octet 5, NE status at 6, the OID's length at 8.
struct LogEntry {
  int state = 0, neStatus = 0;
  QString oid, value;
};
LogEntry decodeLog(const QByteArray& b) {
  LogEntry e;
  if (b.size() < 12) return e;
  e.state = static_cast<quint8>(b[4]);
  e.neStatus = static_cast<quint8>(b[5]);
  const int n = static_cast<quint8>(b[7]);
  e.oid = DecodeOid(b.mid(8, n));
  const int l = static_cast<quint8>(b[9 + n]);
  e.value = DecodeInteger(b.right(l));
  return e;
}

TEST(HfcSim, StartsAndStopsLeavingNothingRunning) {
  std::vector<qint64> groups;
  {
    Network net({device("node1", "scte-node", "127.0.0.11", "00A0C9000011"),
                 QJsonObject{{"name", "hec1"}, {"kind", "hec"}, {"address", "127.0.0.20"},
                             {"transponders", QJsonArray{device("t1", "nscrtv-rx", "127.0.0.21",
                                                                "00A0C9000021")}}}});
    ASSERT_EQ(net.Started().code, 0) << net.Started().err.toStdString();
    for (const char* name : {"node1", "hec1", "t1"})
      EXPECT_TRUE(net.Device(name).value("running").toBool()) << name;
    const QJsonObject runFile = net.RunFile();
    for (const QJsonValue& d : runFile.value("devices").toArray()) {
      groups.push_back(d.toObject().value("pid").toInteger());
      for (const QJsonValue& t : d.toObject().value("transponders").toArray())
        groups.push_back(t.toObject().value("pid").toInteger());
    }
    ASSERT_EQ(groups.size(), 3u);
    for (qint64 g : groups) EXPECT_TRUE(processGroupAlive(g)) << g;
    // A second start from the same folder is refused while the first runs.
    const Outcome again = net.tool({"start", net.ConfigPath(), "--hec-bin", HFCSIM_HEC, "--auto-ports"});
    EXPECT_NE(again.code, 0);
    EXPECT_TRUE(again.err.contains("already runs")) << again.err.toStdString();
    const Outcome stop = net.tool({"stop"});
    EXPECT_EQ(stop.code, 0) << stop.err.toStdString();
    // snmpd, its pass_persist helper and the head-end are all gone.
    for (qint64 g : groups) EXPECT_FALSE(processGroupAlive(g)) << g;
    EXPECT_NE(net.tool({"status"}).code, 0);
  }
}

// The run folder names the processes that stop kills and the state the station is
// seeded from: one laid by another user, or open to others' writes, is refused by every
// command, and a new one is made private. The demo script's default lies where only root
// writes.
TEST(HfcSim, ARunFolderNotTheCallersOrOpenToOthersIsRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile cfg(dir.filePath("net.json"));
  ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
  cfg.write(QJsonDocument(QJsonObject{{"devices", QJsonArray{device("far", "scte-node", "10.1.1.5", "00A0C9000011")}}})
                .toJson());
  cfg.close();
  auto folder = [&](const QString& name, int mode, int uid) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)), 0);
    if (uid >= 0) {
      EXPECT_EQ(::chown(QFile::encodeName(path).constData(), static_cast<uid_t>(uid), static_cast<gid_t>(uid)), 0);
    }
    return path;
  };
  struct Case {
    const char* name;
    int mode;
    int uid;  // -1: the caller's own
    const char* error;  // "" accepted
  };
  const Case cases[] = {
      {"own", 0700, -1, ""},
      {"own-readable", 0755, -1, ""},
      {"world-writable", 0777, -1, "can be written by other users (mode 0777); it is refused"},
      {"group-writable", 0770, -1, "can be written by other users (mode 0770); it is refused"},
      {"theirs", 0700, 65534, "belongs to another user (uid 65534)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.uid >= 0 && geteuid() != 0) continue;  // handing a folder to another user needs root
    const QString path = folder(c.name, c.mode, c.uid);
    for (const QStringList& args : {QStringList{"status"}, QStringList{"stop"}, QStringList{"set", "x", "y", "1"},
                                    QStringList{"start", cfg.fileName()}}) {
      const Outcome r = run("python3", QStringList{kScript} + args + QStringList{"--dir", path});
      if (QString(c.error).isEmpty()) {
        // Accepted: what follows is the command's own answer, not the folder's refusal.
        EXPECT_FALSE(r.err.contains("it is refused")) << args.join(' ').toStdString() << r.err.toStdString();
      } else {
        EXPECT_NE(r.code, 0) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(path) && r.err.contains(c.error))
            << args.join(' ').toStdString() << ": " << r.err.toStdString();
      }
    }
  }
  // A link in the folder's place is no folder.
  ASSERT_TRUE(QFile::link(dir.filePath("own"), dir.filePath("link")));
  EXPECT_TRUE(run("python3", {kScript, "status", "--dir", dir.filePath("link")}).err.contains("is not a folder"));
  // A new run folder is the caller's alone.
  const Outcome made = run("python3", {kScript, "start", cfg.fileName(), "--dir", dir.filePath("new/run")});
  EXPECT_NE(made.code, 0);  // the configuration itself is refused
  EXPECT_EQ(testsupport::FileMode(dir.filePath("new/run")), 0700);

  // The demo's folder: the caller's choice, else for root one under /run, never /tmp;
  // a chosen folder that is not the caller's is refused through the script too.
  const QString demo = QStringLiteral(VELTRIM_SOURCE_DIR "/tools/hfcsim/demo-network.sh");
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("VELTRIM_DEMO_NET");
  p.setProcessEnvironment(env);
  p.start("bash", {demo, "dir"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString chosen = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  EXPECT_FALSE(chosen.startsWith("/tmp")) << chosen.toStdString();
  if (geteuid() == 0) {
    EXPECT_EQ(chosen, "/run/veltrim-demo-net");
    env.insert("VELTRIM_DEMO_NET", dir.filePath("theirs"));
    p.setProcessEnvironment(env);
    p.start("bash", {demo, "status"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("belongs to another user"));
  }
}

TEST(HfcSim, RefusesAddressesOutsideLoopbackAndUnknownKinds) {
  struct Case {
    QJsonArray devices;
    const char* error;
  } cases[] = {
      {{device("far", "scte-node", "10.1.1.5", "00A0C9000011")}, "outside 127.0.0.0/8"},
      {{device("odd", "cable-modem", "127.0.0.9", "00A0C9000011")}, "unknown device kind"},
      {{device("nomac", "scte-node", "127.0.0.9", "00A0C90000")}, "bad MAC"},
      {{device("twice", "scte-node", "127.0.0.9", "00A0C9000011"),
        device("twice", "scte-node", "127.0.0.10", "00A0C9000012")},
       "unique"},
  };
  for (const Case& c : cases) {
    Network net(c.devices);
    EXPECT_NE(net.Started().code, 0) << c.error;
    EXPECT_TRUE(net.Started().err.contains(c.error)) << net.Started().err.toStdString();
    EXPECT_NE(net.tool({"status"}).code, 0) << "nothing may be left from a refused start";
  }
}

TEST(HfcSim, ServesBothTreesInARestrictedView) {
  Network net(bothKinds());
  ASSERT_EQ(net.Started().code, 0) << net.Started().err.toStdString();
  struct Case {
    const char* device;
    QString root, sysObjectID, temperature, deadband, wrongDeadband, discrete, mac;
  } cases[] = {
      {"node1", kScte, "OID: .1.3.6.1.4.1.5591.1.5", kScte + ".3.1.13.0", ".1.1.1.9.",
       ".1.1.1.8.", ".1.3.1.4.", kScte + ".3.2.7.0"},
      {"rx1", kNscrtv, "OID: .1.3.6.1.4.1.17409.1.9", kNscrtv + ".3.1.13.0", ".1.1.1.8.",
       ".1.1.1.9.", ".1.2.1.4.", kNscrtv + ".3.2.1.1.1.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    const auto all = net.Walk(c.device, "1.3.6");
    ASSERT_FALSE(all.empty());
    // Only the system group and the device's own tree.
    for (const auto& [oid, value] : all)
      EXPECT_TRUE(oid.startsWith("1.3.6.1.2.1.1.") || oid.startsWith(c.root + ".")) << oid.toStdString();
    EXPECT_EQ(all.at("1.3.6.1.2.1.1.2.0"), c.sysObjectID);
    const QString idx = indexOf(c.temperature);
    EXPECT_EQ(all.at(c.root + ".1.1.1.1." + idx), "OID: ." + c.temperature);
    EXPECT_EQ(all.at(c.root + c.deadband + idx), "INTEGER: 2");
    EXPECT_EQ(all.count(c.root + c.wrongDeadband + idx), 0u);
    EXPECT_EQ(all.count(c.root + ".1.1.1.3." + idx), 1u);
    EXPECT_EQ(all.at(c.temperature).left(8), "INTEGER:");
    // The tamper switch has one discrete row, alarm value 2, state nominal.
    const QString tamper = c.root + ".3.1.12.0";
    EXPECT_EQ(all.at(c.root + c.discrete + indexOf(tamper) + ".2"), "INTEGER: 1");
    EXPECT_EQ(hexValue(all.at(c.mac)).toHex().toUpper(),
              c.device == QString("node1") ? "00A0C9000011" : "00A0C9000012");
    EXPECT_EQ(all.at(c.root + ".3.1.6.0"), "Hex-STRING: 00");
    EXPECT_EQ(all.at(c.root + ".2.1.0"), "INTEGER: 0");  // an empty alarm log
  }
}

TEST(HfcSim, ThresholdsAndDeadBandAreWrittenAndReadBack) {
  Network net(bothKinds());
  ASSERT_EQ(net.Started().code, 0) << net.Started().err.toStdString();
  struct Case {
    const char* device;
    QString root;
    int deadbandColumn;
  } cases[] = {{"node1", kScte, 9}, {"rx1", kNscrtv, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    const QString idx = indexOf(c.root + ".3.1.13.0");
    const QString hi = c.root + ".1.1.1.5." + idx;
    const QString deadband = c.root + ".1.1.1." + QString::number(c.deadbandColumn) + "." + idx;
    const QString enable = c.root + ".1.1.1.2." + idx;
    EXPECT_EQ(net.Set(c.device, hi, "i", "47").code, 0);
    EXPECT_EQ(net.Set(c.device, deadband, "i", "3").code, 0);
    EXPECT_EQ(net.Set(c.device, enable, "x", "07").code, 0);
    const auto got = net.Get(c.device, {hi, deadband, enable});
    EXPECT_EQ(got.at(hi), "INTEGER: 47");
    EXPECT_EQ(got.at(deadband), "INTEGER: 3");
    EXPECT_EQ(got.at(enable), "Hex-STRING: 07");
    // Refused: the read community, a read-only column, a value of the wrong type.
    EXPECT_NE(net.Set(c.device, hi, "i", "1", "public").code, 0);
    EXPECT_NE(net.Set(c.device, c.root + ".1.1.1.3." + idx, "i", "2").code, 0);
    EXPECT_NE(net.Set(c.device, hi, "s", "high").code, 0);
    EXPECT_EQ(net.Get(c.device, {hi}).at(hi), "INTEGER: 47");
  }
}

TEST(HfcSim, MovedValueRaisesAnAlarmTrapAndRecovers) {
  Network net(bothKinds());
  ASSERT_EQ(net.Started().code, 0) << net.Started().err.toStdString();
  struct Case {
    const char* device;
    const char* address;
    QString root, currentTable, mac;
  } cases[] = {{"node1", "127.0.0.11", kScte, ".1.2.1.", "00A0C9000011"},
               {"rx1", "127.0.0.12", kNscrtv, ".1.3.1.", "00A0C9000012"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    const QString temperature = c.root + ".3.1.13.0";
    const QString idx = indexOf(temperature);
    // Above HIHI: a major alarm.
    ASSERT_EQ(net.tool({"set", c.device, "temperature", "70"}).code, 0);
    std::optional<cSnmpMessage> trap = net.NextTrap();
    ASSERT_TRUE(trap.has_value());
    EXPECT_EQ(trap->SnmpCommandType, 164);
    EXPECT_EQ(trap->Enterprise, c.root);
    EXPECT_EQ(trap->GenericTrap, 6);
    EXPECT_EQ(trap->SpecificTrap, 1);
    EXPECT_EQ(trap->IpInTrap, c.address);
    EXPECT_EQ(trap->RemoteIP, c.address);
    EXPECT_EQ(HexToString(trap->Community), "public");
    ASSERT_GE(trap->Variables->Count(), 3);
    EXPECT_EQ(trap->Variables->Item(1)->Value, c.mac);
    EXPECT_EQ(trap->Variables->Item(3)->OID, c.root + ".2.3.1.2.1");
    LogEntry e = decodeLog(HexToBytes(trap->Variables->Item(3)->Value));
    EXPECT_EQ(e.state, 2);
    EXPECT_EQ(e.neStatus, 0x08);
    EXPECT_EQ(e.oid, temperature);
    EXPECT_EQ(e.value, "70");
    // The device's own tables say the same.
    auto cur = net.Walk(c.device, c.root + c.currentTable.chopped(1));
    EXPECT_EQ(cur.at(c.root + c.currentTable + "2." + idx), "INTEGER: 2");
    EXPECT_EQ(cur.at(c.root + c.currentTable + "3." + idx), "INTEGER: 70");
    auto got = net.Get(c.device, {c.root + ".1.1.1.3." + idx, c.root + ".3.1.6.0",
                                  c.root + ".2.1.0", c.root + ".2.3.1.2.1"});
    EXPECT_EQ(got.at(c.root + ".1.1.1.3." + idx), "INTEGER: 2");
    EXPECT_EQ(got.at(c.root + ".3.1.6.0"), "Hex-STRING: 08");
    EXPECT_EQ(got.at(c.root + ".2.1.0"), "INTEGER: 1");
    EXPECT_EQ(hexValue(got.at(c.root + ".2.3.1.2.1")), HexToBytes(trap->Variables->Item(3)->Value));

    // Down to HI, then inside the dead band below HI: one minor alarm, then nothing.
    ASSERT_EQ(net.tool({"set", c.device, "temperature", "56"}).code, 0);
    trap = net.NextTrap();
    ASSERT_TRUE(trap.has_value());
    EXPECT_EQ(decodeLog(HexToBytes(trap->Variables->Item(3)->Value)).state, 3);
    const int hi = c.root == kScte ? 50 : 55;
    ASSERT_EQ(net.tool({"set", c.device, "temperature", QString::number(hi - 1)}).code, 0);
    EXPECT_FALSE(net.NextTrap(700).has_value()) << "the dead band holds the alarm";

    // Back to normal: the recovery trap, and the current-alarm row is gone.
    ASSERT_EQ(net.tool({"set", c.device, "temperature", "30"}).code, 0);
    trap = net.NextTrap();
    ASSERT_TRUE(trap.has_value());
    e = decodeLog(HexToBytes(trap->Variables->Item(3)->Value));
    EXPECT_EQ(e.state, 1);
    EXPECT_EQ(e.neStatus, 0);
    EXPECT_EQ(e.value, "30");
    cur = net.Walk(c.device, c.root + c.currentTable.chopped(1));
    EXPECT_EQ(cur.count(c.root + c.currentTable + "2." + idx), 0u);
    EXPECT_EQ(net.Get(c.device, {c.root + ".2.1.0"}).at(c.root + ".2.1.0"), "INTEGER: 3");

    // A discrete parameter: the tamper switch opened is a major alarm of its value row.
    ASSERT_EQ(net.tool({"set", c.device, "tamper", "2"}).code, 0);
    trap = net.NextTrap();
    ASSERT_TRUE(trap.has_value());
    e = decodeLog(HexToBytes(trap->Variables->Item(3)->Value));
    EXPECT_EQ(e.state, 6);
    EXPECT_EQ(e.oid, c.root + ".3.1.12.0");
    ASSERT_EQ(net.tool({"set", c.device, "tamper", "1"}).code, 0);
    ASSERT_TRUE(net.NextTrap().has_value());
  }
  // A threshold set over SNMP that puts the value in alarm raises the trap too.
  const QString idx = indexOf(kScte + ".3.1.13.0");
  ASSERT_EQ(net.Set("node1", kScte + ".1.1.1.5." + idx, "i", "20").code, 0);
  const std::optional<cSnmpMessage> trap = net.NextTrap();
  ASSERT_TRUE(trap.has_value());
  EXPECT_EQ(decodeLog(HexToBytes(trap->Variables->Item(3)->Value)).state, 3);
  // Unknown parameters and non-numbers are refused with a message.
  EXPECT_NE(net.tool({"set", "node1", "humidity", "3"}).code, 0);
  EXPECT_NE(net.tool({"set", "node1", "temperature", "warm"}).code, 0);
}

TEST(HfcSim, AProxyHeadEndAndSettingsChangedWhileItRuns) {
  Network net({QJsonObject{{"name", "hech1"},
                           {"kind", "hec"},
                           {"hech", true},
                           {"address", "127.0.0.25"},
                           {"serial", "SN-25"},
                           {"transponders", QJsonArray{device("t5", "nscrtv-rx", "127.0.0.26", "00A0C9000026")}}}});
  ASSERT_EQ(net.Started().code, 0) << net.Started().err.toStdString();
  const QString r = "1.3.6.1.4.1.17409.1.89";
  const std::optional<cSnmpMessage> linkUp = net.NextTrap();
  ASSERT_TRUE(linkUp.has_value());
  EXPECT_EQ(linkUp->Enterprise, r);
  EXPECT_EQ(net.Get("hech1", {r + ".1.4.0"}).at(r + ".1.4.0"), "STRING: \"SN-25\"");
  EXPECT_EQ(net.Get("hech1", {r + ".2.2.1.2.1"}).at(r + ".2.2.1.2.1"), "IpAddress: 127.0.0.26");
  EXPECT_EQ(net.Get("hech1", {r + ".2.2.1.9.1"}).count(r + ".2.2.1.9.1"), 1u);
  // A controller's object: noSuchName.
  EXPECT_EQ(net.Get("hech1", {"1.3.6.1.4.1.17409.1.88.1.1.0"}).count("1.3.6.1.4.1.17409.1.88.1.1.0"), 0u);
  // Its serial number and segment, changed while it runs.
  ASSERT_EQ(net.tool({"set", "hech1", "serial", "SN-26"}).code, 0);
  ASSERT_EQ(net.tool({"set", "hech1", "segment", "10.5.0.0"}).code, 0);
  EXPECT_EQ(net.Get("hech1", {r + ".1.4.0"}).at(r + ".1.4.0"), "STRING: \"SN-26\"");
  EXPECT_EQ(net.Get("hech1", {r + ".3.4.0"}).at(r + ".3.4.0"), "IpAddress: 10.5.0.0");
  EXPECT_NE(net.tool({"set", "hech1", "temperature", "1"}).code, 0);
}

TEST(HfcSim, HeadEndProxiesWithTheMacAsCommunity) {
  Network net({QJsonObject{
      {"name", "hec1"},
      {"kind", "hec"},
      {"address", "127.0.0.20"},
      {"transponders",
       QJsonArray{device("t1", "nscrtv-rx", "127.0.0.21", "00A0C9000021"),
                  QJsonObject{{"name", "t2"}, {"kind", "scte-node"}, {"address", "127.0.0.22"},
                              {"mac", "00A0C9000022"}, {"online", false}}}}}});
  ASSERT_EQ(net.Started().code, 0) << net.Started().err.toStdString();
  const QString hec = net.Target("hec1");
  const QString logical = kNscrtv + ".3.1.1.0";

  // Its link-up at its start, from its agent's own address and port.
  const std::optional<cSnmpMessage> linkUp = net.NextTrap();
  ASSERT_TRUE(linkUp.has_value());
  EXPECT_EQ(linkUp->GenericTrap, 3);
  EXPECT_EQ(linkUp->Enterprise, "1.3.6.1.4.1.17409.1.88");
  EXPECT_EQ(linkUp->IpInTrap, "127.0.0.20");
  EXPECT_EQ(linkUp->RemoteIP + ":" + QString::number(linkUp->RemotePort), hec);

  // Its own table: address, MAC and link state of each transponder.
  const auto table = net.Walk("hec1", "1.3.6.1.4.1.17409.1.88.2.2.1");
  const QString col = "1.3.6.1.4.1.17409.1.88.2.2.1.";
  EXPECT_EQ(table.at(col + "2.1"), "IpAddress: 127.0.0.21");
  EXPECT_EQ(hexValue(table.at(col + "3.1")).toHex().toUpper(), "00A0C9000021");
  EXPECT_EQ(table.at(col + "4.1"), "INTEGER: 1");
  EXPECT_EQ(table.at(col + "4.2"), "INTEGER: 2");
  EXPECT_EQ(table.count(col + "12.1"), 1u);
  // The station walks four columns at once; from the last row the first column runs
  // into the next column, which ends its walk.
  const QStringList columns{col + "2", col + "3", col + "4", col + "12"};
  const Values first = net.Get("hec1", columns, "public", "snmpgetnext");
  EXPECT_EQ(first.at(col + "2.1"), "IpAddress: 127.0.0.21");
  EXPECT_EQ(hexValue(first.at(col + "3.1")).toHex().toUpper(), "00A0C9000021");
  EXPECT_EQ(first.at(col + "4.1"), "INTEGER: 1");
  EXPECT_EQ(first.at(col + "12.1"), "Hex-STRING: 00");
  const Values past = net.Get("hec1", {col + "2.2", col + "12.2"}, "public", "snmpgetnext");
  EXPECT_EQ(past.at(col + "3.1").left(11), "Hex-STRING:");
  EXPECT_EQ(past.at("1.3.6.1.4.1.17409.1.88.3.1.0"), "IpAddress: 127.0.0.20");
  EXPECT_EQ(net.Get("hec1", {"1.3.6.1.4.1.17409.1.88.1.1.0"}).at("1.3.6.1.4.1.17409.1.88.1.1.0"),
            "STRING: \"hec1\"");

  // The MAC as text, as the station sends it for a twelve-digit key.
  EXPECT_EQ(net.Get("hec1", {logical}, "00A0C9000021").at(logical), "STRING: \"t1\"");
  // The MAC as six raw octets, for a key "0X...": the answer carries the same octets.
  const QByteArray raw = QByteArray::fromHex("00A0C9000021");
  std::optional<cSnmpMessage> answer = ask(hec, raw, 160, logical);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->SnmpCommandType, 162);
  EXPECT_EQ(answer->ID, 4711);
  EXPECT_EQ(answer->Exception, 0);
  EXPECT_EQ(answer->Community, "00A0C9000021");
  EXPECT_EQ(HexToString(answer->Variables->Item(1)->Value), "t1");
  // GetNext goes through too, so the station can walk a transponder behind the head-end.
  answer = ask(hec, "0X00A0C9000021", 161, "1.3.6");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->Community, StringToHex("0X00A0C9000021"));
  EXPECT_EQ(answer->Variables->Item(1)->OID, "1.3.6.1.2.1.1.1.0");

  // An off-line transponder: error-status 14 at once, and the bindings echoed.
  answer = ask(hec, QByteArray::fromHex("00A0C9000022"), 160, kScte + ".3.1.1.0");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->Exception, 14);
  EXPECT_EQ(answer->Community, "00A0C9000022");
  EXPECT_EQ(answer->Variables->Item(1)->OID, kScte + ".3.1.1.0");
  // An unknown MAC or community gets no answer at all.
  EXPECT_FALSE(ask(hec, QByteArray::fromHex("00A0C90000FF"), 160, logical).has_value());

  // Taking t1 off line: the head-end notices, answers 14 and lists it off line.
  ASSERT_EQ(net.tool({"offline", "t1"}).code, 0);
  answer = ask(hec, raw, 160, logical);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->Exception, 14);
  QElapsedTimer t;
  t.start();
  while (net.Get("hec1", {col + "4.1"}).at(col + "4.1") != "INTEGER: 2" && t.elapsed() < 8000)
    QThread::msleep(200);
  EXPECT_EQ(net.Get("hec1", {col + "4.1"}).at(col + "4.1"), "INTEGER: 2");
  // And back on line.
  ASSERT_EQ(net.tool({"online", "t1"}).code, 0);
  t.restart();
  while (net.Get("hec1", {col + "4.1"}).at(col + "4.1") != "INTEGER: 1" && t.elapsed() < 8000)
    QThread::msleep(200);
  EXPECT_EQ(net.Get("hec1", {logical}, "00A0C9000021").at(logical), "STRING: \"t1\"");

  // A transponder behind the head-end reports its alarms with its MAC as community.
  ASSERT_EQ(net.tool({"set", "t1", "temperature", "80"}).code, 0);
  const std::optional<cSnmpMessage> trap = net.NextTrap();
  ASSERT_TRUE(trap.has_value());
  EXPECT_EQ(HexToString(trap->Community), "00A0C9000021");
  EXPECT_EQ(trap->Enterprise, kNscrtv);

  // Sets with the head-end's community are kept; a read-only object is refused.
  EXPECT_EQ(net.Set("hec1", "1.3.6.1.4.1.17409.1.88.4.8.0", "i", "0", "public").code, 0);
  EXPECT_EQ(net.Get("hec1", {"1.3.6.1.4.1.17409.1.88.4.8.0"}).at("1.3.6.1.4.1.17409.1.88.4.8.0"),
            "INTEGER: 0");
  EXPECT_NE(net.Set("hec1", "1.3.6.1.4.1.17409.1.88.1.3.0", "s", "X").code, 0);
}

}  // namespace

namespace {

TEST(HfcSim, HeadEndRunsTestsEditsItsTableAndSendsDebugTrapsInDebugMode) {
  Network net({QJsonObject{{"name", "hec1"},
                           {"kind", "hec"},
                           {"address", "127.0.0.20"},
                           {"transponders", QJsonArray{device("t1", "nscrtv-rx", "127.0.0.21", "00A0C9000021")}}}});
  ASSERT_EQ(net.Started().code, 0) << net.Started().err.toStdString();
  const QString hec = "1.3.6.1.4.1.17409.1.88";
  const QString col = hec + ".2.2.1.";
  const auto number = [](const QString& answer) { return answer.section(':', 1).trimmed().toLongLong(); };

  // Columns 5 to 11 are there; no test runs, so the counters stand still.
  Values row = net.Walk("hec1", col.chopped(1));
  for (int c = 5; c <= 11; ++c) EXPECT_EQ(row.count(col + QString::number(c) + ".1"), 1u) << c;
  EXPECT_EQ(row.at(col + "6.1"), "INTEGER: 0");
  EXPECT_EQ(net.Get("hec1", {hec + ".4.8.0", hec + ".4.9.0"}).at(hec + ".4.9.0"), "INTEGER: -1");

  // The unicast test on transponder 0 (row 1) moves its counters, nine answers in ten;
  // the carrier counters stay.
  ASSERT_EQ(net.Set("hec1", hec + ".4.8.0", "i", "0").code, 0);
  QElapsedTimer t;
  t.start();
  while (number(net.Get("hec1", {col + "6.1"}).at(col + "6.1")) < 20 && t.elapsed() < 10000) QThread::msleep(200);
  row = net.Get("hec1", {col + "6.1", col + "7.1", col + "8.1", hec + ".4.8.0"});
  const qint64 sent = number(row.at(col + "6.1"));
  EXPECT_GE(sent, 20);
  EXPECT_EQ(number(row.at(col + "7.1")) * 10, sent * 9);
  EXPECT_EQ(row.at(col + "8.1"), "INTEGER: 0");
  EXPECT_EQ(row.at(hec + ".4.8.0"), "INTEGER: 0");
  // Every request counts at the controller.
  const qint64 counted = number(net.Get("hec1", {hec + ".5.1.0"}).at(hec + ".5.1.0"));
  EXPECT_GT(number(net.Get("hec1", {hec + ".5.1.0"}).at(hec + ".5.1.0")), counted);

  // The entry object adds a row for number 1 and edits it; the delete removes it.
  ASSERT_EQ(net.Set("hec1", hec + ".3.12.0", "x", "0A1B2C3D4E5F0100").code, 0);
  row = net.Walk("hec1", col.chopped(1));
  EXPECT_EQ(hexValue(row.at(col + "3.2")).toHex().toUpper(), "0A1B2C3D4E5F");
  EXPECT_EQ(row.at(col + "4.2"), "INTEGER: 2");
  ASSERT_EQ(net.Set("hec1", hec + ".3.12.0", "x", "0A1B2C3D4E600100").code, 0);
  EXPECT_EQ(hexValue(net.Get("hec1", {col + "3.2"}).at(col + "3.2")).toHex().toUpper(), "0A1B2C3D4E60");
  ASSERT_EQ(net.Set("hec1", col + "11.2", "s", "7").code, 0);
  ASSERT_EQ(net.Set("hec1", hec + ".3.9.0", "i", "1").code, 0);
  row = net.Walk("hec1", col.chopped(1));
  EXPECT_EQ(row.count(col + "3.2"), 0u);
  EXPECT_EQ(row.count(col + "11.2"), 0u);
  EXPECT_EQ(row.count(col + "3.1"), 1u);

  // No debug traps until debug mode is on (the link-up trap of its start aside); then
  // the three streams and the counters.
  while (const auto early = net.NextTrap(1200)) EXPECT_NE(early->GenericTrap, 6) << "a debug trap before debug mode";
  ASSERT_EQ(net.Set("hec1", hec + ".6.1.5.0", "i", "0").code, 0);
  ASSERT_EQ(net.Set("hec1", hec + ".6.1.3.0", "i", "1").code, 0);
  std::optional<cSnmpMessage> trap = net.NextTrap();
  ASSERT_TRUE(trap.has_value());
  EXPECT_EQ(trap->Enterprise, hec + ".6");
  EXPECT_EQ(trap->GenericTrap, 6);
  EXPECT_EQ(trap->RemoteIP, "127.0.0.20");
  QStringList oids;
  for (const auto& v : *trap->Variables) oids << v->OID;
  EXPECT_EQ(oids, QStringList({hec + ".6.2.1.0", hec + ".6.2.3.0", hec + ".5.1.0", hec + ".5.2.0", hec + ".5.3.0",
                               hec + ".5.4.0"}))
      << "the MAC messages are switched off";
  EXPECT_TRUE(HexToString(trap->Variables->Item(1)->Value).startsWith("snmp hec1 "));
  ASSERT_EQ(net.Set("hec1", hec + ".6.1.3.0", "i", "0").code, 0);
  QThread::msleep(700);
  while (net.NextTrap(100)) {
  }
  EXPECT_FALSE(net.NextTrap(1200).has_value());

  // Every Set is on the controller's log, for tests that count them.
  QFile log(net.RunFile().value("dir").toString() + "/hec1.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
  const QString lines = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(lines.contains("set " + hec + ".6.1.3.0 1\n"));
  EXPECT_TRUE(lines.contains("set " + hec + ".6.1.3.0 0\n"));
}

}  // namespace
// The RF channel device's channel table and the RF tester's objects: the tester's
// count and setting strings written with snmpset and read back, its level strings
// following the enabled entries and a level moved with `set`, and a head-end naming
// the tester as its RF tester.
TEST(HfcSim, RfChannelTableAndRfTesterWithItsSettingAndLevelStrings) {
  Network net({device("rfc1", "rf-channel", "127.0.0.35", "00A0C9000035"),
               device("rft1", "rf-tester", "127.0.0.36", "00A0C9000036"),
               QJsonObject{{"name", "hec1"}, {"kind", "hec"}, {"address", "127.0.0.37"}, {"rfTester", "rft1"},
                           {"transponders", QJsonArray{}}}});
  ASSERT_EQ(net.Started().code, 0) << net.Started().err.toStdString();
  const QString table = "1.3.6.1.4.1.17409.1.90.9.2.1.";
  const Values channels = net.Walk("rfc1", "1.3.6.1.4.1.17409.1.90.9.2.1");
  EXPECT_EQ(channels.at(table + "3.1"), "INTEGER: 11525");
  EXPECT_EQ(channels.at(table + "5.2"), "INTEGER: 1002");
  EXPECT_TRUE(channels.at(table + "6.5").startsWith("STRING: \"CH5\"")) << channels.at(table + "6.5").toStdString();
  EXPECT_EQ(net.Get("rfc1", {"1.3.6.1.2.1.1.2.0"}).at("1.3.6.1.2.1.1.2.0"), "OID: .1.3.6.1.4.1.17409.1.90.9");
  ASSERT_EQ(net.tool({"set", "rfc1", "ch2.level", "955"}).code, 0);
  EXPECT_EQ(net.Get("rfc1", {table + "5.2"}).at(table + "5.2"), "INTEGER: 955");

  const QString t = "1.3.6.1.4.1.33826.1.8.";
  const Values tester = net.Walk("rft1", "1.3.6.1.4.1.33826.1.8");
  EXPECT_EQ(tester.at(t + "1.1.0"), "INTEGER: 4");
  EXPECT_EQ(tester.at(t + "2.1.0"), "INTEGER: 64");
  EXPECT_EQ(tester.at(t + "2.2.0"), "INTEGER: 1");
  EXPECT_EQ(hexValue(tester.at(t + "2.3.1.2.1")).toHex().toUpper().left(32), "01000281000000000100028200000000");
  // One level entry per enabled entry of the row, on every port.
  const QByteArray levels = hexValue(tester.at(t + "2.4.1.3.2.1"));
  ASSERT_EQ(levels.size(), 64);
  for (int c = 0; c < 8; ++c) EXPECT_EQ(levels.mid(c * 8, 2) == QByteArray(2, 0), c >= 5) << c;
  EXPECT_EQ(tester.count(t + "2.4.1.3.4.1"), 1u);

  // A new count and strings, as the selection window writes them.
  ASSERT_EQ(net.Set("rft1", t + "2.2.0", "i", "2").code, 0);
  const QString second = "0100020600000000" + QString(112, '0');
  ASSERT_EQ(net.Set("rft1", t + "2.3.1.2.2", "x", second).code, 0);
  const Values after = net.Get("rft1", {t + "2.2.0", t + "2.3.1.2.2", t + "2.4.1.3.1.2"});
  EXPECT_EQ(after.at(t + "2.2.0"), "INTEGER: 2");
  EXPECT_EQ(hexValue(after.at(t + "2.3.1.2.2")).toHex().toUpper(), second);
  EXPECT_NE(hexValue(after.at(t + "2.4.1.3.1.2")).left(2), QByteArray(2, 0));
  EXPECT_NE(net.Set("rft1", t + "2.2.0", "i", "11").code, 0);  // at most ten strings

  // A level moved for DS6 on port 3 only.
  ASSERT_EQ(net.tool({"set", "rft1", "p3.DS6", "-15"}).code, 0);
  const Values moved = net.Get("rft1", {t + "2.4.1.3.3.2", t + "2.4.1.3.1.2"});
  EXPECT_EQ(hexValue(moved.at(t + "2.4.1.3.3.2")).left(2).toHex().toUpper(), "FFF1");
  EXPECT_NE(hexValue(moved.at(t + "2.4.1.3.1.2")).left(2).toHex().toUpper(), "FFF1");
  EXPECT_NE(net.tool({"set", "rft1", "XY6", "1"}).code, 0);

  // The head-end names the tester.
  const QString he = "1.3.6.1.4.1.17409.1.88.7.";
  const Values named = net.Get("hec1", {he + "1.0", he + "2.0", he + "3.0"});
  EXPECT_EQ(named.at(he + "1.0"), "IpAddress: 127.0.0.36");
  EXPECT_EQ(named.at(he + "2.0"), "INTEGER: " + QString::number(net.Device("rft1").value("port").toInt()));
  EXPECT_EQ(named.at(he + "3.0"), "STRING: \"public\"");
}
