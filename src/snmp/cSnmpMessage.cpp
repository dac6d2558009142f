#include "cSnmpMessage.h"

cSnmpMessage::cSnmpMessage() : Variables(std::make_shared<cSnmpVariableS>()) {}

cSnmpMessage::cSnmpMessage(const cSnmpMessage& other)
    : IpInTrap(other.IpInTrap),
      RemoteIP(other.RemoteIP),
      RemotePort(other.RemotePort),
      Community(other.Community),
      Enterprise(other.Enterprise),
      Exception(other.Exception),
      ExceptionIndex(other.ExceptionIndex),
      GenericTrap(other.GenericTrap),
      ID(other.ID),
      MaxRepetition(other.MaxRepetition),
      SpecificTrap(other.SpecificTrap),
      SnmpCommandType(other.SnmpCommandType),
      UpTime(other.UpTime),
      Variables(std::make_shared<cSnmpVariableS>()),
      PollingLevel(other.PollingLevel),
      Tag(other.Tag),
      LogicInfo(other.LogicInfo),
      WaitingInterval(other.WaitingInterval) {
  if (!other.Variables) return;
  for (const cSnmpVariablePtr& v : *other.Variables)
    Variables->Add(v ? std::make_shared<cSnmpVariable>(*v) : nullptr);
}

cSnmpMessage& cSnmpMessage::operator=(const cSnmpMessage& other) {
  if (this != &other) {
    cSnmpMessage copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void cSnmpMessage::Reset() { Variables = std::make_shared<cSnmpVariableS>(); }

void cSnmpMessage::Decode(const QByteArray&) {}

void cSnmpMessage::Encode(const QByteArray&) {}

std::shared_ptr<cSnmpMessage> cSnmpMessage::CopyMe() const {
  return std::make_shared<cSnmpMessage>(*this);
}
