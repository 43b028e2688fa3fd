#pragma once
// The marks of the document editor in a picture (the handles and the grey frame of a
// selected element, the highlight of text being edited), found by their shapes or by
// their colours, and a picture drawn on white to compare with another.
#include <QImage>
#include <QPainter>

#include <memory>

#include "core/App.h"
#include "platform/Group2D.h"
#include "platform/RectShape.h"
#include "platform/qt/QtGraphics.h"

namespace marques_test {

constexpr QRgb kGrisPoignee = 0xFFAAAAAA;   // handle fill, selection frame
constexpr QRgb kBordPoignee = 0xFF888888;   // handle border

// A picture drawn on white, at scale 1 whatever its own scale.
inline QImage Rendu(const platform::Group2D& g, int l, int h) {
    platform::Group2D copie(g);
    copie.Scale = 1.0;
    QImage image(l, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    platform::QtGraphics::Render(p, copie);
    p.end();
    return image;
}

// The pixels in the colours of the editor's marks: handles, selection frames and the
// highlight of text being edited (a few pixels of a text's smoothed edges may have
// them too).
inline int PixelsDeMarques(const QImage& image) {
    const platform::Color s = App::CouleurSelection();
    const QColor c(s.red, s.green, s.blue);
    const QRgb surlignage = c.rgb();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xFF000000;
            if (p == kGrisPoignee || p == kBordPoignee || p == surlignage) ++n;
        }
    return n;
}

// The shapes of a picture drawn as marks of the editor: a handle (a grey 6 x 6
// square), a grey border around a transparent frame, a band of the selection colour.
inline int FormesDeMarques(const platform::Group2D& g) {
    const platform::Color gris(0xAA, 0xAA, 0xAA);
    int n = 0;
    for (int i = 0; i < g.Count(); ++i) {
        auto item = g.Item(i);
        if (auto s = std::dynamic_pointer_cast<platform::Group2D>(item)) {
            n += FormesDeMarques(*s);
            continue;
        }
        auto r = std::dynamic_pointer_cast<platform::RectShape>(item);
        if (!r) continue;
        const bool poignee = r->Width == 6 && r->Height == 6 && r->FillColor == gris && (r->Fill > 0 || r->Border > 0);
        const bool cadre = r->Fill == 0 && r->Border > 0 && r->BorderColor == gris;
        const bool bande = r->Fill > 0 && r->FillColor == App::CouleurSelection();
        if (poignee || cadre || bande) ++n;
    }
    return n;
}

} // namespace marques_test
