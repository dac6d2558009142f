#pragma once
// One section of the report design and the controls placed in it. Distances are in
// twips (1/1440 inch), measured from the section's top left corner.
#include <QColor>
#include <QString>
#include <vector>

namespace Mirolet {

struct RptControl {
  enum class Kind { Label, TextBox, Line, PageCount, PageNumber, RecordCount };
  enum class Face { Text, Bold, Title };

  QString Name;
  Kind Type = Kind::Label;
  double Left = 0, Top = 0, Width = 0, Height = 0;
  QString Caption;
  bool Visible = true;
  Face Font = Face::Text;
  Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
  QColor BackColor;    // invalid: nothing behind the text
  int DataField = -1;  // a text box's model column
  bool CanGrow = false;
};

struct RptSection {
  QString Name;
  double Height = 0;
  std::vector<RptControl> Controls;

  // The named control; a name the design lacks raises error 9.
  RptControl& Control(const QString& name);
  const RptControl& Control(const QString& name) const;
  // The height the section takes on a page: its own, grown to hold its visible controls.
  double GrownHeight() const;
};

}  // namespace Mirolet
