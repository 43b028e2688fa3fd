#include "algebra/CFormuleDifferee.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CFormesDeBalayage.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"

namespace {

// A fraction of fewer terms (numerator and denominator together) is evaluated each time.
constexpr slong kTermesValeurMemorisee = 8;

} // namespace

struct CFormuleDifferee::MemoireValeur {
    std::mutex verrou;
    bool valide = false;
    std::vector<double> valeurs;   // the context's literals' values it was computed at
    double valeur = 0.0;
    bool denominateurNul = false;  // the evaluation left error 7
};

std::shared_ptr<CFormuleDifferee::MemoireValeur> CFormuleDifferee::NouvelleMemoire(const PFractionExacte& fraction) {
    if (!fraction || fraction->NombreTermesNumerateur() + fraction->NombreTermesDenominateur() < kTermesValeurMemorisee)
        return nullptr;
    return std::make_shared<MemoireValeur>();
}

struct CFormuleDifferee::FractionAFaire {
    // Recursive: a yield of the making on the window's thread may run a paint or a
    // timer that reads the same fraction; it makes its own, and the first made is kept.
    std::recursive_mutex verrou;
    std::shared_ptr<const void> contexte;
    FabriqueFraction fabrique;
    PFractionExacte faite;
    // Set once `faite` is made; read without the lock.
    std::atomic<bool> prete{false};

    const PFractionExacte& Obtenir() {
        if (prete.load(std::memory_order_acquire)) return faite;
        std::lock_guard<std::recursive_mutex> garde(verrou);
        if (prete.load(std::memory_order_relaxed)) return faite;
        // The making reads other formulas' fractions (made in turn, each under its own
        // lock) and leaves the engine's error as its caller had it.
        struct Retour {
            CodeErreurExpAlg erreur;
            ~Retour() { ModuleExpAlg::errExp = erreur; }
        } retour{ModuleExpAlg::errExp};
        // A copy is called: a read from inside the making may end it first.
        const FabriqueFraction faire = fabrique;
        PFractionExacte f = faire ? faire() : nullptr;
        if (prete.load(std::memory_order_relaxed)) return faite;
        faite = std::move(f);
        prete.store(true, std::memory_order_release);
        // What the making read is held no longer.
        fabrique = nullptr;
        return faite;
    }
};

double CFormuleDifferee::ValeurDeLaFraction(const Cellule& c, const CFractionExacte& f) {
    MemoireValeur* m = c.memoire.get();
    // Inside a sweep the fraction's value may come from the sweep's readings, whose last
    // bit may differ: it is not kept.
    if (!m || CFormesDeBalayage::EnCours()) return f.ValeurNumerique();
    const auto& litteraux = f.GetContexte()->litteraux;
    constexpr size_t kFixes = 64;
    double fixes[kFixes];
    std::vector<double> longues;
    double* valeurs = fixes;
    if (litteraux.size() > kFixes) {
        longues.resize(litteraux.size());
        valeurs = longues.data();
    }
    for (size_t i = 0; i < litteraux.size(); ++i) valeurs[i] = litteraux[i]->valeur;
    const size_t octets = litteraux.size() * sizeof(double);
    {
        std::lock_guard<std::mutex> verrou(m->verrou);
        if (m->valide && m->valeurs.size() == litteraux.size() && std::memcmp(m->valeurs.data(), valeurs, octets) == 0) {
            if (m->denominateurNul) ModuleExpAlg::errExp = 7;
            return m->valeur;
        }
    }
    // The evaluation sets error 7 for a denominator of value 0 and leaves errExp alone
    // otherwise.
    const auto avant = ModuleExpAlg::errExp;
    ModuleExpAlg::errExp = 1;
    const double v = f.ValeurNumerique();
    const bool nul = ModuleExpAlg::errExp == 7;
    ModuleExpAlg::errExp = nul ? ModuleExpAlg::errExp : avant;
    std::vector<double> gardees(valeurs, valeurs + litteraux.size());
    std::lock_guard<std::mutex> verrou(m->verrou);
    m->valeurs = std::move(gardees);
    m->valeur = v;
    m->denominateurNul = nul;
    m->valide = true;
    return v;
}

bool CFormuleDifferee::constructionImmediate = false;
thread_local CFormuleDifferee::PIdentifiants CFormuleDifferee::identifiantsCourants;

PExpAlg CFormuleDifferee::Construire(const Cellule& c) {
    // A read never changes the engine's error as its caller left it, and builds
    // whatever table the engine is claimed with: the literals of a recipe are those of
    // the formulas it was made from.
    const auto erreur = ModuleExpAlg::errExp;
    const bool predefinis = ModuleExpAlg::litterauxPredefinis;
    const bool complexe = ModuleExpAlg::modeComplexe;
    ModuleExpAlg::litterauxPredefinis = false;
    ModuleExpAlg::modeComplexe = c.modeComplexe;
    std::vector<std::pair<std::shared_ptr<CLitteral>, int32_t>> anciens;
    if (c.identifiants)
        for (const auto& [faible, id] : *c.identifiants)
            if (auto l = faible.lock(); l && l->ID != id) {
                anciens.emplace_back(l, l->ID);
                l->ID = id;
            }
    struct Retour {
        std::vector<std::pair<std::shared_ptr<CLitteral>, int32_t>>& anciens;
        CodeErreurExpAlg erreur;
        bool predefinis, complexe;
        ~Retour() {
            for (auto& [l, id] : anciens) l->ID = id;
            ModuleExpAlg::errExp = erreur;
            ModuleExpAlg::litterauxPredefinis = predefinis;
            ModuleExpAlg::modeComplexe = complexe;
        }
    } retour{anciens, erreur, predefinis, complexe};
    return c.recette->Construire();
}

CFormuleDifferee::CFormuleDifferee(PExpAlg arbre) {
    if (!arbre) return;
    cellule_ = std::make_shared<Cellule>();
    cellule_->arbre = std::move(arbre);
}

CFormuleDifferee::CFormuleDifferee(PRecette recette, PFractionExacte fraction) {
    if (!recette) return;
    cellule_ = std::make_shared<Cellule>();
    cellule_->recette = std::move(recette);
    cellule_->fraction = std::move(fraction);
    cellule_->memoire = NouvelleMemoire(cellule_->fraction);
    cellule_->modeComplexe = ModuleExpAlg::modeComplexe;
    cellule_->identifiants = identifiantsCourants;
    if (constructionImmediate) Arbre();
}

CFormuleDifferee& CFormuleDifferee::operator=(PExpAlg arbre) {
    *this = CFormuleDifferee(std::move(arbre));
    return *this;
}

CFormuleDifferee& CFormuleDifferee::operator=(std::nullptr_t) {
    cellule_.reset();
    return *this;
}

const PExpAlg& CFormuleDifferee::Arbre() const {
    static const PExpAlg kAucun;
    if (!cellule_) return kAucun;
    if (!cellule_->arbre && cellule_->recette) cellule_->arbre = Construire(*cellule_);
    return cellule_->arbre;
}

CFormuleDifferee::operator PExpAlg() && {
    // The tree moves out when no other handle shares this formula; otherwise the
    // others keep it and this one takes a clone.
    PExpAlg a = cellule_.use_count() == 1 ? std::move(const_cast<PExpAlg&>(Arbre())) : NouvelArbre();
    cellule_.reset();
    return a;
}

CFormuleDifferee CFormuleDifferee::Copie() const {
    CFormuleDifferee c;
    if (!*this) return c;
    c.cellule_ = std::make_shared<Cellule>();
    if (cellule_->arbre) c.cellule_->arbre = cellule_->arbre->Clone();
    else c.cellule_->recette = cellule_->recette;
    c.cellule_->fraction = cellule_->fraction;
    c.cellule_->aFaire = cellule_->aFaire;
    c.cellule_->memoire = cellule_->memoire;
    c.cellule_->evaluation = cellule_->evaluation;
    c.cellule_->modeComplexe = cellule_->modeComplexe;
    c.cellule_->identifiants = cellule_->identifiants;
    return c;
}

PExpAlg CFormuleDifferee::NouvelArbre() const {
    if (!cellule_) return nullptr;
    if (cellule_->arbre) return cellule_->arbre->Clone();
    if (!cellule_->recette) return nullptr;
    return Construire(*cellule_);
}

const CFormuleDifferee::PFractionExacte& CFormuleDifferee::FractionExacte() const {
    static const PFractionExacte kAucune;
    if (!cellule_) return kAucune;
    if (cellule_->aFaire) return cellule_->aFaire->Obtenir();
    return cellule_->fraction;
}

void CFormuleDifferee::SetFractionDifferee(std::shared_ptr<const void> contexte, FabriqueFraction fabrique) {
    if (!cellule_) return;
    cellule_->fraction = nullptr;
    cellule_->memoire = nullptr;
    if (!fabrique || !contexte) {
        cellule_->aFaire = nullptr;
        return;
    }
    auto a = std::make_shared<FractionAFaire>();
    a->contexte = std::move(contexte);
    a->fabrique = std::move(fabrique);
    cellule_->aFaire = std::move(a);
    if (constructionImmediate) cellule_->aFaire->Obtenir();
}

bool CFormuleDifferee::AvecFractionExacte() const {
    return cellule_ && (cellule_->fraction || cellule_->aFaire);
}

bool CFormuleDifferee::FractionADifferer() const {
    return cellule_ && cellule_->aFaire && !cellule_->aFaire->prete.load(std::memory_order_acquire);
}

std::shared_ptr<const void> CFormuleDifferee::ContexteFraction() const {
    if (!cellule_) return nullptr;
    if (cellule_->aFaire) return cellule_->aFaire->contexte;
    if (cellule_->fraction) return cellule_->fraction->GetContexte();
    return nullptr;
}

void CFormuleDifferee::SetEvaluation(Evaluation evaluation) {
    if (!cellule_) return;
    cellule_->evaluation = std::move(evaluation);
}

void CFormuleDifferee::SetFractionExacte(PFractionExacte fraction) {
    if (!cellule_) return;
    cellule_->fraction = std::move(fraction);
    cellule_->aFaire = nullptr;
    cellule_->memoire = NouvelleMemoire(cellule_->fraction);
}

double CFormuleDifferee::ValeurNumerique() const {
    // A formula of the complex regime takes its value from its tree (j is no ordinary
    // variable of its fraction).
    if (!cellule_) {
        ModuleExpAlg::errExp = 5;
        return 0.0;
    }
    // A deferred fraction is not made for a value its evaluation gives.
    if (cellule_->aFaire && cellule_->evaluation) return cellule_->evaluation();
    if (!cellule_->modeComplexe)
        if (const auto& f = FractionExacte()) return ValeurDeLaFraction(*cellule_, *f);
    if (cellule_->evaluation) return cellule_->evaluation();
    const PExpAlg& a = Arbre();
    if (!a) {
        ModuleExpAlg::errExp = 5;
        return 0.0;
    }
    return a->ValeurNumerique();
}

PExpAlg CFormuleDifferee::ArbreDEntree() const {
    if (!cellule_) return nullptr;
    if (cellule_.use_count() > 1) {
        const PExpAlg& a = Arbre();
        return a ? a->Clone() : nullptr;
    }
    return NouvelArbre();
}

namespace {

class RecetteComposee : public CFormuleDifferee::Recette {
public:
    RecetteComposee(std::vector<CFormuleDifferee> entrees, CFormuleDifferee::Construction construire)
        : entrees_(std::move(entrees)), construire_(std::move(construire)) {}
    PExpAlg Construire() const override {
        std::vector<PExpAlg> arbres;
        arbres.reserve(entrees_.size());
        for (const auto& e : entrees_) arbres.push_back(e.ArbreDEntree());
        return construire_(arbres);
    }

private:
    std::vector<CFormuleDifferee> entrees_;
    CFormuleDifferee::Construction construire_;
};

} // namespace

CFormuleDifferee CFormuleDifferee::Composition(std::vector<CFormuleDifferee> entrees, Construction construire,
                                               PFractionExacte fraction) {
    return CFormuleDifferee(std::make_shared<RecetteComposee>(std::move(entrees), std::move(construire)),
                            std::move(fraction));
}
