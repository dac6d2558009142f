// Writes an OEM information file ("OEMinfo.bin") from name/value pairs and a logo.
//
//   veltrim_oemtool OUTPUT [--pairs FILE] [--set NAME=VALUE]... [--int NAME=NUMBER]...
//                   [--hex NAME=HEXDIGITS]... [--logo PICTURE]
//
// A pairs file holds one NAME=VALUE a line (UTF-8; blank lines and lines starting
// with "#" are skipped). Texts are stored as UTF-16LE text elements, --int as an
// integer element, --hex and the logo (record "OEMImage") as byte elements. The file
// is read back before the tool reports success.
#include "OEMFormat.h"
#include "OEMVariables.h"
#include "RaisedError.h"
#include "modPublicFunction.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

struct Entry {
  QString Name;
  QByteArray Element;
  QString Expected;  // the value text the reader must give back
};

int usage(const QString& why) {
  std::fprintf(stderr, "veltrim_oemtool: %s\nusage: veltrim_oemtool OUTPUT [--pairs FILE] "
                       "[--set NAME=VALUE]... [--int NAME=NUMBER]... [--hex NAME=HEX]... "
                       "[--logo PICTURE]\n", qPrintable(why));
  return 2;
}

bool splitPair(const QString& text, QString* name, QString* value) {
  const qsizetype eq = text.indexOf(QLatin1Char('='));
  if (eq <= 0) return false;
  *name = text.left(eq).trimmed();
  *value = text.mid(eq + 1);
  return !name->isEmpty();
}

Entry textEntry(const QString& name, const QString& value) {
  // The format holds no empty element; say so rather than fail inside the encoder.
  if (value.isEmpty()) throw RaisedError(kErrInvalidArgument, name, name + " has an empty value");
  return {name, OEMFormat::TextElement(value), value};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments();
  args.removeFirst();
  if (args.isEmpty() || args.first().startsWith(QLatin1String("--"))) return usage("no output file");
  const QString output = args.takeFirst();

  QList<Entry> entries;
  try {
    while (!args.isEmpty()) {
      const QString option = args.takeFirst();
      if (args.isEmpty()) return usage(option + " needs a value");
      const QString arg = args.takeFirst();
      QString name, value;
      if (option == QLatin1String("--pairs")) {
        QFile f(arg);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return usage("cannot read " + arg);
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Utf8);
        int lineNo = 0;
        while (!in.atEnd()) {
          const QString line = in.readLine();
          ++lineNo;
          if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#'))) continue;
          if (!splitPair(line, &name, &value))
            return usage(QStringLiteral("%1:%2: not NAME=VALUE").arg(arg).arg(lineNo));
          entries.append(textEntry(name, value));
        }
      } else if (option == QLatin1String("--set")) {
        if (!splitPair(arg, &name, &value)) return usage("--set needs NAME=VALUE");
        entries.append(textEntry(name, value));
      } else if (option == QLatin1String("--int")) {
        bool ok = false;
        if (!splitPair(arg, &name, &value)) return usage("--int needs NAME=NUMBER");
        const qint64 n = value.trimmed().toLongLong(&ok);
        if (!ok) return usage("--int needs a whole number");
        entries.append({name, OEMFormat::IntegerElement(n), QString::number(n)});
      } else if (option == QLatin1String("--hex")) {
        if (!splitPair(arg, &name, &value)) return usage("--hex needs NAME=HEX");
        const QByteArray bytes = HexToBytes(value.trimmed());
        entries.append({name, OEMFormat::Element(OEMFormat::kTagBytes, bytes), BytesToHex(bytes)});
      } else if (option == QLatin1String("--logo")) {
        QFile f(arg);
        if (!f.open(QIODevice::ReadOnly)) return usage("cannot read " + arg);
        const QByteArray bytes = f.readAll();
        entries.append({QStringLiteral("OEMImage"), OEMFormat::Element(OEMFormat::kTagBytes, bytes),
                        BytesToHex(bytes)});
      } else {
        return usage("unknown option " + option);
      }
    }

    QByteArray body;
    for (const Entry& e : entries) body += OEMFormat::Record(e.Name, e.Element);
    if (body.isEmpty()) return usage("no records");
    const QByteArray file = OEMFormat::FileFromBody(body);

    // What the station would read must be what was asked for.
    OEMVariables back;
    if (!OEMFormat::ReadFile(file, &back)) return usage("the records do not read back (duplicate name?)");
    for (const Entry& e : entries) {
      const OEMVariable* v = back.Item(e.Name);
      if (!v || v->Value != e.Expected) return usage("record " + e.Name + " does not read back");
    }

    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit())
      return usage("cannot write " + output);
  } catch (const RaisedError& e) {
    if (e.Number == kErrInvalidArgument) return usage(e.Description);
    return usage(QStringLiteral("a value is empty, not hex, or longer than the format holds (32767 bytes)"));
  }
  return 0;
}
