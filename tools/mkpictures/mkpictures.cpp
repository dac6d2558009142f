// Draws the main program's pictures into a folder: toolbar buttons at 16 and 32
// pixels, the status-bar lamps and the message-box and notice icons. Shapes only,
// so it needs neither fonts nor a display. Usage: veltrim_mkpictures FOLDER
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace {

using Draw = std::function<void(QPainter&)>;  // draws on a 32 x 32 canvas

const QColor kInk(40, 52, 70), kBlue(30, 100, 190), kRed(210, 40, 40), kGreen(30, 160, 60),
    kYellow(245, 190, 30), kPaper(250, 250, 250);

QPen pen(const QColor& c, qreal w) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void Trs(QPainter& p) {  // the device tree: a root with three leaves
  p.setPen(pen(kInk, 2.5));
  p.drawLine(QPointF(8, 8), QPointF(8, 26));
  for (qreal y : {14.0, 20.0, 26.0}) p.drawLine(QPointF(8, y), QPointF(16, y));
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawRect(QRectF(3, 3, 10, 8));
  p.setBrush(kGreen);
  for (qreal y : {14.0, 20.0, 26.0}) p.drawRect(QRectF(17, y - 3.5, 11, 7));
}

void Query(QPainter& p) {  // a magnifier
  p.setPen(pen(kInk, 3.5));
  p.setBrush(QColor(190, 220, 250));
  p.drawEllipse(QPointF(13, 13), 8.5, 8.5);
  p.setPen(pen(kInk, 5));
  p.drawLine(QPointF(19.5, 19.5), QPointF(28, 28));
}

void Alarm(QPainter& p) {  // a bell
  QPainterPath bell;
  bell.moveTo(6, 24);
  bell.cubicTo(9, 20, 8, 8, 16, 6);
  bell.cubicTo(24, 8, 23, 20, 26, 24);
  bell.closeSubpath();
  p.setPen(pen(kInk, 2));
  p.setBrush(kYellow);
  p.drawPath(bell);
  p.setBrush(kRed);
  p.drawEllipse(QPointF(16, 26.5), 3, 3);
}

void Map(QPainter& p) {  // a folded map with a pin
  QPolygonF sheet({QPointF(3, 7), QPointF(11, 4), QPointF(21, 7), QPointF(29, 4), QPointF(29, 25),
                   QPointF(21, 28), QPointF(11, 25), QPointF(3, 28)});
  p.setPen(pen(kInk, 2));
  p.setBrush(QColor(200, 235, 200));
  p.drawPolygon(sheet);
  p.drawLine(QPointF(11, 4), QPointF(11, 25));
  p.drawLine(QPointF(21, 7), QPointF(21, 28));
  p.setPen(Qt::NoPen);
  p.setBrush(kRed);
  p.drawEllipse(QPointF(16, 14), 4.5, 4.5);
}

void Up(QPainter& p) {  // an arrow up to the parent
  p.setPen(pen(kInk, 2));
  p.setBrush(kBlue);
  p.drawPolygon(QPolygonF({QPointF(16, 3), QPointF(28, 16), QPointF(21, 16), QPointF(21, 29), QPointF(11, 29),
                           QPointF(11, 16), QPointF(4, 16)}));
}

void Speaker(QPainter& p) {
  p.setPen(pen(kInk, 2));
  p.setBrush(kInk);
  p.drawPolygon(QPolygonF({QPointF(3, 12), QPointF(9, 12), QPointF(17, 5), QPointF(17, 27), QPointF(9, 20),
                           QPointF(3, 20)}));
}

void Beep(QPainter& p) {  // a speaker with sound waves
  Speaker(p);
  p.setBrush(Qt::NoBrush);
  p.setPen(pen(kGreen, 2.5));
  p.drawArc(QRectF(14, 9, 10, 14), -60 * 16, 120 * 16);
  p.drawArc(QRectF(14, 4, 16, 24), -60 * 16, 120 * 16);
}

void DeBeep(QPainter& p) {  // a speaker crossed out
  Speaker(p);
  p.setPen(pen(kRed, 3));
  p.drawLine(QPointF(20, 10), QPointF(29, 22));
  p.drawLine(QPointF(29, 10), QPointF(20, 22));
}

void Calc(QPainter& p) {  // a calculator
  p.setPen(pen(kInk, 2));
  p.setBrush(QColor(220, 225, 232));
  p.drawRoundedRect(QRectF(6, 3, 20, 26), 3, 3);
  p.setBrush(QColor(170, 210, 170));
  p.drawRect(QRectF(9, 6, 14, 6));
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) p.drawRect(QRectF(9 + c * 5, 15 + r * 4.5, 3.5, 3));
}

void Print(QPainter& p) {  // a printer with a sheet
  p.setPen(pen(kInk, 2));
  p.setBrush(kPaper);
  p.drawRect(QRectF(9, 3, 14, 10));
  p.setBrush(QColor(150, 160, 175));
  p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
  p.setBrush(kPaper);
  p.drawRect(QRectF(9, 20, 14, 9));
}

void Lamp(QPainter& p, const QColor& c) {
  p.setPen(pen(kInk, 2));
  p.setBrush(c);
  p.drawEllipse(QPointF(16, 16), 12, 12);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 140));
  p.drawEllipse(QPointF(12, 11), 4.5, 3.5);
}

void Message(QPainter& p) {  // the message box's one icon: an "i" in a blue disc
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawEllipse(QPointF(16, 16), 14, 14);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(16, 9), 2.6, 2.6);
  p.drawRoundedRect(QRectF(13.5, 13, 5, 12), 1.5, 1.5);
}

void Notice(QPainter& p) {  // the notice window's icon: "!" in an amber triangle
  p.setPen(pen(kInk, 1.5));
  p.setBrush(kYellow);
  p.drawPolygon(QPolygonF({QPointF(16, 3), QPointF(30, 28), QPointF(2, 28)}));
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawRoundedRect(QRectF(14.3, 10, 3.4, 11), 1.2, 1.2);
  p.drawEllipse(QPointF(16, 24.5), 1.9, 1.9);
}

bool Save(const QString& folder, const QString& name, int size, const Draw& draw) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  draw(p);
  p.end();
  return image.save(QDir(folder).filePath(name + QStringLiteral("_%1.png").arg(size)), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: veltrim_mkpictures FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  const std::pair<const char*, Draw> pictures[] = {
      {"Trs", Trs},       {"Query", Query},   {"Alarm", Alarm},
      {"Map", Map},       {"UP", Up},         {"Beep", Beep},
      {"DeBeep", DeBeep}, {"Calc", Calc},     {"Print", Print},
      {"InfoRed", [](QPainter& p) { Lamp(p, kRed); }},
      {"InfoGreen", [](QPainter& p) { Lamp(p, kGreen); }},
      {"MsgBox", Message}, {"Msg", Notice},
  };
  bool ok = true;
  for (const auto& [name, draw] : pictures)
    for (int size : {16, 32}) ok = Save(folder, QString::fromLatin1(name), size, draw) && ok;
  return ok ? 0 : 1;
}
