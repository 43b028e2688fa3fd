// Writes the application's icon at build time, drawn by the program's own pictures
// code at each size (never scaled from another size), as the PNG files of a desktop
// icon theme:
//
//     zandrup_icone <folder> <size>...
//
// writes <folder>/<size>x<size>/apps/zandrup.png for each size. The sizes must be the
// ones the windows are given (RessourcesZandrup::TaillesIcone), so that the desktop
// and the windows show the same icon. Each file replaces the last one whole and is
// read back before the next; a failure ends the build.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <vector>

#include "app/RessourcesZandrup.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zandrup_icone <folder> <size>...\n");
        return 2;
    }
    // Pictures need a GUI application, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    std::vector<int> tailles;
    for (int k = 2; k < argc; ++k) {
        bool nombre = false;
        tailles.push_back(QString::fromLocal8Bit(argv[k]).toInt(&nombre));
        if (!nombre) {
            std::fprintf(stderr, "icon: \"%s\" is not a size\n", argv[k]);
            return 2;
        }
    }
    if (tailles != RessourcesZandrup::TaillesIcone()) {
        std::fprintf(stderr, "icon: the sizes asked are not the sizes the windows are given\n");
        return 1;
    }

    const QString dossier = QString::fromLocal8Bit(argv[1]);
    for (int taille : tailles) {
        const QImage icone = RessourcesZandrup::IconeApplication(taille);
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(dossier).arg(taille);
        const QString fichier = apps + "/zandrup.png";
        QSaveFile sortie(fichier);
        if (icone.size() != QSize(taille, taille) || !QDir().mkpath(apps) || !sortie.open(QIODevice::WriteOnly) ||
            !icone.save(&sortie, "PNG") || !sortie.commit()) {
            std::fprintf(stderr, "icon: %s could not be written\n", qPrintable(fichier));
            return 1;
        }
        const QImage relue(fichier, "PNG");
        if (relue.convertToFormat(QImage::Format_ARGB32) != icone) {
            std::fprintf(stderr, "icon: %s does not read back\n", qPrintable(fichier));
            return 1;
        }
    }
    return 0;
}
