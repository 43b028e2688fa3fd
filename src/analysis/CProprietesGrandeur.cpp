#include "analysis/CProprietesGrandeur.h"

#include "algebra/CNombreComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"

namespace {

std::unique_ptr<CCaracteristiqueGrandeur> CopieDe(const std::unique_ptr<CCaracteristiqueGrandeur>& c) {
    return c ? c->Copie() : nullptr;
}

} // namespace

void CProprietesGrandeur::JamaisVerifiees() {
    jamaisVerifiees = true;
    toujoursVerifees = false;
    verifieesPourValeursCourantes = false;
}

// One test: whether it holds now, and whether a marked value took part.
void CProprietesGrandeur::Verdict(bool vrai, bool marque) {
    verifieesPourValeursCourantes = vrai;
    toujoursVerifees = vrai && !marque;
    jamaisVerifiees = !vrai && !marque;
}

// A constant or a phase: the first setting records the value; a further equal one only
// changes the mark; a different one makes the properties never verified.
void CProprietesGrandeur::FixerValeur(std::unique_ptr<CCaracteristiqueGrandeur>& cible,
                                      double v, bool marque) {
    if (!cible) {
        cible = std::make_unique<CCaracteristiqueGrandeur>(v, marque);
        CAssertion::ObjetExistant(cible, CodeAssertion::kCreation);
        Actualisation();
        return;
    }
    if (cible->valeur == v) cible->parametree = marque;
    else JamaisVerifiees();
}

// A limit: a lower limit keeps the larger value, an upper limit the smaller; a marked
// setting marks the limit whichever value is kept.
void CProprietesGrandeur::FixerLimite(std::unique_ptr<CCaracteristiqueGrandeur>& cible,
                                      double v, bool marque, bool inferieure) {
    if (!cible) {
        cible = std::make_unique<CCaracteristiqueGrandeur>(v, marque);
        CAssertion::ObjetExistant(cible, CodeAssertion::kCreation);
    } else {
        if (inferieure ? v > cible->valeur : v < cible->valeur) cible->valeur = v;
        if (marque) cible->parametree = true;
    }
    Actualisation();
}

void CProprietesGrandeur::valeurConstante(double v) {
    if (jamaisVerifiees) return;
    FixerValeur(constante, v, false);
}

void CProprietesGrandeur::valeurConstanteParametree(double v) {
    if (jamaisVerifiees) return;
    FixerValeur(constante, v, true);
}

void CProprietesGrandeur::valeurLimiteInferieure(double v) {
    if (jamaisVerifiees) return;
    CAssertion::CodeCorrect(RegimeDC(), "1910073");
    FixerLimite(limiteInf, v, false, true);
}

void CProprietesGrandeur::valeurLimiteInferieureParametree(double v) {
    if (jamaisVerifiees) return;
    CAssertion::CodeCorrect(RegimeDC(), "1910074");
    FixerLimite(limiteInf, v, true, true);
}

void CProprietesGrandeur::valeurLimiteSuperieure(double v) {
    if (jamaisVerifiees) return;
    CAssertion::CodeCorrect(RegimeDC(), "1910075");
    FixerLimite(limiteSup, v, false, false);
}

void CProprietesGrandeur::valeurLimiteSuperieureParametree(double v) {
    if (jamaisVerifiees) return;
    CAssertion::CodeCorrect(RegimeDC(), "1910076");
    FixerLimite(limiteSup, v, true, false);
}

void CProprietesGrandeur::phaseConstante(double v) {
    if (jamaisVerifiees) return;
    CAssertion::CodeCorrect(RegimeAC(), "1910071");
    FixerValeur(phase, v, false);
}

void CProprietesGrandeur::phaseConstanteParametree(double v) {
    if (jamaisVerifiees) return;
    CAssertion::CodeCorrect(RegimeAC(), "1910072");
    FixerValeur(phase, v, true);
}

void CProprietesGrandeur::Actualisation() {
    if (!constante) {
        if (limiteInf && limiteSup)
            Verdict(limiteInf->valeur < limiteSup->valeur, limiteInf->parametree || limiteSup->parametree);
        else
            Verdict(true, false);
        return;
    }
    const double c = constante->valeur;
    const bool mc = constante->parametree;
    if (limiteInf && limiteSup) {
        const bool auDessus = limiteInf->valeur < c;
        const bool auDessous = c < limiteSup->valeur;
        verifieesPourValeursCourantes = auDessus && auDessous;
        toujoursVerifees = verifieesPourValeursCourantes && !mc && !limiteInf->parametree &&
                           !limiteSup->parametree;
        jamaisVerifiees = (!auDessus && !mc && !limiteInf->parametree) ||
                          (!auDessous && !mc && !limiteSup->parametree);
    } else if (limiteInf) {
        Verdict(limiteInf->valeur < c, mc || limiteInf->parametree);
    } else if (limiteSup) {
        Verdict(c < limiteSup->valeur, mc || limiteSup->parametree);
    } else {
        Verdict(true, false);
    }
    limiteInf.reset();
    limiteSup.reset();
}

void CProprietesGrandeur::ProprietesGrandeurOpposee() {
    if (RegimeAC()) {
        if (phase) phase->valeur = ModuleExpAlg::gValeurAngleModulo2Pi(phase->valeur + ConstantesApp::gPi);
    } else if (constante) {
        constante->valeur = -constante->valeur;
    }
    std::swap(limiteInf, limiteSup);
    if (limiteInf) limiteInf->valeur = -limiteInf->valeur;
    if (limiteSup) limiteSup->valeur = -limiteSup->valeur;
}

bool CProprietesGrandeur::ValeurQuelconque() const { return !constante && !limiteInf && !limiteSup; }

void CProprietesGrandeur::EquationEgalZero() {
    estUneEquation = true;
    if (!constante) {
        valeurConstante(0);
        if (phase) phaseConstante(0);
        return;
    }
    const bool tient = constante->valeur == 0 && !constante->parametree &&
                       (!phase || (phase->valeur == 0 && !phase->parametree));
    if (tient) {
        jamaisVerifiees = false;
        toujoursVerifees = true;
        verifieesPourValeursCourantes = true;
    } else {
        JamaisVerifiees();
    }
}

bool CProprietesGrandeur::EquationToujoursPossible() const {
    CAssertion::CodeCorrect(estUneEquation, "2901061");
    return toujoursVerifees;
}

bool CProprietesGrandeur::EquationJamaisPossible() const {
    CAssertion::CodeCorrect(estUneEquation, "2901062");
    return jamaisVerifiees;
}

bool CProprietesGrandeur::EquationPossiblePourValeursCourantes() const {
    CAssertion::CodeCorrect(estUneEquation, "2901063");
    return verifieesPourValeursCourantes;
}

CProprietesGrandeurPtr CProprietesGrandeur::ProprietesGrandeurProportionnelle(double k,
                                                                              bool parametre) const {
    auto r = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    auto echelle = [&](const std::unique_ptr<CCaracteristiqueGrandeur>& c) {
        std::unique_ptr<CCaracteristiqueGrandeur> n;
        if (c) {
            n = std::make_unique<CCaracteristiqueGrandeur>(k * c->valeur, c->parametree || parametre);
            CAssertion::ObjetExistant(n, CodeAssertion::kCreation);
        }
        return n;
    };
    r->constante = echelle(constante);
    r->limiteInf = echelle(limiteInf);
    r->limiteSup = echelle(limiteSup);
    r->jamaisVerifiees = jamaisVerifiees;
    r->toujoursVerifees = toujoursVerifees;
    r->verifieesPourValeursCourantes = verifieesPourValeursCourantes;
    r->estUneEquation = estUneEquation;
    return r;
}

CProprietesGrandeurPtr CProprietesGrandeur::ProprietesGrandeurProportionnelle(
    double k, double dephasage, bool parametre) const {
    auto r = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    if (constante && phase) {
        const bool marque = constante->parametree || parametre;
        r->constante = std::make_unique<CCaracteristiqueGrandeur>(k * constante->valeur, marque);
        CAssertion::ObjetExistant(r->constante, CodeAssertion::kCreation);
        r->phase = std::make_unique<CCaracteristiqueGrandeur>(phase->valeur + dephasage, marque);
    }
    r->jamaisVerifiees = jamaisVerifiees;
    r->toujoursVerifees = toujoursVerifees;
    r->verifieesPourValeursCourantes = verifieesPourValeursCourantes;
    r->estUneEquation = estUneEquation;
    return r;
}

CProprietesGrandeurPtr CProprietesGrandeur::Copie() const {
    auto r = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    r->constante = CopieDe(constante);
    r->limiteInf = CopieDe(limiteInf);
    r->limiteSup = CopieDe(limiteSup);
    r->phase = CopieDe(phase);
    r->estUneEquation = estUneEquation;
    r->jamaisVerifiees = jamaisVerifiees;
    r->toujoursVerifees = toujoursVerifees;
    r->verifieesPourValeursCourantes = verifieesPourValeursCourantes;
    return r;
}

CProprietesGrandeurPtr CProprietesGrandeur::ProprietesSomme(const CProprietesGrandeur& a,
                                                            const CProprietesGrandeur& b) {
    auto r = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    if (a.jamaisVerifiees || b.jamaisVerifiees) {
        r->JamaisVerifiees();
        return r;
    }
    if (a.ValeurQuelconque() || b.ValeurQuelconque()) return r;

    auto constanteR = [&](double v, bool marque) {
        if (marque) r->valeurConstanteParametree(v); else r->valeurConstante(v);
    };
    auto inf = [&](double v, bool marque) {
        if (marque) r->valeurLimiteInferieureParametree(v); else r->valeurLimiteInferieure(v);
    };
    auto sup = [&](double v, bool marque) {
        if (marque) r->valeurLimiteSuperieureParametree(v); else r->valeurLimiteSuperieure(v);
    };

    if (RegimeDC()) {
        if (a.constante && b.constante) {
            constanteR(a.constante->valeur + b.constante->valeur,
                       a.constante->parametree || b.constante->parametree);
        } else if (a.constante || b.constante) {
            const CProprietesGrandeur& c = a.constante ? a : b;
            const CProprietesGrandeur& l = a.constante ? b : a;
            const double x = c.constante->valeur;
            const bool mx = c.constante->parametree;
            if (l.limiteInf) inf(x + l.limiteInf->valeur, mx || l.limiteInf->parametree);
            if (l.limiteSup) sup(x + l.limiteSup->valeur, mx || l.limiteSup->parametree);
        } else if ((a.limiteInf && b.limiteSup) || (b.limiteInf && a.limiteSup)) {
            // Opposite limits bound nothing of the sum.
        } else if (a.limiteInf && b.limiteInf) {
            inf(a.limiteInf->valeur + b.limiteInf->valeur,
                a.limiteInf->parametree || b.limiteInf->parametree);
        } else if (a.limiteSup && b.limiteSup) {
            sup(a.limiteSup->valeur + b.limiteSup->valeur,
                a.limiteSup->parametree || b.limiteSup->parametree);
        }
        return r;
    }

    if (a.constante && b.constante && a.phase && b.phase) {
        CNombreComplexe z1(a.constante->valeur, a.phase->valeur, true);
        CNombreComplexe z2(b.constante->valeur, b.phase->valeur, true);
        auto z = z1 + z2;
        const bool marque = a.constante->parametree || b.constante->parametree;
        if (marque) {
            r->valeurConstanteParametree(z->ModuleZ());
            r->phaseConstanteParametree(z->Argument());
        } else {
            r->valeurConstante(z->ModuleZ());
            r->phaseConstante(z->Argument());
        }
    }
    return r;
}
