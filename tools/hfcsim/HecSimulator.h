#pragma once
// A simulated head-end controller: answers for its own objects (common information and
// the transponder table under 1.3.6.1.4.1.17409.1.88) with its community, and relays
// every request whose community is a transponder's MAC to that transponder's agent,
// answering with the MAC as community, or with error-status 14 when the transponder
// is off line. It polls each transponder's status octet to know which are on line.
// For remote debugging it runs the unicast and carrier tests (their counters move in
// the table's columns 6 to 9 while a test runs), keeps its packet counters, adds,
// edits and deletes table rows by the entry and delete objects, and sends debug
// traps while its debug mode is on. Every Set it takes is printed as a line
// "set OID VALUE" on standard output, for tests to count.
//
// With "hech": true in its configuration it is an equipment-room proxy instead: its
// objects are under 1.3.6.1.4.1.17409.1.89 and the controller's answer noSuchName. With
// "trap" ("host:port") it sends its SNMPv1 link-up trap there from its agent's socket
// when it starts. Given its configuration file (ReadLiveFrom), it takes the name,
// serial number and segment from that file again before each answer of its own, so
// they can be changed while it runs.
#include "Agent.h"
#include "cSnmpMessage.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUdpSocket>
#include <map>
#include <vector>

class HecSimulator : public QObject {
  Q_OBJECT

 public:
  explicit HecSimulator(const QJsonObject& config, QObject* parent = nullptr);

  // Binds the agent and the relay socket; false with the reason when it cannot.
  bool Start(QString* error);
  void ReadLiveFrom(const QString& configPath) { LivePath = configPath; }

  static constexpr qint32 kOffline = 14;  // the error-status of an off-line transponder

 private:
  struct Transponder {
    int Row = 0;
    QString Name;
    QString MacHex;  // twelve upper-case hex digits
    QString Address;
    quint16 Port = 0;
    QString Community, WriteCommunity;
    QString StatusOid;
    bool Online = true;
    QString Status = QStringLiteral("00");  // the transponder's status octet, hex
    int MissedPolls = 0;
    // The test counters: unicast sent and answered, carrier sent and received.
    qint64 UnicastSent = 0, UnicastAnswered = 0, CarrierSent = 0, CarrierReceived = 0;
  };
  struct Relayed {
    qint32 OriginalId = 0;
    QString OriginalCommunity;
    QString PeerIp;
    qint32 PeerPort = 0;
    int Row = 0;
    cSnmpMessage Request;  // as the station sent it, for the error answer
    QElapsedTimer Age;
  };
  struct Object {
    qint32 Syntax = 0;
    QString Value;
    bool Writable = false;
  };
  using OidKey = std::vector<quint32>;

  void onReceive();
  void onRelayReadable();
  void onPoll();
  void onExpire();
  void onDebugTick();

  void answerOwn(const cSnmpMessage& request);
  void relay(Transponder& t, const cSnmpMessage& request);
  void reply(const cSnmpMessage& answer, const QString& ip, qint32 port);
  void replyError(const cSnmpMessage& request, qint32 status, qint32 index);
  Transponder* byCommunity(const QString& communityHex);
  Transponder* byRow(int row);
  void markAnswered(Transponder& t);
  void markMissed(Transponder& t);
  std::map<OidKey, Object> ownObjects() const;
  std::map<OidKey, Object> ownHechObjects() const;
  void readLive();
  void sendLinkUp();
  qint32 nextId();
  // The value the station set for a scalar of ours, or its start value.
  qint64 intValue(const QString& oid, qint64 otherwise) const;
  // The Sets that act at once: the entry, the delete, the counters' clear.
  void applySet(const QString& oid, const QString& value);
  void runTests();
  void sendDebugTrap();
  // An SNMPv1 trap (generic 6, specific 1) of the enterprise to the trap target.
  void sendTrap(const QString& enterprise, const cSnmpVariableS& list);

  // The proxy's remote debugging (HecSimulatorHech.cpp): its device types, the device
  // columns of its rows, the device entry, delete and detect, and its debug traps.
  struct HechType {
    int Index = 0;
    int Id = 0;
    QString Name;
    bool Enabled = true;
  };
  struct HechDevice {
    int Type = 0;
    int Port = 255;  // 0-based, 255 none
    QString PhyHex;  // the physical address's bytes in GBK
    QString Ip = QStringLiteral("0.0.0.0");
    int Udp = 0;
  };
  static const QString kHechDebugMode, kHechSnmpMessages;
  void readHechConfig(const QJsonObject& config);
  void addProxyRow(int row, const HechDevice& device);
  void putHechDebugObjects(std::map<OidKey, Object>& objs) const;
  void applyHechSet(const QString& oid, const QString& value);
  void sendHechDebugTrap();

  static OidKey keyOf(const QString& oid);
  static QString textOf(const OidKey& key);

  QJsonObject Config;
  QString LivePath;
  bool Hech = false;
  QString Address;
  quint16 Port = 0;
  QString Community, WriteCommunity;
  std::vector<Transponder> Transponders;
  std::map<OidKey, Object> Settable;  // values the station has set
  std::map<qint32, Relayed> InFlight;
  std::map<qint32, int> PollsInFlight;  // request-id to row
  qint32 LastId = 0;
  QElapsedTimer Up;
  Agent agent;
  QUdpSocket Upstream;
  QTimer PollTimer, ExpireTimer, DebugTimer;
  // Where the debug traps go ("host:port"); none without it.
  QString TrapTarget;
  qint64 SnmpCounted = 0, SnmpLost = 0, MacCounted = 0, MacLost = 0;
  qint64 DebugSeq = 0;
  QElapsedTimer DebugSetAge;  // since debug mode was last switched on
  std::vector<HechType> DvcTypes;
  std::map<int, HechDevice> Devices;  // by row
};
