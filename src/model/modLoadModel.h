#pragma once
// Start-up loading of the device types (from SysInfo.db) and of the network (head-ends,
// devices, directory nodes) into the model's collections, each table in one pass over
// a result of its own. A null or malformed value is written to ErrFile.txt and the
// field defaulted, or the row skipped when its key is unusable or already loaded;
// nothing of one row ends the start-up. Database failures reach the caller.
#include <functional>

// Called with (row number from 1, row count) for every row loaded.
using LoadProgress = std::function<void(int row, int count)>;

// "Select * From TrsType order By TrsTypeID" into gTrsTypeS.
void LoadTrsTypes();
// "Select * from HEInfo Order By HEIP" into gHEInfos; each head-end gets its
// transport as it is added.
void LoadHeInfos();
// "Select * FROM TrsInfo ORDER BY TrsIndex" into gTrsInfos. An empty table reports
// no progress.
void LoadTrsInfos(const LoadProgress& progress = {});
// "select * from DirInfo Order by DirID" into gDirInfos; nodes without a place on the
// map (null coordinates) are placed on a grid where no other node stands and stored
// there once; then, when the upgrade has just added DirInfo.DirType, FixDirTypes.
void LoadDirInfos(const LoadProgress& progress = {});
// Gives every loaded node its kind from what it stands for and where it lies, and
// stores each node, in one transaction. Running it again changes nothing.
void FixDirTypes();
// Empties the collections the loaders fill: devices, head-ends, directory nodes and
// device types.
void ReleaseNetwork();
