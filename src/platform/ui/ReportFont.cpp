#include "ReportFont.h"

#include <QFontDatabase>
#include <QStringList>

QString ReportFontFamily() {
  static const QString family = [] {
    const QString wanted = QStringLiteral("WenQuanYi Micro Hei");
    const QStringList cjk = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    if (cjk.contains(wanted)) return wanted;
    for (const QString& f : cjk)
      if (!f.contains(QLatin1String("Mono"))) return f;
    return cjk.isEmpty() ? QString() : cjk.first();
  }();
  return family;
}
