#pragma once
// Devices of kinds the registration walk does not know, made by rule: the optical
// switch of the "HaoLandOs" kind is never walked; its values are the plain MIB-II
// system group and its maker's objects, stored once so the value refresh reads them.
#include <QString>
#include <QtGlobal>

class cTrsRules {
 public:
  static constexpr qint32 kTypeHaoLandOs = 28;

  // The switch below the directory node, keyed by its address; nothing when a device
  // holds the key already (also written without its port 161).
  static void NewTrsSpHaoLandOs(qint32 myDirId, const QString& IpAddress, const QString& CommunityGet,
                                const QString& CommunitySet);
};
