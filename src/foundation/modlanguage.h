#pragma once
// Texts of both languages from Language.db, window translation and numbered texts.
#include <QString>
#include <QHash>
#include <QVector>
#include <memory>

class QWidget;
class QObject;

// 1 Simplified Chinese, any other value English.
extern int gLanguage;

class cLanguage {
 public:
  QString ModName, VarName, VarCs, VarEn;
  // VarCs when the language number is 1, otherwise VarEn; read at every call.
  QString GetCrtVar() const;
};

// Rows keyed by ModName & VarName without regard to case.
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

void LoadLanguageTable(const QString& tableName, cLanguages& collection);
// A run-time text of the program's own table, or the not-found text.
QString GetLanguageText(const QString& section, const QString& key);

void TranslateForm(QWidget* window);
void TranslateFormCaption(QWidget* window);
void TranslateControl(const QString& windowName, QObject* control);
QString GetControlKey(const QObject* control);

// Declares the private LangText(n) of a window, module or class: the text
// "lFunction.n" of the named section. One section a source file.
#define VELTRIM_LANG_SECTION(section)                                              \
  namespace {                                                                      \
  [[maybe_unused]] QString LangText(int n) {                                       \
    return GetLanguageText(QStringLiteral(section), QStringLiteral("lFunction.%1").arg(n)); \
  }                                                                                \
  }
