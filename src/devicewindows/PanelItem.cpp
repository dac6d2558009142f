#include "PanelItem.h"

#include "UiUnits.h"

#include <QPushButton>

PanelItem::PanelItem(const QString& objectName, int buttonHeight, const QString& buttonTip, quint32 buttonColour,
                     QWidget* parent)
    : QWidget(parent) {
  setObjectName(objectName);
  setFixedSize(UiUnits::TwipsToPixels(kWidth), UiUnits::TwipsToPixels(kHeight));
  cmdSet = new QPushButton(this);
  cmdSet->setObjectName(QStringLiteral("cmdSet"));
  cmdSet->setGeometry(UiUnits::TwipsRect(120, 540, 255, buttonHeight));
  cmdSet->setFocusPolicy(Qt::TabFocus);
  cmdSet->setAutoDefault(false);
  cmdSet->setToolTip(buttonTip);
  setButtonColour(buttonColour);
  connect(cmdSet, &QPushButton::clicked, this, [this] { emit SetAlarmClick(MibOid, MibIndex); });
}

void PanelItem::setButtonColour(quint32 colour) {
  cmdSet->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #404040; }")
                            .arg(UiUnits::ColorFromBgr(colour).name()));
}

QString PanelItem::indexedName(const QString& name) const {
  return MibIndex != QLatin1String("0") ? name + QLatin1Char('[') + MibIndex + QLatin1Char(']') : name;
}
