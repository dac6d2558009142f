#include "frmPicOpen.h"

#include "DialogButtons.h"
#include "DialogHooks.h"
#include "ModFunction.h"
#include "TranslateForm.h"
#include "modlanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmPicOpen")

namespace {

constexpr int kPreviewSide = 240;

}  // namespace

const QStringList& frmPicOpen::Patterns() {
  // JPEG and WMF, and the PNG and BMP pictures the station draws for itself.
  static const QStringList patterns{QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.wmf"),
                                    QStringLiteral("*.png"), QStringLiteral("*.bmp")};
  return patterns;
}

frmPicOpen::frmPicOpen(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPicOpen"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("打开文件"));
  auto* top = new QHBoxLayout(this);
  File1 = new QListWidget(this);
  File1->setObjectName(QStringLiteral("File1"));
  File1->setMinimumSize(220, kPreviewSide);
  top->addWidget(File1, 1);
  auto* right = new QVBoxLayout;
  Picture1 = new QFrame(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setFrameShape(QFrame::StyledPanel);
  Picture1->setFixedSize(kPreviewSide, kPreviewSide);
  img = new QLabel(Picture1);
  img->setObjectName(QStringLiteral("img"));
  img->setAlignment(Qt::AlignCenter);
  img->setGeometry(2, 2, kPreviewSide - 4, kPreviewSide - 4);
  right->addWidget(Picture1);
  chkImg = new QCheckBox(QStringLiteral("预览"), this);
  chkImg->setObjectName(QStringLiteral("chkImg"));
  chkImg->setChecked(true);
  right->addWidget(chkImg);
  right->addStretch();
  auto* buttons = new QHBoxLayout;
  const DialogButtons closing = DialogButtons::OkCancel(this, buttons, QStringLiteral("打开"));
  cmdOK = closing.cmdOK;
  cmdCancel = closing.cmdCancel;
  right->addLayout(buttons);
  top->addLayout(right);

  connect(cmdOK, &QPushButton::clicked, this, [this] {
    IsCancel = false;
    accept();
  });
  connect(File1, &QListWidget::itemDoubleClicked, this, [this] {
    IsCancel = false;
    accept();
  });
  // Esc and the close box answer as Cancel.
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(this, &QDialog::rejected, this, [this] { IsCancel = true; });
  connect(File1, &QListWidget::itemClicked, this, [this] { File1_Click(); });
  connect(File1, &QListWidget::currentRowChanged, this, [this] { File1_Click(); });
  connect(chkImg, &QCheckBox::clicked, this, [this] { chkImg_Click(); });
  TranslateForm(this);
}

void frmPicOpen::setFolder(const QString& folder) {
  folder_ = folder;
  listed_ = true;
  const QSignalBlocker quiet(File1);
  File1->clear();
  const QStringList names =
      QDir(folder).entryList(Patterns(), QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
  File1->addItems(names);
}

QString frmPicOpen::selectedName() const {
  const QListWidgetItem* item = File1->currentItem();
  return item && item->isSelected() ? item->text() : QString();
}

void frmPicOpen::ShowOpenPic(const QString& FilePath) {
  const QFileInfo dir(FilePath);
  if (!dir.isDir() || !dir.isReadable() || !QDir(FilePath).isReadable()) {
    MsgBoxEx(LangText(1) + FilePath + QLatin1Char('\''), MsgBoxStyle::kOkOnly, QString());
    IsCancel = true;
    return;
  }
  if (!listed_ || QDir::cleanPath(FilePath) != QDir::cleanPath(folder_)) {
    clearPreview();
    setFolder(FilePath);
  }
  exec();
  FileName = selectedName();
}

void frmPicOpen::File1_Click() {
  if (chkImg->isChecked()) ShowPreview();
}

void frmPicOpen::chkImg_Click() {
  if (chkImg->isChecked())
    ShowPreview();
  else
    clearPreview();
}

void frmPicOpen::clearPreview() { img->clear(); }

void frmPicOpen::ShowPreview() {
  const QString name = selectedName();
  if (name.isEmpty()) return;
  QApplication::setOverrideCursor(Qt::BusyCursor);
  QImageReader reader(QDir(folder_).filePath(name));
  reader.setAutoTransform(true);
  const QImage picture = reader.read();
  QApplication::restoreOverrideCursor();
  if (picture.isNull()) {
    FileName.clear();
    clearPreview();
    return;
  }
  img->setPixmap(QPixmap::fromImage(picture.scaled(img->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
