#!/usr/bin/env python3
"""A simulated HFC network on loopback, for end-to-end tests and the demo station.

Every transponder is a net-snmp snmpd on its own 127.0.0.x address and port whose
view holds only the MIB-II system group and one HMS tree; this script, started by
snmpd as a pass_persist helper, serves that tree from the device's state file.
Head-end controllers are the hfcsim_hec program, which proxies for the transponders
behind it.

    hfcsim.py start CONFIG [--dir DIR] [--trap HOST:PORT] [--hec-bin PATH] [--auto-ports]
    hfcsim.py stop [--dir DIR]
    hfcsim.py status [--dir DIR] [--json]
    hfcsim.py set DEVICE PARAMETER VALUE [--dir DIR]   move a value; an alarm may start or end
    hfcsim.py show DEVICE [--dir DIR]                  the device's parameters and alarms
    hfcsim.py offline DEVICE / online DEVICE [--dir DIR]
    hfcsim.py serve STATEFILE                          (snmpd's pass_persist helper)
"""

import argparse
import fcntl
import json
import os
import shutil
import signal
import socket
import stat
import subprocess
import sys
import time
from contextlib import contextmanager

def default_dir():
    # Never a fixed name under /tmp, which another local user could create first: root's
    # run folder lies under /run, which only root writes; anyone else's in his own
    # runtime or cache folder.
    if os.getuid() == 0:
        return "/run/hfcsim"
    runtime = os.environ.get("XDG_RUNTIME_DIR")
    if runtime:
        return os.path.join(runtime, "hfcsim")
    return os.path.join(os.path.expanduser("~"), ".cache", "hfcsim")


DEFAULT_DIR = default_dir()
HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------------------------
# The two MIB families. Each names the columns of its property tables: the NSCRTV
# tree keeps the discrete table at .1.2 and the current alarms at .1.3, the SCTE tree
# the other way round, and the analog dead band is column 8 in NSCRTV, 9 in SCTE.

FAMILIES = {
    "scte": {
        "root": "1.3.6.1.4.1.5591.1",
        "analog": "1.1.1", "analog_cols": {"oid": 1, "enable": 2, "state": 3, "hihi": 4,
                                           "hi": 5, "lo": 6, "lolo": 7, "deadband": 9},
        "current": "1.2.1", "discrete": "1.3.1",
        "mac": "3.2.7.0", "trap_community": "3.1.11.0", "alarm_text_served": True,
    },
    "nscrtv": {
        "root": "1.3.6.1.4.1.17409.1",
        "analog": "1.1.1", "analog_cols": {"oid": 1, "enable": 2, "state": 3, "hihi": 4,
                                           "hi": 5, "lo": 6, "lolo": 7, "deadband": 8},
        "current": "1.3.1", "discrete": "1.2.1",
        "mac": "3.2.1.1.1.0", "trap_community": None, "alarm_text_served": False,
    },
}

# Device kinds: family, system object identifier (the station types a device by it),
# the fixed objects the device serves and its alarmed parameters. Parameter OIDs are
# relative to the family root; values are raw integers in the MIB's units.
KINDS = {
    "scte-node": {
        "family": "scte", "sysObjectID": "1.3.6.1.4.1.5591.1.5",
        "descr": "HMS fibre node transponder", "model": "FN-860S",
        "fixed": [("5.4.0", "integer", 1), ("5.5.1.1.1", "integer", 1),
                  ("5.7.0", "integer", 1), ("5.8.1.1.1", "integer", 1)],
        "params": [
            {"name": "temperature", "oid": "3.1.13.0", "value": 35,
             "hihi": 60, "hi": 50, "lo": 0, "lolo": -10, "deadband": 2},
            {"name": "rxpower", "oid": "5.5.1.2.1", "value": 10,
             "hihi": 20, "hi": 16, "lo": 5, "lolo": 2, "deadband": 1},
            {"name": "rflevel", "oid": "5.8.1.3.1", "value": 450,
             "hihi": 520, "hi": 500, "lo": 400, "lolo": 380, "deadband": 5},
            {"name": "linevoltage", "oid": "5.14.0", "value": 60,
             "hihi": 90, "hi": 80, "lo": 45, "lolo": 40, "deadband": 2},
            {"name": "tamper", "oid": "3.1.12.0", "value": 1, "alarms": [(2, 2)]},
        ],
    },
    # An HMS head-end platform: a chassis with modules, each an ENTITY-MIB physical
    # entity; the modules' objects in the inside-plant tree carry the entity's index.
    "scte-hms": {
        "family": "scte", "sysObjectID": "1.3.6.1.4.1.5591.1.11",
        "descr": "HMS head-end optical platform", "model": "HP-2000",
        # (index, contained in, position, class, vendor type, description)
        "entities": [
            (1, 0, 0, 3, "", "Optical platform"),
            (2, 1, 1, 9, "1.3.6.1.4.1.5591.1.11.2.2.1", "Power supply"),
            (3, 1, 2, 9, "1.3.6.1.4.1.5591.1.11.1.2.1", "Optical receiver A"),
            (4, 1, 3, 9, "1.3.6.1.4.1.5591.1.11.1.2.1", "Optical receiver B"),
            (5, 1, 10, 7, "", "Fan tray"),
        ],
        "fixed": [("11.1.2.1.1.1.1.4.3.1", "integer", 1), ("11.1.2.1.1.1.1.4.4.1", "integer", 1),
                  ("11.1.2.1.1.2.1.4.3.1", "integer", 1010), ("11.1.2.1.1.2.1.4.4.1", "integer", 995),
                  ("11.1.2.1.1.2.1.4.4.2", "integer", 990)],
        "params": [
            {"name": "temperature", "oid": "3.1.13.0", "value": 33,
             "hihi": 60, "hi": 50, "lo": 0, "lolo": -10, "deadband": 2},
            {"name": "rxa", "oid": "11.1.2.1.1.1.1.2.3.1", "value": -20,
             "hihi": 30, "hi": 20, "lo": -60, "lolo": -80, "deadband": 3},
            {"name": "rxb", "oid": "11.1.2.1.1.1.1.2.4.1", "value": -25,
             "hihi": 30, "hi": 20, "lo": -60, "lolo": -80, "deadband": 3},
            {"name": "rxatemp", "oid": "11.2.1.1.1.1.1.1.2.3", "value": 38,
             "hihi": 70, "hi": 60, "lo": 0, "lolo": -10, "deadband": 2},
            {"name": "tamper", "oid": "3.1.12.0", "value": 1, "alarms": [(2, 2)]},
        ],
    },
    "nscrtv-rx": {
        "family": "nscrtv", "sysObjectID": "1.3.6.1.4.1.17409.1.9",
        "descr": "NSCRTV forward path optical receiver", "model": "OR-1000",
        "fixed": [("9.2.0", "integer", 1), ("9.3.1.1.1", "integer", 1),
                  ("9.4.0", "integer", 1), ("9.5.1.1.1", "integer", 1),
                  ("9.6.0", "integer", 1), ("9.8.1.1.1", "integer", 1)],
        "params": [
            {"name": "temperature", "oid": "3.1.13.0", "value": 32,
             "hihi": 65, "hi": 55, "lo": 0, "lolo": -10, "deadband": 2},
            {"name": "inputpower", "oid": "9.3.1.2.1", "value": -15,
             "hihi": 30, "hi": 20, "lo": -60, "lolo": -80, "deadband": 3},
            {"name": "outputlevel", "oid": "9.5.1.4.1", "value": 1000,
             "hihi": 1150, "hi": 1100, "lo": 900, "lolo": 850, "deadband": 10},
            {"name": "dcvoltage", "oid": "9.8.1.2.1", "value": 240,
             "hihi": 270, "hi": 260, "lo": 220, "lolo": 200, "deadband": 5},
            {"name": "tamper", "oid": "3.1.12.0", "value": 1, "alarms": [(2, 2)]},
        ],
    },
}

# A cable-modem termination system: no HMS tree, only the DOCSIS interface MIB's
# channel, signal-quality and modem tables (net-snmp serves none of them itself).
KINDS["cmts"] = {
    "family": None, "sysObjectID": "1.3.6.1.4.1.4491.1", "docsis": True,
    "descr": "DOCSIS cable modem termination system", "model": "CM-TS 8x4", "params": [],
}
DOCSIS = "1.3.6.1.2.1.10.127"
DEFAULT_CMTS = {
    # ifIndex, channel id, frequency (Hz), power (tenths of a dBmV)
    "downstreams": [{"ifIndex": 3, "id": 1, "frequency": 555000000, "power": 550},
                    {"ifIndex": 4, "id": 2, "frequency": 563000000, "power": 548}],
    # ifIndex, channel id, frequency (Hz), signal/noise (tenths of a dB)
    "upstreams": [{"ifIndex": 7, "id": 3, "frequency": 30000000, "snr": 352},
                  {"ifIndex": 8, "id": 4, "frequency": 36400000, "snr": 341}],
    # index, MAC, address, downstream and upstream ifIndex, receive power, status, snr
    "modems": [{"index": 1, "mac": "00A0C9100001", "ip": "127.0.1.11", "down": 3, "up": 7,
                "rxpower": 12, "status": 6, "snr": 355},
               {"index": 2, "mac": "00A0C9100002", "ip": "127.0.1.12", "down": 3, "up": 7,
                "rxpower": -5, "status": 6, "snr": 348},
               {"index": 3, "mac": "00A0C9100003", "ip": "127.0.1.9", "down": 3, "up": 7,
                "rxpower": 20, "status": 5, "snr": 0},
               {"index": 4, "mac": "00A0C9100004", "ip": "127.0.1.13", "down": 4, "up": 8,
                "rxpower": 3, "status": 6, "snr": 339}],
}
CM_FIELDS = ("rxpower", "status", "snr")

# The RF channel tools. An RF channel device serves the NSCRTV channel table
# (17409.1.90.9.2.1: type, frequency in 10 kHz, compensation, level in tenths of a dBuV,
# description); the RF tester (33826.1.8) serves its port count, the length of a setting
# string, the writable count and setting strings (8-byte entries: enable, compensation,
# 02, channel code) and a level string per port and row that follows the enabled entries.
KINDS["rf-channel"] = {
    "family": None, "sysObjectID": "1.3.6.1.4.1.17409.1.90.9", "rf": "1.3.6.1.4.1.17409.1.90.9",
    "descr": "RF channel level monitor", "model": "RFC-96", "params": [],
}
KINDS["rf-tester"] = {
    "family": None, "sysObjectID": "1.3.6.1.4.1.33826.1.8", "rf": "1.3.6.1.4.1.33826.1.8",
    "descr": "RF channel tester", "model": "RFT-4", "params": [],
}
DEFAULT_RF_CHANNELS = [  # frequency (10 kHz), level (tenths of a dBuV)
    {"frequency": 11525, "level": 985}, {"frequency": 17125, "level": 1002}, {"frequency": 47400, "level": 972},
    {"frequency": 60225, "level": 955}, {"frequency": 85825, "level": 931}]
RFT_ENTRY = 16  # hex digits
# Z1-Z3 and DS6 enabled, DS7 at -1.5 dB: one string of eight entries.
DEFAULT_RFT_SETTINGS = ["0100028100000000" "0100028200000000" "0100028300000000" "0100020600000000"
                        "01F1020700000000" + "0" * 48]


def rf_channel_name(code):
    return "Z%d" % (code - 128) if code >= 128 else "DS%d" % code


def new_rf_state(dev, kind, trap, read_comm, write_comm):
    mac = dev.get("mac", "").upper()
    mac_bytes(mac)
    state = {
        "name": dev["name"], "kind": dev["kind"], "family": None,
        "address": dev["address"], "port": dev["port"], "mac": mac,
        "readCommunity": read_comm, "writeCommunity": write_comm, "trap": trap,
        "started": time.time(),
        "identity": {"logicalId": dev.get("logicalId", dev["name"]), "model": dev.get("model", kind["model"])},
        "params": [], "log": [], "lastIndex": 0, "lastText": "",
    }
    if dev["kind"] == "rf-channel":
        state["channels"] = [dict({"type": 1, "comp": 0, "descr": "CH%d" % (i + 1)}, **c)
                             for i, c in enumerate(dev.get("channels", DEFAULT_RF_CHANNELS))]
    else:
        state["ports"] = int(dev.get("ports", 4))
        state["entryLength"] = int(dev.get("entryLength", 64))
        state["settings"] = [s.upper() for s in dev.get("settings", DEFAULT_RFT_SETTINGS)]
        # Levels in tenths of a dBuV by channel name, for every port ("DS6") or one ("p2.DS6").
        state["levels"] = dict(dev.get("levels", {}))
    return state


def rft_level(state, port, name):
    levels = state["levels"]
    for key in ("p%d.%s" % (port, name), name):
        if key in levels:
            return int(levels[key])
    # Unset: a level of its own for every channel and port, 80 to 95 dBuV.
    return 800 + (sum(map(ord, name)) * 7 + port * 13) % 150


def rft_level_string(state, port, row):
    setting = state["settings"][row - 1] if row <= len(state["settings"]) else ""
    width = state["entryLength"] // 8
    out = ""
    for c in range(width):
        entry = setting[c * RFT_ENTRY:(c + 1) * RFT_ENTRY]
        if len(entry) == RFT_ENTRY and entry[:2] != "00":
            out += "%04X" % (rft_level(state, port, rf_channel_name(int(entry[6:8], 16))) & 0xFFFF) + "0" * 12
        else:
            out += "0" * RFT_ENTRY
    return out


def build_rf_tree(state):
    root = KINDS[state["kind"]]["rf"]
    objs = {}

    def put(rel, typ, value, writable=None):
        objs[oid_tuple(root + "." + rel)] = (typ, value, writable)

    if state["kind"] == "rf-channel":
        for i, c in enumerate(state["channels"], start=1):
            for col, typ, val in ((1, "integer", i), (2, "integer", c["type"]), (3, "integer", c["frequency"]),
                                  (4, "integer", c["comp"]), (5, "integer", c["level"]), (6, "string", c["descr"])):
                put("2.1.%d.%d" % (col, i), typ, val)
        return sorted(objs.items())
    put("1.1.0", "integer", state["ports"])
    put("1.2.0", "integer", 1)
    put("2.1.0", "integer", state["entryLength"])
    put("2.2.0", "integer", len(state["settings"]), "rft.count")
    for n, text in enumerate(state["settings"], start=1):
        put("2.3.1.1.%d" % n, "integer", n)
        put("2.3.1.2.%d" % n, "octet", hex_spaced(bytes.fromhex(text)) if text else '""', "rft.s%d" % n)
    for port in range(1, state["ports"] + 1):
        for row in range(1, len(state["settings"]) + 1):
            put("2.4.1.3.%d.%d" % (port, row), "octet", hex_spaced(bytes.fromhex(rft_level_string(state, port, row))))
    return sorted(objs.items())


def apply_rft_set(state, key, value):
    width = state["entryLength"] // 8 * RFT_ENTRY
    if key == "rft.count":
        if not isinstance(value, int):
            return "wrong-type"
        if not 0 <= value <= 10:
            return "wrong-value"
        state["settings"] = (state["settings"] + ["0" * width] * value)[:value]
        return "DONE"
    if not isinstance(value, bytes):
        return "wrong-type"
    state["settings"][int(key[5:]) - 1] = value.hex().upper()
    return "DONE"


def set_rf(state, name, value):
    """An RF channel's "chN.level" (or .frequency, .comp), a tester's channel level
    ("DS6", or "p2.DS6" for one port)."""
    if state["kind"] == "rf-channel":
        head, _, field = name.partition(".")
        if head.startswith("ch") and head[2:].isdigit() and field in ("level", "frequency", "comp") \
                and 1 <= int(head[2:]) <= len(state["channels"]):
            state["channels"][int(head[2:]) - 1][field] = value
            return
        raise SimError("no channel field %r (have: ch1..ch%d .level, .frequency, .comp)"
                       % (name, len(state["channels"])))
    channel = name.split(".", 1)[-1]
    if not (channel.startswith("Z") or channel.startswith("DS")) or not channel.lstrip("ZDS").isdigit():
        raise SimError("no tester channel %r (a plan name such as DS6 or Z1, or p2.DS6 for one port)" % name)
    state["levels"][name] = value

ENTITY_TABLE = "1.3.6.1.2.1.47.1.1.1.1"  # entPhysicalEntry
HMS_TRAP_SPECIFIC = 1
NOMINAL, HIHI, HI, LO, LOLO, DISCRETE_MAJOR, DISCRETE_MINOR = 1, 2, 3, 4, 5, 6, 7
STATE_NAMES = {1: "NOMINAL", 2: "HIHI", 3: "HI", 4: "LO", 5: "LOLO", 6: "MAJOR", 7: "MINOR"}
ENABLE_BITS = {HIHI: 8, HI: 4, LO: 2, LOLO: 1}  # alarmEnable: bit 0 LOLO .. bit 3 HIHI
LOG_KEPT = 32


class SimError(Exception):
    pass


# ---------------------------------------------------------------------------------
# OIDs and BER


def oid_tuple(text):
    return tuple(int(p) for p in text.strip().lstrip(".").split(".") if p != "")


def oid_text(t):
    return ".".join(str(p) for p in t)


def ber_oid(t):
    if len(t) < 2:
        raise SimError("OID too short")
    out = bytearray([t[0] * 40 + t[1]])
    for arc in t[2:]:
        chunk = [arc & 0x7F]
        arc >>= 7
        while arc:
            chunk.append(0x80 | (arc & 0x7F))
            arc >>= 7
        out.extend(reversed(chunk))
    return bytes(out)


def ber_int(v):
    n = 1
    while not -(1 << (8 * n - 1)) <= v < (1 << (8 * n - 1)):
        n += 1
    return v.to_bytes(n, "big", signed=True)


def alarm_log_information(when, state, ne_status, param_oid, value):
    """The alarm-log octets: time, alarm type, NE status, the OID and the value in BER."""
    oid = ber_oid(oid_tuple(param_oid))
    val = ber_int(value)
    return (int(when).to_bytes(4, "big") + bytes([state, ne_status, 0x06, len(oid)]) + oid
            + bytes([0x02, len(val)]) + val)


def hex_spaced(b):
    return " ".join("%02X" % x for x in b)


# ---------------------------------------------------------------------------------
# Device state


def mac_bytes(mac):
    digits = mac.upper()
    if digits.startswith("0X"):
        digits = digits[2:]
    if len(digits) != 12 or any(c not in "0123456789ABCDEF" for c in digits):
        raise SimError("bad MAC address: %s" % mac)
    return bytes.fromhex(digits)


def new_state(dev, trap, read_comm, write_comm):
    kind = KINDS.get(dev["kind"])
    if kind is None:
        raise SimError("unknown device kind %r of %s" % (dev["kind"], dev["name"]))
    if kind.get("docsis"):
        return new_cmts_state(dev, kind, trap, read_comm, write_comm)
    if kind.get("rf"):
        return new_rf_state(dev, kind, trap, read_comm, write_comm)
    fam = FAMILIES[kind["family"]]
    mac = dev.get("mac", "").upper()
    mac_bytes(mac)
    params = []
    for p in kind["params"]:
        q = {"name": p["name"], "oid": fam["root"] + "." + p["oid"], "value": p["value"]}
        if "alarms" in p:
            q["kind"] = "discrete"
            q["alarms"] = [{"value": v, "enable": e, "state": NOMINAL} for v, e in p["alarms"]]
        else:
            q.update(kind="analog", enable=0x0F, state=NOMINAL,
                     **{k: p[k] for k in ("hihi", "hi", "lo", "lolo", "deadband")})
        params.append(q)
    for name, value in dev.get("values", {}).items():
        find_param({"params": params}, name)["value"] = int(value)
    return {
        "name": dev["name"], "kind": dev["kind"], "family": kind["family"],
        "address": dev["address"], "port": dev["port"], "mac": mac,
        "readCommunity": read_comm, "writeCommunity": write_comm,
        # A transponder behind a head-end reports with its MAC as community, the
        # station's way of telling relayed traps apart.
        "trapCommunity": dev.get("trapCommunity", mac if dev.get("behind") else read_comm),
        "trap": trap,
        "started": time.time(),
        "identity": {"logicalId": dev.get("logicalId", dev["name"]),
                     "vendor": dev.get("vendor", "Veltrim Lab"),
                     "model": dev.get("model", kind["model"]),
                     "serial": dev.get("serial", "SN-" + mac[-6:]),
                     "vendorInfo": kind["descr"], "checkCode": 1,
                     "detection": 2},
        "params": params, "log": [], "lastIndex": 0, "lastText": "",
    }


def new_cmts_state(dev, kind, trap, read_comm, write_comm):
    mac = dev.get("mac", "").upper()
    mac_bytes(mac)
    tables = {k: [dict(r) for r in dev.get(k, DEFAULT_CMTS[k])] for k in DEFAULT_CMTS}
    for m in tables["modems"]:
        m["mac"] = m["mac"].upper()
        mac_bytes(m["mac"])
    return dict({
        "name": dev["name"], "kind": dev["kind"], "family": None,
        "address": dev["address"], "port": dev["port"], "mac": mac,
        "readCommunity": read_comm, "writeCommunity": write_comm, "trap": trap,
        "started": time.time(),
        "identity": {"logicalId": dev.get("logicalId", dev["name"]), "model": dev.get("model", kind["model"])},
        "params": [], "log": [], "lastIndex": 0, "lastText": "",
    }, **tables)


def build_cmts_tree(state):
    objs = {}

    def put(rel, typ, value):
        objs[oid_tuple(DOCSIS + "." + rel)] = (typ, value, None)

    for d in state["downstreams"]:
        i = d["ifIndex"]
        for col, typ, val in ((1, "integer", d["id"]), (2, "integer", d["frequency"]), (3, "integer", 6000000),
                              (4, "integer", 4), (5, "integer", 5), (6, "integer", d["power"])):
            put("1.1.1.1.%d.%d" % (col, i), typ, val)
    for u in state["upstreams"]:
        i = u["ifIndex"]
        for col, typ, val in ((1, "integer", u["id"]), (2, "integer", u["frequency"]), (3, "integer", 3200000)):
            put("1.1.2.1.%d.%d" % (col, i), typ, val)
        for col, typ, val in ((1, "integer", 1), (2, "counter", 0), (3, "counter", 0), (4, "counter", 0),
                              (5, "integer", u["snr"])):
            put("1.1.4.1.%d.%d" % (col, i), typ, val)
    for m in state["modems"]:
        i = m["index"]
        for col, typ, val in ((2, "octet", hex_spaced(mac_bytes(m["mac"]))), (3, "ipaddress", m["ip"]),
                              (4, "integer", m["down"]), (5, "integer", m["up"]), (6, "integer", m["rxpower"]),
                              (7, "integer", 1200), (9, "integer", m["status"]), (10, "counter", 1000),
                              (11, "counter", 0), (12, "counter", 0), (13, "integer", m["snr"])):
            put("1.3.3.1.%d.%d" % (col, i), typ, val)
    return sorted(objs.items())


def find_modem(state, name):
    """A modem's field by "cmINDEX.FIELD" (rxpower, status, snr)."""
    head, _, field = name.partition(".")
    if head.startswith("cm") and head[2:].isdigit() and field in CM_FIELDS:
        for m in state["modems"]:
            if m["index"] == int(head[2:]):
                return m, field
    raise SimError("no modem field %r (have: %s)" % (name, ", ".join(
        "cm%d.%s" % (m["index"], f) for m in state["modems"] for f in CM_FIELDS)))


def find_param(state, name):
    for p in state["params"]:
        if p["name"] == name or p["oid"] == name or p["oid"] == name.lstrip("."):
            return p
    raise SimError("no parameter %r (have: %s)" % (name, ", ".join(p["name"] for p in state["params"])))


def analog_state(p, value):
    """The alarm state of an analog value, held by the dead band while it recovers."""
    en = p["enable"]
    on = lambda s: bool(en & ENABLE_BITS[s])
    raw = NOMINAL
    if on(HIHI) and value >= p["hihi"]:
        raw = HIHI
    elif on(HI) and value >= p["hi"]:
        raw = HI
    elif on(LOLO) and value <= p["lolo"]:
        raw = LOLO
    elif on(LO) and value <= p["lo"]:
        raw = LO
    cur, db = p["state"], p["deadband"]
    severity = {NOMINAL: 0, HI: 1, LO: 1, HIHI: 2, LOLO: 2}
    if raw == cur or severity[raw] > severity.get(cur, 0) or cur not in severity:
        return raw
    if raw in (LO, LOLO) and cur in (HI, HIHI) or raw in (HI, HIHI) and cur in (LO, LOLO):
        return raw
    # Less severe than now: stay until the value has passed back by the dead band.
    if cur == HIHI and on(HIHI) and value > p["hihi"] - db:
        return HIHI
    if cur in (HIHI, HI) and on(HI) and value > p["hi"] - db:
        return HI
    if cur == LOLO and on(LOLO) and value < p["lolo"] + db:
        return LOLO
    if cur in (LOLO, LO) and on(LO) and value < p["lo"] + db:
        return LO
    return raw


def ne_status(state):
    major = minor = False
    for p in state["params"]:
        states = [a["state"] for a in p["alarms"]] if p["kind"] == "discrete" else [p["state"]]
        major |= any(s in (HIHI, LOLO, DISCRETE_MAJOR) for s in states)
        minor |= any(s in (HI, LO, DISCRETE_MINOR) for s in states)
    return 0x08 if major else (0x10 if minor else 0)


def evaluate(state):
    """Brings every alarm state in line with the values; returns the traps to send."""
    traps = []
    changes = []
    for p in state["params"]:
        if p["kind"] == "analog":
            s = analog_state(p, p["value"])
            if s != p["state"]:
                p["state"] = s
                changes.append((p, s))
        else:
            for a in p["alarms"]:
                enabled = a["enable"] in (2, 3)
                s = (DISCRETE_MAJOR if a["enable"] == 2 else DISCRETE_MINOR) \
                    if enabled and p["value"] == a["value"] else NOMINAL
                if s != a["state"]:
                    a["state"] = s
                    changes.append((p, s))
    if state["identity"].get("detection", 2) == 1:
        return []  # alarm detection switched off: states follow, nothing is logged
    for p, s in changes:
        status = ne_status(state)
        index = state["lastIndex"] % 32767 + 1
        info = alarm_log_information(time.time(), s, status, p["oid"], p["value"])
        state["lastIndex"] = index
        state["log"] = (state["log"] + [{"index": index, "info": info.hex().upper()}])[-LOG_KEPT:]
        state["lastText"] = "%s %s" % (p["name"], STATE_NAMES[s])
        traps.append((index, info, state["lastText"]))
    return traps


def send_traps(state, traps):
    if not traps or not state.get("trap"):
        return
    fam = FAMILIES[state["family"]]
    root = fam["root"]
    uptime = str(int((time.time() - state["started"]) * 100))
    for index, info, text in traps:
        args = ["snmptrap", "-v", "1", "-c", state["trapCommunity"], "-m", "", "-M", "/dev/null",
                "--clientaddr=" + state["address"], state["trap"], root, state["address"],
                "6", str(HMS_TRAP_SPECIFIC), uptime,
                root + "." + fam["mac"], "x", state["mac"],
                root + ".3.1.1.0", "s", state["identity"]["logicalId"],
                "%s.2.3.1.2.%d" % (root, index), "x", info.hex().upper(),
                root + ".2.4.0", "s", text]
        try:
            subprocess.run(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=10, check=False)
        except (OSError, subprocess.SubprocessError):
            pass  # the station is told nothing; the alarm stays in the log


# ---------------------------------------------------------------------------------
# The served tree


def build_tree(state):
    if KINDS[state["kind"]].get("docsis"):
        return build_cmts_tree(state)
    if KINDS[state["kind"]].get("rf"):
        return build_rf_tree(state)
    fam = FAMILIES[state["family"]]
    kind = KINDS[state["kind"]]
    root = fam["root"]
    ident = state["identity"]
    objs = {}

    def put(rel, typ, value, writable=None):
        objs[oid_tuple(root + "." + rel)] = (typ, value, writable)

    put("3.1.1.0", "string", ident["logicalId"], "logicalId")
    put("3.1.2.0", "string", ident["vendor"])
    put("3.1.3.0", "string", ident["model"])
    put("3.1.4.0", "string", ident["serial"])
    put("3.1.5.0", "string", ident["vendorInfo"])
    put("3.1.6.0", "octet", hex_spaced(bytes([ne_status(state)])))
    put("3.1.8.0", "integer", ident.get("detection", 2), "detection")
    put("3.1.9.0", "ipaddress", state["address"])
    put("3.1.10.0", "integer", ident["checkCode"], "checkCode")
    put("3.1.14.0", "integer", int(time.time()))
    put(fam["mac"], "octet", hex_spaced(mac_bytes(state["mac"])))
    if fam["trap_community"]:
        put(fam["trap_community"], "string", state["trapCommunity"])
    else:
        host = (state.get("trap") or "0.0.0.0:162").split(":")[0]
        for col, typ, val in ((1, "integer", 1), (2, "ipaddress", host),
                              (3, "string", state["trapCommunity"]), (4, "integer", 1)):
            put("3.3.1.7.1.%d.1" % col, typ, val, None if col == 1 else "trap%d" % col)
    for rel, typ, val in kind["fixed"]:
        put(rel, typ, val)
    for idx, within, pos, cls, vendor, descr in kind.get("entities", []):
        for col, typ, val in ((2, "string", descr), (3, "objectid", vendor or "0.0"), (4, "integer", within),
                              (5, "integer", cls), (6, "integer", pos), (7, "string", descr)):
            objs[oid_tuple("%s.%d.%d" % (ENTITY_TABLE, col, idx))] = (typ, val, None)

    # Alarm log and the text of the last alarm.
    put("2.1.0", "integer", len(state["log"]))
    put("2.2.0", "integer", state["lastIndex"])
    for e in state["log"]:
        put("2.3.1.1.%d" % e["index"], "integer", e["index"])
        put("2.3.1.2.%d" % e["index"], "octet", hex_spaced(bytes.fromhex(e["info"])))
    if fam["alarm_text_served"]:
        put("2.4.0", "string", state["lastText"])

    cols = fam["analog_cols"]
    for i, p in enumerate(state["params"]):
        t = oid_tuple(p["oid"])
        objs[t] = ("integer", p["value"], None)
        idx = "%d.%s" % (len(t), p["oid"])
        if p["kind"] == "analog":
            a = fam["analog"]
            put("%s.%d.%s" % (a, cols["oid"], idx), "objectid", p["oid"])
            put("%s.%d.%s" % (a, cols["enable"], idx), "octet", hex_spaced(bytes([p["enable"]])),
                "p%d.enable" % i)
            put("%s.%d.%s" % (a, cols["state"], idx), "integer", p["state"])
            for k in ("hihi", "hi", "lo", "lolo", "deadband"):
                put("%s.%d.%s" % (a, cols[k], idx), "integer", p[k], "p%d.%s" % (i, k))
            if p["state"] != NOMINAL:
                put_current(put, fam, idx, p["oid"], p["state"], p["value"])
        else:
            d = fam["discrete"]
            worst = None
            for j, al in enumerate(p["alarms"]):
                row = "%s.%d" % (idx, al["value"])
                put("%s.1.%s" % (d, row), "objectid", p["oid"])
                put("%s.2.%s" % (d, row), "integer", al["value"])
                put("%s.3.%s" % (d, row), "integer", al["enable"], "p%d.a%d" % (i, j))
                put("%s.4.%s" % (d, row), "integer", al["state"])
                if al["state"] != NOMINAL and worst is None:
                    worst = al["state"]
            if worst is not None:
                put_current(put, fam, idx, p["oid"], worst, p["value"])
    return sorted(objs.items())


def put_current(put, fam, idx, oid, st, value):
    c = fam["current"]
    put("%s.1.%s" % (c, idx), "objectid", oid)
    put("%s.2.%s" % (c, idx), "integer", st)
    put("%s.3.%s" % (c, idx), "integer", value)


def parse_set_value(typ, text):
    text = text.strip()
    if typ in ("integer", "gauge", "counter", "timeticks"):
        return int(text)
    if typ == "octet":
        if text.startswith('"') and text.endswith('"') and len(text) >= 2:
            text = text[1:-1]
        return bytes.fromhex(text.replace(" ", "").replace(":", ""))
    if typ == "string":
        if text.startswith('"') and text.endswith('"') and len(text) >= 2:
            text = text[1:-1]
        return text
    if typ == "ipaddress":
        socket.inet_aton(text)
        return text
    raise ValueError(typ)


def apply_set(state, key, typ, text):
    """One SetRequest binding on a writable object; returns the pass_persist answer."""
    try:
        value = parse_set_value(typ, text)
    except (ValueError, OSError):
        return "wrong-type"
    if key.startswith("rft."):
        return apply_rft_set(state, key, value)
    ident = state["identity"]
    if key in ("logicalId",):
        if isinstance(value, bytes):
            value = value.decode("latin-1")
        if not isinstance(value, str) or len(value) > 40:
            return "wrong-value"
        ident["logicalId"] = value
    elif key in ("detection", "checkCode"):
        if not isinstance(value, int):
            return "wrong-type"
        if key == "detection" and value not in (1, 2, 3):
            return "wrong-value"
        ident[key] = value
    elif key.startswith("trap"):
        col = int(key[4:])
        host, port = (state.get("trap") or "0.0.0.0:162").split(":")
        if col == 2:
            if not isinstance(value, str):
                return "wrong-type"
            state["trap"] = "%s:%s" % (value, port)
        elif col == 3:
            if isinstance(value, bytes):
                value = value.decode("latin-1")
            if not isinstance(value, str):
                return "wrong-type"
            state["trapCommunity"] = value
    else:
        pi, field = key.split(".", 1)
        p = state["params"][int(pi[1:])]
        if field == "enable":
            if isinstance(value, int):
                value = bytes([value & 0xFF])
            if not isinstance(value, bytes) or len(value) != 1:
                return "wrong-length"
            p["enable"] = value[0] & 0x0F
        elif field.startswith("a"):
            if not isinstance(value, int):
                return "wrong-type"
            if value not in (1, 2, 3):
                return "wrong-value"
            p["alarms"][int(field[1:])]["enable"] = value
        else:
            if not isinstance(value, int):
                return "wrong-type"
            if not -2147483648 <= value <= 2147483647:
                return "wrong-value"
            p[field] = value
    return "DONE"


# ---------------------------------------------------------------------------------
# State files: one JSON file per device, changed under a lock and replaced whole, so
# the helper never reads half a file.


@contextmanager
def locked(path):
    with open(path + ".lock", "a+") as lk:
        fcntl.flock(lk, fcntl.LOCK_EX)
        try:
            yield
        finally:
            fcntl.flock(lk, fcntl.LOCK_UN)


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def write_json(path, data):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
    os.replace(tmp, path)


def change_state(path, change):
    """Runs change(state) under the lock, re-evaluates the alarms and sends their traps."""
    with locked(path):
        state = read_json(path)
        result = change(state)
        traps = evaluate(state)
        write_json(path, state)
    send_traps(state, traps)
    return result


# ---------------------------------------------------------------------------------
# pass_persist helper


def serve(path, root=None):
    """Answers snmpd for the objects under root (every object when none is given)."""
    tree, stamp = [], None
    prefix = oid_tuple(root) if root else ()

    def current():
        nonlocal tree, stamp
        try:
            st = os.stat(path)
            key = (st.st_mtime_ns, st.st_size, st.st_ino)
        except OSError:
            return tree
        if key != stamp:
            with locked(path):
                tree = [e for e in build_tree(read_json(path)) if e[0][:len(prefix)] == prefix]
            stamp = key
        return tree

    def answer(entry):
        (t, (typ, value, _w)) = entry
        return "%s\n%s\n%s\n" % ("." + oid_text(t), typ, value)

    out = sys.stdout
    while True:
        line = sys.stdin.readline()
        if not line:
            return  # snmpd went away
        cmd = line.strip().lower()
        if cmd == "ping":
            out.write("PONG\n")
        elif cmd in ("get", "getnext"):
            t = oid_tuple(sys.stdin.readline())
            items = current()
            reply = "NONE\n"
            if cmd == "get":
                for e in items:
                    if e[0] == t:
                        reply = answer(e)
                        break
            else:
                for e in items:
                    if e[0] > t:
                        reply = answer(e)
                        break
            out.write(reply)
        elif cmd == "set":
            t = oid_tuple(sys.stdin.readline())
            typ, _, text = sys.stdin.readline().strip().partition(" ")
            entry = next((e for e in current() if e[0] == t), None)
            if entry is None or entry[1][2] is None:
                out.write("not-writable\n")
            else:
                res = []
                change_state(path, lambda s: res.append(apply_set(s, entry[1][2], typ.lower(), text)))
                out.write(res[0] + "\n")
        elif cmd == "":
            continue
        else:
            out.write("NONE\n")
        out.flush()


# ---------------------------------------------------------------------------------
# The network: start, stop, status


def free_port(address):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        s.bind((address, 0))
        return s.getsockname()[1]
    finally:
        s.close()


def check_loopback(address, what):
    try:
        b = socket.inet_aton(address)
    except OSError:
        raise SimError("%s: %r is no IPv4 address" % (what, address))
    if b[0] != 127:
        raise SimError("%s: %s lies outside 127.0.0.0/8" % (what, address))


def check_target(text, what):
    host, sep, port = text.rpartition(":")
    if not sep or not port.isdigit() or not 0 < int(port) < 65536:
        raise SimError("%s: %r is not HOST:PORT" % (what, text))
    check_loopback(host, what)


def snmpd_path():
    for d in ("/usr/sbin", "/usr/bin", "/sbin"):
        p = os.path.join(d, "snmpd")
        if os.access(p, os.X_OK):
            return p
    p = shutil.which("snmpd")
    if not p:
        raise SimError("snmpd is not installed")
    return p


def spawn(args, log, env=None):
    with open(log, "ab") as lf:
        proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=lf, stderr=lf,
                                start_new_session=True, env=env)
    return proc.pid


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    # A child of ours that ended but was not reaped yet counts as gone.
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def kill_group(pid, wait=5.0):
    """Ends the process group a device was started in (snmpd and its helper)."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(pid, sig)
        except ProcessLookupError:
            return
        except PermissionError:
            return
        deadline = time.time() + wait
        while time.time() < deadline:
            if not group_alive(pid):
                return
            time.sleep(0.05)


def group_alive(pgid):
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[2]) == pgid and fields[0] != "Z":
            return True
    return False


# Generous: a device answers as soon as it is up, and a loaded machine (a sanitized
# simulator among many tests) can take several seconds to get it there.
def wait_snmp(address, port, community, oid, timeout=30.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        r = subprocess.run(["snmpget", "-v1", "-c", community, "-r", "0", "-t", "0.5",
                            "-m", "", "-M", "/dev/null", "-On",
                            "%s:%d" % (address, port), oid],
                           stdin=subprocess.DEVNULL, capture_output=True, text=True)
        if r.returncode == 0:
            return True
        time.sleep(0.1)
    return False


def snmpd_conf(dev, state_file, view_root):
    # Only loopback peers; only the system group and the device's tree are visible.
    lines = [
        "# generated by hfcsim",
        "view hfc included .1.3.6.1.2.1.1",
        "view hfc excluded .1.3.6.1.2.1.1.9",
        "view hfc included .%s" % view_root,
        "rocommunity %s 127.0.0.0/8 -V hfc" % dev["readCommunity"],
        "rwcommunity %s 127.0.0.0/8 -V hfc" % dev["writeCommunity"],
        "sysObjectID .%s" % KINDS[dev["kind"]]["sysObjectID"],
        "sysDescr %s %s" % (dev["identity"]["model"], KINDS[dev["kind"]]["descr"]),
        "sysName %s" % dev["identity"]["logicalId"],
        "sysLocation HFC lab",
        "sysContact noc@localhost",
        "pass_persist .%s %s %s serve %s --root %s" % (view_root, sys.executable,
                                                       os.path.abspath(__file__), state_file, view_root),
    ]
    if KINDS[dev["kind"]].get("entities"):
        table = ENTITY_TABLE.rsplit(".", 2)[0]
        lines += ["view hfc included .%s" % table,
                  "pass_persist .%s %s %s serve %s --root %s" % (table, sys.executable,
                                                                 os.path.abspath(__file__), state_file, table)]
    return "\n".join(lines) + "\n"


def start_transponder(run, dev):
    d = run["dir"]
    state_file = os.path.join(d, dev["name"] + ".json")
    conf = os.path.join(d, dev["name"] + ".conf")
    for p in (state_file, conf, __file__, sys.executable):
        if any(c.isspace() for c in os.path.abspath(p)):
            raise SimError("paths with blanks cannot be passed to snmpd: %s" % p)
    if not os.path.exists(state_file):
        raise SimError("no state for %s" % dev["name"])
    state = read_json(state_file)
    # The enterprise of the HMS family, or the DOCSIS interface MIB.
    if KINDS[state["kind"]].get("rf"):
        root = KINDS[state["kind"]]["rf"]
    else:
        root = DOCSIS if KINDS[state["kind"]].get("docsis") else FAMILIES[state["family"]]["root"].rsplit(".", 1)[0]
    with open(conf, "w") as f:
        f.write(snmpd_conf(state, state_file, root))
    persist = os.path.join(d, "persist-" + dev["name"])
    os.makedirs(persist, exist_ok=True)
    env = dict(os.environ, SNMP_PERSISTENT_DIR=persist, MIBS="", MIBDIRS="/dev/null")
    pid = spawn([snmpd_path(), "-f", "-C", "-c", conf, "-Lf", os.path.join(d, dev["name"] + ".log"),
                 "-m", "", "-M", "/dev/null",
                 "udp:%s:%d" % (state["address"], state["port"])],
                os.path.join(d, dev["name"] + ".out"), env)
    dev["pid"] = pid
    if not wait_snmp(state["address"], state["port"], state["readCommunity"], "1.3.6.1.2.1.1.2.0"):
        kill_group(pid)
        raise SimError("%s did not answer on %s:%d: %s"
                       % (dev["name"], state["address"], state["port"],
                          log_tail(os.path.join(d, dev["name"] + ".log"))))


def log_tail(path, lines=5):
    try:
        with open(path, errors="replace") as f:
            return " | ".join(l.strip() for l in f.readlines()[-lines:]) or "(empty log)"
    except OSError:
        return "(no log)"


def hec_binary(explicit):
    cands = [explicit, os.environ.get("HFCSIM_HEC")]
    top = os.path.dirname(os.path.dirname(HERE))
    cands += [os.path.join(top, "build", "tools", "hfcsim", "hfcsim_hec")]
    for c in cands:
        if c and os.access(c, os.X_OK):
            return c
    raise SimError("hfcsim_hec not found: build the project or give --hec-bin")


def load_config(path, trap_override, auto_ports):
    cfg = read_json(path)
    trap = trap_override or cfg.get("station", {}).get("trap")
    if trap:
        check_target(trap, "station trap target")
    read_c = cfg.get("readCommunity", "public")
    write_c = cfg.get("writeCommunity", "private")
    names = set()
    devices = []

    def port_of(dev):
        p = dev.get("port", "auto")
        if auto_ports or p in ("auto", 0, None):
            return free_port(dev["address"])
        return int(p)

    for dev in cfg.get("devices", []):
        for d in [dev] + dev.get("transponders", []):
            if d.get("name") in names or not d.get("name") or any(c.isspace() or c == "/" for c in d["name"]):
                raise SimError("device names must be unique words: %r" % d.get("name"))
            names.add(d["name"])
            check_loopback(d.get("address", ""), d["name"])
            if d.get("kind") != "hec":
                if d.get("kind") not in KINDS:
                    raise SimError("unknown device kind %r of %s" % (d.get("kind"), d["name"]))
                mac_bytes(d.get("mac", ""))
            elif d is not dev:
                raise SimError("a head-end cannot stand behind %s" % dev["name"])
        dev = dict(dev)
        dev["port"] = port_of(dev)
        if dev["kind"] == "hec":
            behind = []
            for t in dev.get("transponders", []):
                t = dict(t, behind=dev["name"])
                t["port"] = port_of(t)
                behind.append(t)
            dev["transponders"] = behind
        devices.append(dev)
    # A head-end names its RF tester by device name: the controller serves its address,
    # port and community.
    placed = {d["name"]: d for dev in devices for d in [dev] + dev.get("transponders", [])}
    for dev in devices:
        if dev["kind"] == "hec" and dev.get("rfTester"):
            t = placed.get(dev["rfTester"])
            if t is None or t.get("kind") != "rf-tester":
                raise SimError("%s names %r as its RF tester, which is no rf-tester" % (dev["name"], dev["rfTester"]))
            dev["rfTesterAt"] = {"address": t["address"], "port": t["port"], "community": read_c}
    return {"trap": trap, "readCommunity": read_c, "writeCommunity": write_c, "devices": devices}


def run_file(d):
    return os.path.join(d, "run.json")


def run_dir(a, create=False):
    """The run folder, refused unless it is the caller's own and closed to others: the
    network's state and the process ids that stop kills are read from it."""
    d = os.path.abspath(a.dir)
    if create and not os.path.lexists(d):
        os.makedirs(d, mode=0o700)
    try:
        st = os.lstat(d)
    except FileNotFoundError:
        return d
    if stat.S_ISLNK(st.st_mode) or not stat.S_ISDIR(st.st_mode):
        raise SimError("the run folder %s is not a folder but a link or a file; it is refused" % d)
    if st.st_uid != os.getuid():
        raise SimError("the run folder %s belongs to another user (uid %d), who could have filled it; "
                       "it is refused: remove it or choose another with --dir" % (d, st.st_uid))
    if st.st_mode & 0o022:
        raise SimError("the run folder %s can be written by other users (mode %04o); it is refused: "
                       "chmod go-w it or choose another with --dir" % (d, stat.S_IMODE(st.st_mode)))
    return d


def cmd_start(a):
    d = run_dir(a, create=True)
    if os.path.exists(run_file(d)):
        run = read_json(run_file(d))
        if any(alive(x["pid"]) for x in all_devices(run) if x.get("pid")):
            raise SimError("a network already runs from %s; stop it first" % d)
    cfg = load_config(a.config, a.trap, a.auto_ports)
    run = {"dir": d, "trap": cfg["trap"], "readCommunity": cfg["readCommunity"],
           "writeCommunity": cfg["writeCommunity"], "devices": []}
    try:
        for dev in cfg["devices"]:
            entry = {"name": dev["name"], "kind": dev["kind"], "address": dev["address"],
                     "port": dev["port"]}
            run["devices"].append(entry)
            if dev["kind"] == "hec":
                entry["transponders"] = []
                for t in dev["transponders"]:
                    te = start_device(run, t, cfg)
                    entry["transponders"].append(te)
                    write_json(run_file(d), run)
                start_hec(run, entry, dev, a.hec_bin)
            else:
                entry.update(start_device(run, dev, cfg))
            write_json(run_file(d), run)
    except BaseException:
        stop_all(run)
        if os.path.exists(run_file(d)):
            os.remove(run_file(d))
        raise
    write_json(run_file(d), run)
    print_status(run, a.json if hasattr(a, "json") else False)


def start_device(run, dev, cfg):
    state_file = os.path.join(run["dir"], dev["name"] + ".json")
    state = new_state(dev, cfg["trap"], cfg["readCommunity"], cfg["writeCommunity"])
    evaluate(state)  # configured values may start in alarm; nobody listens for traps yet
    write_json(state_file, state)
    entry = {"name": dev["name"], "kind": dev["kind"], "address": dev["address"],
             "port": dev["port"], "mac": state["mac"], "online": dev.get("online", True)}
    if entry["online"]:
        start_transponder(run, entry)
    return entry


def start_hec(run, entry, dev, explicit_bin):
    conf = {
        "address": dev["address"], "port": dev["port"],
        "community": run["readCommunity"], "writeCommunity": run["writeCommunity"],
        "name": dev.get("logicalId", dev["name"]), "serial": dev.get("serial", "HEC-" + dev["name"]),
        "segment": dev.get("segment", "127.0.0.0"), "segmentMask": dev.get("segmentMask", "255.0.0.0"),
        "trapIp": (run["trap"] or "0.0.0.0:162").split(":")[0],
        "transponders": [],
        "location": dev.get("location", ""),
        "logicalEntities": dev.get("logicalEntities", []),
    }
    if dev.get("hech"):
        conf["hech"] = True  # an equipment-room proxy: objects under .89
        for key in ("deviceTypes", "proxyDevices"):  # its device types and the devices it serves
            if dev.get(key):
                conf[key] = dev[key]
    if run["trap"]:
        conf["trap"] = run["trap"]  # the link-up trap at start goes there
    for row, t in enumerate(entry["transponders"], start=1):
        state = read_json(os.path.join(run["dir"], t["name"] + ".json"))
        conf["transponders"].append({
            "row": row, "name": t["name"], "mac": t["mac"], "address": t["address"], "port": t["port"],
            "community": run["readCommunity"], "writeCommunity": run["writeCommunity"],
            "statusOid": FAMILIES[state["family"]]["root"] + ".3.1.6.0",
            "online": t["online"]})
    if dev.get("rfTesterAt"):
        conf["rfTester"] = dev["rfTesterAt"]
    path = os.path.join(run["dir"], dev["name"] + ".hec.json")
    write_json(path, conf)
    entry["pid"] = spawn([hec_binary(explicit_bin), path], os.path.join(run["dir"], dev["name"] + ".log"))
    root = "1.3.6.1.4.1.17409.1.89" if dev.get("hech") else "1.3.6.1.4.1.17409.1.88"
    if not wait_snmp(dev["address"], dev["port"], run["readCommunity"], root + ".1.1.0"):
        raise SimError("head-end %s did not answer on %s:%d" % (dev["name"], dev["address"], dev["port"]))


def all_devices(run):
    for dev in run.get("devices", []):
        yield dev
        for t in dev.get("transponders", []):
            yield t


def stop_all(run):
    # Head-ends first, so nothing proxies for a transponder that is gone.
    for dev in run.get("devices", []):
        if dev.get("kind") == "hec" and dev.get("pid"):
            kill_group(dev["pid"])
    for dev in all_devices(run):
        if dev.get("pid"):
            kill_group(dev["pid"])


def cmd_stop(a):
    d = run_dir(a)
    if not os.path.exists(run_file(d)):
        print("nothing runs from %s" % d)
        return
    run = read_json(run_file(d))
    stop_all(run)
    left = [x["name"] for x in all_devices(run) if x.get("pid") and group_alive(x["pid"])]
    if left:
        raise SimError("still running: %s" % ", ".join(left))
    os.remove(run_file(d))
    print("stopped")


def print_status(run, as_json):
    rows = []
    for dev in all_devices(run):
        up = bool(dev.get("pid")) and alive(dev["pid"])
        rows.append({"name": dev["name"], "kind": dev["kind"], "address": dev["address"],
                     "port": dev["port"], "mac": dev.get("mac", ""), "running": up})
    if as_json:
        print(json.dumps({"trap": run["trap"], "readCommunity": run["readCommunity"],
                          "writeCommunity": run["writeCommunity"], "devices": rows}, indent=1))
        return
    print("station trap target: %s" % (run["trap"] or "none"))
    for r in rows:
        print("%-10s %-10s %s:%d %s %s" % (r["name"], r["kind"], r["address"], r["port"], r["mac"],
                                         "running" if r["running"] else "stopped"))


def load_run(a):
    d = run_dir(a)
    if not os.path.exists(run_file(d)):
        raise SimError("no network runs from %s" % d)
    return read_json(run_file(d))


def device_entry(run, name):
    for dev in all_devices(run):
        if dev["name"] == name:
            return dev
    raise SimError("no device %r" % name)


def cmd_status(a):
    print_status(load_run(a), a.json)


def cmd_set(a):
    run = load_run(a)
    dev = device_entry(run, a.device)
    if dev["kind"] == "hec":
        return set_hec(run, a)
    path = os.path.join(run["dir"], a.device + ".json")
    try:
        value = int(a.value)
    except ValueError:
        raise SimError("the value must be a whole number in the MIB's units")

    if KINDS[dev["kind"]].get("docsis"):
        def change_modem(state):
            m, field = find_modem(state, a.parameter)
            m[field] = value

        change_state(path, change_modem)
        print("%s %s = %d" % (a.device, a.parameter, value))
        return

    if KINDS[dev["kind"]].get("rf"):
        change_state(path, lambda state: set_rf(state, a.parameter, value))
        print("%s %s = %d" % (a.device, a.parameter, value))
        return

    def change(state):
        p = find_param(state, a.parameter)
        p["value"] = value
        return p

    p = change_state(path, change)
    print(describe(read_json(path), find_param(read_json(path), p["name"])))


HEC_SETTINGS = ("name", "serial", "segment", "segmentMask")


def set_hec(run, a):
    """A head-end's identity or segment, which it answers from its next request on."""
    if a.parameter not in HEC_SETTINGS:
        raise SimError("a head-end sets only %s; move values of its transponders" % ", ".join(HEC_SETTINGS))
    path = os.path.join(run["dir"], a.device + ".hec.json")
    with locked(path):
        conf = read_json(path)
        conf[a.parameter] = a.value
        write_json(path, conf)
    print("%s %s = %s" % (a.device, a.parameter, a.value))


def describe(state, p):
    if p["kind"] == "analog":
        return "%s %s = %d  state %s  (LOLO %d LO %d HI %d HIHI %d dead band %d)" % (
            state["name"], p["name"], p["value"], STATE_NAMES[p["state"]],
            p["lolo"], p["lo"], p["hi"], p["hihi"], p["deadband"])
    worst = next((a["state"] for a in p["alarms"] if a["state"] != NOMINAL), NOMINAL)
    return "%s %s = %d  state %s" % (state["name"], p["name"], p["value"], STATE_NAMES[worst])


def cmd_show(a):
    run = load_run(a)
    device_entry(run, a.device)
    state = read_json(os.path.join(run["dir"], a.device + ".json"))
    if state["kind"] == "rf-channel":
        for i, c in enumerate(state["channels"], start=1):
            print("ch%-3d %8.2f MHz %6.1f dBuV comp %d %s" % (i, c["frequency"] / 100.0, c["level"] / 10.0, c["comp"],
                                                        c["descr"]))
        return
    if state["kind"] == "rf-tester":
        for n, text in enumerate(state["settings"], start=1):
            print("setting %d %s" % (n, text))
            for port in range(1, state["ports"] + 1):
                print("  port %d  %s" % (port, rft_level_string(state, port, n)))
        return
    if KINDS[state["kind"]].get("docsis"):
        for m in state["modems"]:
            print("cm%-3d %s %-15s down %d up %d rx %d status %d snr %d" % (
                m["index"], m["mac"], m["ip"], m["down"], m["up"], m["rxpower"], m["status"], m["snr"]))
        return
    for p in state["params"]:
        print("%-40s %s" % (p["oid"], describe(state, p)))


def cmd_online(a, online):
    run = load_run(a)
    dev = device_entry(run, a.device)
    if dev["kind"] == "hec":
        raise SimError("%s is a head-end" % a.device)
    if online:
        if not (dev.get("pid") and alive(dev["pid"])):
            start_transponder(run, dev)
    elif dev.get("pid"):
        kill_group(dev["pid"])
        dev["pid"] = 0
    dev["online"] = online
    write_json(run_file(run["dir"]), run)
    print("%s %s" % (a.device, "on line" if online else "off line"))


def main(argv):
    ap = argparse.ArgumentParser(prog="hfcsim", description="simulated HFC network on loopback")
    sub = ap.add_subparsers(dest="cmd", required=True)

    def with_dir(p):
        p.add_argument("--dir", default=DEFAULT_DIR, help="run folder (default %s)" % DEFAULT_DIR)
        return p

    p = with_dir(sub.add_parser("start"))
    p.add_argument("config")
    p.add_argument("--trap", help="station trap target HOST:PORT (overrides the config)")
    p.add_argument("--hec-bin", help="the hfcsim_hec program")
    p.add_argument("--auto-ports", action="store_true", help="free ports instead of configured ones")
    p.add_argument("--json", action="store_true")
    with_dir(sub.add_parser("stop"))
    p = with_dir(sub.add_parser("status"))
    p.add_argument("--json", action="store_true")
    p = with_dir(sub.add_parser("set"))
    p.add_argument("device")
    p.add_argument("parameter")
    p.add_argument("value")
    p = with_dir(sub.add_parser("show"))
    p.add_argument("device")
    for n in ("online", "offline"):
        p = with_dir(sub.add_parser(n))
        p.add_argument("device")
    p = sub.add_parser("serve")
    p.add_argument("state")
    p.add_argument("--root", help="answer only for the objects under this OID")
    a = ap.parse_args(argv)
    try:
        if a.cmd == "serve":
            serve(a.state, a.root)
        elif a.cmd == "start":
            cmd_start(a)
        elif a.cmd == "stop":
            cmd_stop(a)
        elif a.cmd == "status":
            cmd_status(a)
        elif a.cmd == "set":
            cmd_set(a)
        elif a.cmd == "show":
            cmd_show(a)
        else:
            cmd_online(a, a.cmd == "online")
    except (SimError, OSError, json.JSONDecodeError, KeyError) as e:
        print("hfcsim: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
