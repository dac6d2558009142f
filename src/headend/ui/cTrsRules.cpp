#include "cTrsRules.h"

#include "NetworkEditing.h"
#include "RegistrationSteps.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"

namespace {

// The system group's description to location, then the maker's four objects.
constexpr const char* kHaoLandOsObjects[] = {
    "1.3.6.1.2.1.1.1",        "1.3.6.1.2.1.1.2",        "1.3.6.1.2.1.1.3",        "1.3.6.1.2.1.1.4",
    "1.3.6.1.2.1.1.5",        "1.3.6.1.2.1.1.6",        "1.3.6.1.4.1.3222.8.1.1", "1.3.6.1.4.1.3222.8.1.2",
    "1.3.6.1.4.1.3222.8.1.3", "1.3.6.1.4.1.3222.8.1.4"};

}  // namespace

void cTrsRules::NewTrsSpHaoLandOs(qint32 myDirId, const QString& IpAddress, const QString& CommunityGet,
                                  const QString& CommunitySet) {
  if (gTrsInfos().HoldsKey(IpAddress)) return;
  NetworkEditing* editing = gNetworkEditing();
  if (!editing) return;
  const auto trs = editing->AddIpTransponder(myDirId, IpAddress, CommunityGet, CommunitySet);
  trs->DownFlag = cTrsInfo::kRegistered;
  trs->TypeID = kTypeHaoLandOs;
  trs->VerName = QStringLiteral("HaoLandOs");
  trs->SaveMe();
  if (RegistrationSteps* steps = StationContext::Current().Get<RegistrationSteps>()) steps->UpdateFace(*trs);
  for (const char* oid : kHaoLandOsObjects) trs->SaveNewTrsVariable(QString::fromLatin1(oid), QStringLiteral("0"), QString());
}
