#pragma once
// What the windows of other libraries may change in the main window's network: the new
// devices and head-ends they add go through the main window's own editing, so that the
// tree, the list and the map show them. The main window's commands install it while
// they live; without it the windows add nothing.
#include "StationContext.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class cTrsInfo;

class NetworkEditing : public StationService {
 public:
  // An IP transponder below the directory node, its registration pending; drawn. It
  // does not test whether the key is held.
  virtual std::shared_ptr<cTrsInfo> AddIpTransponder(qint32 parentDirId, const QString& key,
                                                     const QString& communityRead,
                                                     const QString& communityWrite) = 0;
  // A transponder behind the head-end heKey, below the head-end's own node; the caller
  // draws it. A head-end without its own device record raises.
  virtual std::shared_ptr<cTrsInfo> GetOrCreateTrs(const QString& key, const QString& heKey, const QString& mac,
                                                   const QString& address) = 0;
  // A head-end under the directory selected in the main window, then its detection; an
  // address already held is refused with a box when PopupException, else passed over.
  virtual void ManualAddHe(const QString& HEIP, bool PopupException) = 0;
};

inline NetworkEditing* gNetworkEditing() { return StationContext::Current().Get<NetworkEditing>(); }
