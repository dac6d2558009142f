#pragma once
// The head-end windows the station installs (HeadEndWindows): the head-end property
// window over the engine and the head-end service. The windows of this service not
// built yet say so in the status text, as the main window does without a service.
#include "HeadEndWindows.h"

class HeDetection;
class SnmpEngine;

class StationHeadEndWindows : public HeadEndWindows {
 public:
  StationHeadEndWindows(SnmpEngine& engine, HeDetection& service);

  std::optional<NewTransponder> AskIpTransponder(QWidget* owner) override;
  void ShowTrsListNew(qint32 ParentDirId, QWidget* owner) override;
  void ShowAgentAdd(cHeInfo& he, QWidget* owner) override;
  void ShowHecSnap(const QString& RemoteIP, QWidget* owner) override;
  void NewTrsSpHaoLandOs(qint32 ParentDirId, const QString& TrsIndex, const QString& CommunityRead,
                         const QString& CommunityWrite) override;
  bool ShowHE(cTrsInfo& device, QWidget* owner) override;

 private:
  SnmpEngine& engine_;
  HeDetection& service_;
};
