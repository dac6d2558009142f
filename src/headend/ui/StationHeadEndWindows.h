#pragma once
// The head-end windows of the station program, over its engine and the head-end service:
// the head-end property window, the dialogs that add transponders (by address, behind a
// head-end, by a scan of a segment), the optical switch's rule, the HEC monitoring
// centre and the controllers' remote debugging.
#include "HeadEndWindows.h"

#include <memory>

class HeDetection;
class SnmpEngine;
class frmTrsNew;

class StationHeadEndWindows : public HeadEndWindows {
 public:
  StationHeadEndWindows(SnmpEngine& engine, HeDetection& service);
  ~StationHeadEndWindows() override;

  // ---- Adding transponders ----
  std::optional<NewTransponder> AskIpTransponder(QWidget* owner) override;
  void ShowTrsListNew(qint32 ParentDirId, QWidget* owner) override;
  void ShowAgentAdd(cHeInfo& he, QWidget* owner) override;
  void NewTrsSpHaoLandOs(qint32 ParentDirId, const QString& TrsIndex, const QString& CommunityRead,
                         const QString& CommunityWrite) override;

  // ---- The HEC monitoring centre ----
  void ShowHecSnap(const QString& RemoteIP, QWidget* owner) override;

  // ---- The head-end property window ----
  bool ShowHE(cTrsInfo& device, QWidget* owner) override;

  // ---- Remote debugging ----
  void ShowHecDebug(const QString& HEIP, const QString& HecName, QWidget* owner) override;
  void ShowHechDebug(const QString& HEIP, const QString& HecName, QWidget* owner) override;

 private:
  SnmpEngine& engine_;
  HeDetection& service_;
  // Hidden between uses, never unloaded: it is filled again at every showing.
  std::unique_ptr<frmTrsNew> trsNew_;
};
