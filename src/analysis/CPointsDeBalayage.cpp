#include "analysis/CPointsDeBalayage.h"

#include <algorithm>
#include <new>
#include <typeinfo>
#include <vector>

#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionComplexeExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "analysis/CDipoleModeleAnalyse.h"
#include "analysis/CEtatCircuit.h"
#include "analysis/CGroupeDipoles.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSolution.h"
#include "analysis/CSolutionAC.h"
#include "analysis/CStructure.h"
#include "analysis/ModuleFormulesSolveur.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Tas.h"
#include "platform/Thread.h"

std::unique_ptr<CPointsDeBalayage> CPointsDeBalayage::Pour(const std::shared_ptr<CSolution>& solution,
                                                           const std::vector<std::shared_ptr<CLitteral>>& lues,
                                                           std::shared_ptr<CFormesDeBalayage> formes) {
    if (!solution || !solution->correcte || !solution->calculee || !solution->selecteurEtat ||
        !solution->laStructure || solution->selecteurEtat->NombreEtats() == 0)
        return nullptr;
    std::vector<const CLitteral*> l;
    for (const auto& x : lues)
        if (x) l.push_back(x.get());
    // What the acceptance of a state reads: the multi-state models (DC), the amplifier
    // outputs (AC).
    auto lu = [&l](const CDipoleModele* d) {
        const auto* m = dynamic_cast<const CDipoleModeleAnalyse*>(d);
        if (!m) return false;
        m->LitterauxLusParEtatAcceptable(l);
        return true;
    };
    if (dynamic_cast<const CSolutionAC*>(solution.get())) {
        for (int32_t id : solution->laStructure->IDSortieAO) {
            auto d = solution->laStructure->dipoles ? solution->laStructure->dipoles->Dipole(id) : nullptr;
            if (d && !lu(d.get())) return nullptr;
        }
    } else {
        for (const auto& d : solution->selecteurEtat->DipolesMultiEtat())
            if (!lu(d.get())) return nullptr;
    }
    return std::unique_ptr<CPointsDeBalayage>(new CPointsDeBalayage(solution, std::move(l), std::move(formes)));
}

CPointsDeBalayage::CPointsDeBalayage(std::shared_ptr<CSolution> solution, std::vector<const CLitteral*> lues,
                                     std::shared_ptr<CFormesDeBalayage> formes)
    : solution_(std::move(solution)), lues_(std::move(lues)), lectures_(std::move(formes)) {
    etats_.resize(static_cast<size_t>(solution_->selecteurEtat->NombreEtats()));
    installe_ = installeEntier_ = solution_->selecteurEtat->EtatInstalle();
    Requises();
}

CPointsDeBalayage::~CPointsDeBalayage() = default;

namespace {

// Whether a complex fraction of the class asks for its part k (fpaMod to fpdMod).
bool UtilisePartie(int32_t type, int k) {
    switch (type) {
    case 2: return k == 0 || k == 2;
    case 3: return k == 1 || k == 2;
    case 4: return k <= 2;
    case 5: return k != 1;
    case 6: return true;
    case 7: return k == 0;
    case 8: return k == 1;
    case 9: return k <= 1;
    default: return false;
    }
}

// The exact reading of an AC quantity's fraction kept exact, nullptr for any other.
const CFractionComplexeExacte* Exacte(const PFractionComplexe& f) {
    const auto* e = dynamic_cast<const CFractionComplexeExacte*>(f.get());
    return e && e->Exacte() ? e : nullptr;
}

// Set while a state's needs are made on this thread.
thread_local int tPreparations = 0;

// A potential whose fraction is still to make, and that the caller does not read: it
// is over the denominator of the quantities it is summed from, which the state's
// unknowns give, and the sweep makes nothing of it.
bool PotentielLaisse(const CLitteral& s, bool lue) {
    return !lue && !s.formuleFraction && s.formule.FractionADifferer();
}

struct Preparation {
    Preparation() { ++tPreparations; }
    ~Preparation() { --tPreparations; }
    Preparation(const Preparation&) = delete;
    Preparation& operator=(const Preparation&) = delete;
};

} // namespace

bool CPointsDeBalayage::EnPreparation() { return tPreparations > 0; }

PFormePolynomialePartagee CPointsDeBalayage::PartieSeule(const CFractionComplexeExacte& f, int k) {
    if (!f.Exacte() || k < 0 || k > 3) return nullptr;
    const CFractionComplexeExacte::PartieCanonique& partie = f.Canonique(k);
    if (partie.source < 0) return ModuleExpAlg::FPNombre(partie.constante);
    const CFractionExacte& exacte = *f.Exacte();
    const CFractionExacte::Contexte& contexte = *exacte.GetContexte();
    const fmpz_mpoly_ctx_struct* ctx = contexte.ctx;
    const fmpz_mpoly_struct* p = partie.source < 2 ? exacte.num : exacte.den;
    const int j = f.PositionJ();
    const ulong puissance = static_cast<ulong>(partie.source % 2);
    const auto nv = static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx));
    std::vector<ulong> e(nv);
    auto exposants = [&](slong t) {
        fmpz_mpoly_get_term_exp_ui(e.data(), p, t, ctx);
        return (j >= 0 ? e[static_cast<size_t>(j)] : 0) == puissance;
    };
    // The terms of that power of j (in the polynomial's order, which is the forms':
    // the power of j is the same in all), and the degree of each other variable in them.
    const slong n = fmpz_mpoly_length(p, ctx);
    std::vector<ulong> degres(nv, 0);
    size_t termes = 0;
    for (slong t = 0; t < n; ++t) {
        platform::CederOuArreterParPas();
        if (!exposants(t)) continue;
        ++termes;
        for (size_t i = 0; i < nv; ++i)
            if (static_cast<int>(i) != j) degres[i] = std::max(degres[i], e[i]);
    }
    if (termes == 0) return ModuleExpAlg::FPNombre(0);
    // As CFractionExacte::Forme writes a polynomial: the variables it holds in the
    // context's order, each coefficient's double (here times the part's factor, as the
    // engine's fraction scales it and the classification changes its sign).
    auto forme = std::make_shared<CFormePolynomiale>();
    std::vector<size_t> tenues;
    for (size_t i = 0; i < contexte.litteraux.size() && i < nv; ++i)
        if (degres[i] > 0) {
            forme->x.push_back(contexte.litteraux[i]);
            forme->d.push_back(static_cast<int32_t>(degres[i]));
            tenues.push_back(i);
        }
    // Each term made in the loop, which yields (as CFractionExacte::Forme makes them).
    forme->t.reserve(termes);
    for (slong t = 0; t < n; ++t) {
        platform::CederOuArreterParPas();
        if (!exposants(t)) continue;
        CTermeFP& terme = forme->t.emplace_back();
        terme.v = fmpz_get_d(p->coeffs + t) * partie.facteur;
        terme.p.resize(tenues.size());
        for (size_t i = 0; i < tenues.size(); ++i) terme.p[i] = static_cast<int32_t>(e[tenues[i]]);
    }
    // Its modulus form: itself unless a complex literal stands in it.
    for (const auto& l : forme->x)
        if (dynamic_cast<const CLitteralComplexe*>(l.get())) return forme->FormeEnModule();
    return forme;
}

int CPointsDeBalayage::FormePartie(const CFractionComplexeExacte& f, int k) {
    const CFractionComplexeExacte::PartieCanonique& partie = f.Canonique(k);
    // A constant part is a number.
    if (partie.source < 0) return FormeFP(PartieSeule(f, k));
    const auto& exacte = f.Exacte();
    // A numerator's part is the reading's own; a denominator's, that of every reading
    // over it (the same factor: the same form).
    for (const auto& p : parties_)
        if (p.source == partie.source && p.facteur == partie.facteur &&
            (partie.source < 2 ? p.exacte == exacte
                               : p.exacte->GetContexte() == exacte->GetContexte() &&
                                     CFractionExacte::MemeDenominateur(*p.exacte, *exacte)))
            return p.forme;
    const int forme = FormeFP(PartieSeule(f, k));
    parties_.push_back({exacte, partie.source, partie.facteur, forme});
    return forme;
}

void CPointsDeBalayage::RetenirDenominateur(const PFractionComplexe& fraction, std::pair<int, int> d) {
    if (const CFractionComplexeExacte* e = Exacte(fraction)) denominateurs_.push_back({e->Exacte(), d});
}

std::pair<int, int> CPointsDeBalayage::DenominateurExact(const PFractionComplexe& fraction) {
    const CFractionComplexeExacte& e = *Exacte(fraction);
    const auto& exacte = *e.Exacte();
    const int32_t type = fraction->typeFraction;
    // Over one denominator every reading has both its parts or one of them.
    const bool deux = type >= 5;
    for (const auto& d : denominateurs_)
        if ((d.diviseur.second >= 0) == deux && d.exacte->GetContexte() == exacte.GetContexte() &&
            CFractionExacte::MemeDenominateur(*d.exacte, exacte))
            return d.diviseur;
    ++lecturesEnFormes_;
    const std::pair<int, int> d{FormePartie(e, 2), deux ? FormePartie(e, 3) : -1};
    RetenirDenominateur(fraction, d);
    return d;
}

bool CPointsDeBalayage::EstLue(const CLitteral& l) const {
    auto parmi = [this](const CLitteral* x) { return x && std::find(lues_.begin(), lues_.end(), x) != lues_.end(); };
    if (parmi(&l)) return true;
    // A complex quantity's numeric application gives its modulus and its argument.
    if (const auto* c = dynamic_cast<const CLitteralComplexe*>(&l)) return parmi(c->leModule.get()) || parmi(c->argument.get());
    return false;
}

int CPointsDeBalayage::FormeFP(const PFormePolynomialePartagee& f) {
    for (size_t k = 0; k < formes_.size(); ++k)
        if (formes_[k]->fp == f) return static_cast<int>(k);
    auto forme = std::make_unique<Forme>();
    forme->fp = f;
    formes_.push_back(std::move(forme));
    return static_cast<int>(formes_.size()) - 1;
}

int CPointsDeBalayage::FormeExacte(const std::shared_ptr<const CFractionExacte>& f, bool denominateur) {
    for (size_t k = 0; k < formes_.size(); ++k) {
        const auto& e = *formes_[k];
        if (!e.exacte || e.denominateur != denominateur) continue;
        if (e.exacte == f) return static_cast<int>(k);
        // Long polynomials read in the swept literals share one reading when equal,
        // found on the sweep's own thread: their comparison is left to it.
        if (denominateur && !Lue(*f, true) && e.exacte->GetContexte() == f->GetContexte() &&
            CFractionExacte::MemeDenominateur(*e.exacte, *f))
            return static_cast<int>(k);
    }
    auto forme = std::make_unique<Forme>();
    forme->exacte = f;
    forme->denominateur = denominateur;
    formes_.push_back(std::move(forme));
    return static_cast<int>(formes_.size()) - 1;
}

const fmpz_mpoly_struct* CPointsDeBalayage::Polynome(const Forme& f) const {
    return f.denominateur ? f.exacte->den : f.exacte->num;
}

bool CPointsDeBalayage::Lue(const CFractionExacte& f, bool denominateur) const {
    const fmpz_mpoly_struct* p = denominateur ? f.den : f.num;
    return lectures_ && lectures_->Lit(static_cast<int64_t>(fmpz_mpoly_length(p, f.GetContexte()->ctx)));
}

const CFormeEnUneVariable* CPointsDeBalayage::EnUneVariable(Forme& f) {
    if (!lectures_) return nullptr;
    return f.fp ? lectures_->Lecture(f.fp) : lectures_->Lecture(f.exacte, f.denominateur);
}

double CPointsDeBalayage::Valeur(int forme) {
    auto& f = *formes_[static_cast<size_t>(forme)];
    if (!f.valide) {
        if (const CFormeEnUneVariable* u = EnUneVariable(f)) {
            f.valeur = u->Valeur();
        } else if (f.fp) {
            if (!f.numeriqueFP) f.numeriqueFP = std::make_unique<CFormePolynomiale::FormeNumerique>(f.fp);
            f.valeur = f.numeriqueFP->Valeur();
        } else {
            if (!f.numeriqueExacte)
                f.numeriqueExacte = std::make_unique<CFractionExacte::FormeNumerique>(f.exacte->GetContexte(), Polynome(f));
            f.valeur = f.numeriqueExacte->Valeur();
        }
        f.valide = true;
    }
    return f.valeur;
}

bool CPointsDeBalayage::NonNulle(int forme) {
    auto& f = *formes_[static_cast<size_t>(forme)];
    // A form read in one variable has its value at once; the others are looked at by
    // their signs first.
    if (!f.valide && !EnUneVariable(f)) {
        if (f.fp && !f.numeriqueFP) f.numeriqueFP = std::make_unique<CFormePolynomiale::FormeNumerique>(f.fp);
        if (!f.fp && !f.numeriqueExacte)
            f.numeriqueExacte = std::make_unique<CFractionExacte::FormeNumerique>(f.exacte->GetContexte(), Polynome(f));
        if (f.numeriqueFP ? f.numeriqueFP->NonNulleParLesSignes() : f.numeriqueExacte->NonNulleParLesSignes())
            return true;
    }
    return Valeur(forme) != 0.0;
}

CPointsDeBalayage::Etat& CPointsDeBalayage::Preparer(int32_t numero) {
    auto& place = etats_[static_cast<size_t>(numero - 1)];
    if (place.prepare) return place;
    Preparation preparation;
    // Priced before anything is made: what cannot be held is refused at once.
    VerifierPrix(numero);
    // Made apart: a stop or a refusal on the way leaves the state as it was.
    Etat etat;
    auto source = solution_->selecteurEtat->EtatNumero(numero);
    // The AC readings kept exact that are not read.
    std::vector<PFractionComplexe> enAttente;
    // A user's definition that is read may be a formula of the circuit's quantities:
    // those its formula names are evaluated before it, in the state's order, as the
    // whole operating point evaluates them (Requises).
    // The quantities of the state in the order its numeric application takes them:
    // those that have a formula or a fraction once its formulas are installed.
    source->PourChaqueLitteral(*solution_->litteraux, [this, &etat, &enAttente](const CLitteral& s,
                                                                                        const CLitteralPtr& cible,
                                                                                        const char*) {
        auto evaluee = [&etat, &cible](Quantite::Maniere m, int numerateur, int denominateur) {
            etat.evaluees.push_back({cible.get(), m, numerateur, denominateur});
            etat.installees.push_back(cible.get());
        };
        const bool lue = Requise(*cible);
        // A quantity read takes the state's members even when it has no formula in it.
        if (!s.formule && !s.formuleFraction) {
            if (lue) etat.installees.push_back(cible.get());
            return;
        }
        if (PotentielLaisse(s, lue)) return;
        // A complex quantity's value is its complex fraction's, which fails only on a
        // denominator of value 0 (both its parts, in the classes 5 and 6).
        if (typeid(*cible) == typeid(CLitteralComplexe)) {
            const PFractionComplexe& fraction = static_cast<const CLitteralComplexe&>(s).fractionComplexe;
            if (lue) {
                if (const CFractionComplexeExacte* e = Exacte(fraction)) {
                    // Of a reading kept exact, the parts its class uses, each made alone.
                    ++lecturesEnFormes_;
                    const int32_t type = e->typeFraction;
                    Quantite q{cible.get(), Quantite::Complexe, -1, -1, type, {-1, -1, -1, -1}};
                    for (int k = 0; k < 4; ++k)
                        if (UtilisePartie(type, k)) q.parties[k] = FormePartie(*e, k);
                    // Its denominator's parts serve the readings over it that are not read.
                    if (type >= 2 && type <= 6) RetenirDenominateur(fraction, {q.parties[2], q.parties[3]});
                    etat.evaluees.push_back(q);
                    etat.installees.push_back(cible.get());
                    return;
                }
                // Its parts as forms (they stay while the sweep holds them).
                const PFractionComplexe formes = CFractionComplexe::EnFormes(fraction);
                const auto* fc = formes.get();
                const int32_t type = fc ? fc->typeFraction : -1;
                Quantite q{cible.get(), Quantite::Complexe, -1, -1, type, {-1, -1, -1, -1}};
                PFormePolynomialePartagee parts[4];
                if (fc) parts[0] = fc->fpaMod, parts[1] = fc->fpbMod, parts[2] = fc->fpcMod, parts[3] = fc->fpdMod;
                bool complete = fc != nullptr && type >= 0 && type <= 9;
                for (int k = 0; k < 4 && complete; ++k)
                    if (UtilisePartie(type, k)) {
                        if (parts[k]) q.parties[k] = FormeFP(parts[k]);
                        else complete = false;
                    }
                if (!complete) q = Quantite{cible.get(), Quantite::Application};
                etat.evaluees.push_back(q);
                etat.installees.push_back(cible.get());
                return;
            }
            // The class is known without the forms.
            const int32_t type = fraction ? fraction->typeFraction : -1;
            if (!fraction || type < 2 || type > 6) return;
            // A reading kept exact waits for the quantities read: its denominator is
            // mostly theirs.
            if (Exacte(fraction)) {
                enAttente.push_back(fraction);
                return;
            }
            const auto* fc = fraction.get();
            if (!fc->fpcMod || ((type == 5 || type == 6) && !fc->fpdMod)) {
                evaluee(Quantite::Application, -1, -1);
                return;
            }
            const std::pair<int, int> d{FormeFP(fc->fpcMod), type >= 5 ? FormeFP(fc->fpdMod) : -1};
            if (std::find(etat.diviseursComplexes.begin(), etat.diviseursComplexes.end(), d) ==
                etat.diviseursComplexes.end())
                etat.diviseursComplexes.push_back(d);
            return;
        }
        // The literal's numeric application (a user's definition's too) takes the
        // fraction of the engine first, its formula's exact fraction otherwise.
        const bool simple = typeid(*cible) == typeid(CLitteral) || typeid(*cible) == typeid(CLitteralCompose);
        // A result fraction whose forms are still to be made, of a long numerator that
        // the sweep reads in its swept literals, of a quantity that the caller does not
        // read: its sides are evaluated from its exact fraction, its forms never made.
        // Making them would copy every term of every such quantity of the state into
        // forms (gigabytes on a large network) for a value or a divisor that the
        // exact polynomials' readings give as well.
        const auto& resultat = s.formuleFraction;
        const std::shared_ptr<const CFractionExacte> differee =
            simple && resultat.EstDifferee() && !resultat.FormesFaites() && !EstLue(*cible) ? resultat.FractionExacte()
                                                                                             : nullptr;
        const bool parDifferee = differee && Lue(*differee, false);
        const bool fraction = simple && !parDifferee && resultat && resultat->num;
        const auto& exacte = s.formule ? s.formule.FractionExacte() : nullptr;
        const bool parExacte = simple && !fraction && !parDifferee && exacte && s.formule.ValeurDeLaFractionExacte();
        const auto& den = fraction ? resultat->den : nullptr;
        if (lue) {
            if (fraction) evaluee(Quantite::Fraction, FormeFP(resultat->num), den ? FormeFP(den) : -1);
            else if (parDifferee) evaluee(Quantite::Differee, FormeExacte(differee, false), FormeExacte(differee, true));
            else if (parExacte) evaluee(Quantite::Exacte, FormeExacte(exacte, false), FormeExacte(exacte, true));
            else evaluee(Quantite::Application, -1, -1);
            return;
        }
        // A definition of the user's without a value leaves the circuit's values as
        // they are: nothing of it is needed.
        if (dynamic_cast<const CLitteralCompose*>(cible.get())) return;
        if (parDifferee) {
            // A constant denominator is not 0.
            if (differee->DenominateurConstant()) return;
            const int d = FormeExacte(differee, true);
            if (std::find(etat.diviseurs.begin(), etat.diviseurs.end(), d) == etat.diviseurs.end())
                etat.diviseurs.push_back(d);
            return;
        }
        if (fraction || parExacte) {
            // Its value fails only on a denominator of value 0.
            if (fraction && !den) return;
            const int d = fraction ? FormeFP(den) : FormeExacte(exacte, true);
            if (std::find(etat.diviseurs.begin(), etat.diviseurs.end(), d) == etat.diviseurs.end())
                etat.diviseurs.push_back(d);
            return;
        }
        // Any other way of having a value: the quantity is evaluated.
        evaluee(Quantite::Application, -1, -1);
    });
    for (const auto& fraction : enAttente) {
        const std::pair<int, int> d = DenominateurExact(fraction);
        if (std::find(etat.diviseursComplexes.begin(), etat.diviseursComplexes.end(), d) ==
            etat.diviseursComplexes.end())
            etat.diviseursComplexes.push_back(d);
        platform::CederOuArreter();
    }
    etat.prepare = true;
    place = std::move(etat);
    return place;
}

std::size_t (*CPointsDeBalayage::memoireDisponible)() = &platform::MemoireDisponible;

bool CPointsDeBalayage::Requise(const CLitteral& l) const {
    return toutes_ || EstLue(l) || std::find(requises_.begin(), requises_.end(), &l) != requises_.end();
}

void CPointsDeBalayage::Requises() {
    std::vector<const CLitteral*> definitions;
    for (const CLitteral* l : lues_)
        if (dynamic_cast<const CLitteralCompose*>(l)) definitions.push_back(l);
    // Each definition once, those its formula names after it.
    for (size_t k = 0; k < definitions.size(); ++k) {
        const auto& formule = definitions[k]->formuleDefinition;
        if (!formule) {
            toutes_ = true;
            return;
        }
        std::vector<CLitteralPtr> feuilles;
        ModuleFormulesSolveur::gLitterauxDe(*formule, feuilles);
        for (const auto& f : feuilles) {
            // The table's quantity of that notation (a leaf may be a copy of it).
            const CLitteralPtr l = solution_->litteraux->GetLitteral(f->Notation());
            if (!l) {
                toutes_ = true;
                return;
            }
            if (std::find(requises_.begin(), requises_.end(), l.get()) != requises_.end()) continue;
            requises_.push_back(l.get());
            if (dynamic_cast<const CLitteralCompose*>(l.get()) &&
                std::find(definitions.begin(), definitions.end(), l.get()) == definitions.end())
                definitions.push_back(l.get());
        }
    }
}

int64_t CPointsDeBalayage::TermesAFaire(int32_t numero) const {
    auto& selecteur = *solution_->selecteurEtat;
    if (numero < 1 || numero > static_cast<int32_t>(etats_.size()) || etats_[static_cast<size_t>(numero - 1)].prepare ||
        selecteur.EtatDiffere(numero))
        return 0;
    // The denominators counted, each once: by its context and its length (the forms of
    // one family's denominator are shared; mostly one polynomial, not compared here),
    // and for an AC one the part.
    std::vector<std::pair<const void*, int64_t>> denominateurs;
    auto nouveau = [&denominateurs](const void* contexte, int64_t cle) {
        const std::pair<const void*, int64_t> c{contexte, cle};
        if (std::find(denominateurs.begin(), denominateurs.end(), c) != denominateurs.end()) return false;
        denominateurs.push_back(c);
        return true;
    };
    int64_t n = 0;
    // The parts of an AC reading kept exact, made alone (PartieSeule): a numerator's
    // for the reading, a denominator's once for the readings over it.
    auto parties = [&](const CFractionComplexeExacte& e, bool numerateur) {
        const int32_t type = e.typeFraction;
        const void* contexte = e.Exacte()->GetContexte().get();
        const int64_t longueur = e.Exacte()->NombreTermesDenominateur();
        for (int k = 0; k < 4; ++k)
            if (UtilisePartie(type, k) && (k < 2 ? numerateur : nouveau(contexte, 4 * longueur + k)))
                n += e.TermesPartie(k);
    };
    selecteur.EtatNumero(numero)->PourChaqueLitteral(*solution_->litteraux, [&](const CLitteral& s,
                                                                               const CLitteralPtr& cible,
                                                                               const char*) {
        if (!s.formule && !s.formuleFraction) return;
        const bool lue = Requise(*cible);
        if (typeid(*cible) == typeid(CLitteralComplexe)) {
            // Of the other complex fractions, the forms are those they hold already.
            const CFractionComplexeExacte* e = Exacte(static_cast<const CLitteralComplexe&>(s).fractionComplexe);
            if (!e) return;
            if (lue) parties(*e, true);
            else if (e->typeFraction >= 2 && e->typeFraction <= 6) parties(*e, false);
            return;
        }
        // As Preparer reads a result fraction: made into forms unless it is evaluated
        // from its exact fraction (a quantity not read, of a long numerator that the
        // sweep reads).
        const bool simple = typeid(*cible) == typeid(CLitteral) || typeid(*cible) == typeid(CLitteralCompose);
        const auto& resultat = s.formuleFraction;
        if (!simple || !resultat || !resultat.EstDifferee() || resultat.FormesFaites()) return;
        const std::shared_ptr<const CFractionExacte> exacte = resultat.FractionExacte();
        if (exacte && !EstLue(*cible) && Lue(*exacte, false)) return;
        if (!resultat.AvecNumerateur()) return;
        const int64_t termes = resultat.TermesDesFormes();
        if (!exacte) {
            n += termes;
            return;
        }
        const int64_t num = std::min<int64_t>(termes, exacte->NombreTermesNumerateur());
        n += num;
        if (termes > num && nouveau(exacte->GetContexte().get(), exacte->NombreTermesDenominateur())) n += termes - num;
    });
    return n;
}

void CPointsDeBalayage::VerifierPrix(int32_t numero) const {
    if (!platform::PlacePour(octetsParTerme * static_cast<double>(TermesAFaire(numero)), prixSansDemande,
                             memoireDisponible))
        throw std::bad_alloc();
}

int64_t CPointsDeBalayage::TermesParPoint() {
    auto& selecteur = *solution_->selecteurEtat;
    const int32_t numero = selecteur.EtatSelectionne() ? selecteur.GetNumeroEtatCourant() : 1;
    // A state left for later has no forms yet.
    if (selecteur.EtatDiffere(numero)) return 0;
    // The quantities as Preparer takes them, each counted by the terms of what it would
    // make forms of: a quantity read, whole; the others by their denominators, each
    // once: a form by its object, an exact polynomial by its context and its length
    // (mostly one polynomial, not compared here).
    std::vector<std::pair<const void*, int64_t>> denominateurs;
    auto nouveau = [&denominateurs](const void* d, int64_t termes) {
        const std::pair<const void*, int64_t> cle{d, termes};
        if (!d || std::find(denominateurs.begin(), denominateurs.end(), cle) != denominateurs.end()) return false;
        denominateurs.push_back(cle);
        return true;
    };
    int64_t n = 0;
    selecteur.EtatNumero(numero)->PourChaqueLitteral(*solution_->litteraux, [&](const CLitteral& s,
                                                                                const CLitteralPtr& cible,
                                                                                const char*) {
        if (!s.formule && !s.formuleFraction) return;
        const bool lue = Requise(*cible);
        // None of its terms.
        if (PotentielLaisse(s, lue)) return;
        const auto& exacte = s.formule ? s.formule.FractionExacte() : nullptr;
        if (typeid(*cible) == typeid(CLitteralComplexe)) {
            const auto& f = static_cast<const CLitteralComplexe&>(s).fractionComplexe;
            const int32_t type = f ? f->typeFraction : -1;
            if (!f) return;
            if (lue) {
                for (int k = 0; k < 4; ++k)
                    if (UtilisePartie(type, k)) n += f->TermesPartie(k);
                return;
            }
            if (type < 2 || type > 6) return;
            const CFractionComplexeExacte* e = Exacte(f);
            const int64_t termes = f->TermesPartie(2) + (type >= 5 ? f->TermesPartie(3) : 0);
            if (e ? nouveau(e->Exacte()->GetContexte().get(), e->Exacte()->NombreTermesDenominateur())
                  : nouveau(f->fpcMod.get(), 0))
                n += termes;
            return;
        }
        // A result fraction still to be made is counted by its exact fraction: its forms
        // are made by the sweep, where it runs, not here.
        const auto& fraction = s.formuleFraction;
        const bool faite = fraction && !fraction.EstDifferee() && fraction->num;
        const std::shared_ptr<const CFractionExacte> exacteLue =
            exacte || faite || !fraction.EstDifferee() ? exacte : fraction.FractionExacte();
        const int64_t num = faite       ? fraction->num->NombreTermes()
                            : exacteLue ? exacteLue->NombreTermesNumerateur()
                                        : 0;
        const int64_t den = faite       ? (fraction->den ? fraction->den->NombreTermes() : 0)
                            : exacteLue ? exacteLue->NombreTermesDenominateur()
                                        : 0;
        if (lue) {
            n += num + den;
            return;
        }
        if (dynamic_cast<const CLitteralCompose*>(cible.get())) return;
        // A quantity without fraction is evaluated whole.
        if (faite) {
            if (nouveau(fraction->den.get(), 0)) n += den;
        } else if (exacteLue) {
            if (nouveau(exacteLue->GetContexte().get(), den)) n += den;
        } else {
            n += num + den;
        }
    });
    return n;
}

void CPointsDeBalayage::Selectionner(int32_t n) {
    solution_->selecteurEtat->AppliquerEtat(n);
    if (!solution_->selecteurEtat->EtatDiffere(n)) Installer(n);
}

bool CPointsDeBalayage::Pret() {
    auto& selecteur = *solution_->selecteurEtat;
    const int32_t n = selecteur.GetNumeroEtatCourant();
    if (!selecteur.EtatDiffere(n)) return true;
    const bool pret = selecteur.PreparerEtat(n, true);
    // The preparation took the formulas of the table's unknowns.
    installe_ = installeEntier_ = 0;
    if (pret) Installer(n);
    return pret;
}

void CPointsDeBalayage::Installer(int32_t n) {
    if (installe_ == n) return;
    const Etat& etat = Preparer(n);
    installe_ = 0;
    // Quantities of another state keep their formulas: no state is whole any more.
    if (n != installeEntier_) {
        installeEntier_ = 0;
        solution_->selecteurEtat->OublierEtatInstalle();
    }
    solution_->selecteurEtat->EtatNumero(n)->MiseAJourFormulesDe(*solution_->litteraux, [&etat](const CLitteral& l) {
        return std::find(etat.installees.begin(), etat.installees.end(), &l) != etat.installees.end();
    });
    installe_ = n;
}

bool CPointsDeBalayage::EvaluerEntierement() {
    const int32_t n = solution_->selecteurEtat->GetNumeroEtatCourant();
    if (installeEntier_ != n || installe_ != n) {
        installe_ = installeEntier_ = 0;
        solution_->selecteurEtat->InstallerFormules(n, *solution_->litteraux);
        installe_ = installeEntier_ = n;
    }
    return solution_->ApplicationNumeriqueEtatCourant();
}

bool CPointsDeBalayage::Evaluer() {
    using ModuleExpAlg::errExp;
    const int32_t n = solution_->selecteurEtat->GetNumeroEtatCourant();
    const Etat& etat = Preparer(n);
    for (int d : etat.diviseurs)
        if (!NonNulle(d)) return EvaluerEntierement();
    for (const auto& [reelle, imaginaire] : etat.diviseursComplexes)
        if (!NonNulle(reelle) && (imaginaire < 0 || !NonNulle(imaginaire))) return EvaluerEntierement();
    Installer(n);
    for (const auto& q : etat.evaluees) {
        errExp = 1;
        switch (q.maniere) {
        case Quantite::Fraction: {
            // CFractionFP::ValeurNumerique; on a denominator of value 0, the literal's
            // own rule (the formula's value, or none).
            const double d = q.denominateur >= 0 ? Valeur(q.denominateur) : 1.0;
            if (d == 0.0) q.litteral->ApplicationNumerique();
            else q.litteral->valeur = Valeur(q.numerateur) / d;
            break;
        }
        case Quantite::Differee: {
            // CFractionFP::ValeurNumerique of the fraction that its forms would make, as
            // for Fraction.
            const double d = Valeur(q.denominateur);
            if (d == 0.0) q.litteral->ApplicationNumerique();
            else q.litteral->valeur = Valeur(q.numerateur) / d;
            break;
        }
        case Quantite::Exacte: {
            // CFractionExacte::ValeurNumerique, as the formula gives it: the numerator's
            // value when the denominator's is 0.
            const double num = Valeur(q.numerateur);
            const double den = Valeur(q.denominateur);
            if (den == 0.0) {
                errExp = 7;
                q.litteral->valeur = num;
            } else {
                q.litteral->valeur = num / den;
            }
            break;
        }
        case Quantite::Complexe:
            // CLitteralComplexe::ApplicationNumerique.
            static_cast<CLitteralComplexe*>(q.litteral)->DonnerModuleEtArgument(
                CFractionComplexe::ModuleEtArgument(q.type, [this, &q](int k) { return Valeur(q.parties[k]); }));
            break;
        case Quantite::Application:
            q.litteral->ApplicationNumerique();
            break;
        }
        if (!CSolution::ValeurAdmise(*q.litteral)) return false;
        platform::Cede();
    }
    return true;
}

int32_t CPointsDeBalayage::NouveauPointDeFonctionnement() {
    auto& s = *solution_;
    s.InvaliderPointDeFonctionnement();
    if (!s.correcte || !s.calculee || !s.selecteurEtat || s.selecteurEtat->NombreEtatsResolus() == 0) return 0;
    for (auto& f : formes_) f->valide = false;
    if (!s.selecteurEtat->EtatSelectionne()) Selectionner(1);
    return dynamic_cast<CSolutionAC*>(&s) ? PointAC() : PointCC();
}

int32_t CPointsDeBalayage::PointCC() {
    auto& s = *solution_;
    auto& selecteur = *s.selecteurEtat;
    const int32_t n = selecteur.NombreEtats();
    for (int32_t k = 0; k < n; ++k) {
        if (Pret() && Evaluer() && selecteur.EtatCourantAcceptable()) {
            s.pointCourantDeFonctionnementValide = true;
            return selecteur.GetNumeroEtatCourant();
        }
        if (k + 1 < n) Selectionner(selecteur.GetNumeroEtatCourant() % n + 1);
        platform::Cede();
    }
    selecteur.FinFonctionnement();
    return 0;
}

int32_t CPointsDeBalayage::PointAC() {
    auto& s = dynamic_cast<CSolutionAC&>(*solution_);
    auto& selecteur = *s.selecteurEtat;
    if (Evaluer()) {
        if (s.ValeursTensionsSortieAOAcceptables()) {
            s.pointCourantDeFonctionnementValide = true;
            s.AOsature = false;
            return selecteur.GetNumeroEtatCourant();
        }
        s.AOsature = true;
    }
    Selectionner(selecteur.GetNumeroEtatCourant() % selecteur.NombreEtats() + 1);
    selecteur.FinFonctionnement();
    return 0;
}
