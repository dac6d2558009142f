#include "OEMVariables.h"

#include "RaisedError.h"

namespace {

QString keyOf(const QString& name) { return name.toCaseFolded(); }

[[noreturn]] void raiseAbsent() {
  throw RaisedError(kErrInvalidArgument, QStringLiteral("OEMVariables"),
                    QStringLiteral("Invalid procedure call or argument"));
}

}  // namespace

OEMVariable* OEMVariables::Add(const OEMVariable& variable) {
  const QString key = keyOf(variable.VarName);
  if (byKey_.contains(key))
    throw RaisedError(kErrDuplicateKey, QStringLiteral("OEMVariables"),
                      QStringLiteral("This key is already associated with an element of this collection"));
  auto row = std::make_shared<OEMVariable>(variable);
  rows_.append(row);
  byKey_.insert(key, row.get());
  return row.get();
}

OEMVariable* OEMVariables::Item(const QString& key) const { return byKey_.value(keyOf(key), nullptr); }

OEMVariable* OEMVariables::Item(int position) const {
  if (position < 1 || position > rows_.size()) return nullptr;
  return rows_[position - 1].get();
}

int OEMVariables::Count() const { return static_cast<int>(rows_.size()); }

void OEMVariables::Remove(const QString& key) {
  OEMVariable* v = Item(key);
  if (!v) raiseAbsent();
  byKey_.remove(keyOf(key));
  rows_.removeIf([v](const std::shared_ptr<OEMVariable>& r) { return r.get() == v; });
}

void OEMVariables::Remove(int position) {
  OEMVariable* v = Item(position);
  if (!v) raiseAbsent();
  Remove(v->VarName);
}

QVector<const OEMVariable*> OEMVariables::Items() const {
  QVector<const OEMVariable*> out;
  out.reserve(rows_.size());
  for (const auto& r : rows_) out.append(r.get());
  return out;
}
