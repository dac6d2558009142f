#include "ModelLoaders.h"

#include "modLoadMib.h"
#include "modLoadModel.h"

ModelLoaders ModelLoaders::Default() {
  ModelLoaders l;
  l.LoadMibInfos = [] { ::LoadMibInfos(); };
  l.LoadMibEnums = [] { ::LoadMibEnums(); };
  l.LoadTrsTypes = [] { ::LoadTrsTypes(); };
  l.LoadHeInfos = [] { ::LoadHeInfos(); };
  l.LoadTrsInfos = [](const Progress& progress) { ::LoadTrsInfos(progress); };
  l.LoadDirInfos = [] { ::LoadDirInfos(); };
  return l;
}

void ReleaseModel() {
  ReleaseNetwork();
  ReleaseMibs();
}
