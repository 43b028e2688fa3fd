#pragma once
// The lower and upper limit of one axis, as two rows of a list (the number, editable
// in place, and its prefixed unit, chosen from a menu). On request it checks the
// typed limits against the quantity kind, writes them into the record and marks it
// modified, or shows why they are refused on its error line; the reason goes as soon
// as the rows are mended. A row whose texts are left as written (or typed back so)
// keeps the limit it shows to its last digit, whatever digits it rounds it to.
#include <QWidget>

#include <memory>
#include <string>

class CDonneesAxe;
class QLabel;
class QMenu;
class QTableWidget;

class ConteneurSelecteurLimitesAxe : public QWidget {
public:
    explicit ConteneurSelecteurLimitesAxe(QWidget* parent = nullptr);

    static constexpr const char* kMinimumIncorrect = "Incorrect minimum value";
    static constexpr const char* kMaximumIncorrect = "Incorrect maximum value";
    static constexpr const char* kOrdreIncorrect = "The minimum should be lower than the maximum";
    static constexpr const char* kEtendueTropPetite = "The range is too narrow to be drawn";
    static constexpr const char* kEtendueTropGrande = "The range is too wide to be drawn";

    // Binds the record (the caller's own) and rebuilds the title and the rows.
    void Initialisation(std::shared_ptr<CDonneesAxe> donnees);
    // Checks the typed limits; True when they were accepted and written back.
    bool ActualisationDonnees();
    // A click in a cell; a click in the unit column opens the unit menu. Answers False.
    bool ListBoxLimites_CellClick(int ligne, int colonne);

    std::shared_ptr<CDonneesAxe> donneesAxe;
    QLabel* StaticTextTitre = nullptr;
    QTableWidget* ListBoxLimites = nullptr;
    QMenu* selecteurUnite = nullptr;
    QLabel* StaticTexteErreur = nullptr;

private:
    void EcrireLignes(double minimum, double maximum);
    // Why the typed limits are refused, or empty when they are accepted: then
    // minimum and maximum are the limits to store (in the record's unit).
    std::string Verdict(double& minimum, double& maximum) const;
    // The error line, when it shows a refusal, brought up to date with the rows.
    void Reexaminer();
    int ligneMenu = 0;
    bool ecritureLignes = false;
    // Each row as it was written (number, unit) and the limit it shows, in the record's
    // unit: a row left so, or typed back so, is that limit to its last digit.
    std::string nombresEcrits[2];
    std::string unitesEcrites[2];
    double limitesEcrites[2] = {0, 0};
};
