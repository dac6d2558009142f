#include "ModelLoaders.h"

#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cMIBInfos.h"
#include "cMibEnums.h"
#include "cMibTables.h"
#include "cTrsInfos.h"
#include "cTrsTypeS.h"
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
  gTrsInfos().Clear();
  gHEInfos().Clear();
  gDirInfos().Clear();
  gTrsTypeS().Clear();
  gMIBInfos().Clear();
  gMibTables().Clear();
  gMibEnums().Clear();
}
