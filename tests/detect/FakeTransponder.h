#pragma once
// A transponder on loopback for the tool to find: it answers the report trigger with
// its report trap, GetRequest, GetNextRequest and SetRequest from a table of values,
// and keeps every request it decoded. It listens on 0.0.0.0:port for broadcasts and on
// its own loopback address and the same port for requests to it. The tool's fixture
// that broadcasts to them on loopback sits at the end.
#include "DetectKit.h"
#include "cSnmp.h"
#include "cSnmpMessage.h"
#include "modPublicFunction.h"
#include "modSnmpPack.h"
#include "modSnmpUNPack.h"

#include <QHostAddress>
#include <QMap>
#include <QNetworkDatagram>
#include <QObject>
#include <QStringList>
#include <QUdpSocket>
#include <memory>
#include <vector>

namespace fake {

struct Value {
  qint32 Syntax = 4;
  QString Text;
};

// OIDs in walk order: arc by arc, as numbers.
inline bool OidLess(const QString& a, const QString& b) {
  const QStringList x = a.split('.'), y = b.split('.');
  for (int i = 0; i < qMin(x.size(), y.size()); ++i) {
    const quint64 p = x[i].toULongLong(), q = y[i].toULongLong();
    if (p != q) return p < q;
  }
  return x.size() < y.size();
}

// A free UDP port on 0.0.0.0.
inline quint16 FreePort() {
  QUdpSocket s;
  s.bind(QHostAddress::AnyIPv4, 0);
  return s.localPort();
}

class Transponder : public QObject {
 public:
  Transponder(const QString& address, quint16 port, const QString& mac, qint32 family,
              const QString& sysName)
      : address_(address), port_(port), family_(family) {
    const sondrel::IpFamilyOids& f = sondrel::FamilyOids(family);
    Set(f.IpAddress, 64, address);
    Set(f.Mask, 2, QStringLiteral("24"));
    Set(f.Gateway, 64, QStringLiteral("127.0.0.1"));
    Set(f.Mac, 4, mac);
    Set(sondrel::kSysDescrOid, 4, StringToHex(QStringLiteral("Fake transponder")));
    Set(sondrel::kSysNameOid, 4, StringToHex(sysName));
    const auto flags = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
    ok_ = own_.bind(QHostAddress(address), port, flags) &&
          broadcast_.bind(QHostAddress::AnyIPv4, port, flags);
    connect(&own_, &QUdpSocket::readyRead, this, [this] { read(own_); });
    connect(&broadcast_, &QUdpSocket::readyRead, this, [this] { read(broadcast_); });
  }

  bool Bound() const { return ok_; }
  void Set(const QString& oid, qint32 syntax, const QString& text) { values_[oid] = {syntax, text}; }
  QString Get(const QString& oid) const { return values_.value(oid).Text; }
  bool Has(const QString& oid) const { return values_.contains(oid); }
  void Remove(const QString& oid) { values_.remove(oid); }
  // A trap-receiver row: address, community, enable.
  void AddTrapRow(const QString& entry, int row, const QString& ip, const QString& community, int enable) {
    const QString r = QString::number(row);
    Set(entry + ".2." + r, 64, ip);
    Set(entry + ".3." + r, 4, StringToHex(community));
    Set(entry + ".4." + r, 2, QString::number(enable));
  }

  std::vector<cSnmpMessage> Requests;  // every request decoded, in arrival order
  int ReportsSent = 0;
  bool Silent = false;                 // true: decodes but never answers
  // A GetNext of a key is answered with the value's OID, as a broken agent does (the
  // OID asked for again, or an earlier one), with what that OID holds.
  QMap<QString, QString> NextOf;

 private:
  void read(QUdpSocket& socket) {
    while (socket.hasPendingDatagrams()) {
      const QNetworkDatagram d = socket.receiveDatagram();
      cSnmpMessage m;
      try {
        const SnmpDatagramParts parts = SplitDatagram(d.data());
        m.Community = parts.Community;
        m.SnmpCommandType = parts.PduTag;
        DecodeRequestPdu(parts.PduContent, m);
      } catch (...) {
        continue;
      }
      Requests.push_back(m);
      if (!Silent) answer(m, d.senderAddress(), static_cast<quint16>(d.senderPort()));
    }
  }

  void answer(const cSnmpMessage& request, const QHostAddress& to, quint16 port) {
    cSnmpMessage reply;
    reply.SnmpCommandType = 162;
    reply.ID = request.ID;
    reply.Community = request.Community;
    bool report = false;
    int index = 0;
    for (const cSnmpVariablePtr& v : *request.Variables) {
      ++index;
      auto out = std::make_shared<cSnmpVariable>(*v);
      if (request.SnmpCommandType == 163) {
        if (v->OID == sondrel::FamilyOids(family_).Trigger) report = true;
        else if (v->OID == sondrel::kResetOid) ++Resets;
        else values_[v->OID] = {v->Syntax, v->Value};
      } else if (request.SnmpCommandType == 161 && NextOf.contains(v->OID)) {
        out->OID = NextOf.value(v->OID);
        out->Syntax = values_.value(out->OID).Syntax;
        out->Value = values_.value(out->OID).Text;
      } else if (request.SnmpCommandType == 161) {
        // The smallest OID after the one asked for.
        auto next = values_.end();
        for (auto it = values_.begin(); it != values_.end(); ++it)
          if (OidLess(v->OID, it.key()) && (next == values_.end() || OidLess(it.key(), next.key()))) next = it;
        if (next == values_.end()) {
          reply.Exception = 2;
          reply.ExceptionIndex = index;
        } else {
          out->OID = next.key();
          out->Syntax = next->Syntax;
          out->Value = next->Text;
        }
      } else if (values_.contains(v->OID)) {
        out->Syntax = values_[v->OID].Syntax;
        out->Value = values_[v->OID].Text;
      } else if (reply.Exception == 0) {
        reply.Exception = 2;
        reply.ExceptionIndex = index;
      }
      reply.Variables->Add(out);
    }
    // Answers always leave from the device's own address. The encoder writes requests,
    // whose error fields are 0, so the answer's PDU is laid out here.
    QByteArray pdu = EncodeSequence(EncodeTlv(QString::number(reply.ID), 2) +
                                    EncodeTlv(QString::number(reply.Exception), 2) +
                                    EncodeTlv(QString::number(reply.ExceptionIndex), 2) +
                                    EncodeVarBindList(*reply.Variables));
    pdu[0] = char(0xA2);
    own_.writeDatagram(EncodeSequence(EncodeTlv(QStringLiteral("0"), 2) + EncodeTlv(reply.Community, 4) + pdu),
                       to, port);
    if (report) sendReport(to, port);
  }

  void sendReport(const QHostAddress& to, quint16 port) {
    const sondrel::IpFamilyOids& f = sondrel::FamilyOids(family_);
    cSnmpVariableS list;
    for (const QString& oid : {f.IpAddress, f.Mask, f.Gateway, f.Mac, sondrel::kSysDescrOid, sondrel::kSysNameOid}) {
      auto v = std::make_shared<cSnmpVariable>();
      v->OID = oid;
      v->Syntax = values_[oid].Syntax;
      v->Value = values_[oid].Text;
      list.Add(v);
    }
    QByteArray pdu = EncodeSequence(EncodeTlv(f.ReportEnterprise, 6) + EncodeTlv(address_, 64) +
                                    EncodeTlv(QStringLiteral("6"), 2) + EncodeTlv(QStringLiteral("1"), 2) +
                                    EncodeTlv(QStringLiteral("100"), 67) + EncodeVarBindList(list));
    pdu[0] = char(0xA4);
    own_.writeDatagram(EncodeSequence(EncodeTlv(QStringLiteral("0"), 2) +
                                      EncodeTlv(StringToHex(QStringLiteral("public")), 4) + pdu),
                       to, port);
    ++ReportsSent;
  }

 public:
  int Resets = 0;

 private:
  QString address_;
  quint16 port_;
  qint32 family_;
  QUdpSocket own_, broadcast_;
  bool ok_ = false;
  QMap<QString, Value> values_;
};

}  // namespace fake

namespace detectkit {

// The tool's broadcasts go to the loopback network, on a free port the fake
// transponders listen on; the tones are recorded.
class ToolOnLoopback : public Tool {
 protected:
  void SetUp() override {
    Tool::SetUp();
    port = fake::FreePort();
    sondrel::gDetectSettings().BroadcastAddress = "127.255.255.255";
    sondrel::gDetectSettings().AgentPort = port;
  }
  quint16 port = 0;
  Tones tones;
};

}  // namespace detectkit
