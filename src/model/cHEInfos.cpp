#include "cHEInfos.h"

#include "HeTransports.h"
#include "RaisedError.h"

#include <QSet>
#include <QStringList>

namespace {

// Four dotted parts, each a number 0 to 255.
bool dottedAddress(const QString& text, quint32* value) {
  const QStringList parts = text.trimmed().split(QLatin1Char('.'));
  if (parts.size() != 4) return false;
  quint32 v = 0;
  for (const QString& p : parts) {
    bool ok = false;
    const uint b = p.toUInt(&ok);
    if (!ok || b > 255 || p.isEmpty() || !p.at(0).isDigit()) return false;
    v = (v << 8) | b;
  }
  *value = v;
  return true;
}

}  // namespace

std::shared_ptr<cHeInfo> cHEInfos::Add(const QString& HEIP) {
  if (items_.Contains(HEIP)) items_.RaiseDuplicate(HEIP, QStringLiteral("cHEInfos"));
  QSet<qint32> taken;
  for (const auto& he : items_) taken.insert(he->HeID);
  qint32 id = 1;
  while (taken.contains(id)) ++id;
  auto he = std::make_shared<cHeInfo>();
  he->HeID = id;
  he->HEIP = HEIP;
  items_.Insert(HEIP, he);
  changed();
  if (auto* transports = StationContext::Current().Get<HeTransports>()) transports->LoadHeManager(*he);
  return he;
}

void cHEInfos::Remove(const QString& HEIP) {
  const auto he = items_.Item(HEIP);
  if (!he) return;
  try {
    if (auto* transports = StationContext::Current().Get<HeTransports>()) transports->RemoveHeManager(*he);
  } catch (...) {
    // The head-end leaves all the same; its transport is the engine's to clean up.
  }
  items_.Remove(HEIP);
  changed();
}

void cHEInfos::Clear() {
  for (const auto& he : items_.Snapshot()) Remove(he->HEIP);
  ReflashHEIP.clear();
}

std::shared_ptr<cHeInfo> cHEInfos::GetHeByTrsIp(const QString& TrsIp) const {
  quint32 address = 0;
  if (!dottedAddress(TrsIp, &address)) return nullptr;
  for (const auto& he : items_) {
    quint32 mask = 0, segment = 0;
    if (!dottedAddress(he->HEMask, &mask) || !dottedAddress(he->Segment, &segment)) continue;
    if ((mask & segment) == (mask & address)) return he;
  }
  return nullptr;
}

cHEInfos& gHEInfos() {
  static cHEInfos instance;
  return instance;
}
