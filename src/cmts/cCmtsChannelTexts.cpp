#include "cCmtsChannelTexts.h"

#include "cCmtsChannel.h"
#include "cDirInfo.h"
#include "cRsCmts.h"
#include "cTrsInfo.h"

QString cCmtsChannelTexts::ChannelDirText(const cDirInfo& channelDir) {
  const auto parent = channelDir.ParentDir();
  const auto trs = parent ? parent->IncludedTrs() : nullptr;
  if (!trs) return channelDir.DirName;
  bool ok = false;
  const qint32 ifIndex = channelDir.DirName.trimmed().toInt(&ok);
  if (!ok) return channelDir.DirName;
  for (const auto& ch : trs->CmtsChannelCol) {
    if (ch->IfIndex != ifIndex) continue;
    if (ch->ChannelIdDown == -1) return QString::number(ch->IfIndex);
    return ch->GetChannelName() + QLatin1Char('[') + cRsCmts::FormatTenthValue(ch->DownChannelPower) +
           QStringLiteral("dBmV]") + QString::number(ch->CmCountOnline) + QLatin1Char('/') +
           QString::number(ch->GetCmCountAll());
  }
  return channelDir.DirName;
}
