#include "documents/ModuleLignesPleines.h"

#include <vector>

#include "documents/CCadreurTexte.h"
#include "documents/CFormatTexte.h"
#include "platform/Texte.h"

namespace ModuleLignesPleines {

namespace {

// The words of a run of text without line ends, blanks between them dropped.
std::vector<std::string> Mots(const std::string& texte) {
    std::vector<std::string> mots;
    std::string mot;
    for (char c : texte) {
        if (c != ' ') {
            mot += c;
        } else if (!mot.empty()) {
            mots.push_back(mot);
            mot.clear();
        }
    }
    if (!mot.empty()) mots.push_back(mot);
    return mots;
}

} // namespace

std::string TexteEnLignesPleines(const std::string& paragraphe, int32_t largeur, const CFormatTexte& format) {
    CCadreurTexte cadreur;
    if (!cadreur.Initialisation(largeur, 1, format, std::string())) return paragraphe;
    // A line fits when the framer would keep it whole as a paragraph of its own.
    auto tientEnEntier = [&cadreur](const std::string& ligne) {
        return cadreur.LongueurPremiereLigneDe(ligne) == platform::Len(ligne);
    };
    std::string resultat;
    std::string::size_type debut = 0;
    for (;;) {
        const auto fin = paragraphe.find_first_of("\r\n", debut);
        const std::string morceau = paragraphe.substr(debut, fin == std::string::npos ? fin : fin - debut);
        std::string ligne;
        for (const std::string& mot : Mots(morceau)) {
            if (ligne.empty()) {
                ligne = mot;
            } else if (tientEnEntier(ligne + " " + mot)) {
                ligne += " " + mot;
            } else {
                resultat += ligne + "\r";
                ligne = mot;
            }
        }
        resultat += ligne;
        if (fin == std::string::npos) break;
        // The line end as the text gave it (CR LF kept as one).
        const auto suite = paragraphe.compare(fin, 2, "\r\n") == 0 ? fin + 2 : fin + 1;
        resultat += paragraphe.substr(fin, suite - fin);
        debut = suite;
    }
    return resultat;
}

} // namespace ModuleLignesPleines
