/*
 * Draws the setup pictures with QPainter from plain shapes, so no image files have to be shipped
 * for them. setup_picture prepares a transparent image, passes a painter on it to one of three
 * drawing functions and returns the result; write_setup_icon_png takes the same path for the icon
 * and saves it. The drawing functions place their shapes by fractions of the width and height, so
 * a drawing follows whatever size is asked for.
 */
#include "platform/widgets/setup/setup_pictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace platform {
namespace {

const QColor kSetupBlue(0x1f, 0x4e, 0x8c);
const QColor kSetupPaper(0xf4, 0xf1, 0xe8);
const QColor kSetupInk(0x22, 0x33, 0x55);
const QColor kSetupAccent(0xd9, 0x6b, 0x1c);

// A house on a drawing sheet, in the unit square, drawn up to `step` (1-4):
// the ground line, the walls, the roof, then door and window.
void setup_draw_house(QPainter& p, double w, double h, int step)
{
    p.fillRect(QRectF(0, 0, w, h), kSetupPaper);
    // The sheet's grid.
    p.setPen(QPen(QColor(0xd8, 0xd2, 0xc0), 1));
    // Nine lines each way, at the tenths of the sheet; the outer edges stay free.
    for (int i = 1; i < 10; ++i) {
        p.drawLine(QPointF(w * i / 10, 0), QPointF(w * i / 10, h));
        p.drawLine(QPointF(0, h * i / 10), QPointF(w, h * i / 10));
    }
    // The pen grows with the picture but never falls below 1.5: a width of 100 gives 2.5, and
    // widths under 60 get the minimum.
    QPen ink(kSetupInk, std::max(1.5, w / 40));
    ink.setJoinStyle(Qt::MiterJoin);
    p.setPen(ink);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(w * 0.1, h * 0.85), QPointF(w * 0.9, h * 0.85));
    // The steps add up through >=, so step 3 draws walls and roof. The walls end at 0.5 + 0.35 =
    // 0.85 of the height, exactly on the ground line.
    if (step >= 2) p.drawRect(QRectF(w * 0.22, h * 0.5, w * 0.56, h * 0.35));
    if (step >= 3) {
        QPolygonF roof;
        roof << QPointF(w * 0.15, h * 0.52) << QPointF(w * 0.5, h * 0.2) << QPointF(w * 0.85, h * 0.52);
        p.drawPolyline(roof);
    }
    if (step >= 4) {
        p.setPen(QPen(kSetupAccent, std::max(1.5, w / 50)));
        // The door also stands on the ground line: 0.64 + 0.21 = 0.85.
        p.drawRect(QRectF(w * 0.32, h * 0.64, w * 0.12, h * 0.21));
        p.drawRect(QRectF(w * 0.54, h * 0.58, w * 0.14, h * 0.12));
    }
    // The pencil of the step.
    p.setPen(Qt::NoPen);
    p.setBrush(kSetupAccent);
    // The pencil moves right and down with each step, from (0.68, 0.16) at step 1 to (0.86, 0.28)
    // at step 4. Its right end is then at 0.99 of the width; a fifth step would leave the picture.
    const double x = w * (0.62 + 0.06 * step), y = h * (0.12 + 0.04 * step);
    QPolygonF pencil;
    pencil << QPointF(x, y) << QPointF(x + w * 0.1, y - h * 0.1) << QPointF(x + w * 0.13, y - h * 0.07)
           << QPointF(x + w * 0.03, y + h * 0.03);
    p.drawPolygon(pencil);
}

void setup_draw_side(QPainter& p, double w, double h)
{
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, kSetupBlue.lighter(130));
    g.setColorAt(1, kSetupBlue.darker(140));
    p.fillRect(QRectF(0, 0, w, h), g);
    // A floor plan in white lines, and a set square.
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.setBrush(Qt::NoBrush);
    const double s = w * 0.7, x0 = w * 0.15, y0 = h * 0.12;
    p.drawRect(QRectF(x0, y0, s, s * 1.2));
    p.drawLine(QPointF(x0 + s * 0.45, y0), QPointF(x0 + s * 0.45, y0 + s * 0.7));
    p.drawLine(QPointF(x0, y0 + s * 0.7), QPointF(x0 + s, y0 + s * 0.7));
    // QPainter counts angles in sixteenths of a degree, counter-clockwise from three o'clock. This
    // is the upper right quarter circle around the point where the two inner walls meet, like a
    // door's swing.
    p.drawArc(QRectF(x0 + s * 0.45 - s * 0.25, y0 + s * 0.7 - s * 0.25, s * 0.5, s * 0.5), 0, 90 * 16);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
    QPolygonF square;
    square << QPointF(w * 0.15, h * 0.9) << QPointF(w * 0.85, h * 0.9) << QPointF(w * 0.15, h * 0.62);
    p.drawPolygon(square);
}

void setup_draw_icon(QPainter& p, double w, double h)
{
    QPainterPath frame;
    frame.addRoundedRect(QRectF(w * 0.04, h * 0.04, w * 0.92, h * 0.92), w * 0.16, h * 0.16);
    p.fillPath(frame, kSetupBlue);
    p.setPen(QPen(Qt::white, std::max(1.0, w / 16)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(w * 0.24, h * 0.3, w * 0.52, h * 0.46));
    p.drawLine(QPointF(w * 0.5, h * 0.3), QPointF(w * 0.5, h * 0.56));
    p.setPen(QPen(kSetupAccent, std::max(1.0, w / 16)));
    p.drawLine(QPointF(w * 0.18, h * 0.84), QPointF(w * 0.82, h * 0.84));
}

}  // namespace

QImage setup_picture(SetupPicture which, int width, int height)
{
    // A QImage with a zero side is null and cannot be painted on, so 0 x 48 becomes 1 x 48. The
    // drawing functions get the size from the image, after this correction.
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the icon does not cover its corners, so the fill is
    // needed.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = image.width(), h = image.height();
    switch (which) {
    case SetupPicture::Side: setup_draw_side(p, w, h); break;
    case SetupPicture::Copy1: setup_draw_house(p, w, h, 1); break;
    case SetupPicture::Copy2: setup_draw_house(p, w, h, 2); break;
    case SetupPicture::Copy3: setup_draw_house(p, w, h, 3); break;
    case SetupPicture::Copy4: setup_draw_house(p, w, h, 4); break;
    case SetupPicture::Icon: setup_draw_icon(p, w, h); break;
    }
    // Painting has to be finished before the image is handed out.
    p.end();
    return image;
}

bool write_setup_icon_png(const std::string& posix_path, int size)
{
    // The format is named, so the file's extension does not matter. save() gives false when the
    // file cannot be written.
    return setup_picture(SetupPicture::Icon, size, size).save(QString::fromStdString(posix_path), "PNG");
}

}  // namespace platform
