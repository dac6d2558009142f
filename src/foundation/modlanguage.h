#pragma once
// Texts of both languages from Language.db, window translation and numbered texts.
#include <QString>
#include <QHash>
#include <QVector>
#include <memory>

class QObject;
class DbConnection;

// 1 Simplified Chinese, any other value English.
extern int gLanguage;

class cLanguage {
 public:
  QString ModName, VarName, VarCs, VarEn;
  // VarCs when the language number is 1, otherwise VarEn; read at every call.
  QString GetCrtVar() const;
};

// Rows keyed by (ModName, VarName) without regard to case.
class cLanguages {
 public:
  // Raises RaisedError(kErrDuplicateKey) for a key already present.
  cLanguage* Add(const QString& modName, const QString& varName);
  cLanguage* Item(const QString& modName, const QString& varName) const;  // nullptr if absent
  int Count() const;
  int Language() const;
  // Rows in insertion order.
  const QVector<std::shared_ptr<cLanguage>>& Rows() const;

 private:
  QVector<std::shared_ptr<cLanguage>> rows_;
  QHash<QString, cLanguage*> byKey_;
};

cLanguages& gCommonLanguages();
cLanguages& gAppLanguages();

// The program's own table: "Veltrim" in the main program, "LibWorker" in Tavrel.
QString AppLanguageTable();
void SetAppLanguageTable(const QString& table);

// The rules in which Tavrel's build differs from the main program's.
struct LanguageRules {
  // Chinese not-found prefix: looked up as "modlanguage" "lFunction.1" (main
  // program), or the fixed "未发现语言字段:" only (Tavrel).
  bool LookUpNotFoundPrefix = true;
  // Picture boxes take their text as tool tip (main program); Tavrel leaves them.
  bool PictureBoxToolTips = true;
};
LanguageRules& gLanguageRules();

// A new, open connection to Language.db in the station folder.
std::unique_ptr<DbConnection> OpenLanguageDb();
// Replaces the collection by the rows of one table; errors reach the caller, and
// the collection then holds the rows added before.
void LoadLanguageTable(const QString& tableName, cLanguages& collection);
// A run-time text of the program's own table, or the not-found text.
QString GetLanguageText(const QString& section, const QString& key);
// A counted noun: `one` for a count of 1, `many` otherwise; both hold %1 for the
// number, so that each language words its own forms ("1 set", "2 sets").
QString CountText(int count, const QString& one, const QString& many);

// A control's key: its objectName, followed by "." and the dynamic property "Index"
// when it has one (a control-array member). TranslateForm.h translates windows.
QString GetControlKey(const QObject* control);
// The control's row: "Common" first, then the window's own section; nullptr if none.
cLanguage* FindControlLanguage(const QString& windowName, const QObject* control);
cLanguage* FindToolTipLanguage(const QString& windowName, const QObject* control);

// Declares the private LangText(n) of a window, module or class: the text
// "lFunction.n" of the named section. One section a source file.
#define VELTRIM_LANG_SECTION(section)                                              \
  namespace {                                                                      \
  [[maybe_unused]] QString LangText(int n) {                                       \
    return GetLanguageText(QStringLiteral(section), QStringLiteral("lFunction.%1").arg(n)); \
  }                                                                                \
  }
