#pragma once
// The OID catalogue: the OIDs the program refers to by role. Where a role exists in
// both trees, MIBType picks the tree: 1 the SCTE HMS tree, any other value NSCRTV.
#include <QString>
#include <QtGlobal>
#include <vector>

class cOidMib {
 public:
  enum Role {
    rMibRootOID,
    rNeStatus,
    rLogicID,
    rcommonNEVendor,
    rMacAddress,
    rVerName,
    rCommonSerialNumber,
    rSystemDescr,
    rsysObjectID,
    rAlarmLogInfomationID,
    rAlarmText,
    rcurrentAlarmAlarmState,
    rpropertyident,
    ralarmident,
    rcommonident,
    rcommonCheckCode,
    rentLastChangeTime,
    ranalogParameterOID,
    ranalogAlarmEnable,
    ranalogAlarmState,
    ranalogAlarmHIHI,
    ranalogAlarmHI,
    ranalogAlarmLO,
    ranalogAlarmLOLO,
    ranalogAlarmDeadband,
    rdiscreteParameterOID,
    rdiscreteAlarmValue,
    rdiscreteAlarmEnable,
    rdiscreteAlarmState,
    rinsidePlantIdent,
    rheCommonLogIdent,
    rEntityPhyIdent,
    rTrapOIDRegist,
    rMibIISysName,
    rMibIISysLocation,
    rScteRoot,
    rNscrtvRoot,
    rLinkDown,
    rLinkUp,
    rheModelIdent,
    rheOpTxUnitRFLevelDriveStatus,
    rheOpRxInputPosition,
    rheOpRxInputCmtsPort,
    rheOpRxInputFirberNode,
    rheOpRxInputPower,
    rheOpTxOutputPower,
    rheOpTxBais,
    rheOpTxInputRFPower,
    rheOpRxOutputPower,
    rheOpAmpInputPower,
    rheOpSwitchInputOpticalLevel,
    rheRFAmpOutputLevel,
    rheRFSwitchInputRFLevel,
    rhePowerSupplyObject,
    rheModelTemp,
    rheModelPosition,
    rheModelMsg,
    rfnNo,
    rfnIsInAir,
    rfnPortEq,
    rfnTamperStatus,
    rfnTemp,
    rfnAcv,
    rfnDownPower,
    rfnUpPower,
    rqvIpNetAddress,
    rqvnetIpNetAddress,
    rqvIpMac,
    rcommonAgentTrapEntry,
    rqvAgentTrapEntry,
    rCommonAdminGroup,
    rQvIpSimpleInfo,
    rsnmpV2TrapOid,
    rTrapV2Scte,
    rTrapV2ConfigChanged,
    rTrapV2CcorModelAddRemove,
    rdocsIfDownstreamChannelEntry,
    rdocsIfUpstreamChannelEntry,
    rdocsIfSignalQualityEntry,
    rdocsIfCmStatusEntry,
    rdocsIfCmtsCmStatusEntry,
    rqvSdcChannelId,
    rsdcCameraFocusControl,
    rsdcCameraZoomControl,
    rsdcCameraIrisControl,
    rsdcCameraPanControl,
    rsdcCameraTiltControl,
    kRoleCount
  };
  struct RoleEntry {
    const char* Name;
    const char* ScteHms;  // MIBType 1
    const char* Nscrtv;   // any other MIBType
  };

  // OIDs that are the same in both trees, for callers that test for them without a
  // catalogue at hand: the head-end's inside-plant tree (its modules are entities), the
  // SNMP warm-start trap a device registers with, and the SNMP link-down trap.
  static constexpr char kInsidePlantTree[] = "1.3.6.1.4.1.5591.1.11";
  static constexpr char kRegistrationTrap[] = "1.3.6.1.6.3.1.1.5.2";
  static constexpr char kLinkDownTrap[] = "1.3.6.1.6.3.1.1.5.3";
  // The RF tester's objects (its own enterprise, one tree): the port count, the length of
  // a setting string, the number of setting strings, the setting strings and the level
  // strings (indexed by port and row).
  static constexpr char kRftPortCount[] = "1.3.6.1.4.1.33826.1.8.1.1";
  static constexpr char kRftEntryLength[] = "1.3.6.1.4.1.33826.1.8.2.1";
  static constexpr char kRftStringCount[] = "1.3.6.1.4.1.33826.1.8.2.2";
  static constexpr char kRftSettingString[] = "1.3.6.1.4.1.33826.1.8.2.3.1.2";
  static constexpr char kRftLevelString[] = "1.3.6.1.4.1.33826.1.8.2.4.1.3";

  cOidMib() = default;
  explicit cOidMib(qint32 mibType) : MIBType(mibType) {}

  // The tree in force; 0 (NSCRTV) when created.
  qint32 MIBType = 0;

  // A role's OID under the given tree, for callers that must not touch a shared
  // catalogue's MIBType.
  static QString Oid(Role role, qint32 mibType);
  QString Oid(Role role) const { return Oid(role, MIBType); }
  // Every role in declared order, with both values.
  static const std::vector<RoleEntry>& Roles();

  QString MibRootOID() const { return Oid(rMibRootOID); }
  QString NeStatus() const { return Oid(rNeStatus); }
  QString LogicID() const { return Oid(rLogicID); }
  QString commonNEVendor() const { return Oid(rcommonNEVendor); }
  QString MacAddress() const { return Oid(rMacAddress); }
  QString VerName() const { return Oid(rVerName); }
  QString CommonSerialNumber() const { return Oid(rCommonSerialNumber); }
  QString SystemDescr() const { return Oid(rSystemDescr); }
  QString sysObjectID() const { return Oid(rsysObjectID); }
  QString AlarmLogInfomationID() const { return Oid(rAlarmLogInfomationID); }
  QString AlarmText() const { return Oid(rAlarmText); }
  QString currentAlarmAlarmState() const { return Oid(rcurrentAlarmAlarmState); }
  QString propertyident() const { return Oid(rpropertyident); }
  QString alarmident() const { return Oid(ralarmident); }
  QString commonident() const { return Oid(rcommonident); }
  QString commonCheckCode() const { return Oid(rcommonCheckCode); }
  QString entLastChangeTime() const { return Oid(rentLastChangeTime); }
  QString analogParameterOID() const { return Oid(ranalogParameterOID); }
  QString analogAlarmEnable() const { return Oid(ranalogAlarmEnable); }
  QString analogAlarmState() const { return Oid(ranalogAlarmState); }
  QString analogAlarmHIHI() const { return Oid(ranalogAlarmHIHI); }
  QString analogAlarmHI() const { return Oid(ranalogAlarmHI); }
  QString analogAlarmLO() const { return Oid(ranalogAlarmLO); }
  QString analogAlarmLOLO() const { return Oid(ranalogAlarmLOLO); }
  QString analogAlarmDeadband() const { return Oid(ranalogAlarmDeadband); }
  QString discreteParameterOID() const { return Oid(rdiscreteParameterOID); }
  QString discreteAlarmValue() const { return Oid(rdiscreteAlarmValue); }
  QString discreteAlarmEnable() const { return Oid(rdiscreteAlarmEnable); }
  QString discreteAlarmState() const { return Oid(rdiscreteAlarmState); }
  QString insidePlantIdent() const { return Oid(rinsidePlantIdent); }
  QString heCommonLogIdent() const { return Oid(rheCommonLogIdent); }
  QString EntityPhyIdent() const { return Oid(rEntityPhyIdent); }
  QString TrapOIDRegist() const { return Oid(rTrapOIDRegist); }
  QString MibIISysName() const { return Oid(rMibIISysName); }
  QString MibIISysLocation() const { return Oid(rMibIISysLocation); }
  QString ScteRoot() const { return Oid(rScteRoot); }
  QString NscrtvRoot() const { return Oid(rNscrtvRoot); }
  QString LinkDown() const { return Oid(rLinkDown); }
  QString LinkUp() const { return Oid(rLinkUp); }
  QString heModelIdent() const { return Oid(rheModelIdent); }
  QString heOpTxUnitRFLevelDriveStatus() const { return Oid(rheOpTxUnitRFLevelDriveStatus); }
  QString heOpRxInputPosition() const { return Oid(rheOpRxInputPosition); }
  QString heOpRxInputCmtsPort() const { return Oid(rheOpRxInputCmtsPort); }
  QString heOpRxInputFirberNode() const { return Oid(rheOpRxInputFirberNode); }
  QString heOpRxInputPower() const { return Oid(rheOpRxInputPower); }
  QString heOpTxOutputPower() const { return Oid(rheOpTxOutputPower); }
  QString heOpTxBais() const { return Oid(rheOpTxBais); }
  QString heOpTxInputRFPower() const { return Oid(rheOpTxInputRFPower); }
  QString heOpRxOutputPower() const { return Oid(rheOpRxOutputPower); }
  QString heOpAmpInputPower() const { return Oid(rheOpAmpInputPower); }
  QString heOpSwitchInputOpticalLevel() const { return Oid(rheOpSwitchInputOpticalLevel); }
  QString heRFAmpOutputLevel() const { return Oid(rheRFAmpOutputLevel); }
  QString heRFSwitchInputRFLevel() const { return Oid(rheRFSwitchInputRFLevel); }
  QString hePowerSupplyObject() const { return Oid(rhePowerSupplyObject); }
  QString heModelTemp() const { return Oid(rheModelTemp); }
  QString heModelPosition() const { return Oid(rheModelPosition); }
  QString heModelMsg() const { return Oid(rheModelMsg); }
  QString fnNo() const { return Oid(rfnNo); }
  QString fnIsInAir() const { return Oid(rfnIsInAir); }
  QString fnPortEq() const { return Oid(rfnPortEq); }
  QString fnTamperStatus() const { return Oid(rfnTamperStatus); }
  QString fnTemp() const { return Oid(rfnTemp); }
  QString fnAcv() const { return Oid(rfnAcv); }
  QString fnDownPower() const { return Oid(rfnDownPower); }
  QString fnUpPower() const { return Oid(rfnUpPower); }
  QString qvIpNetAddress() const { return Oid(rqvIpNetAddress); }
  QString qvnetIpNetAddress() const { return Oid(rqvnetIpNetAddress); }
  QString qvIpMac() const { return Oid(rqvIpMac); }
  QString commonAgentTrapEntry() const { return Oid(rcommonAgentTrapEntry); }
  QString qvAgentTrapEntry() const { return Oid(rqvAgentTrapEntry); }
  QString CommonAdminGroup() const { return Oid(rCommonAdminGroup); }
  QString QvIpSimpleInfo() const { return Oid(rQvIpSimpleInfo); }
  QString snmpV2TrapOid() const { return Oid(rsnmpV2TrapOid); }
  QString TrapV2Scte() const { return Oid(rTrapV2Scte); }
  QString TrapV2ConfigChanged() const { return Oid(rTrapV2ConfigChanged); }
  QString TrapV2CcorModelAddRemove() const { return Oid(rTrapV2CcorModelAddRemove); }
  QString docsIfDownstreamChannelEntry() const { return Oid(rdocsIfDownstreamChannelEntry); }
  QString docsIfUpstreamChannelEntry() const { return Oid(rdocsIfUpstreamChannelEntry); }
  QString docsIfSignalQualityEntry() const { return Oid(rdocsIfSignalQualityEntry); }
  QString docsIfCmStatusEntry() const { return Oid(rdocsIfCmStatusEntry); }
  QString docsIfCmtsCmStatusEntry() const { return Oid(rdocsIfCmtsCmStatusEntry); }
  QString qvSdcChannelId() const { return Oid(rqvSdcChannelId); }
  QString sdcCameraFocusControl() const { return Oid(rsdcCameraFocusControl); }
  QString sdcCameraZoomControl() const { return Oid(rsdcCameraZoomControl); }
  QString sdcCameraIrisControl() const { return Oid(rsdcCameraIrisControl); }
  QString sdcCameraPanControl() const { return Oid(rsdcCameraPanControl); }
  QString sdcCameraTiltControl() const { return Oid(rsdcCameraTiltControl); }
};

// The one catalogue of the program.
cOidMib& gOidMib();
