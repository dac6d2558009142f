#pragma once
// A printed PDF as poppler's tools read it: pdfinfo's fields, a page's text, the
// pages as pictures.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace pdfpages {

inline QString Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A field of pdfinfo's output ("Pages", "Page size").
inline QString PdfInfo(const QString& pdf, const QString& field) {
  const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)),
                              QRegularExpression::MultilineOption);
  return re.match(Run(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

// The text of page `page` (from 1), runs of blanks made one space.
inline QString PdfPageText(const QString& pdf, int page) {
  const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"),
                                                         QString::number(page), QStringLiteral("-l"),
                                                         QString::number(page), pdf, QStringLiteral("-")});
  return text.simplified();
}

// Each page as a PNG beside the PDF, for a person to look at.
inline void SavePagePictures(const QString& pdf, const QString& prefix) {
  Run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), pdf, prefix});
}

}  // namespace pdfpages
