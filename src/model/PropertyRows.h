#pragma once
// The devices' analog alarm-property rows (TrsProperty) joined with the module each
// parameter belongs to (EntityPhy), as the bulk threshold editor reads them.
#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

struct PropertyRow {
  QString TrsIndex, Oid, Index, PhyDescr;
  qint32 PhyIndex = 0;
  std::array<qint32, 5> Values{};  // HIHI, HI, LO, LOLO, dead band as the device holds them
  QString Enable;                  // the enable bits as hex text ("" when none is stored)
};

// Every row, or only those of one parameter OID; in the order the database gives them.
std::vector<PropertyRow> ReadPropertyRows(const QString& oid = QString());
