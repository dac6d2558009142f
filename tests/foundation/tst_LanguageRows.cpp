// Every numbered text the sources ask for has a row, in both languages, in the built
// Language.db: LangText(n) of a file's VELTRIM_LANG_SECTION and literal
// GetLanguageText("Section", "Key") calls. Files under src/operators are Tavrel's and
// read table "LibWorker"; all others read table "Veltrim".
#include "DbConnection.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The source with comments blanked out, string and character literals kept.
QString WithoutComments(const QString& src) {
  QString out = src;
  enum { Code, Line, Block, Str, Chr } state = Code;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const QChar c = out[i];
    const QChar next = i + 1 < out.size() ? out[i + 1] : QChar();
    switch (state) {
      case Code:
        if (c == '/' && next == '/') state = Line, out[i] = ' ';
        else if (c == '/' && next == '*') state = Block, out[i] = ' ';
        else if (c == '"') state = Str;
        else if (c == '\'') state = Chr;
        break;
      case Line:
        if (c == '\n') state = Code;
        else out[i] = ' ';
        break;
      case Block:
        if (c == '*' && next == '/') { out[i] = ' '; out[i + 1] = ' '; ++i; state = Code; }
        else if (c != '\n') out[i] = ' ';
        break;
      case Str:
      case Chr:
        if (c == '\\') ++i;
        else if ((state == Str && c == '"') || (state == Chr && c == '\'')) state = Code;
        break;
    }
  }
  return out;
}

struct Wanted {
  QString table, section, key, where;
};

std::vector<Wanted> WantedTexts(const QString& srcRoot, QStringList* problems) {
  static const QRegularExpression sectionRe(QStringLiteral("VELTRIM_LANG_SECTION\\(\\s*\"([^\"]*)\"\\s*\\)"));
  static const QRegularExpression langTextRe(QStringLiteral("\\bLangText\\(\\s*(\\d+)\\s*\\)"));
  static const QRegularExpression getTextRe(QStringLiteral(
      "\\bGetLanguageText\\(\\s*(?:QStringLiteral\\(\\s*)?\"([^\"]*)\"\\s*\\)?\\s*,\\s*"
      "(?:QStringLiteral\\(\\s*)?\"([^\"]*)\"\\s*\\)?\\s*\\)"));
  std::vector<Wanted> out;
  QDirIterator it(srcRoot, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString code = WithoutComments(QString::fromUtf8(f.readAll()));
    const QString rel = QDir(srcRoot).relativeFilePath(path);
    const QString table = rel.startsWith(QLatin1String("operators/")) ? QStringLiteral("LibWorker")
                                                                       : QStringLiteral("Veltrim");
    auto lineOf = [&](qsizetype at) { return rel + ':' + QString::number(code.left(at).count('\n') + 1); };

    QString section;
    auto sections = sectionRe.globalMatch(code);
    while (sections.hasNext()) {
      const auto m = sections.next();
      if (!section.isNull() && section != m.captured(1))
        *problems << lineOf(m.capturedStart()) + ": a second VELTRIM_LANG_SECTION in one file";
      section = m.captured(1);
    }
    auto calls = langTextRe.globalMatch(code);
    while (calls.hasNext()) {
      const auto m = calls.next();
      if (section.isNull()) {
        *problems << lineOf(m.capturedStart()) + ": LangText(" + m.captured(1) +
                         ") without VELTRIM_LANG_SECTION";
        continue;
      }
      out.push_back({table, section, QStringLiteral("lFunction.") + m.captured(1), lineOf(m.capturedStart())});
    }
    auto literal = getTextRe.globalMatch(code);
    while (literal.hasNext()) {
      const auto m = literal.next();
      out.push_back({table, m.captured(1), m.captured(2), lineOf(m.capturedStart())});
    }
  }
  return out;
}

TEST(LanguageRows, EveryNumberedTextOfTheSourcesHasBothLanguages) {
  DbConnection db;
  DbSource s;
  s.FilePath = QDir(testsupport::BuiltStation()).filePath(QStringLiteral("Language.db"));
  ASSERT_NO_THROW(db.Open(s));
  // Key -> true when both languages have a text.
  QHash<QString, bool> rows;
  auto key = [](const QString& t, const QString& m, const QString& v) {
    return (t + '\x1f' + m + '\x1f' + v).toCaseFolded();
  };
  for (const char* table : {"Veltrim", "LibWorker"}) {
    const DbRows r = db.Select(QStringLiteral("SELECT ModName, VarName, VarCs, VarEn FROM \"%1\"")
                                   .arg(QLatin1String(table)));
    for (const auto& row : r.Rows)
      rows.insert(key(table, row[0].toString(), row[1].toString()),
                  !row[2].toString().isEmpty() && !row[3].toString().isEmpty());
  }

  QStringList problems;
  const std::vector<Wanted> wanted =
      WantedTexts(QDir(QStringLiteral(VELTRIM_SOURCE_DIR)).filePath(QStringLiteral("src")), &problems);
  EXPECT_FALSE(wanted.empty()) << "no numbered texts found under src";
  QSet<QString> reported;
  for (const Wanted& w : wanted) {
    const QString k = key(w.table, w.section, w.key);
    const auto found = rows.constFind(k);
    QString what;
    if (found == rows.constEnd()) what = QStringLiteral("no row");
    else if (!found.value()) what = QStringLiteral("a language missing (VarCs or VarEn empty)");
    else continue;
    const QString line = w.table + ' ' + w.section + ' ' + w.key + ": " + what + " (" + w.where + ')';
    if (!reported.contains(k)) {
      reported.insert(k);
      problems << line;
    }
  }
  for (const QString& p : problems) ADD_FAILURE() << p.toStdString();
  EXPECT_TRUE(problems.isEmpty()) << problems.size() << " language texts to add";
}

TEST(LanguageRows, ScannerFindsSectionsCallsAndTables) {
  QTemporaryDir root;
  auto write = [&](const QString& rel, const char* text) {
    QDir(root.path()).mkpath(QFileInfo(rel).path());
    QFile f(QDir(root.path()).filePath(rel));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write("shell/frmA.cpp",
        "VELTRIM_LANG_SECTION(\"frmA\")\nx = LangText(3) + LangText( 12 );\n"
        "y = GetLanguageText(QStringLiteral(\"frmB\"), QStringLiteral(\"lFunction.4\"));\n"
        "z = LangText(n);\n");
  write("operators/frmLogin.cpp", "VELTRIM_LANG_SECTION(\"frmLogin\")\nLangText(1);\n");
  write("model/loose.cpp", "LangText(2);\n");
  QStringList problems;
  QStringList found;
  for (const Wanted& w : WantedTexts(root.path(), &problems))
    found << w.table + ' ' + w.section + ' ' + w.key;
  found.sort();
  EXPECT_EQ(found, QStringList({"LibWorker frmLogin lFunction.1", "Veltrim frmA lFunction.12",
                                "Veltrim frmA lFunction.3", "Veltrim frmB lFunction.4"}));
  ASSERT_EQ(problems.size(), 1);
  EXPECT_TRUE(problems[0].startsWith("model/loose.cpp:1")) << problems[0].toStdString();
}

TEST(LanguageRows, CommentsAreNotScanned) {
  const QString code = WithoutComments(QStringLiteral("a // LangText(1)\nb /* LangText(2) */ \"// kept\" c"));
  EXPECT_FALSE(code.contains(QLatin1String("LangText")));
  EXPECT_TRUE(code.contains(QLatin1String("\"// kept\"")));
}

}  // namespace
