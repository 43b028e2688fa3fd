#include "instruments/CAnalyseurFiltre.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "algebra/CFormePolynomiale.h"
#include "algebra/CFormuleDifferee.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "analysis/CCircuitAC.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "analysis/ModuleManqueDeMemoire.h"
#include "circuit/CSchemaAC.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "platform/Tas.h"
#include "platform/Thread.h"

using namespace ModuleExpAlg;

namespace {

constexpr int32_t kRacine = 12;
constexpr int32_t kAbs = 13;

PExpAlg Abs(PExpAlg x) { return ExpFonction(kAbs, std::move(x), false); }
PExpAlg Racine(PExpAlg x) { return ExpFonction(kRacine, std::move(x), false); }
PExpAlg Copie(const PExpAlg& x) { return x->CloneParPas(); }
PExpAlg N(double x) { return ExpNombre(x); }
PExpAlg Carre(PExpAlg x) { return ExpPuissance(std::move(x), N(2)); }

// The j-term with its leading plus removed (a leading minus stays).
std::string SansPlus(std::string t) {
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    return t;
}


// The builders' calls of a formula, made again under the limit of expansions they were
// first made under.
class RecetteFiltre : public CFormuleDifferee::Recette {
public:
    RecetteFiltre(std::function<PExpAlg()> f, int64_t limite) : construire_(std::move(f)), limite_(limite) {}
    PExpAlg Construire() const override {
        LimiteDeveloppement limite(limite_);
        return construire_();
    }

private:
    std::function<PExpAlg()> construire_;
    int64_t limite_;
};

// A characteristic formula over long coefficients, kept as the builders' calls that make
// it (from new copies of the coefficients, which the polynomials make when asked for):
// its tree is made when something reads it; its value is `valeur`'s, or that of a tree
// made for the time of the evaluation (the tree's own value), what was told in errExp
// before kept.
CFormuleDifferee Differee(std::function<PExpAlg()> construire, std::function<double()> valeur = {}) {
    auto recette = std::make_shared<RecetteFiltre>(std::move(construire), CAnalyseurFiltre::limiteDeveloppements);
    CFormuleDifferee f(recette, nullptr);
    if (!valeur)
        valeur = [recette] {
            const CodeErreurExpAlg avant = errExp;
            const PExpAlg arbre = recette->Construire();
            errExp = avant;
            return arbre->ValeurNumerique();
        };
    f.SetEvaluation(std::move(valeur));
    return f;
}

int32_t Chiffres() { return App::preferences ? App::preferences->nombreChiffresSignificatifs() : 3; }

// A node of that operator over the operands, made directly: a tree that is only looked
// at (by the residue of the zero tests), never handed to a builder nor kept, so that
// its operands may be the polynomials' own coefficients and nothing is multiplied out,
// put in order or gathered to make it.
PExpAlg Brut(int32_t operateur, std::vector<PExpAlg> operandes) {
    PExpAlg n = NouveauNoeud(NatureExpAlg::kOperation, operateur);
    n->operande = std::move(operandes);
    return n;
}

// A sum of signed products of coefficients of the analysis' polynomials (each the
// coefficient of a degree of one of them, only read).
struct Combinaison {
    struct Facteur {
        const CPolynome* p;
        int degre;
    };
    struct Terme {
        bool negatif;
        std::vector<Facteur> facteurs;
    };
    std::vector<Terme> termes;
    Combinaison& Plus(std::vector<Facteur> f) { termes.push_back({false, std::move(f)}); return *this; }
    Combinaison& Moins(std::vector<Facteur> f) { termes.push_back({true, std::move(f)}); return *this; }
};

// Whether the combination is 0, exactly: a non-zero residue of its tree proves it is not,
// without anything built, when its coefficients are trees; otherwise the products and the
// sum are made on the forms of the coefficients.
bool Nulle(const Combinaison& c) {
    bool arbres = true;
    for (const auto& t : c.termes)
        for (const auto& f : t.facteurs) arbres = arbres && !f.p->CoefficientDansLaForme(f.degre);
    if (arbres) {
        std::vector<PExpAlg> termes;
        for (const auto& t : c.termes) {
            std::vector<PExpAlg> facteurs;
            for (const auto& f : t.facteurs) facteurs.push_back(f.p->a[static_cast<size_t>(f.degre)]);
            PExpAlg p = facteurs.size() == 1 ? facteurs[0] : Brut(OperateurExpAlg::kProduit, std::move(facteurs));
            termes.push_back(t.negatif ? Brut(OperateurExpAlg::kOpposee, {std::move(p)}) : std::move(p));
        }
        if (CFractionFP::ExpressionCertainementNonNulle(*Brut(OperateurExpAlg::kSomme, std::move(termes))))
            return false;
    }
    PFormePolynomiale somme = FPNombre(0.0);
    for (const auto& t : c.termes) {
        PFormePolynomiale produit;
        for (const auto& f : t.facteurs) {
            platform::CederOuArreter();
            PFormePolynomiale forme = f.p->FormeCoefficient(f.degre);
            CAssertion::CodeCorrect(forme != nullptr, CodeAssertion::kPrecondition);
            if (produit) produit->MultiplierParFP(*forme);
            else produit = std::move(forme);
            platform::CederOuArreter();
        }
        if (t.negatif) produit->ChangerDeSigne();
        somme->AdditionnerFP(*produit);
        platform::CederOuArreter();
    }
    return somme->EstUneFPIdentiquementNulle();
}

// Whether the polynomial p plus (or minus) q is 0: each coefficient of the sum is.
bool SommeNulle(const CPolynome& p, const CPolynome& q, bool moins) {
    const int n = std::max(p.Degre(), q.Degre());
    for (int i = 0; i <= n; ++i) {
        Combinaison c;
        if (i <= p.Degre()) c.Plus({{&p, i}});
        if (i <= q.Degre()) {
            if (moins) c.Moins({{&q, i}});
            else c.Plus({{&q, i}});
        }
        if (!Nulle(c)) return false;
    }
    return true;
}

} // namespace

CAnalyseurFiltre::CAnalyseurFiltre(std::shared_ptr<CSchemaAC> s) {
    CAssertion::CodeCorrect(s != nullptr, "1003082");
    schema = std::move(s);
    fonctionTransfert = std::make_shared<CLitteralComplexe>("H", 0.0, 0, 0);
    Tmax = std::make_shared<CLitteral>("Hmax", 0.0, 0, 0);
    pulsationTMax = std::make_shared<CLitteral>(ConstantesApp::gOmega + Tmax->Notation(), 0.0, 23, 0);
    pulsationCoupure1 = std::make_shared<CLitteral>(ConstantesApp::gOmega + "c1", 0.0, 23, 0);
    pulsationCoupure2 = std::make_shared<CLitteral>(ConstantesApp::gOmega + "c2", 0.0, 23, 0);
    pulsationCaracteristique = std::make_shared<CLitteral>(ConstantesApp::gOmega + "0", 0.0, 23, 0);
    textesFrequenceCoupure.assign(4, "");
}

void CAnalyseurFiltre::Reset() {
    filtreAnalyse = false;
    analyseEnAttente = false;
    resultatsDisponibles = false;
    valeursModifiees = false;
    formulesSelonValeurs = false;
    analyseArretee = false;
    derniersResultats.reset();
    fonctionTransfert->Reset();
    Tmax->Reset();
    Tmax->valeur = 0.0;
    pulsationTMax->Reset();
    pulsationCoupure1->Reset();
    pulsationCoupure2->Reset();
    pulsationCaracteristique->Reset();
    fta.reset();
    ftb.reset();
    ftc.reset();
    ftd.reset();
    nature = ordre = ordreNumerateur = 0;
    nonConforme = false;
    notationTensionEntree.clear();
    notationTensionSortie.clear();
    texteFormuleFonctionTransfertComplexe.clear();
    pulsation.reset();
    textesTmax.clear();
    textesFrequenceCoupure.assign(4, "");
    texteValeursFonctionDeTransfert.clear();
    fonctionTransfertNumerique.reset();
    valeurFrequenceCentrale = valeurPhiMax = valeurPhiMin = 0.0;
}

void CAnalyseurFiltre::NotationOuValeurModifiee() {
    filtreAnalyse = false;
    analyseArretee = false;
}

void CAnalyseurFiltre::ValeurModifiee() {
    valeursModifiees = true;
    analyseArretee = false;
}

CAnalyseurFiltre::Affichage CAnalyseurFiltre::AffichageCourant() {
    Affichage a;
    a.chiffres = Chiffres();
    a.degres = App::preferences && App::preferences->anglesAffichesEnDegre();
    return a;
}

void CAnalyseurFiltre::AnalyseFiltre(const CDonneesFiltre& donnees) {
    // The solver writes the data while a circuit is switched on, on the resolution
    // thread too: nothing of them is read before that has ended.
    if (ModuleCalculSimulateur::ResolutionEnCours()) {
        analyseEnAttente = true;
        return;
    }
    // The engine is claimed before the data are read: a solver writes them only while
    // it holds the engine.
    UtilisationCExpAlg utilisation(schema->GetReferenceLitteraux(this), true);
    if (!donnees.filtreDefini || !donnees.formuleFonctionTransfertComplexe ||
        !donnees.formuleFonctionTransfertComplexe->EstDefinie()) {
        Reset();
        return;
    }
    // A busy engine: the last complete results stay, and the next request tries again.
    analyseEnAttente = !utilisation.Acquise();
    if (analyseEnAttente) return;
    // New values on the same formulas: the analysis holds, only its values change.
    if (filtreAnalyse && valeursModifiees && !formulesSelonValeurs && affichageAnalyse == AffichageCourant()) {
        valeursModifiees = false;
        if (!ModuleManqueDeMemoire::gCalculSansManqueDeMemoire([this] { ApplicationNumerique(); })) {
            AbandonAnalyse(false);
            return;
        }
        FinAnalyse();
        ++reevaluations;
        return;
    }
    valeursModifiees = false;
    affichageAnalyse = AffichageCourant();
    notationTensionEntree = donnees.notationTensionEntree;
    notationTensionSortie = donnees.notationTensionSortie;
    fonctionTransfert->fractionComplexe = donnees.formuleFonctionTransfertComplexe;
    pulsation = schema->GetPulsation();
    // Between its steps, an analysis run on the thread looks at the user's stop.
    bool surLeFil = false;
    auto etape = [&surLeFil] {
        if (surLeFil && etapeAnalyseEnTache) etapeAnalyseEnTache();
        platform::CederOuArreter();
    };
    auto analyse = [this, &etape] {
        InitialisationAnalyse();
        etape();
        DeterminationNature();
        etape();
        // Its formulas made from its coefficients' trees, it is priced again for them,
        // and refused before they are made when the process cannot take them.
        if (FormulesDesArbres()) {
            prixAnalyse = octetsParTermeArbres * static_cast<double>(termesAnalyse);
            if (!PlacePourAnalyse()) throw std::bad_alloc();
        }
        {
            // The formulas' products within the limit of expansions (the polynomials'
            // coefficients stay the expanded trees of their forms).
            LimiteDeveloppement limite(limiteDeveloppements);
            CalculFormulesCaracteristiques();
        }
        etape();
        ApplicationNumerique();
    };
    // Priced before anything is made: what the process cannot take is refused at once.
    termesAnalyse = Termes(*donnees.formuleFonctionTransfertComplexe);
    prixAnalyse = octetsParTerme * static_cast<double>(termesAnalyse);
    if (!PlacePourAnalyse()) {
        ModuleManqueDeMemoire::gSignalerManqueDeMemoire();
        AbandonAnalyse(false);
        return;
    }
    if (AnalyseLongue(*donnees.formuleFonctionTransfertComplexe)) {
        // Long enough to be felt: on the resolution thread, behind the waiting window
        // and its Stop, as a switching on. Meanwhile the requests get the last results.
        bool arretee = false, manqueDeMemoire = false;
        struct EnTache {
            bool& drapeau;
            explicit EnTache(bool& d) : drapeau(d) { drapeau = true; }
            ~EnTache() { drapeau = false; }
        } enTache(analyseEnTache);
        surLeFil = true;
        try {
            ModuleCalculSimulateur::gLancementCalcul([&analyse, &arretee, &manqueDeMemoire] {
                try {
                    platform::ZoneArretable zone;
                    analyse();
                } catch (const platform::ArretDemande&) {
                    arretee = true;
                } catch (const std::bad_alloc&) {
                    manqueDeMemoire = true;
                }
            });
        } catch (const std::bad_alloc&) {
            // No memory for the thread itself.
            manqueDeMemoire = true;
        }
        if (manqueDeMemoire) ModuleManqueDeMemoire::gSignalerManqueDeMemoire();
        if (arretee || manqueDeMemoire) {
            AbandonAnalyse(arretee && !manqueDeMemoire);
            return;
        }
    } else if (!ModuleManqueDeMemoire::gCalculSansManqueDeMemoire(analyse)) {
        AbandonAnalyse(false);
        return;
    }
    filtreAnalyse = true;
    resultatsDisponibles = true;
    FinAnalyse();
    ++analysesCompletes;
}

void CAnalyseurFiltre::FinAnalyse() {
    // An analysis that ends takes back the lack of memory that the one before told.
    if (manqueDeMemoireSignale) ModuleManqueDeMemoire::gRetirerManqueDeMemoire();
    manqueDeMemoireSignale = false;
}

void CAnalyseurFiltre::AbandonAnalyse(bool parUtilisateur) {
    // Stopped, or beyond the memory: nothing of it is kept; it is not tried again until
    // something changes or the user asks for it.
    errExp = 1;
    Reset();
    analyseArretee = true;
    arretParUtilisateur = parUtilisateur;
    // Beyond the memory, the message panel said so; a stop ends the analysis as well.
    if (parUtilisateur) FinAnalyse();
    else manqueDeMemoireSignale = true;
}

int64_t CAnalyseurFiltre::Termes(const CFractionComplexe& f) {
    int64_t termes = 0;
    const CFormePolynomiale* const parts[] = {f.fpa.get(), f.fpb.get(), f.fpc.get(), f.fpd.get()};
    for (const auto* p : parts)
        if (p != nullptr) termes += p->NombreTermes();
    return termes;
}

bool CAnalyseurFiltre::AnalyseLongue(const CFractionComplexe& f) { return Termes(f) >= termesAnalyseEnTache; }

std::shared_ptr<CProprietesFiltre> CAnalyseurFiltre::ProprietesFiltre(const CDonneesFiltre& donnees) {
    // Asked again while the analysis runs on the thread (a timer or a repaint in the
    // waiting window): its fields are being written, the last snapshot is handed out.
    if (analyseEnTache) {
        analyseEnAttente = true;
        return derniersResultats ? std::make_shared<CProprietesFiltre>(*derniersResultats)
                                 : std::make_shared<CProprietesFiltre>();
    }
    analyseEnAttente = false;
    // While a circuit is switched on, the solver may mark the analysis out of date at
    // any moment: the flag is not even read, and the results held are handed out.
    const bool resolution = ModuleCalculSimulateur::ResolutionEnCours();
    if (resolution) analyseEnAttente = true;
    else if ((!filtreAnalyse || valeursModifiees) && !analyseArretee) AnalyseFiltre(donnees);
    auto p = std::make_shared<CProprietesFiltre>();
    p->notationTensionEntree = notationTensionEntree;
    p->notationTensionSortie = notationTensionSortie;
    if (!resultatsDisponibles) {
        // Defined data waiting for the engine, or whose analysis the user stopped: the
        // input and output are known, the analysis is only not done (read when no
        // solver can be writing them).
        if ((analyseEnAttente || analyseArretee) && !resolution) {
            p->notationTensionEntree = donnees.notationTensionEntree;
            p->notationTensionSortie = donnees.notationTensionSortie;
        }
        p->analyseArreteeParUtilisateur = analyseArretee && arretParUtilisateur;
        derniersResultats = p;
        return p;
    }
    p->filtreAnalyse = true;
    p->nature = nature;
    p->ordre = ordre;
    p->texteFormuleFonctionTransfertComplexe = texteFormuleFonctionTransfertComplexe;
    if (p->texteFormuleFonctionTransfertComplexe.empty() && fonctionTransfert->fractionComplexe)
        p->texteFormuleFonctionTransfertComplexe = fonctionTransfert->fractionComplexe->TextesFormules()[0];
    p->textesTmax = textesTmax;
    for (const auto& t : textesFrequenceCoupure)
        if (!t.empty()) p->textesFrequenceCoupure.push_back(t);
    p->texteValeursFonctionDeTransfert = texteValeursFonctionDeTransfert;
    p->fonctionTransfertNumerique = fonctionTransfertNumerique;
    p->Tmax = Tmax->valeur;
    p->frequenceCentrale = valeurFrequenceCentrale;
    p->phiMax = valeurPhiMax;
    p->phiMin = valeurPhiMin;
    derniersResultats = p;
    return p;
}

// ======================================================================= decomposition

void CAnalyseurFiltre::InitialisationAnalyse() {
    const auto& f = fonctionTransfert->fractionComplexe;
    // Each part takes its share of a long analysis: the stop is looked at between them.
    fta = f->PartieReelleNumerateur(pulsation);
    platform::CederOuArreter();
    ftb = f->PartieImaginaireNumerateur(pulsation);
    platform::CederOuArreter();
    ftc = f->PartieReelleDenominateur(pulsation);
    platform::CederOuArreter();
    ftd = f->PartieImaginaireDenominateur(pulsation);
    ordre = std::max(ftc->Degre(), ftd->Degre());
    ordreNumerateur = std::max(fta->Degre(), ftb->Degre());
    // Numerator and denominator times j when the numerator's parts have the parities
    // of an imaginary one: j (A + jB) = -B + jA.
    if ((!fta->EstIdentiquementNul() && fta->Degre() % 2 == 1) ||
        (!ftb->EstIdentiquementNul() && ftb->Degre() % 2 == 0)) {
        std::swap(fta, ftb);
        fta->ChangerDeSigne();
        std::swap(ftc, ftd);
        ftc->ChangerDeSigne();
    }
    auto pair = [](const PPolynome& p) { const int k = p->PariteDesDegresDesTermes(); return k == 1 || k == 3; };
    auto impair = [](const PPolynome& p) { const int k = p->PariteDesDegresDesTermes(); return k == 2 || k == 3; };
    nonConforme = !(pair(fta) && pair(ftc) && impair(ftb) && impair(ftd));
    formulesSelonValeurs = false;
    texteValeursFonctionDeTransfert.clear();
    textesTmax.clear();
    textesFrequenceCoupure.assign(4, "");
    texteFormuleFonctionTransfertComplexe.clear();
}

// ============================================================================== nature

void CAnalyseurFiltre::DeterminationNature() {
    const bool aNul = fta->EstIdentiquementNul(), bNul = ftb->EstIdentiquementNul();
    const bool cNul = ftc->EstIdentiquementNul(), dNul = ftd->EstIdentiquementNul();
    const int n = ordre, m = ordreNumerateur;
    if (nonConforme) { nature = 0; return; }
    if (m - n > 1) { nature = -1; return; }
    if (m - n == 1) {
        nature = (n == 0 && aNul && ftb->PolynomeTypeAx() && !cNul) ? -4 : -1;
        return;
    }
    if (aNul && bNul) { nature = 6; return; }
    if (n > 2) { nature = 0; return; }
    if (n == 2) {
        if (cNul || dNul || !ftc->PolynomeTypeUnMoinsXcarre() || !ftd->PolynomeTypeAx()) { nature = 0; return; }
        if (ftc->SigneCoefficient(0) == "-") {
            fta->ChangerDeSigne();
            ftb->ChangerDeSigne();
            ftc->ChangerDeSigne();
            ftd->ChangerDeSigne();
        }
        if (bNul && fta->Degre() == 0) { nature = 1; return; }
        if (aNul && ftb->PolynomeTypeAx()) { nature = 3; return; }
        if (bNul && fta->PolynomeTypeUnMoinsXcarre()) {
            // The numerator vanishes at the denominator's natural angular frequency:
            // a2/a0 = c2/c0, that is a2·c0 = c2·a0 (a0 and c0 are not 0).
            const CPolynome* a = fta.get();
            const CPolynome* c = ftc.get();
            nature = Nulle(Combinaison().Plus({{a, 2}, {c, 0}}).Moins({{c, 2}, {a, 0}})) ? 4 : 0;
            return;
        }
        if (bNul && fta->PolynomeTypeAxCarre()) { nature = 2; return; }
        nature = 0;
        return;
    }
    if (n == 1) {
        if (!cNul) {
            if (aNul) { nature = 2; return; }
            if (bNul) { nature = 1; return; }
            // (A + jB)/(A - jB), or its opposite (-C + jD)/(C + jD): modulus 1, when
            // A - C and A·D + B·C are 0. With A = C, A·D + B·C is A·(B + D), and A is
            // not 0: no product is made.
            const bool direct = SommeNulle(*fta, *ftc, true) && SommeNulle(*ftb, *ftd, false);
            const bool oppose = !direct && SommeNulle(*fta, *ftc, false) && SommeNulle(*ftb, *ftd, true);
            nature = (direct || oppose) ? 5 : 7;
            return;
        }
        nature = aNul ? -2 : (bNul ? -3 : 0);
        return;
    }
    nature = -2;
}

// ========================================================================== formulas

PExpAlg CAnalyseurFiltre::Omega() const { return ExpLitteral(pulsation); }

bool CAnalyseurFiltre::FormulesDesArbres() const {
    // No characteristic formula, or (a compensated attenuator) its text written from the
    // forms and its formulas kept as their recipes.
    return nature != 0 && nature != -1 && nature != 6 && nature != 7;
}

bool CAnalyseurFiltre::PlacePourAnalyse() {
    const bool demande = prixAnalyse >= platform::kPrixSansDemande;
    disponibleAnalyse = demande ? static_cast<double>(platform::MemoireDisponible()) : 0;
    return !demande || prixAnalyse <= disponibleAnalyse;
}

bool CAnalyseurFiltre::CoefficientsLongs() const {
    for (const PPolynome* p : {&fta, &ftb, &ftc, &ftd})
        if (*p && (*p)->TermesTenus() > 0) return true;
    return false;
}

std::string CAnalyseurFiltre::LigneHmax(const std::string& egal, const std::string& fin) const {
    return "Hmax" + egal + Tmax->formule->Texte2D() + "   " + "when" + fin;
}

void CAnalyseurFiltre::CalculFormulesCaracteristiques() {
    switch (nature) {
        case 1: FormulesPasseBas(); break;
        case 2: FormulesPasseHaut(); break;
        case 3: FormulesPasseBande(); break;
        case 4: FormulesCoupeBande(); break;
        case 5: FormulesDephaseur(); break;
        case 7: FormulesAttenuateurCompense(); break;
        case -4: FormulesDerivateur(); break;
        case -3: FormulesIntegrateur(); break;
        case -2: FormulesAmplificateur(); break;
        default:
            texteFormuleFonctionTransfertComplexe = fonctionTransfert->fractionComplexe->TextesFormules()[0];
    }
}

void CAnalyseurFiltre::FormulesDephaseur() {
    // (a0 + j b1 w)/(a0 - j b1 w), or minus (c0 - j d1 w)/(c0 + j d1 w) when A = -C.
    const bool oppose = Nulle(Combinaison().Plus({{fta.get(), 0}}).Plus({{ftc.get(), 0}}));
    PExpAlg a0 = oppose ? ftc->Coefficient(0) : fta->Coefficient(0);
    PExpAlg b1 = oppose ? ExpOpposeeSommeLongue(ftd->Coefficient(1)) : ftb->Coefficient(1);
    Tmax->formule = N(1);
    pulsationCaracteristique->formule = Abs(ExpRapport(Copie(a0), Copie(b1)));
    PExpAlg x = ExpProduit(ExpRapport(b1, a0), Omega());
    texteFormuleFonctionTransfertComplexe =
        std::string(oppose ? "-" : "") + "( 1 " + x->TextePlusJExp() + ")/( 1 " + x->TexteMoinsJExp() + ")";
}

void CAnalyseurFiltre::FormulesAttenuateurCompense() {
    // The two quotients of long coefficients, each piece made between two looks at
    // the user's stop.
    auto quotient = [](const PPolynome& n, int i, const PPolynome& d, int k) {
        PExpAlg a = n->Coefficient(i);
        platform::CederOuArreter();
        PExpAlg b = d->Coefficient(k);
        platform::CederOuArreter();
        PExpAlg q = ExpRapport(std::move(a), std::move(b));
        platform::CederOuArreter();
        if (q->SigneDeLaValeurNumerique() == "-") q = ExpOpposee(std::move(q));
        platform::CederOuArreter();
        return q;
    };
    texteFormuleFonctionTransfertComplexe = fonctionTransfert->fractionComplexe->TextesFormules()[0];
    if (CoefficientsLongs()) {
        // Kept as its recipe, valued from the values and the signs of the four
        // coefficients: |k| = k, or -k when the quotient is negative by its sign.
        auto valeur = [a = fta, b = ftb, c = ftc, d = ftd] {
            auto k = [](const PPolynome& n, int i, const PPolynome& m, int j) {
                std::string sn, sm;
                // As the signs leave it, before the values are read.
                errExp = 1;
                const double vn = n->ValeurEtSigneCoefficient(i, sn);
                const double vm = m->ValeurEtSigneCoefficient(j, sm);
                const bool negatif = sn != "?" && sm != "?" && sn != sm;
                const double q = vn * (1.0 / vm);
                return negatif ? -q : q;
            };
            const double k1 = k(a, 0, b, 1);
            const double k2 = k(c, 0, d, 1);
            return 0.5 * (k1 + k2);
        };
        pulsationCaracteristique->formule = Differee(
            [quotient, a = fta, b = ftb, c = ftc, d = ftd] {
                PExpAlg k1 = quotient(a, 0, b, 1);
                PExpAlg k2 = quotient(c, 0, d, 1);
                return ExpProduit(N(0.5), ExpSomme(std::move(k1), std::move(k2)));
            },
            valeur);
        return;
    }
    PExpAlg k1 = quotient(fta, 0, ftb, 1);
    PExpAlg k2 = quotient(ftc, 0, ftd, 1);
    pulsationCaracteristique->formule = ExpProduit(N(0.5), ExpSomme(std::move(k1), std::move(k2)));
    platform::CederOuArreter();
}

void CAnalyseurFiltre::FormulesDerivateur() {
    pulsationCaracteristique->formule = Abs(ExpRapport(ftc->Coefficient(0), ftb->Coefficient(1)));
    PExpAlg x = ExpRapport(ExpProduit(ftb->Coefficient(1), Omega()), ftc->Coefficient(0));
    texteFormuleFonctionTransfertComplexe = SansPlus(x->TextePlusJExp());
}

void CAnalyseurFiltre::FormulesIntegrateur() {
    pulsationCaracteristique->formule = Abs(ExpRapport(fta->Coefficient(0), ftd->Coefficient(1)));
    PExpAlg x = ExpProduit(ftd->Coefficient(1), Omega());
    texteFormuleFonctionTransfertComplexe =
        "(" + fta->Coefficient(0)->Texte2D() + ")" + "/(" + SansPlus(x->TextePlusJExp()) + ")";
}

void CAnalyseurFiltre::FormulesAmplificateur() {
    if (fta->EstIdentiquementNul() || ftc->EstIdentiquementNul()) {
        nature = 0;
        return;
    }
    if (CoefficientsLongs()) {
        // K's tree for its text, and to tell whether it is a number; Hmax = |K| kept as
        // its recipe unless it is.
        PExpAlg K = ExpRapport(fta->Coefficient(0), ftc->Coefficient(0));
        texteFormuleFonctionTransfertComplexe = K->Texte2D();
        auto hmax = [a = fta, c = ftc] { return Abs(ExpRapport(a->Coefficient(0), c->Coefficient(0))); };
        const bool nombre = K->EstUnNombre();
        K.reset();
        if (nombre) Tmax->formule = hmax();
        // Its value from the coefficients' values, as |a0 · (1 / c0)|: their trees are
        // not made for it.
        auto valeur = [a = fta, c = ftc] {
            if (errExp != 1) return 0.0;
            const double va = a->ValeurCoefficient(0);
            if (errExp != 1) return 0.0;
            const double vc = c->ValeurCoefficient(0);
            if (errExp != 1) return 0.0;
            if (vc == 0) {
                errExp = 7;
                return 0.0;
            }
            return std::fabs(va * (1.0 / vc));
        };
        if (!nombre || !Tmax->formule->EstUnNombre()) Tmax->formule = Differee(hmax, valeur);
        return;
    }
    PExpAlg K = ExpRapport(fta->Coefficient(0), ftc->Coefficient(0));
    Tmax->formule = Abs(Copie(K));
    texteFormuleFonctionTransfertComplexe = K->Texte2D();
}

// The damping term S = d1²/(4·c0·m) of a second-order low- or high-pass, with its
// value; null (and the nature reset to 0) unless d1 is positive by sign and c0, m,
// d1 and S all have positive values.
PExpAlg CAnalyseurFiltre::AmortissementSecondOrdre(const PExpAlg& c0, const PExpAlg& m, const PExpAlg& d1,
                                                   double& vS) {
    // What follows is chosen by the values: a change of value analyses again.
    formulesSelonValeurs = true;
    if (d1->SigneDeLaValeurNumerique() != "+") {
        nature = 0;
        return nullptr;
    }
    PExpAlg S = ExpRapport(Carre(Copie(d1)), ExpProduit(ExpProduit(Copie(c0), Copie(m)), N(4)));
    errExp = 1;
    const double vc0 = c0->ValeurNumerique(), vm = m->ValeurNumerique(), vd1 = d1->ValeurNumerique();
    vS = S->ValeurNumerique();
    if (errExp != 1 || !(vc0 > 0) || !(vm > 0) || !(vd1 > 0) || !(vS > 0)) {
        errExp = 1;
        nature = 0;
        return nullptr;
    }
    return S;
}

void CAnalyseurFiltre::PremierOrdreLong(bool passeBas) {
    // Each formula's tree made in turn for its text, then kept as its recipe.
    auto k = [a = fta, b = ftb, c = ftc, d = ftd, passeBas] {
        return passeBas ? ExpRapport(a->Coefficient(0), c->Coefficient(0))
                        : ExpRapport(b->Coefficient(1), d->Coefficient(1));
    };
    auto hmax = [k] { return Abs(k()); };
    const std::string infini = "   f  " + ConstantesApp::gCaractereFlecheDroite + " " + "\u221E";
    if (passeBas) pulsationTMax->formule = N(0);
    Tmax->formule = hmax();
    textesTmax.push_back(LigneHmax(" = ", passeBas ? "   f =  0 Hz " : infini));
    if (!Tmax->formule->EstUnNombre()) Tmax->formule = Differee(hmax);
    auto coupure = [c = ftc, d = ftd] { return Abs(ExpRapport(c->Coefficient(0), d->Coefficient(1))); };
    textesFrequenceCoupure[0] = "fc = " + coupure()->Texte1Sur2PiFoisExp();
    pulsationCoupure1->formule = Differee(coupure);
    pulsationCaracteristique->formule = Differee(coupure);
    std::string P;
    {
        const PExpAlg K = k();
        P = K->EstLeNombre(1) ? "" : K->Texte2D();
    }
    if (passeBas) {
        PExpAlg y = ExpRapport(ftd->ExpAlgPolynome(), ftc->Coefficient(0));
        texteFormuleFonctionTransfertComplexe = P + "  1/( 1 " + y->TextePlusJExp() + ")";
    } else {
        PExpAlg y = ExpRapport(ftc->Coefficient(0), ftd->ExpAlgPolynome());
        texteFormuleFonctionTransfertComplexe = P + "  1/( 1 " + y->TexteMoinsJExp() + ")";
        pulsationTMax->formule.reset();
    }
}

void CAnalyseurFiltre::FormulesPasseBas() {
    if (ordre == 1 && CoefficientsLongs()) {
        PremierOrdreLong(true);
        return;
    }
    if (ordre == 1) {
        PExpAlg K = ExpRapport(fta->Coefficient(0), ftc->Coefficient(0));
        pulsationTMax->formule = N(0);
        Tmax->formule = Abs(Copie(K));
        textesTmax.push_back(LigneHmax(" = ", "   f =  0 Hz "));
        pulsationCoupure1->formule = Abs(ExpRapport(ftc->Coefficient(0), ftd->Coefficient(1)));
        pulsationCaracteristique->formule = Copie(pulsationCoupure1->formule);
        textesFrequenceCoupure[0] = "fc = " + pulsationCoupure1->formule->Texte1Sur2PiFoisExp();
        const std::string P = K->EstLeNombre(1) ? "" : K->Texte2D();
        PExpAlg y = ExpRapport(ftd->ExpAlgPolynome(), ftc->Coefficient(0));
        texteFormuleFonctionTransfertComplexe = P + "  1/( 1 " + y->TextePlusJExp() + ")";
        return;
    }
    if (ordre != 2) return;
    PExpAlg a0 = fta->Coefficient(0), c0 = ftc->Coefficient(0), c2 = ftc->Coefficient(2), d1 = ftd->Coefficient(1);
    if (!a0 || !c0 || !c2 || !d1) {
        nature = 0;
        return;
    }
    PExpAlg m = ExpOpposeeSommeLongue(c2);
    PExpAlg K = ExpRapport(Copie(a0), Copie(c0));
    PExpAlg X = ExpProduit(ExpRapport(Copie(m), Copie(c0)), Carre(Omega()));
    PExpAlg Y = ExpRapport(ExpProduit(Copie(d1), Omega()), Copie(c0));
    const std::string P = K->EstLeNombre(1) ? "" : K->Texte2D();
    texteFormuleFonctionTransfertComplexe = P + "1/(1 - " + X->Texte2D() + Y->TextePlusJExp() + ")";
    double vS = 0;
    PExpAlg S = AmortissementSecondOrdre(c0, m, d1, vS);
    if (!S) return;
    if (vS >= 0.5) {
        Tmax->formule = Abs(ExpRapport(Copie(a0), Copie(c0)));
        pulsationTMax->formule = N(0);
        // No resonance: the natural angular frequency characterises the response.
        pulsationCaracteristique->formule = Racine(ExpRapport(Copie(c0), Copie(m)));
        textesTmax.push_back(LigneHmax(" = ", "   f =  0 Hz "));
        return;
    }
    Tmax->formule = Racine(ExpRapport(
        ExpProduit(ExpInverse(ExpProduit(N(4), ExpDifference(Copie(S), Carre(Copie(S))))), Carre(Copie(a0))),
        Carre(Copie(c0))));
    auto resonance = [&] {
        return Racine(ExpProduit(ExpRapport(Copie(c0), Copie(m)), ExpDifference(N(1), ExpProduit(N(2), Copie(S)))));
    };
    pulsationTMax->formule = resonance();
    pulsationCaracteristique->formule = resonance();
    textesTmax.push_back(LigneHmax(" = ", "   f = " + pulsationTMax->formule->Texte1Sur2PiFoisExp()));
}

void CAnalyseurFiltre::FormulesPasseHaut() {
    const std::string infini = "   f  " + ConstantesApp::gCaractereFlecheDroite + " " + "\u221E";
    if (ordre == 1 && CoefficientsLongs()) {
        PremierOrdreLong(false);
        return;
    }
    if (ordre == 1) {
        PExpAlg K = ExpRapport(ftb->Coefficient(1), ftd->Coefficient(1));
        Tmax->formule = Abs(Copie(K));
        textesTmax.push_back(LigneHmax(" = ", infini));
        pulsationCoupure1->formule = Abs(ExpRapport(ftc->Coefficient(0), ftd->Coefficient(1)));
        pulsationCaracteristique->formule = Copie(pulsationCoupure1->formule);
        textesFrequenceCoupure[0] = "fc = " + pulsationCoupure1->formule->Texte1Sur2PiFoisExp();
        const std::string P = K->EstLeNombre(1) ? "" : K->Texte2D();
        PExpAlg y = ExpRapport(ftc->Coefficient(0), ftd->ExpAlgPolynome());
        texteFormuleFonctionTransfertComplexe = P + "  1/( 1 " + y->TexteMoinsJExp() + ")";
        pulsationTMax->formule.reset();
        return;
    }
    if (ordre != 2) return;
    PExpAlg a2 = fta->Coefficient(2), c0 = ftc->Coefficient(0), c2 = ftc->Coefficient(2), d1 = ftd->Coefficient(1);
    if (!a2 || !c0 || !c2 || !d1) {
        nature = 0;
        return;
    }
    PExpAlg alpha = ExpOpposeeSommeLongue(a2);
    PExpAlg m = ExpOpposeeSommeLongue(c2);
    PExpAlg K = ExpRapport(Copie(alpha), Copie(m));
    PExpAlg X = ExpProduit(ExpRapport(Copie(m), Copie(c0)), Carre(Omega()));
    PExpAlg moinsX = ExpOpposee(Copie(X));
    PExpAlg Y = ExpRapport(ExpProduit(Copie(d1), Omega()), Copie(c0));
    const std::string P = K->EstLeNombre(1) ? "" : K->Texte2D() + " ";
    texteFormuleFonctionTransfertComplexe =
        P + "(" + moinsX->Texte2D() + ")/( 1 - " + X->Texte2D() + Y->TextePlusJExp() + ")";
    double vS = 0;
    PExpAlg S = AmortissementSecondOrdre(c0, m, d1, vS);
    if (!S) return;
    if (vS >= 0.5) {
        Tmax->formule = Abs(ExpRapport(Copie(alpha), Copie(m)));
        // No resonance: the natural angular frequency characterises the response.
        pulsationCaracteristique->formule = Racine(ExpRapport(Copie(c0), Copie(m)));
        textesTmax.push_back(LigneHmax("= ", infini));
        pulsationTMax->formule.reset();
        return;
    }
    Tmax->formule = Racine(ExpRapport(
        ExpProduit(ExpInverse(ExpProduit(N(4), ExpDifference(Copie(S), Carre(Copie(S))))), Carre(Copie(alpha))),
        Carre(Copie(m))));
    PExpAlg quotient = ExpRapport(ExpRapport(Copie(c0), Copie(m)), ExpDifference(N(1), ExpProduit(N(2), Copie(S))));
    pulsationTMax->formule = Racine(Copie(quotient));
    pulsationCaracteristique->formule = Racine(Copie(quotient));
    textesTmax.push_back(LigneHmax(" = ", "   f = " + pulsationTMax->formule->Texte1Sur2PiFoisExp()));
}

void CAnalyseurFiltre::FormulesPasseBande() {
    CAssertion::CodeCorrect(ordre == 2, "2702081");
    PExpAlg b1 = ftb->Coefficient(1), d1 = ftd->Coefficient(1), c0 = ftc->Coefficient(0), c2 = ftc->Coefficient(2);
    if (!b1 || !d1 || !c0 || !c2) {
        nature = 0;
        return;
    }
    PExpAlg m = ExpOpposeeSommeLongue(c2);
    pulsationTMax->formule = Racine(ExpRapport(Copie(c0), Copie(m)));
    pulsationCaracteristique->formule = Racine(ExpRapport(Copie(c0), Copie(m)));
    Tmax->formule = Abs(ExpRapport(Copie(b1), Copie(d1)));
    PExpAlg S = ExpSomme(ExpRapport(Carre(ExpRapport(Copie(d1), Copie(m))), N(4)), ExpRapport(Copie(c0), Copie(m)));
    pulsationCoupure1->formule = Racine(S);
    pulsationCoupure2->formule = ExpRapport(Copie(d1), Copie(m));
    const std::string T1 = pulsationCoupure1->formule->Texte2D(), T2 = pulsationCoupure2->formule->Texte2D();
    const std::string pi = ConstantesApp::gCaracterePi;
    textesFrequenceCoupure[0] = "fc1 = 1/(2" + pi + ")  *  (" + T1 + "- 1/2 * " + T2 + ")";
    textesFrequenceCoupure[2] = "fc2 = 1/(2" + pi + ")  *  (" + T1 + "+ 1/2 * " + T2 + ")";
    PExpAlg K = ExpRapport(Copie(b1), Copie(d1));
    PExpAlg x = ExpRapport(ExpProduit(Copie(d1), Omega()), Copie(c0));
    PExpAlg y = ExpProduit(ExpRapport(Copie(m), Copie(c0)), Carre(Omega()));
    const std::string P = K->EstLeNombre(1) ? "" : K->Texte2D();
    texteFormuleFonctionTransfertComplexe =
        P + "( j " + x->Texte2D() + " )/(1 - " + y->Texte2D() + x->TextePlusJExp() + ")";
    textesTmax.push_back(LigneHmax(" = ", "   f = " + pulsationTMax->formule->Texte1Sur2PiFoisExp()));
}

void CAnalyseurFiltre::FormulesCoupeBande() {
    CAssertion::CodeCorrect(ordre == 2, "2802081");
    PExpAlg a0 = fta->Coefficient(0), a2 = fta->Coefficient(2), d1 = ftd->Coefficient(1);
    PExpAlg c0 = ftc->Coefficient(0), c2 = ftc->Coefficient(2);
    if (!a0 || !a2 || !d1 || !c0 || !c2) {
        nature = 0;
        return;
    }
    PExpAlg m = ExpOpposeeSommeLongue(c2);
    PExpAlg n = ExpOpposeeSommeLongue(a2);
    pulsationCaracteristique->formule = Racine(ExpRapport(Copie(c0), Copie(m)));
    Tmax->formule = Abs(ExpRapport(Copie(a0), Copie(c0)));
    PExpAlg S = ExpSomme(ExpRapport(Carre(ExpRapport(Copie(d1), Copie(m))), N(4)), ExpRapport(Copie(c0), Copie(m)));
    pulsationCoupure1->formule = Racine(S);
    pulsationCoupure2->formule = ExpRapport(Copie(d1), Copie(m));
    const std::string T1 = pulsationCoupure1->formule->Texte2D(), T2 = pulsationCoupure2->formule->Texte2D();
    const std::string pi = ConstantesApp::gCaracterePi;
    textesFrequenceCoupure[0] = "fc1 = 1/(2" + pi + ")  *  (" + T1 + "- 1/2 * " + T2 + ")";
    textesFrequenceCoupure[2] = "fc2 = 1/(2" + pi + ")  *  (" + T1 + "+ 1/2 * " + T2 + ")";
    PExpAlg K = ExpRapport(Copie(a0), Copie(c0));
    PExpAlg x = ExpRapport(ExpProduit(Copie(d1), Omega()), Copie(c0));
    PExpAlg y = ExpProduit(ExpRapport(Copie(m), Copie(c0)), Carre(Omega()));
    PExpAlg z = ExpProduit(ExpRapport(Copie(n), Copie(a0)), Carre(Omega()));
    const std::string P = K->EstLeNombre(1) ? "" : K->Texte2D() + " ";
    texteFormuleFonctionTransfertComplexe =
        P + "( 1 - " + z->Texte2D() + ")/( 1 - " + y->Texte2D() + x->TextePlusJExp() + ")";
    textesTmax.push_back("Hmax" + std::string(" = ") + Tmax->formule->Texte2D());
}
