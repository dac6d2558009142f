#include "AnswerHandling.h"

#include "DeviceStore.h"
#include "AlarmTableStore.h"
#include "DbConnection.h"
#include "EngineGuard.h"
#include "ModFunction.h"
#include "ModStringTrans.h"
#include "RaisedError.h"
#include "RegistrationSteps.h"
#include "RegistrationWalk.h"
#include "SnmpEngine.h"
#include "cDba.h"
#include "cHeInfo.h"
#include "cMIBInfo.h"
#include "cMIBInfos.h"
#include "cOidMib.h"
#include "cTrsInfo.h"
#include "cTrsType.h"
#include "modNmsFunction.h"
#include "modOid.h"
#include "modPublicFunction.h"

#include <cmath>

namespace {

constexpr char kEnterprises[] = "1.3.6.1.4.1";
constexpr char kEntLastChangeTime[] = "1.3.6.1.2.1.47.1.4.1";
constexpr char kInsidePlant[] = "1.3.6.1.4.1.5591.11";
constexpr char kSysObjectIdInstance[] = "1.3.6.1.2.1.1.2.0";

// Where the enterprises arc last begins as whole sub-identifiers: "1.3.6.1.4.1"
// preceded by a dot and followed by one or the end. -1 when nowhere.
qsizetype lastEnterprisesAt(const QString& oid) {
  const QLatin1String e(kEnterprises);
  for (qsizetype from = oid.size(); from >= 0;) {
    const qsizetype p = oid.lastIndexOf(e, from);
    if (p < 0) return -1;
    const qsizetype end = p + e.size();
    if ((p == 0 || oid.at(p - 1) == QLatin1Char('.')) && (end == oid.size() || oid.at(end) == QLatin1Char('.')))
      return p;
    from = p - 1;
    if (from < 0) return -1;
  }
  return -1;
}

bool isNumber(const QString& text) {
  bool ok = false;
  text.trimmed().toDouble(&ok);
  return ok;
}

}  // namespace

AnswerHandling::AnswerHandling(SnmpEngine& engine, AlarmTableStore& tables) : engine_(engine), tables_(tables) {}

void AnswerHandling::HandleTrsResponse(const TrsPtr& Trs, const cSnmpMessage& Message) {
  if (!Trs) return;
  if (const auto he = Trs->ParentHEInfo())
    if (TrsPtr own = he->ToTrsInfo()) {
      engine_.Writes().Touch(own);
      engine_.UpdateLinkState(own, true);
    }
  Trs->IsSnmpTimerOut = false;
  if (Message.Exception != 0) emit TrsSnmpError(Trs, Message);
  if (Message.Exception == 14) {
    engine_.UpdateLinkState(Trs, false);
    return;
  }
  engine_.UpdateLinkState(Trs, true);
  if (Message.Exception == 0) {
    ProcessResponseVars(Trs, Message);
    if (Message.Variables->Count() == 0) engine_.Walk().HandleRegResponse(Trs, Message);
  } else {
    engine_.Walk().HandleRegResponse(Trs, Message);
  }
}

void AnswerHandling::ProcessResponseVars(const TrsPtr& Trs, const cSnmpMessage& Message) {
  const RequestPurpose purpose = PurposeOf(Message.Tag);
  for (const auto& v : *Message.Variables) {
    guarded([&] { ProcessResponseVar(Trs, v->OID, v->Value, purpose); });
    // A variable that could not be stored still moves the walk on.
    guarded([&] { engine_.Walk().ContinueRegWalk(Trs, v->OID, v->Value, purpose); });
  }
}

void AnswerHandling::ProcessResponseVar(const TrsPtr& Trs, const QString& Oid, const QString& Value,
                                        RequestPurpose Purpose) {
  if (Trs->MIBType == 0) Trs->MIBType = GetOidMibType(Oid);
  const cOidMib mib(Trs->MIBType);
  if (Oid.contains(mib.qvIpNetAddress()) || Oid.contains(mib.qvnetIpNetAddress())) Trs->QvIpSimpleInfoUsed = true;
  if (Oid.contains(mib.heCommonLogIdent())) return;
  if (Oid.contains(mib.EntityPhyIdent())) {
    saveEntityPhyVar(Trs, Oid, Value);
    detectTrsType(Trs, SplitOid(Oid).ObjectOid, Value);
    return;
  }
  const qsizetype last = lastEnterprisesAt(Oid);
  if (last > 0) {
    const TableOidParts parts = SplitTableOid(Oid, static_cast<qint16>(last + 1), Trs->MIBType);
    tables_.SaveAlarmTableVar(Trs, AlarmTableCell::FromParts(parts), Value);
    return;
  }
  ProcessScalarVar(Trs, Oid, Value, Purpose);
}

void AnswerHandling::saveEntityPhyVar(const TrsPtr& Trs, const QString& Oid, const QString& Value) {
  const OidParts parts = SplitOid(Oid);
  const QString text = EValueToDsp(parts.ObjectOid, Value);
  const cOidMib mib(Trs->MIBType);
  const QString base = mib.EntityPhyIdent() + QStringLiteral(".1.1");
  bool ok = false;
  const qint32 phy = parts.Instance.toInt(&ok);
  if (!ok) return;
  const QString& o = parts.ObjectOid;
  if (o == base + QStringLiteral(".2")) {
    gDba().EntityPhySaveNew(Trs->TrsIndex, phy, text);
    return;
  }
  static const struct {
    const char* column;
    const char* name;
    bool number;
  } kColumns[] = {{".3", "PhyVdType", false}, {".4", "PhyConIn", true}, {".5", "PhyClass", true},
                  {".6", "PhyPos", true},     {".7", "PhylName", false}};
  for (const auto& c : kColumns)
    if (o == base + QLatin1String(c.column)) {
      // A number column keeps the number the agent sent: the class's display name
      // ("Chassis") is no number, and the entity tree goes by the class number.
      const QString& stored = c.number ? Value : text;
      guarded([&] { gDba().EntityPhySave(Trs->TrsIndex, phy, stored, QLatin1String(c.name), c.number); });
      return;
    }
}

void AnswerHandling::ProcessScalarVar(const TrsPtr& Trs, const QString& Oid, const QString& Value,
                                      RequestPurpose Purpose) {
  const OidParts parts = SplitOid(Oid);
  const cMIBInfo* entry = gMIBInfos().Item(parts.ObjectOid);
  if (!entry) return;
  const qint32 dataType = entry->DataType;
  CheckConfigCode(Trs, parts.ObjectOid, parts.Instance, Value);
  UpdateTrsFields(Trs, parts.ObjectOid, parts.Instance, Value);
  logBackPollingValue(*Trs, parts.ObjectOid, parts.Instance, Value, dataType, Purpose);
  detectTrsType(Trs, Oid, Value);
  if (Purpose == RequestPurpose::Registration) {
    if (HasEntityRow(*Trs, parts.ObjectOid, parts.Instance)) return;
    Trs->SaveNewTrsVariable(parts.ObjectOid, parts.Instance, Value);
    addCompanionVariables(*Trs, parts.ObjectOid, parts.Instance);
  } else {
    guarded([&] { Trs->SaveTrsVariable(parts.ObjectOid, parts.Instance, Value); });
  }
}

bool AnswerHandling::HasEntityRow(const cTrsInfo& Trs, const QString& MibOid, const QString& MibIndex) {
  if (!MibOid.contains(QLatin1String(kInsidePlant))) return false;
  bool ok = false;
  const qint32 phy = MibIndex.section(QLatin1Char('.'), 0, 0).toInt(&ok);
  if (!ok) return false;
  try {
    return DeviceStore::HasEntity(Trs.TrsIndex, phy);
  } catch (const RaisedError&) {
    return false;
  }
}

void AnswerHandling::CheckConfigCode(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex,
                                     const QString& Value) {
  Q_UNUSED(MibIndex);
  const cOidMib mib(Trs->MIBType);
  if (MibOid != mib.commonCheckCode() && MibOid != QLatin1String(kEntLastChangeTime)) return;
  DbRows r;
  try {
    r = DeviceStore::VariableValue(Trs->TrsIndex, MibOid);
  } catch (const RaisedError&) {
    return;
  }
  if (r.Rows.isEmpty()) return;
  if (r.Rows[0][0].toString() != Value) engine_.TrsRegRequest(Trs, true);
}

void AnswerHandling::redraw(cTrsInfo& Trs) {
  if (auto* steps = StationContext::Current().Get<RegistrationSteps>()) steps->UpdateFace(Trs);
}

void AnswerHandling::UpdateTrsFields(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex,
                                     const QString& Value) {
  const cOidMib mib(Trs->MIBType);
  cTrsInfo& t = *Trs;
  auto text = [&] {
    try {
      return HexToString(Value);
    } catch (const RaisedError&) {
      return Value;
    }
  };
  auto clean = [&] { return CleanString(text()); };
  bool matched = true;
  if (MibOid == mib.NeStatus()) {
    // The summary follows the flags; the open windows show the flags as the device gave
    // them, else they keep the value they were opened with.
    try {
      tables_.UpdateNeStatus(Trs, GetAlarmKind(Value));
    } catch (const RaisedError&) {
    }
    emit UpDateEvalue(Trs, MibOid, MibIndex, Value);
    return;
  } else if (MibOid == mib.LogicID()) {
    const QString now = clean();
    if (now == t.LogicID) {
      if (t.LogicID != t.SysName && !t.IsUseSysName)
        t.SysName = t.LogicID;
      else
        return;
    }
    t.LogicID = now;
    if (!t.IsUseSysName) t.SysName = t.LogicID;
    redraw(t);
  } else if (MibOid == mib.MibIISysName()) {
    if (!t.IsUseSysName) {
      t.IsUseSysName = true;
      guarded([&] { t.SaveMe(); });
    }
    const QString now = clean();
    if (now == t.SysName) return;
    t.SysName = now;
    redraw(t);
  } else if (MibOid == mib.VerName() || MibOid == mib.SystemDescr()) {
    t.VerName = text();
  } else if (MibOid == mib.commonNEVendor()) {
    t.MainFactory = clean();
  } else if (MibOid == mib.MacAddress()) {
    if (t.HEIP.isEmpty()) {
      t.MacAddress = Value;
      redraw(t);
    }
  } else if (MibOid == mib.qvIpMac()) {
    t.MacAddress = Value;
    redraw(t);
  } else if (MibOid == mib.CommonSerialNumber()) {
    t.SerialNo = text();
    redraw(t);
  } else if (MibOid == mib.qvSdcChannelId()) {
    t.Comport = Value.toInt();
  } else {
    matched = false;
  }
  if (matched) guarded([&] { t.SaveMe(); });
  emit UpDateEvalue(Trs, MibOid, MibIndex, Value);
}

void AnswerHandling::logBackPollingValue(const cTrsInfo& Trs, const QString& MibOid, const QString& MibIndex,
                                         const QString& Value, qint32 DataType, RequestPurpose Purpose) {
  if (Purpose != RequestPurpose::BackPolling || DataType != 2 || !isNumber(Value)) return;
  gDba().LogVariableSaveNew(Trs.TrsIndex, MibOid, MibIndex,
                            static_cast<qint32>(std::lround(Value.trimmed().toDouble())));
}

void AnswerHandling::detectTrsType(const TrsPtr& Trs, const QString& Oid, const QString& Value) {
  // Only a device without a type yet; its sysObjectID names it, any other object by
  // its own OID.
  if (Trs->TypeID != 0 && Trs->TypeID != cTrsType::kTransponder) return;
  const qint16 type =
      GetTypeIdBySysObjectId(Oid == QLatin1String(kSysObjectIdInstance) ? Value : Oid);
  if (type == cTrsType::kTransponder) return;
  Trs->TypeID = type;
  if (engine_.AlertBeep) engine_.AlertBeep(QStringLiteral("NewTrs"));
  guarded([&] { Trs->SaveMe(); });
  redraw(*Trs);
}

void AnswerHandling::addCompanionVariables(cTrsInfo& Trs, const QString& MibOid, const QString& MibIndex) {
  const cOidMib mib(Trs.MIBType);
  if (MibOid == mib.heOpRxInputPower()) {
    for (const QString& o : {mib.heOpRxInputPosition(), mib.heOpRxInputCmtsPort(), mib.heOpRxInputFirberNode()})
      Trs.SaveNewTrsVariable(o, MibIndex, QString());
  } else if (MibOid == mib.heOpTxOutputPower()) {
    guarded([&] { Trs.SaveNewTrsVariable(mib.heModelPosition(), GetOidParent(MibIndex), QString()); });
  } else if (MibOid == QLatin1String("1.3.6.1.4.1.17409.1.10.11.1.44") && !Trs.ParentHEInfo()) {
    Trs.SaveNewTrsVariable(QStringLiteral("1.3.6.1.4.1.17409.1.10.11.1.30"), MibIndex, QStringLiteral("0"));
  }
}


qint32 AnswerHandling::GetOidMibType(const QString& Oid) {
  auto under = [&](const char* root) {
    const QLatin1String r(root);
    return Oid.startsWith(r) && (Oid.size() == r.size() || Oid.at(r.size()) == QLatin1Char('.'));
  };
  if (under("1.3.6.1.4.1.5591")) return 1;
  if (under("1.3.6.1.4.1.17409")) return 2;
  return 0;
}
