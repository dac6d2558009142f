#include "cMibTable.h"

#include "cMIBInfos.h"

cMIBInfo* cMibTable::MIBInfo() const { return gMIBInfos().Item(TableOID); }
