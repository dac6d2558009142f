#pragma once
// What a host test of a control library needs: the library loaded from disk by its
// path, its control made by the plugin's factory, late-bound calls by dispatch
// identifier with the raised error read back, and the system boxes the library
// shows (its own copy of the message box, out of the host's reach) answered.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPluginLoader>
#include <QTimer>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace pluginhost {

// A new control of the library at `path`, whose plugin must answer to `iid`; null,
// with a test failure, when it cannot be loaded. `loader` keeps the library loaded.
inline QObject* LoadControl(const QString& path, const QString& iid, std::unique_ptr<QPluginLoader>& loader) {
  loader = std::make_unique<QPluginLoader>(path);
  EXPECT_EQ(loader->metaData().value("IID").toString(), iid);
  QObject* root = loader->instance();
  if (!root) {
    ADD_FAILURE() << loader->errorString().toStdString();
    return nullptr;
  }
  QObject* made = nullptr;
  EXPECT_TRUE(QMetaObject::invokeMethod(root, "CreateControl", Q_RETURN_ARG(QObject*, made)));
  return made;
}

inline QVariant Call(QObject* target, int dispId, const QVariantList& args = {}) {
  QVariant result;
  EXPECT_TRUE(QMetaObject::invokeMethod(target, "Invoke", Q_RETURN_ARG(QVariant, result), Q_ARG(int, dispId),
                                        Q_ARG(QVariantList, args)));
  return result;
}

// {"Number", "Source", "Description"} of the last call.
inline QVariantMap ErrorInfo(QObject* target) {
  QVariantMap info;
  QMetaObject::invokeMethod(target, "ErrorInfo", Q_RETURN_ARG(QVariantMap, info));
  return info;
}

inline int ErrorNumber(QObject* target) { return ErrorInfo(target).value("Number").toInt(); }

// Answers every message box shown while it lives with `answer` (accepting a box
// without that button), and keeps what they said.
class BoxAnswerer : public QObject {
 public:
  explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok) : answer_(answer) {
    qApp->installEventFilter(this);
  }
  ~BoxAnswerer() override { qApp->removeEventFilter(this); }
  QStringList Texts, Titles;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show)
      if (auto* box = qobject_cast<QMessageBox*>(o)) {
        Texts << box->text();
        Titles << box->windowTitle();
        QTimer::singleShot(0, box, [box, answer = answer_] {
          if (QAbstractButton* b = box->button(answer)) b->click();
          else box->accept();
        });
      }
    return false;
  }

 private:
  QMessageBox::StandardButton answer_;
};

}  // namespace pluginhost
