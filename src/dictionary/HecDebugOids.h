#pragma once
// The OID catalogue's objects of remote debugging: what the head-end controllers'
// debugging windows and transponder dialog read and set, and the dictionary's
// transponder table they walk. HEC objects under 1.3.6.1.4.1.17409.1.88, the proxy's
// (HECH) under .89; scalars without their ".0".
namespace HecDebugOids {

// The controller (HEC).
inline constexpr char kHecRoot[] = "1.3.6.1.4.1.17409.1.88";
inline constexpr char kHecTrsTable[] = "1.3.6.1.4.1.17409.1.88.2.2.1";  // columns 1..12
inline constexpr char kHecReboot[] = "1.3.6.1.4.1.17409.1.88.1.11";
inline constexpr char kHecTrsDelete[] = "1.3.6.1.4.1.17409.1.88.3.9";
inline constexpr char kHecTrsEntry[] = "1.3.6.1.4.1.17409.1.88.3.12";
inline constexpr char kHecUpFrequency[] = "1.3.6.1.4.1.17409.1.88.4.1";
inline constexpr char kHecDownFrequency[] = "1.3.6.1.4.1.17409.1.88.4.2";
inline constexpr char kHecRegBroadcast[] = "1.3.6.1.4.1.17409.1.88.4.3";
inline constexpr char kHecUnicastTest[] = "1.3.6.1.4.1.17409.1.88.4.8";
inline constexpr char kHecCarrierTest[] = "1.3.6.1.4.1.17409.1.88.4.9";
inline constexpr char kHecReset[] = "1.3.6.1.4.1.17409.1.88.4.10";  // a number, or 254: all
inline constexpr char kHecSnmpCounted[] = "1.3.6.1.4.1.17409.1.88.5.1";
inline constexpr char kHecSnmpLost[] = "1.3.6.1.4.1.17409.1.88.5.2";
inline constexpr char kHecMacCounted[] = "1.3.6.1.4.1.17409.1.88.5.3";
inline constexpr char kHecMacLost[] = "1.3.6.1.4.1.17409.1.88.5.4";
inline constexpr char kHecClearCounters[] = "1.3.6.1.4.1.17409.1.88.5.5";
inline constexpr char kHecDebugEnterprise[] = "1.3.6.1.4.1.17409.1.88.6";
inline constexpr char kHecDebugMode[] = "1.3.6.1.4.1.17409.1.88.6.1.3";
inline constexpr char kHecSnmpMessages[] = "1.3.6.1.4.1.17409.1.88.6.1.4";
inline constexpr char kHecMacMessages[] = "1.3.6.1.4.1.17409.1.88.6.1.5";
inline constexpr char kHecStream[] = "1.3.6.1.4.1.17409.1.88.6.2";  // .1 .. .3

// The equipment-room proxy (HECH).
inline constexpr char kHechRoot[] = "1.3.6.1.4.1.17409.1.89";
inline constexpr char kHechTrsTable[] = "1.3.6.1.4.1.17409.1.89.2.2.1";  // columns 1..11
inline constexpr char kHechReboot[] = "1.3.6.1.4.1.17409.1.89.1.10";
inline constexpr char kHechDetect[] = "1.3.6.1.4.1.17409.1.89.3.9";
inline constexpr char kHechDelete[] = "1.3.6.1.4.1.17409.1.89.3.12";
inline constexpr char kHechDeviceEntry[] = "1.3.6.1.4.1.17409.1.89.3.13";
inline constexpr char kHechDebugEnterprise[] = "1.3.6.1.4.1.17409.1.89.4";
inline constexpr char kHechTypeTable[] = "1.3.6.1.4.1.17409.1.89.5.1.1";  // 2 number, 3 name, 4 enabled
inline constexpr char kHechTypeSwitch[] = "1.3.6.1.4.1.17409.1.89.5.2";
inline constexpr char kHechDebugMode[] = "1.3.6.1.4.1.17409.1.89.4.1.3";
inline constexpr char kHechSnmpMessages[] = "1.3.6.1.4.1.17409.1.89.4.1.4";
inline constexpr char kHechDebugTrs[] = "1.3.6.1.4.1.17409.1.89.4.1.5";
inline constexpr char kHechStream[] = "1.3.6.1.4.1.17409.1.89.4.2";  // .1, .2

// A transponder's level, set through the controller with its MAC as community.
inline constexpr char kTrsLevel[] = "1.3.6.1.4.1.17409.1.3.2.2.3";

}  // namespace HecDebugOids
