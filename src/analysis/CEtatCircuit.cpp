/*
 * Holds the formulas found for one circuit state and puts them onto the circuit's common literals
 * when that state is to be evaluated. Both update methods go through PourChaqueLitteral, which
 * pairs stored and table literals by notation, and Installer, which overwrites one table literal.
 * The table therefore carries the formulas of the state installed last, and another state must be
 * installed again before its values are computed. Renaming a component touches only the text.
 */
#include "analysis/CEtatCircuit.h"

#include "algebra/CExpAlg.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralCompose.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

namespace {
const char* const kFinLigne = "\n";
}

CEtatCircuit::CEtatCircuit(const std::vector<int32_t>& etats, std::string texte, int32_t idSchema)
    : texteEtat(std::move(texte)), etatDipole(etats) {
    litterauxCalcules = std::make_shared<CListeLitteraux>(idSchema);
    CAssertion::ObjetExistant(litterauxCalcules, CodeAssertion::kCreation);
    litterauxMesures = std::make_shared<CListeLitteraux>(idSchema);
    CAssertion::ObjetExistant(litterauxMesures, CodeAssertion::kCreation);
}

CEtatCircuit::~CEtatCircuit() {
    // Emptying acts on the list objects themselves, so anyone else still holding one of these
    // shared pointers sees it emptied too.
    for (auto* liste : {litterauxCalcules.get(), litterauxMesures.get()}) {
        if (!liste) continue;
        liste->Reset();
        liste->SuppressionListe();
    }
}

void CEtatCircuit::MiseAJourFormulesLitterauxCircuit(CListeLitteraux& table) {
    // Starting from an empty list keeps repeated installations from piling up notations.
    notationLitteralACalculer.clear();
    PourChaqueLitteral(table, [this](const CLitteral& source, const CLitteralPtr& cible, const char* codeComplexe) {
        Installer(source, *cible, codeComplexe);
        // Tested after Installer has cleared old content, so only this state's formulas count. A
        // literal that received nothing but a complex fraction is not listed.
        if (cible->formule || cible->formuleFraction) notationLitteralACalculer.push_back(cible->Notation());
    });
}

void CEtatCircuit::MiseAJourFormulesDe(CListeLitteraux& table, const std::function<bool(const CLitteral&)>& retenu) {
    PourChaqueLitteral(table, [&retenu](const CLitteral& source, const CLitteralPtr& cible, const char* codeComplexe) {
        // The filter receives the table's literal before installation, so it may still show the
        // formulas of the state installed earlier.
        if (retenu(*cible)) Installer(source, *cible, codeComplexe);
    });
}

void CEtatCircuit::PourChaqueLitteral(
    CListeLitteraux& table,
    const std::function<void(const CLitteral& source, const CLitteralPtr& cible, const char* codeComplexe)>& f) const {
    const std::pair<CListeLitteraux*, const char*> listes[] = {{litterauxCalcules.get(), "2511071"},
                                                               {litterauxMesures.get(), "2511072"}};
    for (const auto& [liste, codeComplexe] : listes) {
        if (!liste) continue;
        for (int32_t i = 1; i <= liste->Count(); ++i) {
            auto source = liste->LitteralNumero(i);
            if (!source) continue;
            auto cible = table.GetLitteral(source->Notation());
            // The callbacks dereference the target, so a notation absent from the table has to be
            // caught here.
            CAssertion::CodeCorrect(cible != nullptr, "1802062");
            f(*source, cible, codeComplexe);
            platform::Cede();
        }
    }
}

void CEtatCircuit::Installer(const CLitteral& source, CLitteral& cible, const char* codeComplexe) {
    // Every member is cleared before the copy: a member the state lacks never keeps a
    // previous state's formula, which would then be evaluated here.
    auto* cs = dynamic_cast<const CLitteralComplexe*>(&source);
    auto* cc = dynamic_cast<CLitteralComplexe*>(&cible);
    // Without a complex target, cc would be null where the fraction is assigned below. The reverse
    // is accepted: a plain source leaves a complex target with no complex fraction.
    if (cs) CAssertion::CodeCorrect(cc != nullptr, codeComplexe);
    cible.formule.reset();
    cible.formuleFraction.reset();
    if (cc) cc->fractionComplexe.reset();
    if (source.formule) cible.formule = source.formule.Copie();
    if (source.formuleFraction) cible.formuleFraction = source.formuleFraction.Copie();
    // The complex fraction is shared with the state, not copied: nothing changes the
    // forms of one in place once it is made (a new result replaces the whole fraction),
    // and the state's stays its own through every installation.
    if (cs && cs->fractionComplexe) cc->fractionComplexe = cs->fractionComplexe;
    // A definition without a value whatever the values keeps its fault.
    auto* ds = dynamic_cast<const CLitteralCompose*>(&source);
    // A composite target whose source is not composite gets 1, so no value from an earlier state
    // stays behind.
    if (auto* dc = dynamic_cast<CLitteralCompose*>(&cible)) dc->erreurValeur = ds ? ds->erreurValeur : 1;
}

void CEtatCircuit::NotationComposantModifee(const std::string& ancienne, const std::string& nouvelle,
                                            int32_t position) {
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    // The bound includes size() so that text after a final line end is read as an empty piece:
    // "a\nb\n" splits into "a", "b" and "", and the last is dropped below.
    while (debut <= texteEtat.size()) {
        const std::size_t fin = texteEtat.find(kFinLigne, debut);
        if (fin == std::string::npos) {
            lignes.push_back(texteEtat.substr(debut));
            break;
        }
        lignes.push_back(texteEtat.substr(debut, fin - debut));
        debut = fin + 1;
    }
    if (!lignes.empty() && lignes.back().empty()) lignes.pop_back();
    // Positions count from 1; one outside the text leaves everything unchanged.
    if (position < 1 || position > static_cast<int32_t>(lignes.size())) return;
    std::string& ligne = lignes[static_cast<std::size_t>(position - 1)];
    // The line must begin with the old notation, otherwise nothing is renamed; what follows that
    // prefix is kept as it is.
    if (ligne.size() < ancienne.size() || !platform::TexteEgal(ligne.substr(0, ancienne.size()), ancienne)) return;
    ligne = nouvelle + ligne.substr(ancienne.size());
    std::string texte;
    for (std::size_t i = 0; i < lignes.size(); ++i) texte += (i ? kFinLigne : "") + lignes[i];
    // The rebuilt text ends with a line end even if the former one did not.
    texteEtat = texte + kFinLigne;
}
