#pragma once
// What the meter panel's gauge and lamp share: their fixed size, the parameter they
// show (MibOid, MibIndex), the button coloured by the alarm state that raises
// SetAlarmClick, and the parameter's name with its index. Sizes in twips.
#include <QString>
#include <QWidget>

class QPushButton;

class PanelItem : public QWidget {
  Q_OBJECT

 public:
  // The control's own size, whatever an owner asks.
  static constexpr int kWidth = 3645;
  static constexpr int kHeight = 885;

  QString MibOid;
  QString MibIndex;

  QPushButton* cmdSet = nullptr;

 signals:
  void SetAlarmClick(const QString& MibOid, const QString& MibIndex);

 protected:
  // The control named objectName; its button buttonHeight twips high with that tool
  // tip, in the colour buttonColour (&H00BBGGRR).
  PanelItem(const QString& objectName, int buttonHeight, const QString& buttonTip, quint32 buttonColour,
            QWidget* parent);

  void setButtonColour(quint32 colour);
  // The name with its index after it in brackets, unless the index is "0".
  QString indexedName(const QString& name) const;
};
