-- SysInfo.db: the MIB dictionary (MIB, MIBEnum) and the device types (TrsType).
-- The keys refuse a duplicate OID, a duplicate named value and a duplicate type;
-- an object must carry a name.
CREATE TABLE "MIB" (
  "OID" TEXT NOT NULL PRIMARY KEY,
  "OIDName" TEXT NOT NULL CHECK (length(trim("OIDName")) > 0),
  "DataType" INTEGER NOT NULL,
  "Access" INTEGER NOT NULL,
  "Advance" INTEGER NOT NULL,
  "MaxValue" REAL NOT NULL,
  "MinValue" REAL NOT NULL,
  "DspEnable" INTEGER NOT NULL,
  "Description" TEXT,
  "Scale" REAL NOT NULL,
  "Actived" INTEGER NOT NULL,
  "DspName" TEXT NOT NULL CHECK (length(trim("DspName")) > 0),
  "EngName" TEXT NOT NULL CHECK (length(trim("EngName")) > 0)
);
CREATE TABLE "MIBEnum" (
  "OID" TEXT NOT NULL,
  "EValue" INTEGER NOT NULL CHECK ("EValue" BETWEEN -32768 AND 32767),
  "EName" TEXT,
  "DspName" TEXT,
  "EngName" TEXT,
  PRIMARY KEY ("OID", "EValue")
);
CREATE TABLE "TrsType" (
  "TrsTypeID" INTEGER NOT NULL PRIMARY KEY,
  "TrsTypeName" TEXT NOT NULL,
  "TypeNameEn" TEXT NOT NULL,
  "Icon" TEXT NOT NULL,
  "IsManaged" INTEGER NOT NULL,
  "Level" INTEGER NOT NULL,
  "scteHmsOID" TEXT,
  "nscrtvOID" TEXT,
  "VerName" TEXT,
  "Image" TEXT
);
