#pragma once
// Start-up loading of the MIB dictionary from SysInfo.db through the shared record set.
#include <functional>

// Called with (row number from 1, row count) for every row loaded.
using MibLoadProgress = std::function<void(int row, int count)>;

// "Select * From MIB order by OID" into gMIBInfos, and every table entry
// (DataType 130) into gMibTables. A row without a usable OID, or whose OID is already
// loaded, is skipped; a null or malformed field is defaulted. Both are written to
// ErrFile.txt, and the loading goes on. Database failures reach the caller.
void LoadMibInfos(const MibLoadProgress& progress = {});
// The value lists of table MIBEnum into gMibEnums, in OID and value order; a row
// without a usable OID or value, or with a value already loaded, is logged and skipped.
void LoadMibEnums();
// Empties the dictionary: the objects, the table entries and the value lists.
void ReleaseMibs();
