#include "NoVideoClient.h"

#include <QLabel>
#include <QVBoxLayout>

NoVideoClient::NoVideoClient(Notice notice) : notice_(std::move(notice)) {}

NoVideoClient::~NoVideoClient() {
  for (const QPointer<QLabel>& label : shown_) delete label.data();
}

QString NoVideoClient::DefaultNotice(const QString& server, int channel) {
  return QStringLiteral("no video client installed (video server %1, channel %2)").arg(server).arg(channel);
}

qint16 NoVideoClient::SetNetPort(qint32 first, qint32 second) {
  Q_UNUSED(first);
  Q_UNUSED(second);
  return 0;
}

bool NoVideoClient::Start(const VideoStartRecord& record, QWidget* target, QString* error) {
  if (!target) {
    if (error) *error = QStringLiteral("no video area");
    return false;
  }
  QPointer<QLabel>& label = shown_[target];
  if (!label) {
    label = new QLabel(target);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #C0C0C0; background: #202020;"));
    auto* layout = target->layout() ? target->layout() : new QVBoxLayout(target);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
  }
  label->setText(notice_ ? notice_(record.Server, record.Channel) : DefaultNotice(record.Server, record.Channel));
  label->show();
  return true;
}

void NoVideoClient::Stop(QWidget* target) {
  const QPointer<QLabel> label = shown_.take(target);
  delete label.data();
}
