#pragma once
// What an operator would see of a dialog: every caption translated from the built
// Language.db, nothing cut off, and a picture of it under the build folder.
#include "StationFolder.h"
#include "TestSupport.h"
#include "modlanguage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace windowchecks {

// The window's own controls: Qt's parts of a tab bar (its scroll buttons) are not.
inline QList<QWidget*> Controls(QWidget* window) {
  QList<QWidget*> out;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (!w->objectName().isEmpty() && !qobject_cast<QTabBar*>(w->parentWidget()) &&
        !w->objectName().startsWith(QLatin1String("qt_")))
      out << w;
  return out;
}

// The texts of both languages as the build lays them out.
inline void LoadBuiltTexts() {
  static bool loaded = false;
  if (loaded) return;
  const QString before = StationFolder::AppPath();
  StationFolder::SetAppPath(testsupport::BuiltStation());
  LoadLanguageTable(QStringLiteral("Common"), gCommonLanguages());
  LoadLanguageTable(QStringLiteral("Veltrim"), gAppLanguages());
  StationFolder::SetAppPath(before);
  loaded = true;
}

inline QString TextOf(QObject* o) {
  if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
  return QString();
}

// Every named label, button and frame has its row and shows a text; the tabs too.
inline void ExpectEveryCaptionTranslated(QWidget* window, const QStringList& dataLabels = {}) {
  const QString name = window->objectName();
  EXPECT_FALSE(window->windowTitle().isEmpty());
  for (QWidget* w : Controls(window)) {
    if (dataLabels.contains(w->objectName())) continue;
    const bool captioned = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w);
    if (!captioned) continue;
    const QString key = GetControlKey(w);
    SCOPED_TRACE(key.toStdString());
    EXPECT_NE(FindControlLanguage(name, w), nullptr);
    const QString text = TextOf(w);
    EXPECT_FALSE(text.trimmed().isEmpty());
    // A button's single "&" (and a buddied label's) marks its shortcut letter and is not
    // shown; "&&" shows one.
    auto* label = qobject_cast<QLabel*>(w);
    QString shown = text;
    if (qobject_cast<QAbstractButton*>(w) || (label && label->buddy())) {
      shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
      shown.remove(QLatin1Char('&'));
      shown.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    }
    EXPECT_FALSE(shown.contains(QLatin1Char('&')));
    EXPECT_FALSE(text.contains(QLatin1String("Not Found")));
  }
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    EXPECT_NE(FindControlLanguage(name, tabs), nullptr);
    for (int i = 0; i < tabs->count(); ++i) EXPECT_FALSE(tabs->tabText(i).trimmed().isEmpty()) << i;
  }
}

// Visible captions fit their widgets, and widgets lie inside their parents.
inline void ExpectNothingClipped(QWidget* root) {
  for (QTabBar* bar : root->findChildren<QTabBar*>())
    EXPECT_GE(bar->width(), bar->sizeHint().width()) << "tabs hidden behind scroll buttons";
  for (QWidget* w : Controls(root)) {
    if (!w->isVisible()) continue;
    SCOPED_TRACE(GetControlKey(w).toStdString());
    if (QWidget* p = w->parentWidget()) {
      EXPECT_TRUE(p->rect().contains(w->geometry())) << "outside its parent";
    }
    auto* label = qobject_cast<QLabel*>(w);
    if (label && label->wordWrap()) {
      EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    } else if (label || qobject_cast<QAbstractButton*>(w)) {
      if (label && label->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored) continue;
      EXPECT_GE(w->width(), w->sizeHint().width()) << TextOf(w).toStdString();
    }
  }
}

// Saves the window's picture as <name>.png in the test program's pictures folder.
inline QString SavePicture(QWidget* window, const QString& name) {
  QApplication::processEvents();
  const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pictures"));
  QDir().mkpath(dir);
  const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
  EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
  return path;
}

}  // namespace windowchecks
