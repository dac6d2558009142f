// The simulated head-end controller of the HFC simulator: hfcsim_hec CONFIG.json
// (written by hfcsim.py start). Runs until it is terminated.
#include "HecSimulator.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTextStream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  if (argc != 2) {
    err << "usage: hfcsim_hec CONFIG.json\n";
    return 2;
  }
  QFile f(QString::fromLocal8Bit(argv[1]));
  if (!f.open(QIODevice::ReadOnly)) {
    err << "hfcsim_hec: cannot read " << f.fileName() << "\n";
    return 2;
  }
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parseError);
  if (!doc.isObject()) {
    err << "hfcsim_hec: " << parseError.errorString() << "\n";
    return 2;
  }
  HecSimulator hec(doc.object());
  hec.ReadLiveFrom(f.fileName());
  QString error;
  if (!hec.Start(&error)) {
    err << "hfcsim_hec: " << error << "\n";
    return 1;
  }
  return app.exec();
}
