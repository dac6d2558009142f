#include "modlanguage.h"

#include "DbConnection.h"
#include "RaisedError.h"
#include "StationFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidget>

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

// VB splits an empty text into no pieces at all.
QStringList listPieces(const QString& text) {
  if (text.isEmpty()) return {};
  return text.split(QLatin1Char('|'));
}

bool isPictureBox(const QObject* control) {
  if (!control->isWidgetType()) return false;
  if (control->property("PictureBox").toBool()) return true;
  const auto* label = qobject_cast<const QLabel*>(control);
  return label && !label->pixmap().isNull();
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

void TranslateControl(const QString& windowName, QObject* control) {
  if (!control || control->objectName().isEmpty()) return;
  const cLanguage* row = FindControlLanguage(windowName, control);
  if (!row) return;
  const QString text = row->GetCrtVar();

  if (isPictureBox(control)) {
    if (gLanguageRules().PictureBoxToolTips) static_cast<QWidget*>(control)->setToolTip(text);
    return;
  }
  if (auto* w = qobject_cast<QLabel*>(control)) {
    w->setText(text);
  } else if (auto* w = qobject_cast<QAbstractButton*>(control)) {
    w->setText(text);
  } else if (auto* w = qobject_cast<QMenu*>(control)) {
    w->setTitle(text);
  } else if (auto* w = qobject_cast<QAction*>(control)) {
    w->setText(text);
  } else if (auto* w = qobject_cast<QGroupBox*>(control)) {
    w->setTitle(text);
  } else if (auto* w = qobject_cast<QTabWidget*>(control)) {
    const QStringList pieces = listPieces(text);
    for (int i = 0; i < pieces.size() && i < w->count(); ++i) w->setTabText(i, pieces[i]);
  } else if (auto* w = qobject_cast<QTreeWidget*>(control)) {
    const QStringList pieces = listPieces(text);
    for (int i = 0; i < pieces.size() && i < w->columnCount(); ++i) w->headerItem()->setText(i, pieces[i]);
  } else if (auto* w = qobject_cast<QTableWidget*>(control)) {
    const QStringList pieces = listPieces(text);
    for (int i = 0; i < pieces.size() && i < w->columnCount(); ++i) {
      if (QTableWidgetItem* item = w->horizontalHeaderItem(i))
        item->setText(pieces[i]);
      else
        w->setHorizontalHeaderItem(i, new QTableWidgetItem(pieces[i]));
    }
  } else if (auto* w = qobject_cast<QToolBar*>(control)) {
    const QList<QAction*> actions = w->actions();
    const QStringList captions = listPieces(text);
    for (int i = 0; i < captions.size() && i < actions.size(); ++i) actions[i]->setText(captions[i]);
    if (const cLanguage* tips = FindToolTipLanguage(windowName, control)) {
      const QStringList pieces = listPieces(tips->GetCrtVar());
      for (int i = 0; i < pieces.size() && i < actions.size(); ++i) actions[i]->setToolTip(pieces[i]);
    }
  }
}

void TranslateFormCaption(QWidget* window) {
  if (!window) return;
  if (const cLanguage* row = gAppLanguages().Item(window->objectName(), QStringLiteral("Caption")))
    window->setWindowTitle(row->GetCrtVar());
}

void TranslateForm(QWidget* window) {
  if (!window) return;
  const QString name = window->objectName();
  const QList<QObject*> controls = window->findChildren<QObject*>();
  for (QObject* control : controls) {
    try {
      TranslateControl(name, control);
    } catch (...) {
      // One control's failure leaves the rest of the window to translate.
    }
  }
  try {
    TranslateFormCaption(window);
  } catch (...) {
  }
}
