#pragma once
// Pictures of the windows that the tests draw, kept for a developer to look at: with
// ZANDRUP_IMAGES set to a folder, each is written there under its name; otherwise
// nothing is written.
#include <QImage>
#include <QPixmap>
#include <QString>

#include <cstdlib>

namespace testsupport {

inline void GarderImage(const QImage& image, const QString& nom) {
    if (const char* dossier = std::getenv("ZANDRUP_IMAGES")) image.save(QString(dossier) + "/" + nom);
}

inline void GarderImage(const QPixmap& image, const QString& nom) { GarderImage(image.toImage(), nom); }

} // namespace testsupport
