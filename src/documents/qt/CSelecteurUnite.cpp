/*
 * Builds the rows of a popup menu from a code, shows it and keeps the text chosen. SetGrandeur
 * must come before Open, since it makes the rows and empties itemChoisi; a menu dismissed without
 * a choice then leaves it empty. SetListe comes before SetGrandeur when the code is kListe.
 */
#include "documents/qt/CSelecteurUnite.h"

#include <QAction>
#include <QCursor>

#include "algebra/ModuleExpAlg.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPreferencesZandrup.h"

CSelecteurUnite::CSelecteurUnite(QWidget* parent) : QMenu(parent) {}

void CSelecteurUnite::AjouterRangee(const std::string& texte) {
    QAction* a = addAction(QString::fromStdString(texte));
    connect(a, &QAction::triggered, this, [this, texte] { Event_Action(texte); });
}

void CSelecteurUnite::SetGrandeur(int32_t c) {
    itemChoisi.clear();
    if (c == kListe) {
        clear();
        for (const std::string& t : maListe) AjouterRangee(t);
        pGrandeur = kListe;
        return;
    }
    // The list case is handled above this test because its texts may differ while the code stays
    // the same.
    if (c == pGrandeur) return;
    clear();
    pGrandeur = c;
    if (c == kTransistor) {
        AjouterRangee("NPN");
        AjouterRangee("PNP");
        return;
    }
    // Only the codes above are not quantity kinds: any other code has no rows.
    if (!ModuleExpAlg::gGrandeurValide(c)) return;
    std::string unite = ModuleExpAlg::gUnite[static_cast<size_t>(c)];
    CAssertion::CodeCorrect(!unite.empty(), CodeAssertion::kPrecondition);
    if (unite == "rad" && App::preferences && App::preferences->anglesAffichesEnDegre()) unite = "°";
    // The exponent goes up by 3 with both ends included: a range of -12 to 0 gives five rows.
    for (int32_t e = ModuleExpAlg::gExposantPrefixeUniteMin[static_cast<size_t>(c)];
         e <= ModuleExpAlg::gExposantPrefixeUniteMax[static_cast<size_t>(c)]; e += 3)
        AjouterRangee(ModuleExpAlg::gTexteDuPrefixe(e) + unite);
}

void CSelecteurUnite::SetListe(const std::vector<std::string>& liste) { maListe = liste; }

void CSelecteurUnite::Open() { exec(QCursor::pos()); }

void CSelecteurUnite::Event_Action(const std::string& texte) {
    itemChoisi = texte;
    // Dropped on a choice from any menu; a menu closed without one leaves the list in place.
    maListe.clear();
}

std::vector<std::string> CSelecteurUnite::Rangees() const {
    std::vector<std::string> r;
    for (QAction* a : actions()) r.push_back(a->text().toStdString());
    return r;
}
