#include "TranslateForm.h"

#include "modlanguage.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidget>

namespace {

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

void TranslateControl(const QString& windowName, QObject* control) {
  if (!control || control->objectName().isEmpty()) return;
  const cLanguage* row = FindControlLanguage(windowName, control);
  if (!row) return;
  const QString text = row->GetCrtVar();

  if (isPictureBox(control)) {
    if (gLanguageRules().PictureBoxToolTips) static_cast<QWidget*>(control)->setToolTip(text);
    return;
  }
  if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else if (auto* menu = qobject_cast<QMenu*>(control)) {
    menu->setTitle(text);
  } else if (auto* action = qobject_cast<QAction*>(control)) {
    action->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
    group->setTitle(text);
  } else if (auto* tabs = qobject_cast<QTabWidget*>(control)) {
    const QStringList pieces = listPieces(text);
    for (int i = 0; i < pieces.size() && i < tabs->count(); ++i) tabs->setTabText(i, pieces[i]);
  } else if (auto* tree = qobject_cast<QTreeWidget*>(control)) {
    const QStringList pieces = listPieces(text);
    for (int i = 0; i < pieces.size() && i < tree->columnCount(); ++i) tree->headerItem()->setText(i, pieces[i]);
  } else if (auto* table = qobject_cast<QTableWidget*>(control)) {
    const QStringList pieces = listPieces(text);
    for (int i = 0; i < pieces.size() && i < table->columnCount(); ++i) {
      if (QTableWidgetItem* item = table->horizontalHeaderItem(i))
        item->setText(pieces[i]);
      else
        table->setHorizontalHeaderItem(i, new QTableWidgetItem(pieces[i]));
    }
  } else if (auto* bar = qobject_cast<QToolBar*>(control)) {
    const QList<QAction*> actions = bar->actions();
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
