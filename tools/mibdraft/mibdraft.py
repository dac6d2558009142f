#!/usr/bin/env python3
"""Turns MIB module text into draft rows for data/sysinfo (tables MIB and MIBEnum).

    mibdraft.py [--under OID] [--name-units] [--override EDITS.tsv] [--enums ENUMS.tsv]
                MODULE... > draft
    mibdraft.py [--enums ENUMS.tsv] OBJECTS.tsv > draft   (an object list: name, oid, ...)

It resolves every OBJECT-TYPE to its OID across the given modules, maps the syntax to
the dictionary's data type codes, takes bounds, units and scales from the SYNTAX,
UNITS and textual conventions, and drafts display names in both languages from the
object's name (a Chinese glossary of the words the HMS and NSCRTV trees use).
The draft is a starting point: the rows committed under data/sysinfo are reviewed
by hand (scales, access codes, names) before they go in.
"""
import argparse
import re
import sys

ROOTS = {
    "iso": "1", "org": "1.3", "dod": "1.3.6", "internet": "1.3.6.1",
    "mgmt": "1.3.6.1.2", "mib-2": "1.3.6.1.2.1", "transmission": "1.3.6.1.2.1.10",
    "private": "1.3.6.1.4", "enterprises": "1.3.6.1.4.1", "system": "1.3.6.1.2.1.1",
}

# Textual conventions of the IETF base modules, which are not among the modules.
BASE_TC = {
    "DisplayString": "OCTET STRING", "PhysAddress": "OCTET STRING", "MacAddress": "OCTET STRING",
    "DateAndTime": "DateAndTime", "TruthValue": "INTEGER { true(1), false(2) }",
    "RowStatus": "INTEGER { active(1), notInService(2), notReady(3), createAndGo(4), createAndWait(5), destroy(6) }",
    "TimeStamp": "TimeTicks", "SnmpAdminString": "OCTET STRING", "AutonomousType": "OBJECT IDENTIFIER",
}
TEXT_TYPES = {"DisplayString", "SnmpAdminString"}

# Scales and units that the conventions' names carry.
TC_UNITS = {
    "HeTenthVolt": (0.1, "V"), "HeTenthdBm": (0.1, "dBm"), "HeTenthdBmV": (0.1, "dBmV"),
    "HeTenthCentigrade": (0.1, "℃"), "HeHundredthNanoMeter": (0.01, "nm"),
    "HeTenthdB": (0.1, "dB"), "HeMilliAmp": (1, "mA"), "HeHundredthWatts": (0.01, "W"),
}

GLOSSARY = {
    "common": "通用", "ne": "网元", "vendor": "厂商", "model": "型号", "number": "编号",
    "serial": "序列", "serialnumber": "序列号", "mac": "MAC", "address": "地址", "logical": "逻辑", "id": "标识",
    "ident": "标识", "identity": "标识", "alarm": "告警", "alarms": "告警", "detection": "检测",
    "temperature": "温度", "temp": "温度", "tamper": "机盖", "status": "状态", "state": "状态",
    "reset": "复位", "cause": "原因", "craft": "本地", "admin": "管理", "community": "团体名",
    "trap": "陷阱", "destination": "目的", "dst": "目的", "enable": "使能", "enabled": "使能",
    "disable": "禁止", "optical": "光", "opt": "光", "power": "功率", "pwr": "功率", "level": "电平",
    "input": "输入", "output": "输出", "in": "输入", "out": "输出", "laser": "激光器",
    "return": "回传", "reverse": "反向", "forward": "正向", "down": "下行", "up": "上行",
    "downstream": "下行", "upstream": "上行", "receiver": "接收机", "rx": "接收机",
    "transmitter": "发射机", "tx": "发射机", "amplifier": "放大器", "amp": "放大器",
    "switch": "开关", "supply": "电源", "ps": "电源", "battery": "电池", "voltage": "电压",
    "volt": "电压", "current": "电流", "bias": "偏置", "wavelength": "波长", "channel": "通道",
    "channels": "通道", "port": "端口", "ports": "端口", "rf": "射频", "gain": "增益",
    "attenuation": "衰减", "atten": "衰减", "att": "衰减", "slope": "斜率", "eq": "均衡",
    "equalizer": "均衡", "equalization": "均衡", "control": "控制", "mode": "模式", "type": "类型",
    "index": "索引", "table": "表", "entry": "条目", "name": "名称", "descr": "描述",
    "description": "描述", "location": "位置", "contact": "联系人", "time": "时间", "date": "日期",
    "uptime": "运行时间", "interval": "间隔", "entries": "条目", "count": "计数", "counter": "计数", "total": "总",
    "active": "有源", "actives": "有源", "fan": "风扇", "speed": "转速", "pump": "泵浦",
    "tec": "制冷", "present": "存在", "presence": "存在", "fiber": "光纤", "fibre": "光纤",
    "node": "节点", "fn": "光节点", "oa": "光放大器", "os": "光开关", "tib": "接口总线",
    "ac": "交流", "dc": "直流", "acv": "交流电压", "dcv": "直流电压", "frequency": "频率",
    "freq": "频率", "modulation": "调制", "depth": "度", "omi": "调制度", "agc": "AGC",
    "alc": "ALC", "asc": "ASC", "ip": "IP", "mask": "掩码", "subnet": "子网", "gateway": "网关",
    "default": "缺省", "check": "校验", "code": "码", "software": "软件", "hardware": "硬件",
    "version": "版本", "rev": "版本", "revision": "版本", "firmware": "固件", "log": "日志",
    "information": "信息", "info": "信息", "text": "文本", "value": "值", "values": "值",
    "hihi": "高高限", "hi": "高限", "lo": "低限", "lolo": "低低限", "deadband": "回差",
    "parameter": "参数", "property": "属性", "discrete": "离散", "analog": "模拟",
    "severity": "级别", "major": "主要", "minor": "次要", "high": "高", "low": "低",
    "load": "负载", "inverter": "逆变器", "charge": "充电", "charger": "充电器", "capacity": "容量",
    "string": "组", "strings": "组", "module": "模块", "modules": "模块", "slot": "槽位",
    "shelf": "机框", "unit": "单元", "units": "单元", "group": "组", "config": "配置",
    "configuration": "配置", "change": "变化", "changed": "变化", "last": "最近", "max": "最大",
    "min": "最小", "maximum": "最大", "minimum": "最小", "average": "平均", "set": "设置",
    "point": "点", "source": "源", "select": "选择", "selection": "选择", "primary": "主",
    "secondary": "备", "backup": "备份", "redundancy": "冗余", "auto": "自动", "manual": "手动",
    "ratio": "比", "cnr": "载噪比", "mer": "MER", "ber": "误码率", "snr": "信噪比",
    "relay": "继电器", "output1": "输出1", "lock": "锁定", "locked": "锁定", "video": "视频",
    "audio": "音频", "carrier": "载波", "qam": "QAM", "tv": "电视", "mod": "调制器",
    "modulator": "调制器", "line": "线路", "external": "外调制", "directly": "直调",
    "controlled": "受控", "access": "访问", "controller": "控制器", "door": "门", "he": "前端",
    "headend": "前端", "module1": "模块1", "fault": "故障", "faults": "故障", "on": "开", "off": "关",
    "position": "位置", "msg": "信息", "message": "信息", "cmts": "CMTS", "sdc": "",
    "camera": "摄像机", "focus": "聚焦", "zoom": "变倍", "iris": "光圈", "pan": "水平转动",
    "tilt": "垂直转动", "net": "网络", "qv": "", "qvnet": "", "agent": "代理", "simple": "简要",
    "sys": "系统", "system": "系统", "object": "对象", "oid": "OID", "ent": "实体",
    "entity": "实体", "physical": "物理", "docs": "", "if": "接口", "cm": "电缆调制解调器",
    "signal": "信号", "quality": "质量", "width": "宽度", "regenerate": "重发", "flag": "标志",
    "number1": "编号1", "no": "编号", "air": "架空", "is": "是否", "cable": "电缆", "key": "密钥",
    "serialnumber": "序列号", "vendorinfo": "厂商信息", "error": "错误", "errors": "错误",
    "pilot": "导频", "timeout": "超时", "retry": "重试", "hour": "小时", "hours": "小时",
    "usage": "使用", "test": "测试", "duration": "时长", "result": "结果", "results": "结果",
    "efficiency": "效率", "fuse": "保险丝", "heater": "加热器", "cabinet": "机柜", "pressure": "压力",
    "humidity": "湿度", "sensor": "传感器", "dhcp": "DHCP", "utc": "UTC", "poll": "轮询",
    "bad": "坏", "frame": "帧", "frames": "帧", "octets": "字节", "packets": "包",
    "drive": "驱动", "reflected": "反射", "coupler": "耦合器", "dispersion": "色散",
    "compensation": "补偿", "sbs": "SBS", "suppression": "抑制", "dual": "双", "single": "单",
    "otx": "外调光发射机", "add": "放大器", "otd": "直调光发射机", "dor": "下行光接收机", "upor": "上行光接收机",
    "osw": "光开关", "cac": "门禁控制器", "tvmod": "电视调制器", "qammod": "QAM调制器", "op": "光",
    "device": "设备", "devices": "设备", "fans": "风扇", "path": "路径", "support": "支持",
    "range": "范围", "multicast": "组播", "backoff": "退避", "exponent": "指数", "feed": "馈电",
    "name": "名称", "window": "窗口", "wait": "等待", "var": "变量", "to": "", "threshold": "门限",
    "size": "大小", "setting": "设置", "revert": "返回", "retries": "重试次数", "restore": "恢复",
    "receive": "接收", "provisioned": "配置", "phys": "物理", "period": "周期", "pid": "PID",
    "num": "数", "master": "主", "internal": "内部", "invalid": "无效", "hysteresis": "迟滞",
    "framing": "成帧", "float": "浮充", "filter": "滤波器", "failover": "倒换", "events": "事件",
    "cmds": "命令", "both": "双路", "bindings": "绑定", "attenuator": "衰减器", "addresses": "地址",
    "work": "工作", "way": "方式", "traps": "陷阱", "times": "次数", "symbol": "符号",
    "rate": "率", "deviation": "偏移", "stream": "流", "step": "步进", "sensors": "传感器",
    "reference": "参考", "protocol": "协议", "per": "每", "outputs": "输出", "operating": "运行",
    "monitored": "监控", "modulating": "调制", "main": "主", "lockalarm": "失锁告警",
    "interface": "接口", "inside": "内部", "equipment": "设备", "distance": "距离",
    "discharge": "放电", "decr": "递减", "configuartion": "配置", "comm": "通信",
    "collision": "冲突", "boot": "启动", "batteries": "电池", "backward": "反向",
    "attached": "连接", "all": "全部", "addressed": "寻址", "ack": "确认", "acct": "计费",
    "opical": "光", "payload": "载荷", "layer": "层", "network": "网络", "pad": "衰减器",
    "ito": "", "oto": "", "dto": "", "itu": "ITU", "dsp": "DSP", "mode1": "模式1",
    "supply1": "电源1", "word": "字", "spacketlen": "包长", "packetlen": "包长", "len": "长度",
    "sys": "系统", "agc1": "AGC1", "optical1": "光1", "channel1": "通道1", "link": "链路",
    "standby": "备用", "fwd": "正向", "ref": "参考", "diff": "差", "cur": "电流",
    "vol": "电压", "deg": "度", "sw": "开关", "stat": "状态", "ctl": "控制", "ctrl": "控制",
    "num1": "数1", "pwr1": "功率1", "psu": "电源", "hmts": "HMTS", "mpeg": "MPEG", "ts": "TS",
}

STOP_PREFIXES = ["common", "fn", "oa", "os", "ps", "tib", "he", "alarm"]


def segment(word):
    """A run of lower-case glossary words written as one ("outputlevel"), or None."""
    if word in GLOSSARY:
        return [GLOSSARY[word]]
    for cut in range(len(word) - 1, 1, -1):
        head = word[:cut]
        if head in GLOSSARY:
            rest = segment(word[cut:])
            if rest is not None:
                return [GLOSSARY[head]] + rest
    return None


def split_words(name):
    # "HIHItoHI": the alarm levels run into the "to" between them.
    name = re.sub(r"(HIHI|LOLO|HI|LO)to(?=[A-Z])", r"\1_to_", name)
    parts = re.findall(r"[A-Z]{2,}(?=[A-Z][a-z]|\d|$)|[A-Z]?[a-z]+|[A-Z]+|\d+", name)
    return parts


def display_words(name):
    """The name's words; the "common" of the common group's objects says nothing."""
    words = split_words(name)
    if len(words) > 1 and words[0].lower() == "common":
        words = words[1:]
    return words


# Misspellings of the module texts, which the object names keep but the display names need not.
SPELLING = {"opical": "Optical", "configuartion": "Configuration"}
# Unit words written as units are written ("1310nm" -> "1310 nm").
UNIT_WORDS = {"nm": "nm", "mw": "mW", "dbm": "dBm", "dbmv": "dBmV", "db": "dB"}


def glossary_words(word, glossary):
    """A lower-case run of two or more glossary words ("outputlevel"), as its words, or None."""
    for cut in range(len(word) - 2, 1, -1):
        head, rest = word[:cut], word[cut:]
        if head in glossary:
            tail = [rest] if rest in glossary else glossary_words(rest, glossary)
            if tail:
                return [head] + tail
    return None


def english_name(name, glossary=None):
    words = display_words(name)
    glossary = glossary or GLOSSARY
    out = []
    for i, w in enumerate(words):
        lw = w.lower()
        run = glossary_words(lw, glossary) if lw not in glossary and w[1:].islower() else None
        if lw in SPELLING:
            out.append(SPELLING[lw])
        elif run:
            out.extend(x.capitalize() for x in run)
        elif lw in UNIT_WORDS and i > 0 and words[i - 1].isdigit():
            out.append(UNIT_WORDS[lw])
        else:
            out.append(w if (w.isupper() or w.isdigit()) else w.capitalize())
    return " ".join(out)


ENUM_WORDS = {
    "nominal": "正常", "normal": "正常", "hihi": "高高限告警", "hi": "高限告警", "lo": "低限告警",
    "lolo": "低低限告警", "major": "主要告警", "minor": "次要告警", "true": "是", "false": "否",
    "yes": "是", "no": "否", "on": "开", "off": "关", "enable": "使能", "enabled": "使能",
    "disable": "禁止", "disabled": "禁止", "other": "其他", "unknown": "未知", "ok": "正常",
    "fault": "故障", "fail": "故障", "failed": "故障", "open": "打开", "closed": "关闭",
    "present": "存在", "absent": "不存在", "auto": "自动", "manual": "手动", "none": "无",
}


ENUM_GLOSSARY = {
    "no": "无", "not": "非", "test": "测试", "stop": "停止", "start": "开始", "started": "已开始",
    "cycle": "周期", "line": "线路", "fail": "故障", "failed": "故障", "lost": "丢失",
    "fifty": "50", "sixty": "60", "supported": "支持", "none": "无", "ok": "正常",
    "alarm": "告警", "in": "输入", "out": "输出", "up": "上", "down": "下", "open": "打开",
    "short": "短路", "failure": "故障", "present": "存在", "missing": "缺失", "active": "激活",
    "inactive": "未激活", "standby": "备用", "primary": "主", "secondary": "备", "warming": "预热",
    "loadsharing": "负载分担", "switched": "切换", "redundant": "冗余", "switchedredundant": "切换冗余",
    "alone": "独立", "alonesupply": "独立电源", "meaningless": "无意义", "disabled": "禁止",
    "cross": "交叉", "bar": "直通", "watchdog": "看门狗", "intact": "完好", "disconnected": "断开",
    "connected": "连接", "compromised": "被打开", "command": "命令", "constant": "恒定",
    "automatic": "自动", "communicating": "通信", "modulated": "已调制", "unmodulated": "未调制",
    "sync": "同步", "monitoring": "监测", "force": "强制", "prefer": "优先", "local": "本地",
    "remote": "远程", "binary": "二进制", "spi": "SPI", "asi": "ASI", "alsc": "ALSC", "cw": "CW",
    "bytes": "字节", "powerup": "上电",
}


def enum_label(label, prefix=""):
    # The prefix that every label of the list shares only names the type
    # (casNominal, casHIHI -> Nominal, HIHI).
    core = label[len(prefix):] if prefix and label.startswith(prefix) else label
    key = core.lower()
    if key in ENUM_WORDS:
        cs = ENUM_WORDS[key]
    elif key.startswith("discrete") and key[8:] in ENUM_WORDS:
        cs = "离散" + ENUM_WORDS[key[8:]]
    else:
        cs = chinese_name(core, ENUM_GLOSSARY)
    return cs, english_name(core, dict(GLOSSARY, **ENUM_GLOSSARY))


def label_prefix(labels):
    """The prefix every label of a list shares, up to an upper-case letter (cas, heCommon)."""
    if len(labels) < 2:
        return ""
    lcp = labels[0]
    for label in labels[1:]:
        while not label.startswith(lcp):
            lcp = lcp[:-1]
    while lcp and not all(len(l) > len(lcp) and l[len(lcp)].isupper() for l in labels):
        lcp = lcp[:-1]
    return lcp if lcp and lcp[0].islower() else ""


def chinese_name(name, overlay=None):
    glossary = dict(GLOSSARY, **(overlay or {}))
    out = []
    count_of = False
    words = display_words(name)
    for i, w in enumerate(words):
        lw = w.lower()
        nxt = words[i + 1].lower() if i + 1 < len(words) else ""
        if lw == "current" and nxt == "alarm":
            out.append("当前")
        elif lw == "number" and nxt == "of":
            count_of = True
            continue
        elif lw == "number" and nxt and nxt not in ("index",) and i + 1 < len(words):
            # "NumberReturnLaser": how many return lasers.
            count_of = True
            continue
        elif lw in ("of", "the", "a"):
            continue
        elif lw == "power" and (nxt.startswith("supply") or (i > 0 and words[i - 1].lower() in ("dc", "ac"))):
            out.append("电源" if not nxt.startswith("supply") else "")
        elif lw in glossary:
            out.append(glossary[lw])
        elif segment(lw) is not None:
            out.extend(segment(lw))
        elif w.isdigit() or w.isupper():
            out.append(w)
        else:
            out.append(w)
    if count_of:
        out.append("数")
    return "".join(out) or name


def strip_comments(text):
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = text.find('"', i + 1)
            j = n - 1 if j < 0 else j
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("--", i):
            j = i + 2
            while j < n and text[j] != "\n" and not text.startswith("--", j):
                j += 1
            i = j + 2 if text.startswith("--", j) else j
        else:
            out.append(c)
            i += 1
    return "".join(out)


SYNTAX_RE = (r"SYNTAX\s+(?P<syn>SEQUENCE\s+OF\s+\w+|INTEGER\s*\{[^}]*\}|Integer32\s*\{[^}]*\}|"
             r"BITS\s*\{[^}]*\}|[\w-]+(?:\s+STRING|\s+IDENTIFIER)?"
             r"(?:\s*\((?:[^()]|\([^()]*\))*\))?)")


class Obj:
    pass


def parse(files):
    oids, objs, tcs = dict(ROOTS), [], {}
    pending = []
    for path in files:
        text = strip_comments(open(path, encoding="latin-1").read().replace("\r", ""))
        for m in re.finditer(r"([A-Z]\w*)\s*::=\s*TEXTUAL-CONVENTION(.*?)" + SYNTAX_RE, text, re.S):
            tcs[m.group(1)] = (m.group("syn"), m.group(2))
        for m in re.finditer(r"(?<![\w-])([a-z][\w-]*)\s+(OBJECT\s+IDENTIFIER|MODULE-IDENTITY|OBJECT-IDENTITY|"
                             r"OBJECT-GROUP|NOTIFICATION-TYPE|MODULE-COMPLIANCE|NOTIFICATION-GROUP)"
                             r"(?:(?!\bOBJECT-TYPE\b)[^\"]|\"[^\"]*\")*?::=\s*\{([^}]*)\}", text, re.S):
            pending.append((m.group(1), m.group(3)))
        for m in re.finditer(r"(?<![\w-])([a-z][\w-]*)\s+OBJECT-TYPE\s+((?:[^\"]|\"[^\"]*\")*?)::=\s*\{([^}]*)\}",
                             text, re.S):
            o = Obj()
            o.name, body, o.ref = m.group(1), m.group(2), m.group(3)
            s = re.search(SYNTAX_RE, body)
            o.syntax = re.sub(r"\s+", " ", s.group("syn")) if s else ""
            a = re.search(r"(?:MAX-)?ACCESS\s+([\w-]+)", body)
            o.access = a.group(1) if a else ""
            u = re.search(r"UNITS\s+\"([^\"]*)\"", body)
            o.units = u.group(1) if u else ""
            d = re.search(r"DESCRIPTION\s+\"([^\"]*)\"", body)
            o.descr = re.sub(r"\s+", " ", d.group(1)).strip() if d else ""
            # The dictionary's descriptions name outside documents as standards.
            o.descr = re.sub(r"\b[Ss]pecification\b", "standard", o.descr)
            ix = re.search(r"INDEX\s*\{([^}]*)\}", body)
            o.index = [x.strip().replace("IMPLIED ", "") for x in ix.group(1).split(",")] if ix else []
            objs.append(o)
            pending.append((o.name, o.ref))
    for _ in range(20):
        left = []
        for name, ref in pending:
            comps = ref.split()
            base = re.sub(r"\(.*", "", comps[0])
            if base not in oids and not re.match(r"\w+\((\d+)\)", comps[0]):
                left.append((name, ref))
                continue
            cur = oids.get(base) or re.match(r"\w+\((\d+)\)", comps[0]).group(1)
            ok = True
            for c in comps[1:]:
                n = re.search(r"(\d+)", c)
                if not n:
                    ok = False
                    break
                cur += "." + n.group(1)
            if ok:
                oids[name] = cur
        pending = left
    return oids, objs, tcs


def resolve_syntax(syn, tcs, depth=0):
    """(base syntax, textual convention name or '')"""
    word = re.match(r"[\w-]+", syn).group(0) if syn else ""
    if word in tcs and depth < 5:
        base, _ = resolve_syntax(tcs[word][0], tcs, depth + 1)
        if "{" in syn:
            return syn, word
        # The object's own subrange ("HeTenthdB (-20..20)") narrows the convention's.
        own = syn[len(word):].strip()
        if own.startswith("("):
            return re.sub(r"\s*\(.*\)\s*$", "", base) + " " + own, word
        return base, word
    if word in BASE_TC and depth < 5:
        return BASE_TC[word] + syn[len(word):], word
    return syn, ""


DESCR_UNITS = re.compile(
    r"\b(?:in (?:units of )?|units:? )(1/1000|1/100|1/10|0\.001|0\.01|0\.1|1|)\s*"
    r"(Volts?|V|Amps?|A|Hz|W|Watts?|dBmV|dBm|dB|degrees? C(?:elsius)?|mA|nm)\b", re.I)


def description_units(descr, scale, unit):
    """Scale and unit that a DESCRIPTION states ("in 1/100 Volts units")."""
    # Without a factor only a unit that reads as one counts ("in a ..." is no ampere).
    m = next((m for m in DESCR_UNITS.finditer(descr) if m.group(1) or len(m.group(2)) > 1), None)
    if not m:
        return scale, unit
    factor = {"1/1000": 0.001, "1/100": 0.01, "1/10": 0.1, "": 1}.get(m.group(1)) or float(m.group(1))
    u = m.group(2).lower()
    u = {"volt": "V", "volts": "V", "v": "V", "amp": "A", "amps": "A", "a": "A", "hz": "Hz",
         "w": "W", "watt": "W", "watts": "W", "dbmv": "dBmV", "dbm": "dBm", "db": "dB",
         "ma": "mA", "nm": "nm"}.get(u, "℃")
    return factor, u


def guess_units(name, scale, unit, hi=0):
    """Units by name, for modules whose DESCRIPTIONs are empty (the NSCRTV device MIBs).
    hi is the SYNTAX's upper bound (0 when it has none)."""
    words = [w.lower() for w in split_words(name)]
    n = "".join(words)
    last = words[-1] if words else ""
    if {"index", "number", "num", "alarm", "oid", "enable", "state", "status", "mode", "control"} & set(words):
        return scale, unit
    if "freq" in words or "frequency" in words:
        return scale, unit
    if ("optical" in words or "opical" in words) and ("power" in words or "level" in words):
        return 0.1, "dBm"
    if "level" in words and not {"att", "attenuation", "eq"} & set(words):
        # A level capped at 127 counts whole dBuV (the NSCRTV modules' INTEGER (0..127)).
        return (1 if 0 < hi <= 127 else 0.1), "dBμV"
    if {"voltage", "volt", "acv", "dcv"} & set(words):
        return 0.1, "V"
    if {"current", "bias", "tec"} & set(words):
        return 1, "mA"
    if "temp" in words or "temperature" in words:
        return 1, "℃"
    if last in ("att", "attenuation", "gain", "slope", "eq", "equalization", "levelatt", "leveleq"):
        return 0.1, "dB"
    return scale, unit


def rows_for(objs, oids, tcs, under, name_units=False):
    mib, enums = [], []
    by_name = {o.name: o for o in objs}
    seen = set()
    for o in objs:
        oid = oids.get(o.name)
        # A module that repeats another's objects adds nothing.
        if oid in seen:
            continue
        seen.add(oid)
        if not oid or (under and not any(oid == u or oid.startswith(u + ".") for u in under)):
            continue
        if o.syntax.startswith("SEQUENCE OF"):
            continue
        base, tc = resolve_syntax(o.syntax, tcs)
        scale, unit = TC_UNITS.get(tc, (1, ""))
        units = o.units
        mu = re.match(r"\s*([0-9.]+)\s*(.*)", units)
        if mu:
            scale, unit = float(mu.group(1)), mu.group(2).strip()
        elif re.match(r"tenths? of an? (\w+)", units):
            scale, unit = 0.1, re.match(r"tenths? of an? (\w+)", units).group(1)
        elif re.match(r"hundredths? of an? (\w+)", units):
            scale, unit = 0.01, re.match(r"hundredths? of an? (\w+)", units).group(1)
        elif units and units != "N/A":
            unit = units
        unit = {"volt": "V", "Volt": "V", "watt": "W", "degrees Celsius": "℃", "milliamperes": "mA",
                "milli Amperes": "mA", "nanometer": "nm", "sec": "s", "Percent": "%"}.get(unit, unit)
        if not unit and o.descr:
            scale, unit = description_units(o.descr, scale, unit)
        lo = hi = 0
        rng = re.search(r"\(\s*(-?\d+)\s*\.\.\s*(-?\d+)\s*\)", base) if "SIZE" not in base else None
        if rng:
            lo, hi = int(rng.group(1)), int(rng.group(2))
        # Named values carry no unit ("osCurrentWorkChannel" is a channel, not a current).
        if name_units and not unit and "{" not in base:
            scale, unit = guess_units(o.name, scale, unit, hi)
        b0 = base.split()[0] if base else ""
        if not rng and b0 in ("INTEGER", "Integer32") and "{" not in base:
            lo, hi = -2147483648, 2147483647
        elif not rng and b0 in ("Unsigned32", "Gauge", "Gauge32", "Counter", "Counter32"):
            lo, hi = 0, 4294967295
        entry = bool(o.index) or (o.name.endswith("Entry") and o.access == "not-accessible")
        b0 = base.split()[0] if base else ""
        if entry:
            dtype = 130
            count = 0
            for ixname in o.index:
                ixo = by_name.get(ixname)
                ixbase = resolve_syntax(ixo.syntax, tcs)[0] if ixo else "INTEGER"
                # An address index takes four sub-identifiers; an OID index a varying
                # number, counted as one.
                count += 4 if ixbase.startswith("IpAddress") else 1
            scale = count or 1
        elif "{" in base and b0 in ("INTEGER", "Integer32"):
            dtype = 128
        elif b0 in ("INTEGER", "Integer32", "Unsigned32"):
            dtype = 2
        elif b0 in ("Counter", "Counter32", "Counter64"):
            dtype = 65
        elif b0 in ("Gauge", "Gauge32"):
            dtype = 66
        elif b0 == "TimeTicks":
            dtype = 67
        elif b0 in ("IpAddress", "NetworkAddress"):
            dtype = 64
        elif b0 == "DateAndTime":
            dtype = 402
        elif b0 == "OBJECT":
            dtype = 6
        elif b0 == "OCTET":
            dtype = 3 if (tc in TEXT_TYPES or re.match(r"(DisplayString|SnmpAdminString)", o.syntax)) else 4
        elif b0 == "BITS":
            dtype = 4
        else:
            dtype = 2
        if o.access in ("read-write", "read-create", "write-only"):
            access = 1
        # A measured value (an analog property, with thresholds); a frequency is a setting.
        elif dtype == 2 and ((unit and unit != "Hz") or "entry in the properties MIB" in o.descr):
            access = 2
        else:
            access = 3
        shown = 0 if entry or o.access == "not-accessible" else 1
        en = english_name(o.name)
        cs = chinese_name(o.name)
        if unit and not entry:
            en += "(%s)" % unit
            cs += "(%s)" % unit
        mib.append([oid, o.name, dtype, access, 1, hi, lo, shown, o.descr[:200].replace("\t", " "),
                    ("%g" % scale), shown, cs, en])
        if dtype == 128:
            pairs = re.findall(r"([\w-]+)\s*\(\s*(-?\d+)\s*\)", base[base.index("{"):])
            prefix = label_prefix([label for label, _ in pairs])
            for label, val in pairs:
                cs_label, en_label = enum_label(label, prefix)
                enums.append([oid, val, label, cs_label, en_label])
    return mib, enums


def rows_from_objects_tsv(path):
    """Rows of an object list (name, oid, syntax, access, notes), for modules given as facts."""
    mib, enums = [], []
    for line in open(path, encoding="utf-8"):
        if line.startswith("#") or line.startswith("name\t") or not line.strip():
            continue
        f = line.rstrip("\n").split("\t") + [""] * 5
        name, oid, syn, acc, notes = f[:5]
        scale, unit = 1, ""
        m = re.match(r"([0-9.]+) *(degree C|[a-zA-Z]+)", notes)
        if m:
            scale, unit = float(m.group(1)), m.group(2).replace("degree C", "℃")
        elif notes.startswith("mA"):
            unit = "mA"
        entry = syn == "table entry"
        lo = hi = 0
        r = re.search(r"\((-?\d+)\.\.(-?\d+)\)", syn)
        if r and not syn.startswith("DisplayString"):
            lo, hi = int(r.group(1)), int(r.group(2))
        if entry:
            dtype, scale = 130, 1
        elif "{" in syn:
            dtype = 128
        elif syn.startswith("INTEGER"):
            dtype = 2
        elif syn.startswith("DisplayString"):
            dtype = 3
        elif syn.startswith("OBJECT"):
            dtype = 6
        else:
            dtype = 4
        access = 1 if acc == "read-write" else (2 if "property" in notes else 3)
        shown = 0 if entry else 1
        en, cs = english_name(name), chinese_name(name)
        if unit and not entry:
            en += "(%s)" % unit
            cs += "(%s)" % unit
        mib.append([oid, name, dtype, access, 1, hi, lo, shown, notes, "%g" % scale, shown, cs, en])
        if dtype == 128:
            pairs = re.findall(r"(\w+)\((-?\d+)\)", syn)
            prefix = label_prefix([label for label, _ in pairs])
            for label, val in pairs:
                c, e = enum_label(label, prefix)
                enums.append([oid, val, label, c, e])
    return mib, enums


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--under", action="append", default=[])
    ap.add_argument("--enums", help="write MIBEnum rows to this file")
    ap.add_argument("--name-units", action="store_true", help="guess units from object names")
    ap.add_argument("--override", help="reviewed edits: a TSV of OID, column, value")
    ap.add_argument("modules", nargs="+")
    a = ap.parse_args()
    if len(a.modules) == 1 and a.modules[0].endswith(".tsv"):
        mib, enums = rows_from_objects_tsv(a.modules[0])
    else:
        oids, objs, tcs = parse(a.modules)
        mib, enums = rows_for(objs, oids, tcs, a.under, a.name_units)
    if a.override:
        columns = ["OID", "OIDName", "DataType", "Access", "Advance", "MaxValue", "MinValue",
                   "DspEnable", "Description", "Scale", "Actived", "DspName", "EngName"]
        by_oid = {r[0]: r for r in mib}
        for line in open(a.override, encoding="utf-8"):
            if not line.strip() or line.startswith("#"):
                continue
            oid, column, value = line.rstrip("\n").split("\t")
            if oid in by_oid:
                by_oid[oid][columns.index(column)] = value
    w = sys.stdout
    w.write("OID\tOIDName\tDataType\tAccess\tAdvance\tMaxValue\tMinValue\tDspEnable\tDescription\tScale\tActived\tDspName\tEngName\n")
    for r in sorted(mib, key=lambda r: [int(x) for x in r[0].split(".")]):
        w.write("\t".join(str(x) for x in r) + "\n")
    if a.enums:
        with open(a.enums, "w") as f:
            f.write("OID\tEValue\tEName\tDspName\tEngName\n")
            for r in enums:
                f.write("\t".join(str(x) for x in r) + "\n")


if __name__ == "__main__":
    main()
