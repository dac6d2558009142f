#pragma once
// The keys of the source pictures of the device icons, in the order of the image
// lists. The build's picture tool draws one glyph per key into a strip in this order.
#include <array>

inline constexpr std::array<const char*, 95> kDeviceIconKeys = {
    "DblEmp",   "DeviceBox",  "GpsCar",      "Sdi",          "DoorCtrl",       "AirCondition", "Camera",
    "Humidity", "DoorStatus", "InfraredSensor", "SmokeSensor", "WaterSensor",  "Buzzer",       "DoorWatch",
    "DvcIHa",   "HE",         "HEH",         "LineTrs",      "OffSet",         "OptSwitch",    "RfSwitch",
    "RfMatrix", "RfSpectrum", "OTDR",        "OpNodesCtrl",  "Fiber",          "OpMatrix",     "OptHead",
    "OptStn",   "Power",      "PowerTrs",    "UpsRack",      "SinEmp",         "UnKnown",      "Class1",
    "Class2",   "Class3",     "Class4",      "Class5",       "Class6",         "Class7",       "Class8",
    "Class9",   "Class10",    "Class11",     "OT",           "OR",             "OA",           "OS",
    "Base",     "PowerDC",    "Fan",         "Cmts",         "Hmts",           "RFA",          "RFS",
    "Trs",      "LeafR",      "Table",       "Root",         "Info1",          "Info2",        "Reflasha",
    "Reflashb", "R1",         "R2",          "R3",           "R4",             "R5",           "R6",
    "R7",       "R8",         "R9",          "R10",          "R11",            "R12",          "Dir",
    "Alarm",    "New",        "TrapOID1",    "TrapOID2",     "TrapOID3",       "Model",
    "Home",
    // The device types' own pictures (TrsType.Icon).
    "OptRx",    "OptTx",      "OptAmp",      "RfAmp",        "HEC",            "HECH",         "OptSw",
    "Mod",      "Door",       "CM",          "RfTest"};
