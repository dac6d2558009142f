#include "frmSplash.h"

#include "ModFunction.h"
#include "OEMInfo.h"
#include "QVADO2.h"
#include "StartUp.h"
#include "StationFolder.h"
#include "StationRights.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "cCrtInfo.h"
#include "cIniFile.h"
#include "modErr.h"
#include "modlanguage.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVersionNumber>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmSplash")

namespace {
constexpr int kLogoBoxLeft = 120, kLogoBoxWidth = 1300;
}

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmSplash"));
  setFixedSize(520, 300);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(246, 248, 252));
  setPalette(pal);

  OEMInfo1 = new OEMInfo(this);
  OEMInfo1->setObjectName(QStringLiteral("OEMInfo1"));
  OEMInfo1->hide();
  picLogo = new QLabel(this);
  picLogo->setObjectName(QStringLiteral("picLogo"));
  picLogo->hide();

  Frame1 = new QFrame(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setFrameShape(QFrame::StyledPanel);
  Frame1->setGeometry(8, 8, width() - 16, height() - 16);
  imgLogo = new QLabel(Frame1);
  imgLogo->setObjectName(QStringLiteral("imgLogo"));
  imgLogo->setScaledContents(true);
  lblProductName = new QLabel(Frame1);
  lblProductName->setObjectName(QStringLiteral("lblProductName"));
  QFont big = lblProductName->font();
  big.setPointSizeF(big.pointSizeF() * 1.8);
  big.setBold(true);
  lblProductName->setFont(big);
  lblProductName->setWordWrap(true);
  lblVersion = new QLabel(Frame1);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblAuthName = new QLabel(Frame1);
  lblAuthName->setObjectName(QStringLiteral("lblAuthName"));
  lblAuthName->setWordWrap(true);
  lblTel = new QLabel(Frame1);
  lblTel->setObjectName(QStringLiteral("lblTel"));
  lblOpt = new QLabel(Frame1);
  lblOpt->setObjectName(QStringLiteral("lblOpt"));
  pgBar = new QProgressBar(Frame1);
  pgBar->setObjectName(QStringLiteral("pgBar"));
  pgBar->setTextVisible(false);
  pgBar->setFixedHeight(12);
  pgBar->hide();

  // Texts right of the logo box; step caption and bar along the bottom.
  const int textLeft = UiUnits::TwipsToPixels(kLogoBoxLeft + kLogoBoxWidth) + 16;
  const int textWidth = Frame1->width() - textLeft - 16;
  lblProductName->setGeometry(textLeft, 30, textWidth, 70);
  lblVersion->setGeometry(textLeft, 110, textWidth, 22);
  lblAuthName->setGeometry(textLeft, 140, textWidth, 40);
  lblTel->setGeometry(textLeft, 184, textWidth, 22);
  lblOpt->setGeometry(16, Frame1->height() - 52, Frame1->width() - 32, 20);
  pgBar->setGeometry(16, Frame1->height() - 28, Frame1->width() - 32, 12);
}

frmSplash::~frmSplash() { Unload(); }

// LangText numbers: 1-4
QString frmSplash::LangText(int n) { return ::LangText(n); }

void frmSplash::SetStep(const QString& caption) { lblOpt->setText(caption); }

void frmSplash::SetIniFiles() {
  gIniFile().FileName = StationFolder::FilePath(QStringLiteral("AppSet.INI"));
  gTrsPicIni().FileName = StationFolder::FilePath(QStringLiteral("TrsPic\\AppSet.INI"));
}

void frmSplash::Load(const QString& tavrelLibrary) {
  SetIniFiles();
  QString why;
  if (!Work.Load(tavrelLibrary, &why))
    throw RaisedError(kErrFileNotFound, QStringLiteral("frmSplash"), tavrelLibrary + QStringLiteral(": ") + why);
  // A Language value that is no 1 or 2 gives English.
  const QString language = gIniFile().GetString(QStringLiteral("FormFace"), QStringLiteral("Language"),
                                                QStringLiteral("2"));
  SetLanguage(language.trimmed() == QLatin1String("1") ? 1 : 2, &Work);
  TranslateForm(this);
  lblOpt->setText(LangText(2));
  RegisterRights();
  OEMInfo1->OpenFile(StationFolder::FilePath(QStringLiteral("OEMinfo.bin")));
  ShowOemInfo();
  Work.SetDBConnection(gADO().Connection().ConnectionName());
  const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
  lblVersion->setText(LangText(1) + QLatin1Char(' ') + QStringLiteral("%1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion()));
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  try {
    SetBackupFiles();
  } catch (...) {
    HandleError(LangText(4));
  }
}

QString frmSplash::GetStrValue(const QString& key) {
  try {
    return OEMInfo1->GetValue(key);
  } catch (...) {
    return QString();
  }
}

void frmSplash::ShowOemInfo() {
  // A logo that cannot be shown is reported and the start goes on with what could be
  // read: the window is only branding.
  try {
    const QString title = GetStrValue(QStringLiteral("AppName1"));
    QGuiApplication::setApplicationDisplayName(title);
    if (!GetStrValue(QStringLiteral("OEMImage")).isEmpty()) {
      picLogo->setPixmap(OEMInfo1->GetImage());
      ResizeImage();
    }
    // Labels here show every "&" as it stands (no mnemonics), so nothing is doubled.
    lblProductName->setText(title);
    lblAuthName->setText(GetStrValue(QStringLiteral("FactoryName")));
    lblTel->setText(GetStrValue(QStringLiteral("Tel")));
  } catch (...) {
    HandleError(LangText(3));
  }
}

QRect frmSplash::LogoPlacement(const QSize& picture) {
  if (picture.width() <= kLogoBoxWidth)
    return {(kLogoBoxWidth - picture.width()) / 2 + kLogoBoxLeft, 0, picture.width(), picture.height()};
  return {kLogoBoxLeft, 0, kLogoBoxWidth,
          static_cast<int>(static_cast<qint64>(picture.height()) * kLogoBoxWidth / picture.width())};
}

void frmSplash::ResizeImage() {
  const QPixmap picture = picLogo->pixmap();
  imgLogo->setPixmap(picture);
  const QRect twips = LogoPlacement(QSize(UiUnits::PixelsToTwips(picture.width()),
                                          UiUnits::PixelsToTwips(picture.height())));
  const int top = std::max(0, (Frame1->height() - 40 - UiUnits::TwipsToPixels(twips.height())) / 2);
  imgLogo->setGeometry(UiUnits::TwipsToPixels(twips.x()), top, UiUnits::TwipsToPixels(twips.width()),
                       UiUnits::TwipsToPixels(twips.height()));
}

void frmSplash::SetBackupFiles() {
  // The network database where it is really opened (no file for a database server),
  // and the station's settings.
  QStringList files;
  if (!IsPostgresEngine()) files << QDir(GetDbFolder()).filePath(gCrtInfo().UserDataBase());
  files << StationFolder::FilePath(QStringLiteral("AppSet.INI"));
  BkFile1.SetSourceFiles(files);
  // A database server's rows are dumped by its own tool.
  BkFile1.SetServerDatabase([]() -> std::optional<DbSource> {
    if (!IsPostgresEngine() || !gADO().Connection().IsPostgres()) return std::nullopt;
    return gADO().Connection().Source();
  });
}

void frmSplash::RegisterRights() {
  Work.SetAuthGroupCount(2);
  const std::pair<int, int> rights[] = {{1, 1},  {1, 2},  {2, 13}, {2, 12}, {2, 14},
                                        {2, 18}, {2, 11}, {2, 17}, {2, 19}};
  for (const auto& [group, right] : rights) Work.AddAuth(group, right);
}

bool frmSplash::chkAuth(int authId) {
  bool granted = Work.WorkerID().trimmed().toInt() == 1 || Work.CheckAuthID(authId);
  if (!gCrtInfo().SystemUnLoacked && StationRights::NeedsSystemUnlock(authId)) granted = false;
  return granted;
}

void frmSplash::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  if (!BackupOnUnload) return;
  // Nobody is left to tell at the end of a run: a failed backup leaves its trace in the
  // error file, so that it does not pass for one made.
  try {
    const BackupResult r = BkFile1.QueryBackFile();
    if (r.Failed()) LogError(QStringLiteral("BkFile"), kErrFileNotFound, r.Error);
  } catch (...) {
  }
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
  // The window stays for the whole run: keys and clicks do not close it.
  event->ignore();
}
