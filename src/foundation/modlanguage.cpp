#include "modlanguage.h"

#include "DbConnection.h"
#include "RaisedError.h"
#include "StationFolder.h"

#include <QRegularExpression>

VELTRIM_LANG_SECTION("modlanguage")

int gLanguage = 0;

namespace {

constexpr int kErrInvalidUseOfNull = 94;
const QString kFixedChinesePrefix = QStringLiteral("未发现语言字段:");
const QString kEnglishPrefix = QStringLiteral("Not Found Language Field:");

QString& appTable() {
  static QString table = QStringLiteral("Veltrim");
  return table;
}

// A unit separator keeps ("ab", "c") and ("a", "bc") apart.
QString rowKey(const QString& modName, const QString& varName) {
  return (modName + QChar(0x1F) + varName).toCaseFolded();
}

}  // namespace

QString cLanguage::GetCrtVar() const { return gLanguage == 1 ? VarCs : VarEn; }

cLanguage* cLanguages::Add(const QString& modName, const QString& varName) {
  const QString key = rowKey(modName, varName);
  if (byKey_.contains(key))
    throw RaisedError(kErrDuplicateKey, QStringLiteral("cLanguages"),
                      QStringLiteral("This key is already associated with an element of this collection: ") +
                          modName + QLatin1Char('.') + varName);
  auto row = std::make_shared<cLanguage>();
  row->ModName = modName;
  row->VarName = varName;
  rows_.push_back(row);
  byKey_.insert(key, row.get());
  return row.get();
}

cLanguage* cLanguages::Item(const QString& modName, const QString& varName) const {
  return byKey_.value(rowKey(modName, varName), nullptr);
}

int cLanguages::Count() const { return static_cast<int>(rows_.size()); }
int cLanguages::Language() const { return gLanguage; }
const QVector<std::shared_ptr<cLanguage>>& cLanguages::Rows() const { return rows_; }

cLanguages& gCommonLanguages() {
  static cLanguages rows;
  return rows;
}

cLanguages& gAppLanguages() {
  static cLanguages rows;
  return rows;
}

QString AppLanguageTable() { return appTable(); }
void SetAppLanguageTable(const QString& table) { appTable() = table; }

LanguageRules& gLanguageRules() {
  static LanguageRules rules;
  return rules;
}

std::unique_ptr<DbConnection> OpenLanguageDb() {
  auto conn = std::make_unique<DbConnection>();
  DbSource source;
  source.Engine = QStringLiteral("QSQLITE");
  source.FilePath = StationFolder::FilePath(QStringLiteral("Language.db"));
  conn->Open(source);
  return conn;
}

void LoadLanguageTable(const QString& tableName, cLanguages& collection) {
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!identifier.match(tableName).hasMatch())
    throw RaisedError(kErrInvalidArgument, QStringLiteral("LoadLanguageTable"),
                      QStringLiteral("Invalid table name: ") + tableName);
  std::unique_ptr<DbConnection> conn = OpenLanguageDb();
  const DbRows rows = conn->Select(QStringLiteral("Select * from \"%1\"").arg(tableName));
  conn->Close();
  collection = cLanguages();
  const bool common = tableName == QLatin1String("Common");
  const int modCol = rows.ColumnIndex(QStringLiteral("ModName"));
  const int varCol = rows.ColumnIndex(QStringLiteral("VarName"));
  const int csCol = rows.ColumnIndex(QStringLiteral("VarCs"));
  const int enCol = rows.ColumnIndex(QStringLiteral("VarEn"));
  auto text = [](const QVector<QVariant>& row, int col) {
    return col < 0 || row[col].isNull() ? QString() : row[col].toString();
  };
  for (const auto& row : rows.Rows) {
    if (varCol < 0 || row[varCol].isNull())
      throw RaisedError(kErrInvalidUseOfNull, QStringLiteral("LoadLanguageTable"),
                        QStringLiteral("Invalid use of Null: VarName in ") + tableName);
    const QString modName = common || modCol < 0 ? QString() : text(row, modCol);
    cLanguage* item = collection.Add(modName, row[varCol].toString());
    item->VarCs = text(row, csCol);
    item->VarEn = text(row, enCol);
  }
}

QString GetLanguageText(const QString& section, const QString& key) {
  if (const cLanguage* row = gAppLanguages().Item(section, key)) return row->GetCrtVar();
  const QString where = section + QLatin1Char('.') + key;
  if (gLanguage != 1) return kEnglishPrefix + where;
  if (gLanguageRules().LookUpNotFoundPrefix) {
    // One level only: the prefix's own absence falls back to the fixed text.
    if (const cLanguage* prefix = gAppLanguages().Item(QStringLiteral("modlanguage"),
                                                        QStringLiteral("lFunction.1")))
      return prefix->GetCrtVar() + where;
  }
  return kFixedChinesePrefix + where;
}

QString CountText(int count, const QString& one, const QString& many) {
  return (count == 1 ? one : many).arg(count);
}

QString GetControlKey(const QObject* control) {
  const QVariant index = control->property("Index");
  if (index.isValid()) return control->objectName() + QLatin1Char('.') + index.toString();
  return control->objectName();
}

cLanguage* FindControlLanguage(const QString& windowName, const QObject* control) {
  const QString key = GetControlKey(control);
  if (cLanguage* row = gCommonLanguages().Item(QString(), key)) return row;
  return gAppLanguages().Item(windowName, key);
}

cLanguage* FindToolTipLanguage(const QString& windowName, const QObject* control) {
  const QString key = GetControlKey(control) + QStringLiteral(".ToolTipText");
  if (cLanguage* row = gCommonLanguages().Item(QString(), key)) return row;
  return gAppLanguages().Item(windowName, key);
}
