// Draws the main program's pictures into a folder: with "window", the main window's
// toolbar buttons at 16 and 32 pixels, the status-bar lamps, the message-box and notice
// icons; with "devices", the device icons as two strips (devices_16.png,
// devices_32.png) in the order of their keys. Shapes only, so it needs neither fonts
// nor a display. Usage: veltrim_mkpictures window|devices FOLDER
#include "../../src/windows/DeviceIconKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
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

// Device icons: a few keys have a picture of their own; every device type gets a
// device case in its own colour with its own mark, so no two types look alike.
const QColor kCases[] = {QColor(40, 110, 200), QColor(0, 140, 120), QColor(150, 70, 170), QColor(200, 110, 20),
                         QColor(90, 110, 130), QColor(170, 40, 70),  QColor(60, 140, 40),  QColor(20, 60, 120)};

void Mark(QPainter& p, int kind) {  // the white mark on a device case, centred at (16, 16)
  p.setPen(pen(Qt::white, 2.5));
  p.setBrush(Qt::white);
  switch (kind % 9) {
    case 0: p.drawEllipse(QPointF(16, 16), 4, 4); break;
    case 1: p.drawLine(QPointF(9, 16), QPointF(23, 16)); break;
    case 2: p.drawLine(QPointF(10, 10), QPointF(22, 22)); p.drawLine(QPointF(22, 10), QPointF(10, 22)); break;
    case 3: p.drawPolygon(QPolygonF({QPointF(16, 9), QPointF(23, 22), QPointF(9, 22)})); break;
    case 4: {
      QPainterPath w;
      w.moveTo(8, 16);
      w.cubicTo(11, 9, 13, 9, 16, 16);
      w.cubicTo(19, 23, 21, 23, 24, 16);
      p.setBrush(Qt::NoBrush);
      p.drawPath(w);
      break;
    }
    case 5: p.setBrush(Qt::NoBrush); p.drawEllipse(QPointF(16, 16), 6, 6); break;
    case 6: p.drawEllipse(QPointF(11, 16), 3, 3); p.drawEllipse(QPointF(21, 16), 3, 3); break;
    case 7: p.drawPolygon(QPolygonF({QPointF(18, 8), QPointF(11, 17), QPointF(16, 17), QPointF(14, 24),
                                     QPointF(21, 15), QPointF(16, 15)})); break;
    default: p.drawRect(QRectF(11, 11, 10, 10)); break;
  }
}

void DeviceCase(QPainter& p, int n) {
  p.setPen(pen(kInk, 1.5));
  p.setBrush(kCases[n % 8]);
  p.drawRoundedRect(QRectF(3, 5, 26, 22), 4, 4);
  Mark(p, n / 8 + n);
}

void Pips(QPainter& p, int n) {  // Class1 to Class11: a grey case with n pips
  p.setPen(pen(kInk, 1.5));
  p.setBrush(QColor(120, 130, 145));
  p.drawRoundedRect(QRectF(3, 5, 26, 22), 4, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  for (int i = 0; i < n; ++i) p.drawEllipse(QPointF(8 + (i % 4) * 5.3, 10 + (i / 4) * 6), 2, 2);
}

void RegMark(QPainter& p, int n) {  // R1 to R12: a dial filled n twelfths, the walk's progress
  p.setPen(pen(kInk, 2));
  p.setBrush(kPaper);
  p.drawEllipse(QPointF(16, 16), 13, 13);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 140, 20));
  p.drawPie(QRectF(5, 5, 22, 22), 90 * 16, -n * 30 * 16);
}

void Folder(QPainter& p) {
  p.setPen(pen(kInk, 1.5));
  p.setBrush(QColor(240, 200, 90));
  p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(12, 8), QPointF(15, 11), QPointF(29, 11), QPointF(29, 27),
                           QPointF(3, 27)}));
}

void Globe(QPainter& p) {
  p.setPen(pen(kInk, 1.8));
  p.setBrush(QColor(120, 190, 240));
  p.drawEllipse(QPointF(16, 16), 13, 13);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(16, 16), 6, 13);
  p.drawLine(QPointF(3, 16), QPointF(29, 16));
}

void Triangle(QPainter& p, const QColor& c) {
  p.setPen(pen(kInk, 1.5));
  p.setBrush(c);
  p.drawPolygon(QPolygonF({QPointF(16, 3), QPointF(30, 28), QPointF(2, 28)}));
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawRoundedRect(QRectF(14.3, 10, 3.4, 11), 1.2, 1.2);
  p.drawEllipse(QPointF(16, 24.5), 1.9, 1.9);
}

void Arrows(QPainter& p, const QColor& c) {  // Reflasha, Reflashb: a refresh circle
  p.setPen(pen(c, 3.5));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 300 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPolygon(QPolygonF({QPointF(27, 4), QPointF(28, 14), QPointF(19, 11)}));
}

void Star(QPainter& p) {
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    const qreal r = i % 2 ? 5.5 : 13, a = -M_PI / 2 + i * M_PI / 5;
    star << QPointF(16 + r * std::cos(a), 16 + r * std::sin(a));
  }
  p.setPen(pen(kInk, 1.5));
  p.setBrush(kYellow);
  p.drawPolygon(star);
}

void House(QPainter& p) {  // Home: a cable modem's home, a house with its door
  p.setPen(pen(kInk, 1.5));
  p.setBrush(QColor(230, 120, 60));
  p.drawPolygon(QPolygonF({QPointF(16, 3), QPointF(30, 15), QPointF(2, 15)}));
  p.setBrush(kPaper);
  p.drawRect(QRectF(6, 15, 20, 13));
  p.setBrush(QColor(40, 110, 200));
  p.drawRect(QRectF(13.5, 19, 5, 9));
}

// The device types' pictures: what the device does, drawn on a case of its own colour.
void TypeCase(QPainter& p, const QColor& c) {
  p.setPen(pen(kInk, 1.5));
  p.setBrush(c);
  p.drawRoundedRect(QRectF(3, 6, 26, 20), 3.5, 3.5);
}

void Beam(QPainter& p, qreal x1, qreal x2, qreal y) {  // a light beam with its arrow head, left to right
  p.setPen(pen(kYellow, 3));
  p.drawLine(QPointF(x1, y), QPointF(x2 - 4, y));
  p.setPen(Qt::NoPen);
  p.setBrush(kYellow);
  p.drawPolygon(QPolygonF({QPointF(x2, y), QPointF(x2 - 6, y - 4.5), QPointF(x2 - 6, y + 4.5)}));
}

void OpticalTransmitter(QPainter& p) {  // a laser sending its beam out to the right
  TypeCase(p, QColor(200, 60, 40));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(10, 16), 4, 4);
  Beam(p, 13, 29, 16);
}

void OpticalReceiver(QPainter& p) {  // a beam coming in from the left onto a detector
  TypeCase(p, QColor(30, 120, 200));
  Beam(p, 3, 19, 16);
  p.setPen(pen(Qt::white, 2.5));
  p.drawLine(QPointF(22, 9.5), QPointF(22, 22.5));
  p.drawArc(QRectF(17, 10, 10, 12), -70 * 16, 140 * 16);
}

void AmplifierTriangle(QPainter& p, const QColor& fill, const QColor& line, qreal lineWidth) {
  p.setPen(pen(line, lineWidth));
  p.drawLine(QPointF(2, 16), QPointF(8, 16));
  p.drawLine(QPointF(25, 16), QPointF(30, 16));
  p.setPen(pen(kInk, 1.5));
  p.setBrush(fill);
  p.drawPolygon(QPolygonF({QPointF(7, 5), QPointF(26, 16), QPointF(7, 27)}));
}

void OpticalAmplifier(QPainter& p) {  // an amplifier on a light path
  AmplifierTriangle(p, QColor(240, 150, 20), kYellow, 3.5);
  p.setPen(pen(Qt::white, 2.2));
  p.drawLine(QPointF(10, 16), QPointF(18, 16));
  p.drawLine(QPointF(15, 13), QPointF(18, 16));
  p.drawLine(QPointF(15, 19), QPointF(18, 16));
}

void RfAmplifier(QPainter& p) {  // an amplifier on a coaxial line
  AmplifierTriangle(p, QColor(40, 150, 80), kInk, 2.5);
  QPainterPath wave;
  wave.moveTo(9.5, 16);
  wave.cubicTo(11, 11, 13, 11, 14.5, 16);
  wave.cubicTo(16, 21, 18, 21, 19.5, 16);
  p.setPen(pen(Qt::white, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(wave);
}

void Rack(QPainter& p, const QColor& c) {  // a head-end cabinet with three modules
  p.setPen(pen(kInk, 1.5));
  p.setBrush(c);
  p.drawRoundedRect(QRectF(7, 2, 18, 28), 2, 2);
  p.setBrush(QColor(225, 230, 238));
  for (int i = 0; i < 3; ++i) p.drawRect(QRectF(10, 5 + i * 8, 12, 5.5));
}

void HeadEndController(QPainter& p) {  // a cabinet whose modules show green lamps
  Rack(p, QColor(70, 80, 110));
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(19.5, 7.75 + i * 8), 1.6, 1.6);
}

void HeadEndProxy(QPainter& p) {  // a cabinet linked on to the devices it speaks for
  Rack(p, QColor(120, 70, 140));
  p.setPen(pen(kBlue, 2));
  p.drawLine(QPointF(22, 10), QPointF(29, 4));
  p.drawLine(QPointF(22, 16), QPointF(29, 16));
  p.drawLine(QPointF(22, 22), QPointF(29, 28));
  p.setPen(pen(kInk, 1));
  p.setBrush(kBlue);
  for (qreal y : {4.0, 16.0, 28.0}) p.drawEllipse(QPointF(29, y), 2.3, 2.3);
}

void OpticalSwitch(QPainter& p) {  // one fibre that a lever puts onto one of two
  TypeCase(p, QColor(90, 100, 120));
  p.setPen(pen(kYellow, 2.5));
  p.drawLine(QPointF(3, 16), QPointF(10, 16));
  p.drawLine(QPointF(22, 11), QPointF(29, 11));
  p.drawLine(QPointF(22, 21), QPointF(29, 21));
  p.setPen(pen(Qt::white, 2.5));
  p.drawLine(QPointF(10, 16), QPointF(21, 10.5));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  for (const QPointF& at : {QPointF(10, 16), QPointF(22, 11), QPointF(22, 21)}) p.drawEllipse(at, 2.2, 2.2);
}

void Modulator(QPainter& p) {  // a wave put onto a carrier
  TypeCase(p, QColor(0, 130, 140));
  QPainterPath wave;
  wave.moveTo(6, 16);
  for (int i = 0; i < 4; ++i) {
    const qreal x = 6 + i * 5;
    wave.cubicTo(x + 1.2, 9, x + 1.3, 9, x + 2.5, 16);
    wave.cubicTo(x + 3.7, 23, x + 3.8, 23, x + 5, 16);
  }
  p.setPen(pen(Qt::white, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(wave);
  p.setPen(pen(kYellow, 1.5));
  p.drawLine(QPointF(5, 24), QPointF(27, 24));
}

void AccessDoor(QPainter& p) {  // a door in its frame, with its handle
  p.setPen(pen(kInk, 1.5));
  p.setBrush(QColor(150, 100, 60));
  p.drawRect(QRectF(7, 2, 18, 28));
  p.setBrush(QColor(200, 150, 90));
  p.drawRect(QRectF(10, 5, 12, 25));
  p.setPen(Qt::NoPen);
  p.setBrush(kYellow);
  p.drawEllipse(QPointF(19.5, 17), 1.8, 1.8);
  p.setBrush(kGreen);
  p.drawRect(QRectF(12, 8, 3, 3));
}

void CableModem(QPainter& p) {  // a flat box with its lamps and a cable
  p.setPen(pen(kInk, 2));
  p.drawLine(QPointF(16, 2), QPointF(16, 12));
  p.setPen(pen(kInk, 1.5));
  p.setBrush(QColor(60, 70, 90));
  p.drawRoundedRect(QRectF(3, 12, 26, 12), 3, 3);
  p.setPen(Qt::NoPen);
  const QColor lamps[] = {kGreen, kGreen, kYellow, kBlue};
  for (int i = 0; i < 4; ++i) {
    p.setBrush(lamps[i]);
    p.drawEllipse(QPointF(8 + i * 5.3, 18), 1.7, 1.7);
  }
}

void RfTester(QPainter& p) {  // a screen with the levels of its channels
  p.setPen(pen(kInk, 1.5));
  p.setBrush(QColor(150, 160, 175));
  p.drawRoundedRect(QRectF(3, 4, 26, 24), 3, 3);
  p.setBrush(QColor(20, 40, 30));
  p.drawRect(QRectF(6, 7, 20, 15));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(80, 230, 110));
  const qreal heights[] = {6, 10, 8, 12, 5};
  for (int i = 0; i < 5; ++i) p.drawRect(QRectF(7.5 + i * 3.7, 21 - heights[i], 2.5, heights[i]));
  p.setBrush(kRed);
  p.drawEllipse(QPointF(24, 25), 1.5, 1.5);
}

void OpticalNode(QPainter& p) {  // light in from the left, RF out on the right
  TypeCase(p, QColor(0, 140, 120));
  Beam(p, 3, 15, 12);
  QPainterPath wave;
  wave.moveTo(14, 21);
  wave.cubicTo(16, 16.5, 18, 16.5, 20, 21);
  wave.cubicTo(22, 25.5, 24, 25.5, 26, 21);
  p.setPen(pen(Qt::white, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(wave);
}

void CmtsChassis(QPainter& p) {  // a chassis with two rows of cable ports
  p.setPen(pen(kInk, 1.5));
  p.setBrush(QColor(50, 60, 80));
  p.drawRoundedRect(QRectF(2, 7, 28, 18), 2.5, 2.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 190, 60));
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 5; ++c) p.drawEllipse(QPointF(7 + c * 4.5, 12.5 + r * 7), 1.7, 1.7);
}

void DrawDevice(QPainter& p, const QString& key, int n) {
  static const std::pair<const char*, void (*)(QPainter&)> types[] = {
      {"OptTx", OpticalTransmitter}, {"OptRx", OpticalReceiver}, {"OptAmp", OpticalAmplifier},
      {"RfAmp", RfAmplifier},        {"HEC", HeadEndController}, {"HECH", HeadEndProxy},
      {"OptSw", OpticalSwitch},      {"Mod", Modulator},         {"Door", AccessDoor},
      {"CM", CableModem},            {"RfTest", RfTester},       {"OptStn", OpticalNode},
      {"Cmts", CmtsChassis}};
  for (const auto& [name, draw] : types)
    if (key == QLatin1String(name)) return draw(p);
  if (key.size() > 1 && key[0] == QLatin1Char('R') && key.mid(1).toInt() > 0) return RegMark(p, key.mid(1).toInt());
  if (key.startsWith(QLatin1String("Class"))) return Pips(p, key.mid(5).toInt());
  if (key == QLatin1String("Dir")) return Folder(p);
  if (key == QLatin1String("Root")) return Globe(p);
  if (key == QLatin1String("Alarm")) return Alarm(p);
  if (key == QLatin1String("New")) return Star(p);
  if (key == QLatin1String("Info1")) return Message(p);
  if (key == QLatin1String("Info2")) return Notice(p);
  if (key == QLatin1String("TrapOID1")) return Triangle(p, kRed);
  if (key == QLatin1String("TrapOID2")) return Triangle(p, kYellow);
  if (key == QLatin1String("TrapOID3")) return Triangle(p, QColor(120, 180, 240));
  if (key == QLatin1String("Reflasha")) return Arrows(p, kGreen);
  if (key == QLatin1String("Reflashb")) return Arrows(p, kBlue);
  if (key == QLatin1String("Table")) return Calc(p);
  if (key == QLatin1String("Home")) return House(p);
  DeviceCase(p, n);
}

bool SaveStrip(const QString& folder, int size) {
  QImage image(size * int(kDeviceIconKeys.size()), size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < int(kDeviceIconKeys.size()); ++i) {
    p.save();
    p.translate(i * size, 0);
    p.scale(size / 32.0, size / 32.0);
    p.setClipRect(QRectF(0, 0, 32, 32));
    DrawDevice(p, QString::fromLatin1(kDeviceIconKeys[i]), i);
    p.restore();
  }
  p.end();
  return image.save(QDir(folder).filePath(QStringLiteral("devices_%1.png").arg(size)), "PNG");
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
  const QString set = argc == 3 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (set != QLatin1String("window") && set != QLatin1String("devices")) {
    std::fprintf(stderr, "usage: veltrim_mkpictures window|devices FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(folder);
  bool ok = true;
  if (set == QLatin1String("devices")) {
    for (int size : {16, 32}) ok = SaveStrip(folder, size) && ok;
    return ok ? 0 : 1;
  }
  const std::pair<const char*, Draw> pictures[] = {
      {"Trs", Trs},       {"Query", Query},   {"Alarm", Alarm},
      {"Map", Map},       {"UP", Up},         {"Beep", Beep},
      {"DeBeep", DeBeep}, {"Calc", Calc},     {"Print", Print},
      {"InfoRed", [](QPainter& p) { Lamp(p, kRed); }},
      {"InfoGreen", [](QPainter& p) { Lamp(p, kGreen); }},
      {"MsgBox", Message}, {"Msg", Notice},
  };
  for (const auto& [name, draw] : pictures)
    for (int size : {16, 32}) ok = Save(folder, QString::fromLatin1(name), size, draw) && ok;
  return ok ? 0 : 1;
}
