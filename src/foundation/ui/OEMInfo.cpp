#include "OEMInfo.h"

#include "OEMFormat.h"
#include "RaisedError.h"
#include "UiUnits.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>

VELTRIM_LANG_SECTION("OEMInfo")

OEMInfo::OEMInfo(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("OEMInfo1"));
  const int side = UiUnits::TwipsToPixels(kSizeTwips);
  setFixedSize(side, side);
  Label1 = new QLabel(QStringLiteral("OEM"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Picture1 = new QLabel(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setGeometry(0, 0, side, side);
}

namespace {

// The station names the file "OEMInfo.Bin" and ships "OEMinfo.bin": its names are
// matched without regard to case, as on the system the stations came from.
QString findWithoutCase(const QString& path) {
  if (QFileInfo::exists(path)) return path;
  const QFileInfo info(path);
  const QStringList names = info.dir().entryList(QDir::Files);
  for (const QString& n : names)
    if (n.compare(info.fileName(), Qt::CaseInsensitive) == 0) return info.dir().filePath(n);
  return path;
}

}  // namespace

bool OEMInfo::OpenFile(const QString& FileName) {
  QFile file(findWithoutCase(FileName));
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
    variables_ = OEMVariables();
    return false;
  }
  return OEMFormat::ReadFile(file.readAll(), &variables_);
}

QString OEMInfo::GetValue(const QString& VarName) const {
  const OEMVariable* v = variables_.Item(VarName);
  return v ? v->Value : QString();
}

QPixmap OEMInfo::GetImage() {
  LoadOemImage();
  return Picture1->pixmap();
}

void OEMInfo::LoadOemImage() {
  const OEMVariable* v = variables_.Item(QStringLiteral("OEMImage"));
  if (!v) throw RaisedError(kErrInvalidArgument, QStringLiteral("OEMInfo"), LangText(8));
  const QByteArray bytes = HexToBytes(v->Value);
  // Straight from memory: the station folder may not be writable, and no file is left
  // behind when loading fails.
  QImage image;
  if (!image.loadFromData(bytes)) throw RaisedError(kErrInvalidArgument, QStringLiteral("OEMInfo"), LangText(9));
  Picture1->setPixmap(QPixmap::fromImage(image));
}
