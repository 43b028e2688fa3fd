#include "instruments/CSolveurModele.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "algebra/CFormeLineaire.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "algebra/ModuleExpAlgFractions.h"
#include "analysis/CBranche.h"
#include "analysis/CDipoleSourceCourant.h"
#include "analysis/CDipoleSourceTension.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CGroupeDipoles.h"
#include "analysis/CLecturesParalleles.h"
#include "analysis/CSolution.h"
#include "analysis/CStructure.h"
#include "core/CAssertion.h"
#include "instruments/CModeleBipolaire.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

using namespace ModuleExpAlg;

namespace {

const char* const kAucuneSolution = "No solution was found, analysis abandoned";
const char* const kMoteurIndisponible = "Formal calculus engine unavailable, calculus abandoned";

// The fraction of a tree, nullptr when it has none.
std::shared_ptr<CFractionFP> Fraction(const CExpAlg& e) {
    auto f = std::make_shared<CFractionFP>(e);
    return f->num ? f : nullptr;
}

// The fraction of a term of a linear form into f: nullptr for a zero term (the number
// 0, or a fraction whose numerator is identically zero). False when the term has no
// fraction.
bool FractionDuTerme(const PExpAlg& terme, std::shared_ptr<CFractionFP>& f) {
    f.reset();
    if (!terme || terme->EstLeNombre(0)) return true;
    f = Fraction(*terme);
    if (!f) return false;
    if (f->num->EstUneFPIdentiquementNulle()) f.reset();
    return true;
}

// The product of two fractions, made on their forms (the trees they came from are
// not expanded again); the inverse of b when `inverserB`. Nullptr for a zero divisor.
std::shared_ptr<CFractionFP> Produit(const CFractionFP& a, const CFractionFP& b, bool inverserB) {
    auto fb = std::make_shared<CFractionFP>(b);
    if (inverserB) {
        if (!fb->num || fb->num->EstUneFPIdentiquementNulle()) return nullptr;
        auto num = fb->den ? std::move(fb->den) : FPNombre(1.0);
        fb->den = std::move(fb->num);
        fb->num = std::move(num);
    }
    auto r = std::make_shared<CFractionFP>();
    r->operandeFraction = {std::make_shared<CFractionFP>(a), fb};
    r->ProduitFractions();
    r->operandeFraction.clear();
    if (!r->num) return nullptr;
    double v = 0.0;
    if (r->den && r->den->EstUneFPNombre(v)) {
        if (v == 0.0) return nullptr;
        r->NumerateurModifiable().MultiplierParNombreNonNul(1.0 / v);
        r->den.reset();
    }
    return r;
}

// The tree u read as a0 + a1·t through its exact fraction, whatever the tree's shape:
// the solver leaves a quotient too large to be expanded as one product of its
// numerator sum and the inverse of its denominator sum, and once the AC impedances are
// replaced by their formulas the test literal may stand inside every term of that
// sum, where no linear form can read it. The numerator's
// terms without t make a0's numerator, those of degree 1 in t (t taken out) a1's, over
// the fraction's denominator, each ratio simplified. A zero part gives nullptr. False
// when u has no fraction, or its denominator holds t, or its numerator a higher power.
bool PartiesAffines(const CExpAlg& u, const CLitteral& t, std::shared_ptr<CFractionFP>& a0,
                    std::shared_ptr<CFractionFP>& a1) {
    a0.reset();
    a1.reset();
    const CFractionFP f(u);
    if (!f.num || (f.den && f.den->ContientLeLitteral(&t))) return false;
    PFormePolynomiale copie;
    const CFormePolynomiale& num = f.num->FormeDeveloppee(copie);
    const int i = num.IndexDeVariable(&t);
    for (const CTermeFP& terme : num.t)
        if (i > 0 && terme.P(i) > 1) return false;
    auto partie = [&](int32_t degre) -> std::shared_ptr<CFractionFP> {
        auto n = std::make_shared<CFormePolynomiale>();
        n->x = num.x;
        for (const CTermeFP& terme : num.t) {
            if (terme.v == 0.0 || (i > 0 ? terme.P(i) : 0) != degre) continue;
            n->t.push_back(terme);
            if (i > 0) n->t.back().P(i) = 0;
        }
        if (n->t.empty()) return nullptr;
        // The terms keep their order: they differed from one another elsewhere than in t.
        n->DimDegre();
        n->RecalculerDegres();
        n->SuppressionVarsDegre0DansFPDeveloppee();
        auto r = std::make_shared<CFractionFP>();
        if (f.den) {
            PFormePolynomiale copieDen;
            PFormePolynomiale d = f.den->FormeDeveloppee(copieDen).Clone();
            SimplificationRapportFP(n, d);
            double v = 0.0;
            if (d->EstUneFPNombre(v)) {
                if (v != 1.0) n->MultiplierParNombreNonNul(1.0 / v);
            } else {
                r->den = std::move(d);
            }
        }
        r->num = std::move(n);
        return r;
    };
    a0 = partie(0);
    a1 = partie(1);
    return true;
}

// A fraction made on the trees in lowest terms: the one the builders made when it
// already is (it keeps their shape), else the same value with the common factors
// divided out.
void EnTermesIrreductibles(std::shared_ptr<CFractionFP>& f) {
    if (!f) return;
    if (auto r = CFractionExacte::FractionFPIrreductible(*f)) f = std::move(r);
    platform::CederOuArreter();
}

// Sets the test literal's nature for the time of the derivation and back after it.
struct Inconnue {
    CLitteralPtr t;
    explicit Inconnue(CLitteralPtr l) : t(std::move(l)) { t->nature = 3; }
    ~Inconnue() { t->nature = 1; }
};

// u read as a0 + a1·t: through its linear form in the test literal t, the literal an
// unknown for the reading, when it has one; else through its fraction (PartiesAffines).
// A zero part gives nullptr; false when neither reading holds. `code`: the internal
// check that the linear form has t for its only unknown.
bool LectureAffine(const CExpAlg& u, const CLitteralPtr& t, const char* code, std::shared_ptr<CFractionFP>& a0,
                   std::shared_ptr<CFractionFP>& a1) {
    {
        Inconnue inconnue(t);
        if (auto L = u.FormeLineaire()) {
            const int n = L->NombreInconnues();
            CAssertion::CodeCorrect(n < 2, code);
            return FractionDuTerme(L->c, a0) && (n == 0 || FractionDuTerme(L->a[0], a1));
        }
    }
    return PartiesAffines(u, *t, a0, a1);
}

// A correct derivation of that model type with its values, read on the trees: each
// fraction brought to lowest terms.
CSolveurModele::Derivation DeriveeDesArbres(int32_t type, std::shared_ptr<CFractionFP> fem,
                                            std::shared_ptr<CFractionFP> resistance,
                                            std::shared_ptr<CFractionFP> intensite);

// A correct derivation of that model type with its values.
CSolveurModele::Derivation Derivee(int32_t type, std::shared_ptr<CFractionFP> fem, std::shared_ptr<CFractionFP> resistance,
                                   std::shared_ptr<CFractionFP> intensite) {
    CSolveurModele::Derivation d;
    d.typeModele = type;
    d.fem = std::move(fem);
    d.resistance = std::move(resistance);
    d.intensite = std::move(intensite);
    d.correct = true;
    return d;
}

CSolveurModele::Derivation DeriveeDesArbres(int32_t type, std::shared_ptr<CFractionFP> fem,
                                            std::shared_ptr<CFractionFP> resistance,
                                            std::shared_ptr<CFractionFP> intensite) {
    EnTermesIrreductibles(fem);
    EnTermesIrreductibles(resistance);
    EnTermesIrreductibles(intensite);
    return Derivee(type, std::move(fem), std::move(resistance), std::move(intensite));
}

} // namespace

CSolveurModele::CSolveurModele() {
    systemeLineaire->formesDesInconnues = false;
}

bool CSolveurModele::LueSurLArbre(const CFractionExacte& f) {
    return Termes(f) <= kTermesLusSurLArbre;
}

CLitteralPtr CSolveurModele::InconnueDeLaSource(const CDipoleModeleAnalyse& source, bool& oppose) {
    oppose = false;
    const CBranche* b = source.branche;
    if (b == nullptr) return nullptr;
    if (dynamic_cast<const CDipoleSourceCourant*>(&source)) {
        // Alone in its branch, the source has the branch's voltage.
        if (b->dipole.size() != 1 || b->dipole[0].get() != &source) return nullptr;
        // The branch's voltage is V(first end) − V(second end).
        if (!b->tension || b->tension->nature != 3) return nullptr;
        if (source.Equipotentielle(1) == b->Extremite(1) && source.Equipotentielle(2) == b->Extremite(2)) {
            oppose = false;
        } else if (source.Equipotentielle(1) == b->Extremite(2) && source.Equipotentielle(2) == b->Extremite(1)) {
            oppose = true;
        } else {
            return nullptr;
        }
        return b->tension;
    }
    if (dynamic_cast<const CDipoleSourceTension*>(&source)) {
        if (!b->intensite || b->intensite->nature != 3) return nullptr;
        // The branch's current runs from its first end: against the source when the
        // source lies along it.
        oppose = b->DipoleDirect(&source);
        return b->intensite;
    }
    return nullptr;
}

std::shared_ptr<const CFractionExacte> CSolveurModele::GrandeurDeLaSourceSeule(CSystemeLineaireEquations& systeme,
                                                                              const CDipoleModeleAnalyse& source) {
    bool oppose = false;
    const CLitteralPtr inconnue = InconnueDeLaSource(source, oppose);
    if (!inconnue) return nullptr;
    auto x = systeme.ResolutionInconnue(*inconnue);
    if (!x || LueSurLArbre(*x)) return nullptr;
    if (!oppose) return x;
    auto oppose_ = std::make_shared<CFractionExacte>(*x);
    oppose_->ChangerDeSigne();
    return oppose_;
}

void CSolveurModele::Resolution(const std::shared_ptr<CStructure>& structure, const std::shared_ptr<CSolution>& solution,
                                CCircuit* circuit, const std::shared_ptr<CModeleBipolaire>& model) {
    PreparerModele(model);
    CSolveur::Resolution(structure, solution, circuit);
}

void CSolveurModele::Reset() {
    modele.reset();
    grandeurSource.reset();
    CSolveur::Reset();
}

void CSolveurModele::ResolutionStructureCorrecte(CCircuit* /*circuit*/) {
    CAssertion::ObjetExistant(modele, CodeAssertion::kPrecondition);
    ConstructionEtats();
    if (erreurTrouvee) return;
    selecteurEtat->SupprimerEtatsAvecAOSature();
    if (selecteurEtat->NombreEtats() != 1) return;
    ResolutionDesEtats();
}

void CSolveurModele::ResolutionEtatCourant() {
    bool resolu = false;
    if (!VerificationEtatPossiblePourAO()) {
        if (modele) modele->fonctionnementLineaireAOImpossible = true;
    } else if (EtablirFormulesIntensiteTensionBranches()) {
        if (EtablirEquations()) {
            auto source = laStructure->dipoles->Dipole(modele->IDmodeleSource);
            CAssertion::CodeCorrect(source != nullptr, "3105072");
            grandeurSource = lectureDeLaSourceSeule ? GrandeurDeLaSourceSeule(*systemeLineaire, *source) : nullptr;
            if (grandeurSource) {
                // A large model, read from the source's voltage or current alone.
                FormulesDuModele();
                grandeurSource.reset();
                resolu = true;
            } else if (systemeLineaire->Resolution() && FormulesIntensiteBranches()) {
                if (CalculFormulesDesPotentiels()) {
                    FormulesDuModele();
                    resolu = true;
                }
            }
        }
        systemeLineaire->Reset();
    }
    ResetLitterauxCalcules();
    if (platform::UserCancelled()) throw Interruption{};
    if (auto e = selecteurEtat->GetEtatCourant()) e->etatResolu = resolu;
}

void CSolveurModele::FormulesDuModele() {
    auto source = laStructure->dipoles->Dipole(modele->IDmodeleSource);
    CAssertion::CodeCorrect(source != nullptr, "3105072");
    if (auto c = std::dynamic_pointer_cast<CDipoleSourceCourant>(source)) FormulesThevenin(*c);
    else if (auto t = std::dynamic_pointer_cast<CDipoleSourceTension>(source)) FormulesNorton(*t);
    modele->CalculValeursNumeriquesDesElements();
}

namespace {
void Appliquer(CModeleBipolaire& m, const CSolveurModele::Derivation& d) {
    // Only a record with its real literals takes a DC model.
    if (!d.correct || !m.fem || !m.resistance || !m.intensiteCourtCircuit) {
        m.correct = false;
        return;
    }
    m.fem->formuleFraction = d.fem;
    m.resistance->formuleFraction = d.resistance;
    m.intensiteCourtCircuit->formuleFraction = d.intensite;
    m.typeModele = d.typeModele;
    m.correct = true;
}
} // namespace

// The model is read from the exact fraction of the test source's voltage or current
// when the state gave one and it is large; from the trees otherwise (see
// kTermesLusSurLArbre).
void CSolveurModele::FormulesThevenin(const CDipoleSourceCourant& source) {
    CLitteralPtr t = laStructure->litteraux->GetLitteral(modele->notationSource);
    if (grandeurSource) {
        if (t) Appliquer(*modele, DerivationTheveninExacte(*grandeurSource, *t));
        else modele->correct = false;
        return;
    }
    auto exacte = [&](int n) -> std::shared_ptr<const CFractionExacte> {
        CEquipotentielle* e = source.Equipotentielle(n);
        if (e == nullptr || !e->potentiel) return nullptr;
        CLitteralPtr v = litterauxCalcules->GetLitteral(e->potentiel->Notation());
        return v && v->formule ? v->formule.FractionExacte() : nullptr;
    };
    const auto v1 = exacte(1);
    const auto v2 = exacte(2);
    if (t && v1 && v2 && v1->GetContexte() == v2->GetContexte()) {
        const CFractionExacte u = CFractionExacte::Difference(*v1, *v2);
        if (!LueSurLArbre(u)) {
            Appliquer(*modele, DerivationTheveninExacte(u, *t));
            return;
        }
    }
    Appliquer(*modele, DerivationThevenin(source, *litterauxCalcules, laStructure->litteraux.get(),
                                          modele->notationSource));
}

void CSolveurModele::FormulesNorton(const CDipoleSourceTension& source) {
    CLitteralPtr t = laStructure->litteraux->GetLitteral(modele->notationSource);
    if (grandeurSource) {
        if (t) Appliquer(*modele, DerivationNortonExacte(*grandeurSource, *t));
        else modele->correct = false;
        return;
    }
    CBranche* b = source.branche;
    const auto i = b && b->intensite && b->intensite->formule ? b->intensite->formule.FractionExacte() : nullptr;
    if (t && i && !LueSurLArbre(*i)) {
        CFractionExacte g = *i;
        // The current through the source against its direction.
        if (b->DipoleDirect(&source)) g.ChangerDeSigne();
        Appliquer(*modele, DerivationNortonExacte(g, *t));
        return;
    }
    Appliquer(*modele, DerivationNorton(source, laStructure->litteraux.get(), modele->notationSource));
}

CSolveurModele::Derivation CSolveurModele::DerivationThevenin(const CDipoleModeleAnalyse& source,
                                                              const CListeLitteraux& calcules,
                                                              const CListeLitteraux* donnees,
                                                              const std::string& notationSource) {
    Derivation d;
    auto potentiel = [&](int n) -> CLitteralPtr {
        CEquipotentielle* e = source.Equipotentielle(n);
        if (e == nullptr || !e->potentiel) return nullptr;
        return calcules.GetLitteral(e->potentiel->Notation());
    };
    auto v1 = potentiel(1);
    auto v2 = potentiel(2);
    CAssertion::CodeCorrect(v1 != nullptr && v2 != nullptr, "3105077");
    if (!v1->formule || !v2->formule) return d;
    PExpAlg u = ExpDifference(v1->formule->Clone(), v2->formule->Clone());
    CLitteralPtr t = donnees ? donnees->GetLitteral(notationSource) : nullptr;
    if (!t || !u) return d;
    std::shared_ptr<CFractionFP> fE, fR, fI;
    if (!LectureAffine(*u, t, "3105079", fE, fR)) return d;
    if (fE && fR) {
        fI = Produit(*fE, *fR, true);
        if (!fI) return d;
    }
    return DeriveeDesArbres(!fR && !fE ? TypeModeleBipolaire::kCourtCircuit
                            : !fR      ? TypeModeleBipolaire::kSourceTensionSeule
                            : !fE      ? TypeModeleBipolaire::kResistanceSeule
                                       : TypeModeleBipolaire::kSourceEtResistance,
                            fE, fR, fI);
}

CSolveurModele::Derivation CSolveurModele::DerivationNorton(const CDipoleModeleAnalyse& source,
                                                            const CListeLitteraux* donnees,
                                                            const std::string& notationSource) {
    Derivation d;
    CBranche* b = source.branche;
    CAssertion::CodeCorrect(b != nullptr && b->intensite && b->intensite->formule, "0406072");
    PExpAlg g = b->intensite->formule->Clone();
    if (b->DipoleDirect(&source)) g = ExpOpposee(std::move(g));
    CLitteralPtr t = donnees ? donnees->GetLitteral(notationSource) : nullptr;
    if (!t || !g) return d;
    std::shared_ptr<CFractionFP> fE, fR, fI, fG;
    if (!LectureAffine(*g, t, "0406073", fI, fG)) return d;
    if (fI) fI->ChangerDeSigne();
    if (fG) {
        CFractionFP un;
        un.num = FPNombre(1.0);
        fR = Produit(un, *fG, true);
        if (!fR) return d;
    }
    if (fI && fG) {
        // I / G = I · Req.
        fE = Produit(*fI, *fR, false);
        if (!fE) return d;
    }
    return DeriveeDesArbres(!fI && !fG ? TypeModeleBipolaire::kCircuitOuvert
                            : !fG      ? TypeModeleBipolaire::kSourceCourantSeule
                            : !fI      ? TypeModeleBipolaire::kResistanceSeule
                                       : TypeModeleBipolaire::kSourceEtResistance,
                            fE, fR, fI);
}

namespace {

// The engine's fractions of the elements made exact, each given to `remplacer` when
// there is one; a zero one gives none. False when a replacement fails.
bool FractionsDesElements(const CSolveurModele::Remplacement& remplacer,
                          std::initializer_list<std::pair<const CFractionExacte*, std::shared_ptr<CFractionFP>*>> elements) {
    for (const auto& [exacte, fraction] : elements) {
        fraction->reset();
        if (exacte == nullptr || exacte->EstNulle()) continue;
        if (!remplacer) {
            *fraction = exacte->FractionFP();
            continue;
        }
        const std::optional<CFractionExacte> r = remplacer(*exacte);
        if (!r || r->EstNulle()) return false;
        *fraction = r->FractionFP();
        platform::CederOuArreter();
    }
    return true;
}

} // namespace

namespace {

// The exact elements, each given to `remplacer` when there is one, kept as exact
// fractions; a zero one gives none. False when a replacement fails. The replacements
// are independent of one another (the substitution serves several threads at once,
// its denominators replaced once for all): side by side on a few workers when they are
// large, as a resolution's readings are.
using ElementExact = std::pair<const CFractionExacte*, std::shared_ptr<const CFractionExacte>*>;
bool ElementsExacts(const CSolveurModele::Remplacement& remplacer, std::initializer_list<ElementExact> elements,
                    const CSolveurModele::PreparationDenominateur& preparer) {
    std::vector<ElementExact> aRemplacer;
    int64_t termes = 0;
    for (const auto& [exacte, fraction] : elements) {
        fraction->reset();
        if (exacte == nullptr || exacte->EstNulle()) continue;
        if (!remplacer) {
            *fraction = std::make_shared<const CFractionExacte>(*exacte);
            continue;
        }
        aRemplacer.emplace_back(exacte, fraction);
        termes += CSolveurModele::Termes(*exacte);
    }
    if (aRemplacer.empty()) return true;
    // The distinct denominators first, each a task of its own, then the elements: an
    // element's numerator is replaced while its denominator is.
    std::vector<const CFractionExacte*> denominateurs;
    if (preparer && aRemplacer.size() > 1) {
        for (const auto& [exacte, fraction] : aRemplacer) {
            bool vu = false;
            for (const CFractionExacte* d : denominateurs)
                vu = vu || (d->GetContexte() == exacte->GetContexte() &&
                            fmpz_mpoly_equal(d->den, exacte->den, exacte->GetContexte()->ctx));
            if (!vu) denominateurs.push_back(exacte);
        }
    }
    const std::size_t nd = denominateurs.size();
    const std::size_t taches = nd + aRemplacer.size();
    std::vector<std::optional<CFractionExacte>> remplacees(aRemplacer.size());
    const int fils = CLecturesParalleles::NombreDeFils(taches, termes);
    CLecturesParalleles::Executer(taches, fils, [&](std::size_t k) {
        if (k < nd) preparer(*denominateurs[k]);
        else remplacees[k - nd] = remplacer(*aRemplacer[k - nd].first);
        platform::CederOuArreter();
    });
    for (std::size_t k = 0; k < aRemplacer.size(); ++k) {
        std::optional<CFractionExacte>& r = remplacees[k];
        if (!r || r->EstNulle()) return false;
        *aRemplacer[k].second = std::make_shared<const CFractionExacte>(std::move(*r));
        r.reset();
    }
    return true;
}

} // namespace

int64_t CSolveurModele::Termes(const CFractionExacte& f) {
    return f.NombreTermesNumerateur() + f.NombreTermesDenominateur();
}

CFractionExacte::Executeur CSolveurModele::ExecuteurPour(int64_t termes) {
    return [termes](std::size_t n, const std::function<void(std::size_t)>& tache) {
        CLecturesParalleles::Executer(n, CLecturesParalleles::NombreDeFils(n, termes), tache);
    };
}

CSolveurModele::Derivation CSolveurModele::DerivationTheveninExacte(const CFractionExacte& tension, const CLitteral& t,
                                                                    const Remplacement& remplacer, bool exactes,
                                                                    const PreparationDenominateur& preparer) {
    CFractionExacte e(tension.GetContexte()), r(tension.GetContexte()), rapport(tension.GetContexte());
    auto type = [&e, &r] {
        return r.EstNulle() && e.EstNulle() ? TypeModeleBipolaire::kCourtCircuit
               : r.EstNulle()                ? TypeModeleBipolaire::kSourceTensionSeule
               : e.EstNulle()                ? TypeModeleBipolaire::kResistanceSeule
                                             : TypeModeleBipolaire::kSourceEtResistance;
    };
    // Ieq = Eeq / Req = n0 / n1, had from n0 and n1 themselves.
    if (!tension.PartiesAffines(t, e, r, rapport, ExecuteurPour(Termes(tension)))) return {};
    std::optional<CFractionExacte> i;
    if (!e.EstNulle() && !r.EstNulle()) i = std::move(rapport);
    if (exactes) {
        Derivation d = Derivee(type(), nullptr, nullptr, nullptr);
        if (!ElementsExacts(remplacer,
                            {{&e, &d.femExacte}, {&r, &d.resistanceExacte}, {i ? &*i : nullptr, &d.intensiteExacte}},
                            preparer))
            return {};
        return d;
    }
    std::shared_ptr<CFractionFP> fE, fR, fI;
    if (!FractionsDesElements(remplacer, {{&e, &fE}, {&r, &fR}, {i ? &*i : nullptr, &fI}})) return {};
    return Derivee(type(), fE, fR, fI);
}

CSolveurModele::Derivation CSolveurModele::DerivationNortonExacte(const CFractionExacte& courant, const CLitteral& t,
                                                                  const Remplacement& remplacer, bool exactes,
                                                                  const PreparationDenominateur& preparer) {
    CFractionExacte i(courant.GetContexte()), g(courant.GetContexte()), rapport(courant.GetContexte());
    auto type = [&i, &g] {
        return i.EstNulle() && g.EstNulle() ? TypeModeleBipolaire::kCircuitOuvert
               : g.EstNulle()                ? TypeModeleBipolaire::kSourceCourantSeule
               : i.EstNulle()                ? TypeModeleBipolaire::kResistanceSeule
                                             : TypeModeleBipolaire::kSourceEtResistance;
    };
    if (!courant.PartiesAffines(t, i, g, rapport, ExecuteurPour(Termes(courant)))) return {};
    i.ChangerDeSigne();
    std::optional<CFractionExacte> r, e;
    if (!g.EstNulle()) {
        CFractionExacte un(courant.GetContexte());
        un.AffecterEntier(1);
        r = CFractionExacte::Quotient(un, g);
        // I / G = -n0 / n1, had from n0 and n1 themselves.
        if (!i.EstNulle()) {
            rapport.ChangerDeSigne();
            e = std::move(rapport);
        }
    }
    if (exactes) {
        Derivation d = Derivee(type(), nullptr, nullptr, nullptr);
        if (!ElementsExacts(remplacer, {{&i, &d.intensiteExacte}, {r ? &*r : nullptr, &d.resistanceExacte},
                                        {e ? &*e : nullptr, &d.femExacte}},
                            preparer))
            return {};
        return d;
    }
    std::shared_ptr<CFractionFP> fE, fR, fI;
    if (!FractionsDesElements(remplacer, {{&i, &fI}, {r ? &*r : nullptr, &fR}, {e ? &*e : nullptr, &fE}})) return {};
    return Derivee(type(), fE, fR, fI);
}
