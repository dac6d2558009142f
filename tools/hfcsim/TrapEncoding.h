#pragma once
// An SNMPv1 trap as the simulated head-ends send it: the bindings gathered one by one,
// then the datagram of enterprise, agent address, enterprise-specific trap 1, the
// sender's time-stamp and the bindings. Header-only, so that a benchmark can send the
// same traps without the simulator.
#include "cSnmpMessage.h"
#include "modPublicFunction.h"
#include "modSnmpPack.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace hfcsim {

inline void AddBinding(cSnmpVariableS& list, const QString& oid, qint32 syntax, const QString& value) {
  auto v = std::make_shared<cSnmpVariable>();
  v->OID = oid;
  v->Syntax = syntax;
  v->Value = value;
  list.Add(v);
}

// Raises what the codec raises for a value it cannot encode.
inline QByteArray EncodeTrap(const QString& community, const QString& enterprise, const QString& agentAddress,
                             qint64 timeTicks, const cSnmpVariableS& list) {
  QByteArray pdu = EncodeSequence(EncodeTlv(enterprise, 6) + EncodeTlv(agentAddress, 64) +
                                  EncodeTlv(QStringLiteral("6"), 2) + EncodeTlv(QStringLiteral("1"), 2) +
                                  EncodeTlv(QString::number(timeTicks), 67) + EncodeVarBindList(list));
  pdu[0] = char(0xA4);
  return EncodeSequence(EncodeTlv(QStringLiteral("0"), 2) + EncodeTlv(StringToHex(community), 4) + pdu);
}

}  // namespace hfcsim
