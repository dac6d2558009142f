#pragma once
// The window of the RF channel level chart: the chart, filling the window 60 twips from
// its edges, and an Exit button (Esc too) in front of it. Its texts are fixed, the same
// in both languages. Made for each showing.
#include <QDialog>

class ChanelMap;
class QPushButton;
class cRfChannelS;

class frmRfChannelTester : public QDialog {
  Q_OBJECT

 public:
  explicit frmRfChannelTester(QWidget* parent = nullptr);
  // Captions the window "RfChannelS - " and the title and draws the list.
  void ShowMap(const cRfChannelS& channels, const QString& title);

  ChanelMap* ChanelMap1 = nullptr;
  QPushButton* cmdCancel = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
