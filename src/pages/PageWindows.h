#pragma once
// The windows of this library as the parameter editing actions open them, each shown
// modally over owner. The caller has checked the operator's right (17 for values, 18
// for alarm thresholds) and, for a debug-level object, the head-end-controller password.
#include <QIcon>
#include <QString>
#include <functional>

class QWidget;
class SnmpEngine;
class cTrsInfo;

// The value-setting dialog for one instance of the device: behind a head-end the
// requests go to the head-end's address with the device key as community, by which the
// head-end relays them; otherwise to the device with its own read and write communities.
void OpenSnmpSetDialog(SnmpEngine& engine, const cTrsInfo& device, const QString& MibOid, const QString& MibIndex,
                       const QString& value, QWidget* owner = nullptr);

// The analog-alarm page of one parameter; false when the device has no alarm-property
// row for it (nothing is shown then).
bool OpenAnalogAlarmPage(SnmpEngine& engine, const QString& TrsIndex, const QString& MibOid,
                         const QString& MibIndex, const QString& value, QWidget* owner = nullptr);

// The bulk alarm-threshold editor over the main window's 16-pixel pictures (none: the
// style's own); the busy pointer shows while it loads.
void OpenPrpAlarmMdf(SnmpEngine& engine, const std::function<QIcon(const QString&)>& icons, QWidget* owner = nullptr);
