#pragma once
// The program's pictures, cursors and help text. Every picture is drawn by the
// program from simple vector shapes the first time it is asked for, then kept and
// shared. Pictures are drawn on a transparent ground; a picture marked transparent
// also has its white pixels made transparent, while the others keep their white.
// Each picture has its accessor, named after it (RessourcesZandrup::imageBoutonON()).
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <string>
#include <vector>

namespace RessourcesZandrup {

constexpr int kTailleImageBouton = 24;

struct DefImage {
    const char* nom;
    int id;
    bool transparente;
    int largeur;
    int hauteur;
};

// The 84 pictures, in id order.
const std::vector<DefImage>& Images();

// A picture by its name; a null pixmap when unknown.
QPixmap Image(const QString& nom);
// How many pictures have been drawn so far (each is drawn once).
int NombreImagesDessinees();

// The sizes in pixels at which the application's icon is installed for the desktop
// and given to the windows: 16, 24, 32, 48, 64, 128 and 256.
const std::vector<int>& TaillesIcone();
// The application's icon drawn at taille x taille pixels (drawn at that size, never
// scaled from another): the About picture's circuit on a rounded square, transparent
// around it.
QImage IconeApplication(int taille);
// The application's icon at every size of TaillesIcone(), for the windows: each size is
// drawn when it is first asked for (CMoteurIconeDifferee).
QIcon IconeApplication();

// The picture of a toolbar button, chosen by its name and, for the regime and ON/OFF
// buttons, by its caption; a null icon for any other name. The picture is drawn when
// the button is first painted.
QIcon ImageDuBouton(const QString& nom, const QString& legende);

#define ZANDRUP_IMAGE(nom, id, transparente, l, h) QPixmap nom();
#include "app/ImagesZandrupListe.h"
#undef ZANDRUP_IMAGE

// The five cursors of the schematic canvas.
QCursor CurseurCablage();
QCursor CurseurPastille();
QCursor CurseurPermutation();
QCursor CurseurPince();
QCursor CurseurRotation();

// The help document: the stream text of one document record (no file header),
// written at build time; read once.
std::string AideZandrup();

} // namespace RessourcesZandrup
