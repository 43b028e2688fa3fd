#include "formulas/CVerificateurEquation.h"

#include <cctype>
#include <functional>
#include <new>
#include <set>

#include "algebra/CExpAlg.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "analysis/CCircuit.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CSolveur.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "core/CAssertion.h"
#include "formulas/CCorrection.h"
#include "formulas/CEditeurFormule2D.h"
#include "formulas/CEquation.h"
#include "formulas/CEquationAC.h"
#include "platform/Beep.h"
#include "platform/Cede.h"
#include "platform/Tas.h"
#include "platform/Texte.h"
#include "platform/Thread.h"
#include "platform/GardeBoiteAOutils.h"

namespace {

const char* const kIncorrecte = "Incorrect equation. ";

bool EstBlanc(const std::string& t) { return t.find_first_not_of(" \r\t") == std::string::npos; }

// Whether every power of the text takes as exponent a whole number the engine takes:
// digits alone after "^" (blanks aside), neither a decimal part nor more than the
// reader's largest.
bool ExposantsAcceptables(const std::string& t) {
    for (size_t p = t.find('^'); p != std::string::npos; p = t.find('^', p + 1)) {
        size_t k = t.find_first_not_of(' ', p + 1);
        if (k == std::string::npos) return false;
        const size_t debut = k;
        while (k < t.size() && std::isdigit(static_cast<unsigned char>(t[k]))) ++k;
        if (k == debut || k - debut > 4) return false;
        if (k < t.size() && (t[k] == '.' || t[k] == ',')) return false;
        if (std::stoi(t.substr(debut, k - debut)) > ModuleExpAlg::kExposantMax) return false;
    }
    return true;
}

// Why a side's text did not parse, just after the engine refused it: the engine's own
// message, or when it has none, what the text shows of the fault, with how to mend it.
CEditeurFormule2D::DefautTexte RaisonDuRefus(const std::string& t) {
    const std::string moteur = ModuleExpAlg::DiagnosticErreurExpressionAlgebrique(t);
    if (!moteur.empty()) return {moteur, ""};
    const CEditeurFormule2D::DefautTexte forme = CEditeurFormule2D::DiagnosticFormeTexte(t);
    if (forme.Existe()) return forme;
    switch (ModuleExpAlg::errExp) {
    case 8:
        // The engine's budget, or an exponent it does not take.
        if (!ExposantsAcceptables(t))
            return {"A power takes as exponent a whole number, neither negative nor too large",
                    "Write the exponent as a whole number, as in x^2."};
        return {"The expression is too large to be checked", "Check a shorter equation."};
    case 14: {
        const int32_t k = ModuleExpAlg::indexErreur1;
        const std::string c = k >= 1 && k <= platform::Len(t) ? platform::Mid(t, k, 1) : std::string("?");
        return {"The character " + c + " cannot stand in an equation", "Delete it."};
    }
    case 19:
    case 20: return {"A function name is not followed by what it applies to", ""};
    case 22:
        return {"An operator stands at the start or the end of a side or of a bracket",
                "Write a term on each side of it, or delete it."};
    case 23:
        return {"An operator stands next to another operator", "Write a term between them, or delete one."};
    default:
        return {"The expression cannot be read", "Check its operators and brackets."};
    }
}

} // namespace

CVerificateurEquation::TermesLus CVerificateurEquation::TermesDeLaVerification(const std::string& texte) {
    std::set<const CLitteral*> vus;
    int64_t somme = 0, premier = 0, second = 0;
    auto ajouter = [&](int64_t n) {
        somme += n;
        if (n > premier) {
            second = premier;
            premier = n;
        } else if (n > second) {
            second = n;
        }
    };
    std::function<void(const CLitteral&)> compter = [&](const CLitteral& l) {
        if (!vus.insert(&l).second) return;
        if (l.formuleFraction) {
            // Told without making the forms of a fraction that has not made them.
            ajouter(l.formuleFraction.TermesDesFormes());
            return;
        }
        if (const auto* c = dynamic_cast<const CLitteralComplexe*>(&l); c && c->fractionComplexe) {
            int64_t n = 0;
            for (int k = 0; k < 4; ++k) n += c->fractionComplexe->TermesPartie(k);
            ajouter(n);
            return;
        }
        if (l.formuleDefinition)
            if (auto litteraux = l.formuleDefinition->LitterauxContenusDansExpression())
                for (const auto& [notation, d] : *litteraux)
                    if (d) compter(*d);
    };
    size_t debut = 0;
    while (debut <= texte.size()) {
        const size_t fin = std::min(texte.find('=', debut), texte.size());
        ModuleExpAlg::errExp = 1;
        ModuleExpAlg::AnalyseLexicale(texte.substr(debut, fin - debut));
        const auto jetons = std::move(ModuleExpAlg::listeSymboles);
        ModuleExpAlg::listeSymboles.clear();
        if (ModuleExpAlg::errExp == 1)
            for (const auto& j : jetons)
                if (j && j->nature == NatureExpAlg::kLitteral && j->litteral) compter(*j->litteral);
        debut = fin + 1;
    }
    ModuleExpAlg::errExp = 1;
    TermesLus lus;
    lus.somme = somme;
    // Two readings over denominators of their own are multiplied across, whatever the
    // text's operators; one reading by itself when the text multiplies.
    if (second > 0) lus.produit = premier * second;
    else if (texte.find_first_of("*/^") != std::string::npos) lus.produit = premier * premier;
    return lus;
}

std::function<IConteneurEquation*(CVerificateurEquation&)> CVerificateurEquation::fabriqueConteneur;

CVerificateurEquation::CVerificateurEquation(std::shared_ptr<CCircuit> c, bool afficherResultat)
    : resultatAffiche(afficherResultat), circuit(std::move(c)) {
    CAssertion::CodeCorrect(circuit != nullptr, CodeAssertion::kPrecondition);
}

CConteneurInstrument* CVerificateurEquation::NouveauConteneur() {
    if (!fabriqueConteneur) return nullptr;
    panneau = fabriqueConteneur(*this);
    CAssertion::ObjetExistant(panneau, CodeAssertion::kCreation);
    AttacherConteneur(panneau->Interface());
    return Conteneur();
}

void CVerificateurEquation::ConteneurFerme() {
    panneau = nullptr;
    CInstrument::ConteneurFerme();
}

void CVerificateurEquation::Actualisation() {
    if (!panneau) return;
    // The panel's calls go into the toolkit, made whole even when the memory is short.
    if (circuit->EstEnFonctionnement()) {
        const auto notations = NotationsGrandeurs();
        platform::AppelBoiteAOutils([&] { panneau->Activation(notations); });
    } else {
        platform::AppelBoiteAOutils([&] { panneau->Desactivation(); });
    }
}

void CVerificateurEquation::NotationModifiee(const std::string& ancienne, const std::string& nouvelle) {
    if (panneau) platform::AppelBoiteAOutils([&] { panneau->NotationModifiee(ancienne, nouvelle); });
    Actualisation();
}

std::vector<std::string> CVerificateurEquation::NotationsGrandeurs() const {
    return circuit->NotationsGrandeursNumeriquesDuSchema();
}

std::vector<std::string> CVerificateurEquation::NotationsGrandeursComplexes() const {
    if (!RegimeAC()) return {};
    auto ac = std::dynamic_pointer_cast<CCircuitAC>(circuit);
    return ac ? ac->NotationsGrandeursComplexes() : std::vector<std::string>{};
}

std::shared_ptr<CCorrection> CVerificateurEquation::VerificationEquation(const std::string& texte) {
    if (!circuit->EstEnFonctionnement()) return nullptr;
    std::shared_ptr<CCorrection> correction;
    try {
        correction = std::make_shared<CCorrection>();
        CAssertion::ObjetExistant(correction, CodeAssertion::kCreation);
        // A timer or a repaint that the check's yields (its claim of the engine included)
        // let in and that the memory could not hold ends the check as a refusal of its own.
        platform::CalculCedant cedant;
        if (verificationEnCours || !ModuleExpAlg::DebutUtilisationCExpAlg(circuit->Litteraux(), true)) {
            platform::Beep();
            return correction;
        }
        verificationEnCours = true;
        struct Fin {
            bool& enCours;
            ~Fin() {
                ModuleExpAlg::FinUtilisationCExpAlg();
                enCours = false;
            }
        } fin{verificationEnCours};
        correction->formuleVerifiee = texte;
        const TermesLus lus = TermesDeLaVerification(texte);
        if (lus.somme >= termesVerificationEnTache || lus.produit >= produitVerificationEnTache) {
            // Long enough to be felt: on the resolution thread, behind the waiting window
            // and its Stop. What the check made goes back there, with it.
            bool arretee = false;
            ModuleCalculSimulateur::gLancementCalcul([this, &texte, &correction, &arretee] {
                try {
                    platform::ZoneArretable zone;
                    platform::ArreterSiDemande();
                    VerifierEquation(texte, *correction);
                } catch (const platform::ArretDemande&) {
                    arretee = true;
                }
                platform::RendreMemoireLibre();
            });
            // Stopped: no verdict, as for a check that could not run.
            if (arretee) correction = std::make_shared<CCorrection>();
        } else {
            VerifierEquation(texte, *correction);
        }
        if (cedant.Refusee()) throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
        // Beyond the memory the verdict says so; nothing of the check is kept (the
        // engine is free by now). The verdict is made whole however short the memory
        // still is: a refusal here is served from the memory reserve.
        platform::GardeBoiteAOutils garde;
        correction = std::make_shared<CCorrection>();
        correction->formuleVerifiee = texte;
        correction->Ecrire(CSolveur::kMemoireInsuffisante, TypeErreurEquation::kErreurInterne);
    }
    correction->formuleCorrecte =
        correction->typeErreur == TypeErreurEquation::kAucune && !correction->annotation.empty();
    return correction;
}

void CVerificateurEquation::VerifierEquation(const std::string& texte, CCorrection& c) {
    const auto egal = texte.find('=');
    if (egal == std::string::npos) {
        c.Ecrire("= missing", TypeErreurEquation::kEgalManquant);
        return;
    }
    // A text that is no single equality, or whose brackets do not pair, is said as such:
    // split at its first "=", its sides would be refused for a reason the student
    // cannot see.
    const CEditeurFormule2D::DefautTexte forme = CEditeurFormule2D::DiagnosticFormeTexte(texte);
    if (forme.Existe()) {
        c.Ecrire(kIncorrecte + forme.cause, TypeErreurEquation::kEquationIncorrecte, 0, forme.conseil);
        return;
    }
    std::unique_ptr<CEquation> equation;
    if (!ConstructionEquation(texte.substr(0, egal), texte.substr(egal + 1), equation, c)) return;
    if (!equation->ContientUnLitteralComposeAvecUniteInconnue() && !equation->EstHomogene(c)) return;
    // A test that ends on its own verdict: an internal error, a division by 0.
    auto fin = [&c] {
        return c.typeErreur == TypeErreurEquation::kErreurInterne || c.typeErreur == TypeErreurEquation::kDivisionParZero;
    };
    if (equation->EstUneIdentite(c)) return;
    if (fin()) return;
    auto constantes = circuit->LitterauxConstants();
    if (constantes && equation->NeContientPasDeGrandeurVariable(c, *constantes)) return;
    if (equation->EstCompatibleAvecLeCircuit(c)) {
        c.Ecrire("Correct equation", TypeErreurEquation::kAucune);
        return;
    }
    if (fin()) return;
    // Not shown to hold whatever the values: over a quantity without a value, neither
    // a wrong sign nor a wrong law can be told.
    if (equation->GrandeurSansValeurTrouvee(c)) return;
    equation->AnalyseErreur(c);
}

bool CVerificateurEquation::ConstructionEquation(const std::string& tg, const std::string& td,
                                                 std::unique_ptr<CEquation>& equation, CCorrection& c) {
    const char* const kConseil =
        "Enter a formula using the litterals defined in the circuit, and conaining a =";
    auto autorises = circuit->LitterauxAutorisesDansEquation();
    auto membre = [&](const std::string& t, const char* vide, PExpAlg& arbre) {
        if (t.empty() || EstBlanc(t)) {
            c.Ecrire(vide, TypeErreurEquation::kEquationIncorrecte, 0, kConseil);
            return false;
        }
        ModuleExpAlg::errExp = 1;
        arbre = ModuleExpAlg::ExpTexte(t);
        if (!arbre || ModuleExpAlg::errExp != 1) {
            const CEditeurFormule2D::DefautTexte raison = RaisonDuRefus(t);
            c.Ecrire(kIncorrecte + raison.cause, TypeErreurEquation::kEquationIncorrecte, 0, raison.conseil);
            return false;
        }
        if (auto l = arbre->ContientUnLitteralAbsentDeLaListe(*autorises)) {
            c.Ecrire(l->Notation() + " : " + "notation not allowed", TypeErreurEquation::kRefusee);
            return false;
        }
        return true;
    };
    PExpAlg gauche, droite;
    if (!membre(tg, "Missing expression before =", gauche)) return false;
    if (!membre(td, "Missing expression after =", droite)) return false;
    if (gauche->ContientUneFonctionMath() || droite->ContientUneFonctionMath()) {
        c.Ecrire("The equation should not contain  any mathematical function.", TypeErreurEquation::kRefusee);
        return false;
    }
    if (RegimeAC()) equation = std::make_unique<CEquationAC>(tg, td, std::move(gauche), std::move(droite));
    else equation = std::make_unique<CEquation>(tg, td, std::move(gauche), std::move(droite));
    return true;
}
