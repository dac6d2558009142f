-- The language database: texts of both languages, keyed as the windows and modules ask.
CREATE TABLE "Common" (
  "VarName" TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
  "VarCs" TEXT,
  "VarEn" TEXT
);
CREATE TABLE "Veltrim" (
  "ModName" TEXT COLLATE NOCASE,
  "VarName" TEXT NOT NULL COLLATE NOCASE,
  "VarCs" TEXT,
  "VarEn" TEXT,
  PRIMARY KEY ("ModName", "VarName")
);
CREATE TABLE "LibWorker" (
  "ModName" TEXT COLLATE NOCASE,
  "VarName" TEXT NOT NULL COLLATE NOCASE,
  "VarCs" TEXT,
  "VarEn" TEXT,
  PRIMARY KEY ("ModName", "VarName")
);
