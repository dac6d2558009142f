#pragma once
// The records of the OEM information file, keyed by name without regard to case,
// kept in the order they were added.
#include "OEMVariable.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <memory>

class OEMVariables {
 public:
  // Stores the record under its VarName and returns it; a name already present (in
  // any letter case) raises the duplicate-key error.
  OEMVariable* Add(const OEMVariable& variable);
  // The record by name, or by 1-based position; nullptr when absent.
  OEMVariable* Item(const QString& key) const;
  OEMVariable* Item(int position) const;
  int Count() const;
  // Raises the invalid-argument error for an absent record.
  void Remove(const QString& key);
  void Remove(int position);
  // The records in insertion order.
  QVector<const OEMVariable*> Items() const;

 private:
  QVector<std::shared_ptr<OEMVariable>> rows_;
  QHash<QString, OEMVariable*> byKey_;
};
