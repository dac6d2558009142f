#include "frmTypeDefault.h"

#include "DialogButtons.h"
#include "DialogHooks.h"
#include "ModFunction.h"
#include "RaisedError.h"
#include "StationFolder.h"
#include "TranslateForm.h"
#include "cDba.h"
#include "cDeviceIcons.h"
#include "cTrsType.h"
#include "frmPicOpen.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPictureSide = 160;

}  // namespace

frmTypeDefault::frmTypeDefault(frmPicOpen& chooser, QWidget* parent) : QDialog(parent), chooser_(chooser) {
  setObjectName(QStringLiteral("frmTypeDefault"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("类型默认设置"));
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  picType = new QLabel(this);
  picType->setObjectName(QStringLiteral("picType"));
  picType->setFixedSize(36, 36);
  picType->setAlignment(Qt::AlignCenter);
  grid->addWidget(picType, 0, 0, 2, 1);
  lblInfo0 = new QLabel(QStringLiteral("类型"), this);
  lblInfo0->setObjectName(QStringLiteral("lblInfo"));
  lblInfo0->setProperty("Index", 0);
  txtInfo0 = new QLineEdit(this);
  txtInfo0->setObjectName(QStringLiteral("txtInfo"));
  txtInfo0->setProperty("Index", 0);
  txtInfo0->setReadOnly(true);
  lblInfo0->setBuddy(txtInfo0);
  lblInfo1 = new QLabel(QStringLiteral("默认型号"), this);
  lblInfo1->setObjectName(QStringLiteral("lblInfo"));
  lblInfo1->setProperty("Index", 1);
  txtInfo1 = new QLineEdit(this);
  txtInfo1->setObjectName(QStringLiteral("txtInfo"));
  txtInfo1->setProperty("Index", 1);
  lblInfo1->setBuddy(txtInfo1);
  grid->addWidget(lblInfo0, 0, 1);
  grid->addWidget(txtInfo0, 0, 2);
  grid->addWidget(lblInfo1, 1, 1);
  grid->addWidget(txtInfo1, 1, 2);
  grid->setColumnStretch(2, 1);
  top->addLayout(grid);
  auto* pictureRow = new QHBoxLayout;
  picUnit = new QLabel(this);
  picUnit->setObjectName(QStringLiteral("picUnit"));
  picUnit->setFrameShape(QFrame::StyledPanel);
  picUnit->setFixedSize(kPictureSide, kPictureSide);
  picUnit->setAlignment(Qt::AlignCenter);
  pictureRow->addWidget(picUnit);
  auto* side = new QVBoxLayout;
  cmdImg = new QPushButton(QStringLiteral("图片..."), this);
  cmdImg->setObjectName(QStringLiteral("cmdImg"));
  cmdImg->setAutoDefault(false);
  side->addWidget(cmdImg);
  side->addStretch();
  const DialogButtons closing = DialogButtons::OkCancel(this, side);
  cmdOK = closing.cmdOK;
  cmdCancel = closing.cmdCancel;
  pictureRow->addLayout(side);
  top->addLayout(pictureRow);
  connect(cmdImg, &QPushButton::clicked, this, [this] { cmdImg_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  TranslateForm(this);
}

QString frmTypeDefault::PictureFolder() { return StationFolder::FilePath(QStringLiteral("DvcPic")); }

void frmTypeDefault::ShowType(const std::shared_ptr<cTrsType>& MyType) {
  type_ = MyType;
  if (!type_) return;
  txtInfo0->setText(type_->TypeName());
  txtInfo1->setText(type_->VerName);
  picType->setPixmap(QPixmap::fromImage(gDeviceIcons().Image32(type_->Icon + QStringLiteral(",4"))));
  ShowTypePicture(type_->Image);
}

void frmTypeDefault::ShowTypePicture(const QString& FileName) {
  picUnitTag = FileName;
  QImage picture;
  if (!FileName.isEmpty()) {
    QImageReader reader(QDir(PictureFolder()).filePath(FileName));
    reader.setAutoTransform(true);
    picture = reader.read();
  }
  if (picture.isNull()) {
    picUnit->clear();
    picUnitTag.clear();
    return;
  }
  picUnit->setPixmap(QPixmap::fromImage(
      picture.scaled(picUnit->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void frmTypeDefault::cmdImg_Click() {
  chooser_.ShowOpenPic(PictureFolder());
  if (!chooser_.IsCancel) ShowTypePicture(chooser_.FileName);
}

void frmTypeDefault::cmdOK_Click() {
  if (!type_) {
    reject();
    return;
  }
  // The record changes only once its row took the change.
  cTrsType changed = *type_;
  changed.VerName = txtInfo1->text();
  changed.Image = picUnitTag;
  try {
    gDba().TypeSave(changed);
  } catch (const RaisedError& e) {
    MsgBoxEx(e.Description, MsgBoxStyle::kOkOnly | MsgBoxStyle::kExclamation, QString());
    return;
  }
  *type_ = changed;
  accept();
}
