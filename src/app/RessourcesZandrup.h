#pragma once
// The program's pictures: toolbar button pictures drawn by the program from simple
// vector shapes, made once and shared.
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace RessourcesZandrup {

constexpr int kTailleImageBouton = 24;

// The picture of a toolbar button, chosen by its name and, for the regime and ON/OFF
// buttons, by its caption; a null icon for any other name.
QIcon ImageDuBouton(const QString& nom, const QString& legende);
// A picture by its accessor name ("imageBoutonON", ...); a null pixmap when unknown.
QPixmap Image(const QString& nom);

} // namespace RessourcesZandrup
