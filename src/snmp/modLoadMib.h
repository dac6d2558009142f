#pragma once
// Start-up loading of the MIB dictionary from SysInfo.db through the shared record set.
#include <functional>

// Called with (row number from 1, row count) for every row loaded.
using MibLoadProgress = std::function<void(int row, int count)>;

// "Select * From MIB order by OID" into gMIBInfos, and every table entry
// (DataType 130) into gMibTables. A Null OID or OIDName, a Null number and a
// duplicate OID raise to the caller; the rows before stay loaded.
void LoadMibInfos(const MibLoadProgress& progress = {});
// The value lists of table MIBEnum into gMibEnums, in OID and value order.
void LoadMibEnums();
