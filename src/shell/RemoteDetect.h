#pragma once
// The "remote detect" command for a transponder behind an equipment-room device proxy
// (head-end type 11): the proxy is told to look again for the transponder whose address
// ends in a given number.
#include <QString>
#include <memory>
#include <optional>

class SnmpEngine;
class cTrsInfo;

// The fourth number of a dotted address (a port after a colon is dropped); nothing
// when the address has no four dotted parts or the fourth is no number 0 to 255.
std::optional<quint8> LastIpOctet(const QString& address);

// Queues the Set of hechDetectDevice.0 (the last number of the device's address minus
// one) to the device's head-end, on the set-command level. Nothing for no device, a
// head-end that is not held or not a proxy, or an address without a last number.
void SendRemoteDetect(SnmpEngine& engine, const std::shared_ptr<cTrsInfo>& trs);
