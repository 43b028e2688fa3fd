// The texts of the exact complex fractions that are written from forms of their parts
// made for them (CFractionComplexeExacte::PartiesEnFormes, TextesLaissesDeCote).
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "algebra/CFormePolynomiale.h"
#include "algebra/CFormuleComplexe.h"
#include "algebra/CFractionComplexeExacte.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "algebra/ModuleExpAlgFractions.h"
#include "algebra/ModuleTextesBornes.h"
#include "core/CAssertion.h"
#include "platform/Thread.h"

PFractionComplexe CFractionComplexeExacte::PartiesEnFormes(int parties) const {
    if (!exacte_) return nullptr;
    // The parts of num and of den (0, 1 and 2, 3), split from their forms when a part
    // asks for them: the classification takes each one once.
    PFormePolynomiale sources[4];
    // Only the sources of the parts asked for are made (when they are made apart).
    bool voulues[4] = {false, false, false, false};
    for (int k = 0; k < 4; ++k)
        if ((parties & (1 << k)) && parties_[k].source >= 0) voulues[parties_[k].source] = true;
    auto separer = [&](int premiere, const fmpz_mpoly_struct* p) {
        if (CFractionExacte::FormesDesParties(*exacte_->GetContexte(), p, sources[premiere], sources[premiere + 1],
                                              voulues[premiere], voulues[premiere + 1]))
            return;
        // The form is made for the split alone: its terms move into the parts.
        CFormuleComplexe c(CFractionExacte::Forme(*exacte_->GetContexte(), p));
        sources[premiere] = std::move(c.a);
        sources[premiere + 1] = std::move(c.b);
        platform::CederOuArreter();
    };
    auto partie = [&](const PartieCanonique& p) -> PFormePolynomiale {
        if (p.source < 0) return ModuleExpAlg::FPNombre(p.constante);
        if (!sources[p.source]) separer(p.source < 2 ? 0 : 2, p.source < 2 ? exacte_->num : PolynomeDe(*denominateur_));
        PFormePolynomiale f = std::move(sources[p.source]);
        CAssertion::ObjetExistant(f, "1611073");
        // The engine's fraction's scale, then the classification's sign, as the forms
        // of Formes() take them.
        const double echelle = std::fabs(p.facteur);
        if (echelle != 1.0) f->MultiplierParNombreNonNul(echelle);
        if (p.facteur < 0) f->ChangerDeSigne();
        return f;
    };
    std::shared_ptr<CFractionComplexeExacte> f(new CFractionComplexeExacte());
    f->typeFraction = typeFraction;
    // Made for one text: its texts may take the parts they change.
    f->partiesJetables = true;
    if (parties & 1) f->fpa = partie(parties_[0]);
    if (parties & 2) f->fpb = partie(parties_[1]);
    if (parties & 4) f->fpc = partie(parties_[2]);
    if (parties & 8) f->fpd = partie(parties_[3]);
    return f;
}

std::optional<std::vector<std::string>> CFractionComplexeExacte::TextesLaissesDeCote() const {
    const std::size_t borne = CFormePolynomiale::TexteBorne::Termes();
    if (!exacte_ || borne == 0) return std::nullopt;
    // Compared unsigned: outside any bound (SIZE_MAX) no part is beyond it.
    auto auDela = [borne, this](int k) {
        const int64_t termes = TermesPartie(k);
        return termes > 0 && static_cast<std::size_t>(termes) > borne;
    };
    // The part that the texts write first and whole, then the other part they write whole.
    auto seule = [this](int k) -> std::optional<std::vector<std::string>> {
        PFractionComplexe f = PartiesEnFormes(1 << k);
        const CFormePolynomiale& forme = *f->Partie(k);
        if (!AuDelaDeLaBorne(forme)) return std::nullopt;
        return LaissesDeCote(forme);
    };
    switch (typeFraction) {
    case 2:
    case 7:
    case 9:
        if (auDela(0)) return seule(0);
        if (typeFraction == 2 && auDela(2)) return seule(2);
        if (typeFraction == 9 && auDela(1)) return seule(1);
        return std::nullopt;
    case 3:
    case 8:
        if (auDela(1)) return seule(1);
        if (typeFraction == 3 && auDela(2)) return seule(2);
        return std::nullopt;
    case 4:
    case 5:
    case 6: {
        // The real parts divided by their common divisor first; a quotient beyond the
        // bound stands for both texts. (The complex ratio's imaginary part of the
        // numerator is looked at first only under a bound of the sums' terms.)
        if (typeFraction == 6 && ModuleTextesBornes::TermesAuPlus() > 0) return std::nullopt;
        if (!auDela(0) && !auDela(2)) return std::nullopt;
        // The parts made for this alone: divided themselves (the forms' texts divide copies).
        PFractionComplexe f = PartiesEnFormes(1 | 4);
        PFormePolynomiale A = std::move(f->fpa), C = std::const_pointer_cast<CFormePolynomiale>(f->fpc), G;
        f.reset();
        ModuleExpAlg::FPDiviseurCommun(A, C, G);
        platform::CederOuArreter();
        for (const auto& q : {A, C})
            if (AuDelaDeLaBorne(*q)) return LaissesDeCote(*q);
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

