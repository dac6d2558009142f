#pragma once
// The query frame of the main window's left pane (fraQuery, tab 1 of tabLeft): what to
// look for (devices or head-ends), a device key, a part of a device name and a state;
// the search lists the matching devices below the tree's selected node in the device
// list. The frame builds its controls; the main window places it and keeps their
// names for translation.
#include <QFrame>
#include <QtGlobal>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class cDeviceList;
class cDeviceTree;

class DeviceSearch : public QFrame {
  Q_OBJECT
 public:
  DeviceSearch(cDeviceTree& tree, cDeviceList& list, QTabWidget& tabRight, QWidget* parent = nullptr);

  // The arguments of the device list's search for a state choice (cboUseState's item).
  struct StateChoice {
    bool AllStates, StateFilter;
    qint32 StateValue;
    bool StateMatch;
  };
  // Items 0 to 5; nullptr outside.
  static const StateChoice* StateChoiceOf(int item);

  // Empties the texts, resets both choices and shows the head-end of the selected node.
  void InitQueryFrame();
  void cmdSerch_Click();
  void cmdStop_Click();

  QGroupBox* fraSerch;
  QComboBox* cboSerch;
  QLineEdit* txtSerch0;  // a device key, exactly
  QLineEdit* txtSerch1;  // a part of the name
  QComboBox* cboUseState;
  QComboBox* cboHE;
  QLabel* lblSerch[4];
  QPushButton* cmdSerch;
  QPushButton* cmdStop;

 private:
  cDeviceTree& tree_;
  cDeviceList& list_;
  QTabWidget& tabRight_;
};
