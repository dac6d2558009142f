#include "ModelLoaders.h"

#include "modLoadMib.h"

ModelLoaders ModelLoaders::Default() {
  ModelLoaders l;
  l.LoadMibInfos = [] { ::LoadMibInfos(); };
  l.LoadMibEnums = [] { ::LoadMibEnums(); };
  // The device model's loaders join here as the model gains them.
  l.LoadTrsTypes = [] {};
  l.LoadHeInfos = [] {};
  l.LoadTrsInfos = [](const Progress&) {};
  l.LoadDirInfos = [] {};
  return l;
}
