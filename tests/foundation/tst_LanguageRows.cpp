// Every numbered text the sources ask for has a row, in both languages, in the built
// Language.db: LangText(n) of a file's VELTRIM_LANG_SECTION and literal
// GetLanguageText("Section", "Key") calls. A file that calls LangText with a computed
// number lists the numbers it may ask for in a comment ("// LangText numbers: 3-7, 10"),
// and those are checked instead; a computed call without that list is reported. Files
// under src/operators are Tavrel's and read table "LibWorker"; all others read table
// "Veltrim".
#include "DbConnection.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QProcess>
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
  static const QRegularExpression anyLangTextRe(QStringLiteral("\\bLangText\\("));
  static const QRegularExpression listedRe(QStringLiteral("//\\s*LangText numbers:([^\\n]*)"));
  static const QRegularExpression listItemRe(QStringLiteral("^\\s*(\\d+)\\s*(?:-\\s*(\\d+)\\s*)?$"));
  static const QRegularExpression getTextRe(QStringLiteral(
      "\\bGetLanguageText\\(\\s*(?:QStringLiteral\\(\\s*)?\"([^\"]*)\"\\s*\\)?\\s*,\\s*"
      "(?:QStringLiteral\\(\\s*)?\"([^\"]*)\"\\s*\\)?\\s*\\)"));
  std::vector<Wanted> out;
  QDirIterator it(srcRoot, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString raw = QString::fromUtf8(f.readAll());
    const QString code = WithoutComments(raw);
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
    // Calls with a computed number, and the numbers the file lists for them.
    QList<qsizetype> computed;
    auto any = anyLangTextRe.globalMatch(code);
    while (any.hasNext()) {
      const auto m = any.next();
      if (!langTextRe.match(code, m.capturedStart(), QRegularExpression::NormalMatch,
                            QRegularExpression::AnchorAtOffsetMatchOption)
               .hasMatch())
        computed << m.capturedStart();
    }
    const auto listed = listedRe.match(raw);
    if (!computed.isEmpty() && !listed.hasMatch())
      *problems << lineOf(computed.first()) +
                       ": LangText with a computed number and no \"// LangText numbers:\" list";
    if (listed.hasMatch()) {
      const qsizetype at = listed.capturedStart();
      for (const QString& item : listed.captured(1).split(QLatin1Char(','))) {
        const auto n = listItemRe.match(item);
        if (!n.hasMatch()) {
          *problems << lineOf(at) + ": LangText numbers not understood: " + item.trimmed();
          continue;
        }
        const int first = n.captured(1).toInt();
        const int last = n.captured(2).isEmpty() ? first : n.captured(2).toInt();
        if (section.isNull() || last < first || last - first > 1000) {
          *problems << lineOf(at) + ": LangText numbers without VELTRIM_LANG_SECTION or out of order";
          continue;
        }
        for (int k = first; k <= last; ++k)
          out.push_back({table, section, QStringLiteral("lFunction.") + QString::number(k), lineOf(at)});
      }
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
  write("model/listed.cpp",
        "VELTRIM_LANG_SECTION(\"listed\")\n// LangText numbers: 3-5, 9\nQString t(int n) { return LangText(n); }\n");
  write("model/badlist.cpp", "VELTRIM_LANG_SECTION(\"bad\")\n// LangText numbers: 2 to 4\nLangText(k + 1);\n");
  QStringList problems;
  QStringList found;
  for (const Wanted& w : WantedTexts(root.path(), &problems))
    found << w.table + ' ' + w.section + ' ' + w.key;
  found.sort();
  EXPECT_EQ(found, QStringList({"LibWorker frmLogin lFunction.1", "Veltrim frmA lFunction.12",
                                "Veltrim frmA lFunction.3", "Veltrim frmB lFunction.4",
                                "Veltrim listed lFunction.3", "Veltrim listed lFunction.4",
                                "Veltrim listed lFunction.5", "Veltrim listed lFunction.9"}));
  problems.sort();
  ASSERT_EQ(problems.size(), 3) << problems.join('\n').toStdString();
  EXPECT_TRUE(problems[0].startsWith("model/badlist.cpp:2: LangText numbers not understood")) << problems[0].toStdString();
  EXPECT_TRUE(problems[1].startsWith("model/loose.cpp:1")) << problems[1].toStdString();
  // frmA's LangText(n) has no list of numbers.
  EXPECT_TRUE(problems[2].startsWith("shell/frmA.cpp:4: LangText with a computed number")) << problems[2].toStdString();
}

// The build's own rules for Language.db: a module name may not be NULL (SQLite would
// hold NULL keys distinct and let a repeated row through to the program's load), and a
// repeated key fails whatever its module name.
TEST(LanguageRows, ANullModuleNameOrARepeatedKeyFailsTheBuild) {
  const QString mkdb = QDir(testsupport::BuiltStation()).filePath("../tools/veltrim_mkdb");
  ASSERT_TRUE(QFile::exists(mkdb));
  const QString schema = QStringLiteral(VELTRIM_SOURCE_DIR) + "/data/language/schema.sql";
  const QString header = "ModName\tVarName\tVarCs\tVarEn\n";
  const struct {
    const char* what;
    QString rows;
    bool builds;
  } cases[] = {
      {"two modules", "frmA\tlFunction.1\t甲\tA\nfrmB\tlFunction.1\t乙\tB\n", true},
      {"an empty module name", "\tlFunction.1\t甲\tA\n", true},
      {"a NULL module name", "\\N\tlFunction.1\t甲\tA\n", false},
      {"NULL module names repeated", "\\N\tlFunction.1\t甲\tA\n\\N\tlFunction.1\t乙\tB\n", false},
      {"empty module names repeated", "\tlFunction.1\t甲\tA\n\tlFunction.1\t乙\tB\n", false},
      {"a key repeated in other case", "frmA\tlFunction.1\t甲\tA\nFRMA\tLFUNCTION.1\t乙\tB\n", false},
      {"a NULL text", "frmA\tlFunction.1\t\\N\tA\n", true},
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    QFile f(dir.filePath("rows.tsv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((header + c.rows).toUtf8());
    f.close();
    QProcess p;
    p.start(mkdb, {dir.filePath("out.db"), schema, "--table", "Veltrim", dir.filePath("rows.tsv")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode() == 0, c.builds) << c.what;
    EXPECT_EQ(QFile::exists(dir.filePath("out.db")), c.builds) << c.what;
  }
}

TEST(LanguageRows, CommentsAreNotScanned) {
  const QString code = WithoutComments(QStringLiteral("a // LangText(1)\nb /* LangText(2) */ \"// kept\" c"));
  EXPECT_FALSE(code.contains(QLatin1String("LangText")));
  EXPECT_TRUE(code.contains(QLatin1String("\"// kept\"")));
}

}  // namespace
