#pragma once
// The switches of the advanced settings, boxes 10 to 20 as the dialog numbers them.
#include <QString>
#include <array>

struct cAdvancedBox {
  bool On = false;
  // The stored text was no truth value: shown off and left as stored unless set.
  bool Unreadable = false;
  // Marker boxes: the value written while on (the station's reference hash), and a
  // reference to store with it (a marker defined or re-hashed at entry).
  QString SwitchValue;
  QString NewReference;
};

struct cAdvancedValues {
  static constexpr int kFirst = 10, kLast = 20;
  std::array<cAdvancedBox, kLast - kFirst + 1> Boxes;
  cAdvancedBox& Box(int index) { return Boxes.at(static_cast<size_t>(index - kFirst)); }
  const cAdvancedBox& Box(int index) const { return Boxes.at(static_cast<size_t>(index - kFirst)); }
};

// What the advanced switches show in the main window once applied.
struct cAdvancedMenus {
  bool mnuToolReport = false;
  bool GisMap = true;  // the map tab and the map menus (SetGisVisiable)
  bool mnuToolsLanguage = false;
  bool mnuCfgAlmPrpMdf = false;
  bool mnuHeDebug = false;
  bool operator==(const cAdvancedMenus&) const = default;
};
