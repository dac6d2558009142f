#pragma once
// The loading steps of the start-up, in one place: the dictionary and device types
// from the system database, then head-ends, devices and directory nodes from the
// network database. The devices' step reports its progress (row, count) for the
// splash window's bar. Tests replace steps to drive the start-up.
#include <functional>

struct ModelLoaders {
  using Progress = std::function<void(int row, int count)>;
  std::function<void()> LoadMibInfos;
  std::function<void()> LoadMibEnums;
  std::function<void()> LoadTrsTypes;
  std::function<void()> LoadHeInfos;
  std::function<void(const Progress&)> LoadTrsInfos;
  std::function<void()> LoadDirInfos;

  // The program's own loaders.
  static ModelLoaders Default();
};

// Empties the model's collections and the dictionary (the end of a run).
void ReleaseModel();
