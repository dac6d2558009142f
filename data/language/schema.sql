-- The language database: texts of both languages, keyed as the windows and modules ask.
-- Key columns are NOT NULL: SQLite holds NULLs in a key distinct, so a repeated row with
-- a NULL module name would pass the build and fail the program's load.
CREATE TABLE "Common" (
  "VarName" TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
  "VarCs" TEXT,
  "VarEn" TEXT
);
CREATE TABLE "Veltrim" (
  "ModName" TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  "VarName" TEXT NOT NULL COLLATE NOCASE,
  "VarCs" TEXT,
  "VarEn" TEXT,
  PRIMARY KEY ("ModName", "VarName")
);
CREATE TABLE "LibWorker" (
  "ModName" TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  "VarName" TEXT NOT NULL COLLATE NOCASE,
  "VarCs" TEXT,
  "VarEn" TEXT,
  PRIMARY KEY ("ModName", "VarName")
);
