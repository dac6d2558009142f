#pragma once
// The tool's checks and conversions of addresses and masks, with its own fixed texts.
#include <QString>
#include <QtGlobal>

namespace sondrel {

// The tool's fixed message texts.
inline const QString kBadIpText = QStringLiteral("错误的IP地址");
inline const QString kBadGatewayText = QStringLiteral("错误的网关地址");
inline const QString kBadMaskText = QStringLiteral("子网掩码必须是连续的，请正确输入！");

// Exactly four dot-separated parts, each one to three digits from 0 to 255.
bool IsValidIp(const QString& IpAddress);
// Exactly 12 hex digits.
bool IsValidMac(const QString& mac);
// The prefix length of a dotted mask; raises the user error 3000 with kBadMaskText for
// a one bit after a zero bit or a text that is not four dotted numbers.
qint16 MaskToPrefix(const QString& mask);
// The dotted mask of a prefix length 0 to 32 ("0.0.0.0" outside that).
QString PrefixToMask(qint16 prefix);
// The description of the error being handled (call it in a catch block) in a message
// box with a warning icon.
void ShowErrorDescription();

}  // namespace sondrel
