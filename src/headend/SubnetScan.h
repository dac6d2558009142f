#pragma once
// The hosts a subnet scan asks: host numbers 1 to 254 after the first three parts of the
// segment's address, whatever its fourth part and whatever mask is shown beside it.
#include <QString>
#include <QStringList>

namespace SubnetScan {

constexpr int kHosts = 254;

// The address of host number n (1..254) of the segment; "" when the segment's text is
// no address.
QString Target(const QString& segment, int host);
// All 254 targets in order; empty when the segment's text is no address.
QStringList Targets(const QString& segment);

}  // namespace SubnetScan
