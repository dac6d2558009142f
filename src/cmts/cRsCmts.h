#pragma once
// The CMTS view: walks four tables of a CMTS's DOCSIS interface MIB (downstream and
// upstream channels, signal quality, the cable modems the CMTS knows) with GetNext
// requests, one row an answer, and keeps what they find on the CMTS's record as channel
// objects and modem records. An upstream channel that carries modems gets a directory
// node below the CMTS's node. With the station option RemoteCmReading on, every modem
// that is on line is also asked directly for its own levels.
//
// Every step goes through the engine's element 0 on the registration level with two
// retries, so the walks take turns with the registration walks of the devices reached
// directly. The engine hands the answers back by their purposes (the CMTS tables, the
// modem tables); a step that cannot be stored, or whose answer does not go
// past the row asked for, raises and ends its walk. Interface indexes are 32-bit.
#include "CmtsView.h"
#include "RequestPurpose.h"
#include "cCmInfo.h"
#include "cCmtsChannel.h"
#include "cSnmpMessage.h"

#include <QHash>
#include <QString>
#include <memory>

class CmtsRows;
class SnmpEngine;
class cDirInfo;
class cTrsInfo;

class cRsCmts : public CmtsView {
 public:
  using TrsPtr = std::shared_ptr<cTrsInfo>;
  using ChannelPtr = std::shared_ptr<cCmtsChannel>;
  using CmPtr = std::shared_ptr<cCmInfo>;

  explicit cRsCmts(SnmpEngine& engine);

  // Starts the four walks of the CMTS; what earlier walks stored stays.
  void RefreshCmts(const TrsPtr& myTrs) override;
  // Stores an answer of a direct modem reading; a key that no longer resolves, or a
  // value that does not convert, changes nothing.
  void HndCmSnmpResponse(const cSnmpMessage& myMessage) override;
  // Stores an answer of a CMTS walk and asks for the next row; raises when the answer
  // cannot be stored (no device, no variable, an interface index that is no 32-bit
  // integer, another value that is no 16-bit one) or does not advance its walk.
  void HndCmtsSnmpResponse(const TrsPtr& myTrs, const cSnmpMessage& myMessage) override;

  // A level given in tenths, as the dictionary shows docsIfDownChannelPower.
  static QString FormatTenthValue(qint32 InputValue);

  // The shown lists to keep up to date; nullptr: none.
  void SetRows(CmtsRows* rows) { rows_ = rows; }

  // The table entries the walks read.
  static QString DownstreamEntry();
  static QString UpstreamEntry();
  static QString SignalQualityEntry();
  static QString CmtsCmStatusEntry();
  static QString CmStatusEntry();

 private:
  void RefreshCm(const cCmInfo& myCm);
  // The first step of one table walk; each returns the first OID it asked for.
  QString SendDownstreamWalk(const QString& address, qint32 port, const QString& community, RequestPurpose purpose,
                             const QString& logicInfo);
  QString SendUpstreamWalk(const QString& address, qint32 port, const QString& community, RequestPurpose purpose,
                           const QString& logicInfo);
  QString SendSignalQualityWalk(const QString& address, qint32 port, const QString& community,
                                RequestPurpose purpose, const QString& logicInfo);
  QString SendCmtsCmStatusWalk(const QString& address, qint32 port, const QString& community,
                               RequestPurpose purpose, const QString& logicInfo);
  QString SendCmStatusWalk(const QString& address, qint32 port, const QString& community, RequestPurpose purpose,
                           const QString& logicInfo);
  QString sendWalk(const QString& entry, std::initializer_list<int> columns, const QString& address,
                   qint32 port, const QString& community, RequestPurpose purpose, const QString& logicInfo);
  static cSnmpVariablePtr NewWalkVariable(const QString& oid);
  void HandleChannelTableReply(const TrsPtr& trs, const cSnmpMessage& answer);
  void HandleCmTableReply(const TrsPtr& trs, const cSnmpMessage& answer);
  // The next step of a CMTS walk: the answer's OIDs asked for again.
  void sendNextStep(const cTrsInfo& trs, const cSnmpMessage& answer);
  // Raises when the answer's first variable does not go past the first OID its walk
  // asked for; that walk then ends.
  void checkAdvance(const cTrsInfo& trs, const cSnmpMessage& answer);
  static QString walkKey(const cTrsInfo& trs, RequestPurpose purpose);
  static ChannelPtr GetOrAddChannel(const TrsPtr& trs, qint32 ifIndex);
  bool StoreCm(const TrsPtr& trs, const cCmInfo& record, const QString& logicInfo);
  static CmPtr FindCmByLogicInfo(const QString& key);
  static void UpdateChannelNode(const cCmtsChannel& ch);
  static std::shared_ptr<cDirInfo> FindOrAddChannelDir(const cCmtsChannel& ch);

  SnmpEngine& engine_;
  CmtsRows* rows_ = nullptr;
  // The first OID of the step in flight of each CMTS walk, by CMTS and tag.
  QHash<QString, QString> asked_;
};
