#pragma once
// Drives the library's modal windows: the steps run once the window is up.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Runs `steps` on the next modal dialog named `name` once the loop shows it.
inline void WhenShown(const QString& name, std::function<void(QDialog*)> steps) {
  QTimer::singleShot(0, [name, steps] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dlg || dlg->objectName() != name) {
      ADD_FAILURE() << "no modal " << name.toStdString();
      if (dlg) dlg->reject();
      return;
    }
    steps(dlg);
  });
}

template <class T>
T* Child(QWidget* dlg, const QString& name, int index = -1) {
  for (T* w : dlg->findChildren<T*>(name))
    if (index < 0 || w->property("Index").toInt() == index) return w;
  return nullptr;
}

inline void PressEnter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
