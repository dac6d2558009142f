#include "frmSnmpSet.h"

#include "UiUnits.h"
#include "cMIBInfo.h"
#include "cMIBInfos.h"
#include "cMibEnums.h"
#include "DownStateImage.h"
#include "modPublicFunction.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>

namespace {

// The layout in twips, as the dialog was drawn.
constexpr int kFrameLeft = 120, kFrameTop = 120, kFrameWidth = 3795, kFrameMinHeight = 1935;
constexpr int kOptionLeft = 120, kOptionTop = 720, kOptionWidth = 3555;
constexpr int kFirstOptionTop = 120, kOptionStep = 240, kOptionHeight = 240;
constexpr int kButtonLeft = 4080, kButtonWidth = 1215, kButtonHeight = 375, kButtonStep = 460;
constexpr int kDialogWidth = 5460;

int px(int twips) { return UiUnits::TwipsToPixels(twips); }

QRect twipsRect(int left, int top, int width, int height) {
  return QRect(px(left), px(top), px(width), px(height));
}

const cMIBInfo& dictionaryEntry(const QString& oid) {
  const cMIBInfo* info = gMIBInfos().Item(oid);
  if (!info)
    throw std::runtime_error(("Object variable or With block variable not set: " + oid).toStdString());
  return *info;
}

}  // namespace

frmSnmpSet::frmSnmpSet(SnmpSetChannel& channel, QWidget* parent)
    : QDialog(parent), channel_(channel) {
  setObjectName(QStringLiteral("frmSnmpSet"));
  setWindowTitle(QStringLiteral("SnmpSetting"));
  fraMibName = new QGroupBox(QStringLiteral("Parameter Setting"), this);
  fraMibName->setObjectName(QStringLiteral("fraMibName"));
  lblValue = new QLabel(fraMibName);
  lblValue->setObjectName(QStringLiteral("lblValue"));
  lblValue->setGeometry(twipsRect(120, 330, 3195, 300));
  imgDown = new QLabel(fraMibName);
  imgDown->setObjectName(QStringLiteral("imgDown"));
  imgDown->setGeometry(twipsRect(3435, 360, 240, 240));
  lblStatus = new QLabel(this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  lblStatus->setWordWrap(true);
  lblStatus->setStyleSheet(QStringLiteral("color: #C00000"));
  txtValue = new QLineEdit(fraMibName);
  txtValue->setObjectName(QStringLiteral("txtValue"));
  txtValue->setGeometry(twipsRect(kOptionLeft, kOptionTop + 60, kOptionWidth, 330));
  fraOption = new QGroupBox(fraMibName);
  fraOption->setObjectName(QStringLiteral("fraOption"));
  fraOption->setFlat(true);

  const struct {
    QPushButton** button;
    const char* name;
    const char* caption;
  } buttons[] = {{&cmdRead, "cmdRead", "Read"},
                 {&cmdApply, "cmdApply", "Apply"},
                 {&cmdOK, "cmdOK", "OK"},
                 {&cmdCancel, "cmdCancel", "Cancel"}};
  int top = kFrameTop + 80;
  for (const auto& b : buttons) {
    *b.button = new QPushButton(QString::fromLatin1(b.caption), this);
    (*b.button)->setObjectName(QString::fromLatin1(b.name));
    (*b.button)->setGeometry(twipsRect(kButtonLeft, top, kButtonWidth, kButtonHeight));
    (*b.button)->setAutoDefault(false);
    top += kButtonStep;
  }
  cmdOK->setDefault(true);
  connect(cmdRead, &QPushButton::clicked, this, &frmSnmpSet::cmdRead_Click);
  connect(cmdApply, &QPushButton::clicked, this, &frmSnmpSet::cmdApply_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmSnmpSet::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmSnmpSet::cmdCancel_Click);
  connect(txtValue, &QLineEdit::textEdited, this, [this] { cmdApply->setEnabled(true); });

  layOut(kFrameMinHeight);
  fraOption->hide();
  channel_.Translate(this);
  setState(QStringLiteral("OK"));
}

frmSnmpSet::~frmSnmpSet() {
  if (attached_) channel_.Detach();
}

void frmSnmpSet::layOut(int frameHeightTwips) {
  fraMibName->setGeometry(twipsRect(kFrameLeft, kFrameTop, kFrameWidth, frameHeightTwips));
  lblStatus->setGeometry(twipsRect(kFrameLeft, kFrameTop + frameHeightTwips + 60, kDialogWidth - 2 * kFrameLeft, 450));
  setFixedSize(px(kDialogWidth), px(frameHeightTwips + 690));
}

void frmSnmpSet::setState(const QString& key) {
  state_ = key;
  if (key != QLatin1String("TimeOut")) lblStatus->clear();
  imgDown->setPixmap(DownStateImage(key));
}

bool frmSnmpSet::enumerated() const {
  const cMIBInfo* info = gMIBInfos().Item(target_.MibOid);
  return info && info->DataType == MibDataType::kEnumerated;
}

bool frmSnmpSet::stationKept() const {
  const cMIBInfo* info = gMIBInfos().Item(target_.MibOid);
  return info && info->Access == 5;
}

void frmSnmpSet::ShowSetting(const QString& IpAddress, const QString& strCommunityRead,
                             const QString& MibOid, const QString& MibIndex, const QString& DefaultValue) {
  ShowSettingWithCommunityWrite(IpAddress, strCommunityRead, strCommunityRead, MibOid, MibIndex, DefaultValue);
}

void frmSnmpSet::ShowSettingWithCommunityWrite(const QString& IpAddress, const QString& strCommunityRead,
                                               const QString& strCommunityWrite, const QString& MibOid,
                                               const QString& MibIndex, const QString& DefaultValue) {
  try {
    target_ = SnmpSetTarget{IpAddress, strCommunityRead, strCommunityWrite, MibOid, MibIndex};
    if (attached_) channel_.Detach();
    channel_.Attach(this, target_);
    attached_ = true;
    showValueControls(DefaultValue);
    const bool macKey = IsMacHex(strCommunityRead) || strCommunityRead.startsWith(QLatin1String("0X"));
    setWindowTitle(QLatin1Char('[') + (macKey ? strCommunityRead : IpAddress) + QStringLiteral("]-Setting"));
    fraMibName->setTitle(channel_.ObjectCaption(target_));
    updateApplyState();
    if (stationKept()) {
      cmdRead->setEnabled(false);
    } else {
      cmdRead->setEnabled(true);
      cmdRead_Click();
    }
  } catch (...) {
    channel_.ShowError();
  }
}

void frmSnmpSet::showValueControls(const QString& DefaultValue) {
  lblValue->setText(DefaultValue);
  const cMIBInfo& info = dictionaryEntry(target_.MibOid);
  if (info.DataType == MibDataType::kEnumerated) {
    fillOptionList(DefaultValue);
    txtValue->hide();
    fraOption->show();
  } else {
    txtValue->setText(DefaultValue);
    txtValue->selectAll();
    txtValue->show();
    fraOption->hide();
    layOut(kFrameMinHeight);
  }
}

void frmSnmpSet::fillOptionList(const QString& DefaultValue) {
  for (QRadioButton* b : optValue) delete b;
  optValue.clear();
  const cMibEnumItems* items = gMibEnums().Find(target_.MibOid);
  int chosen = 0;
  int i = 0;
  if (items) {
    for (const auto& item : *items) {
      auto* b = new QRadioButton(item->DspName(), fraOption);
      b->setObjectName(QStringLiteral("optValue"));
      b->setProperty("Index", i);
      b->setProperty("Tag", QString::number(item->EValue));
      b->setGeometry(twipsRect(120, kFirstOptionTop + i * kOptionStep, kOptionWidth - 240, kOptionHeight));
      b->installEventFilter(this);
      connect(b, &QRadioButton::clicked, this, [this] { cmdApply->setEnabled(true); });
      b->show();
      if (b->text() == DefaultValue) chosen = i;
      optValue.push_back(b);
      ++i;
    }
  }
  if (!optValue.empty()) optValue[static_cast<size_t>(chosen)]->setChecked(true);
  const int lastTop = kFirstOptionTop + (i > 0 ? i - 1 : 0) * kOptionStep;
  const int optionHeight = lastTop + 315;
  fraOption->setGeometry(twipsRect(kOptionLeft, kOptionTop, kOptionWidth, optionHeight));
  layOut(qMax(optionHeight + 1140, kFrameMinHeight));
}

qint16 frmSnmpSet::SelectedOptionValue() const {
  for (const QRadioButton* b : optValue)
    if (b->isChecked()) return static_cast<qint16>(b->property("Tag").toString().toInt());
  return 0;
}

void frmSnmpSet::updateApplyState() {
  // A single-valued enumeration cannot be changed by a click, so Apply stays open.
  cmdApply->setEnabled(enumerated() && optValue.size() == 1);
}

bool frmSnmpSet::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (QRadioButton* b : optValue)
      if (watched == b) {
        // The double click's first click has chosen the option.
        b->setChecked(true);
        cmdApply->setEnabled(true);
        cmdOK_Click();
        return true;
      }
  }
  return QDialog::eventFilter(watched, event);
}

void frmSnmpSet::cmdRead_Click() {
  try {
    setState(QStringLiteral("Go"));
    channel_.Read(target_);
  } catch (...) {
    channel_.ShowError();
  }
}

void frmSnmpSet::cmdApply_Click() {
  try {
    const QString value = !fraOption->isHidden() ? QString::number(SelectedOptionValue())
                              : channel_.ValueOfText(target_.MibOid, txtValue->text());
    if (stationKept()) {
      if (channel_.Keep(target_, value)) {
        lblValue->setText(fraOption->isHidden() ? txtValue->text() : chosenCaption());
        setState(QStringLiteral("OK"));
      }
    } else {
      channel_.Write(target_, value);
      setState(QStringLiteral("Go"));
    }
    updateApplyState();
  } catch (...) {
    channel_.ShowError();
  }
}

void frmSnmpSet::cmdOK_Click() {
  if (cmdApply->isEnabled()) cmdApply_Click();
  accept();
}

void frmSnmpSet::cmdCancel_Click() { reject(); }

void frmSnmpSet::done(int result) {
  // Answers that arrive after closing are not this dialog's any more.
  if (attached_) {
    channel_.Detach();
    attached_ = false;
  }
  QDialog::done(result);
}

void frmSnmpSet::ShowAnswer(const QString& displayValue) {
  setState(QStringLiteral("OK"));
  lblValue->setText(displayValue);
  updateApplyState();
}

void frmSnmpSet::ShowFailure(const QString& reason) {
  setState(QStringLiteral("TimeOut"));
  lblStatus->setText(reason);
  // The value stays as it was; the operator may apply again.
  cmdApply->setEnabled(true);
}

QString frmSnmpSet::chosenCaption() const {
  for (const QRadioButton* b : optValue)
    if (b->isChecked()) return b->text();
  return QString();
}

void frmSnmpSet::ShowTimeOut() {
  cmdApply->setEnabled(true);
  setState(QStringLiteral("TimeOut"));
}
