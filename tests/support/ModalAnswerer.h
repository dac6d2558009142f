#pragma once
// Answers the modal windows that come up while it lives: each one is recorded by its
// object name and handed to the handler (which closes it) once it is shown.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class ModalAnswerer {
 public:
  using Handler = std::function<void(QDialog*)>;
  explicit ModalAnswerer(Handler handler = [](QDialog* d) { d->reject(); }) : handler_(std::move(handler)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dlg || !dlg->isVisible()) return;
      // A window seen before (still open under a later one) is not answered twice;
      // the pointers of closed windows go null, so a new window at a reused address
      // counts as new.
      for (const QPointer<QDialog>& p : handled_)
        if (p == dlg) return;
      handled_.append(dlg);
      Seen << dlg->objectName();
      handler_(dlg);
    });
    timer_.start();
  }
  QStringList Seen;

 private:
  Handler handler_;
  QTimer timer_;
  QList<QPointer<QDialog>> handled_;
};
