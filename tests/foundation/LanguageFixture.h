#pragma once
// Language texts for the foundation tests: rows put straight into the loaded
// collections, or a small Language.db written into a temporary station folder.
#include "DbConnection.h"
#include "modlanguage.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <vector>

namespace langfixture {

struct Row {
  QString ModName, VarName, VarCs, VarEn;
};

// Replaces the program's loaded texts by these rows ("Common" rows have no ModName).
inline void SetTexts(const std::vector<Row>& appRows, const std::vector<Row>& commonRows = {}) {
  gAppLanguages() = cLanguages();
  gCommonLanguages() = cLanguages();
  for (const Row& r : appRows) {
    cLanguage* l = gAppLanguages().Add(r.ModName, r.VarName);
    l->VarCs = r.VarCs;
    l->VarEn = r.VarEn;
  }
  for (const Row& r : commonRows) {
    cLanguage* l = gCommonLanguages().Add(QString(), r.VarName);
    l->VarCs = r.VarCs;
    l->VarEn = r.VarEn;
  }
}

// Writes folder/Language.db with tables "Common", "Veltrim" and "LibWorker".
inline void WriteLanguageDb(const QString& folder, const std::vector<Row>& common,
                            const std::vector<Row>& veltrim, const std::vector<Row>& libWorker = {}) {
  DbConnection db;
  DbSource s;
  s.FilePath = QDir(folder).filePath(QStringLiteral("Language.db"));
  db.Open(s, true);
  db.Execute(QStringLiteral("CREATE TABLE \"Common\" (VarName TEXT, VarCs TEXT, VarEn TEXT)"));
  for (const char* t : {"Veltrim", "LibWorker"})
    db.Execute(QStringLiteral("CREATE TABLE \"%1\" (ModName TEXT, VarName TEXT, VarCs TEXT, VarEn TEXT)")
                   .arg(QLatin1String(t)));
  auto nullable = [](const QString& v) { return v.isNull() ? QVariant() : QVariant(v); };
  for (const Row& r : common)
    db.Execute(QStringLiteral("INSERT INTO \"Common\" VALUES (?, ?, ?)"),
               {nullable(r.VarName), nullable(r.VarCs), nullable(r.VarEn)});
  for (const auto& [table, rows] : {std::pair{"Veltrim", &veltrim}, std::pair{"LibWorker", &libWorker}})
    for (const Row& r : *rows)
      db.Execute(QStringLiteral("INSERT INTO \"%1\" VALUES (?, ?, ?, ?)").arg(QLatin1String(table)),
                 {nullable(r.ModName), nullable(r.VarName), nullable(r.VarCs), nullable(r.VarEn)});
  db.Close();
}

}  // namespace langfixture
