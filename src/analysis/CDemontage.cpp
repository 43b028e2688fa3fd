#include "analysis/CDemontage.h"

#include <new>
#include <utility>

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "platform/Cede.h"
#include "platform/Tas.h"

CDemontage::CDemontage(bool enFond) {
    // Destroyed here, nothing needs keeping: the holders' resets free it as they go.
    if (!enFond) return;
    // The thread that gives results up takes the polynomial library's memory functions
    // as a computation thread does, first: the library may take the freed big integers
    // into that thread's list of free ones (the system can give it the place of an
    // ended thread whose pages they come from), which goes back when it ends.
    PreparerFilDesAbandons();
    try {
        contenu_ = std::make_shared<Contenu>();
    } catch (const std::bad_alloc&) {
        // Nothing kept: everything is freed where it is dropped.
    }
}

void CDemontage::PreparerFilDesAbandons() {
    static const bool preparee = (platform::PreparerFilAbandons(&ModuleMemoirePolynomes::gInstallation), true);
    (void)preparee;
}

CDemontage::Contenu::~Contenu() {
    while (!objets.empty()) {
        objets.pop_back();
        platform::RendreEntreDeuxParts();
    }
    while (!formules.empty()) {
        formules.pop_back();
        platform::RendreEntreDeuxParts();
    }
}

CDemontage::~CDemontage() {
    if (!contenu_) return;
    // Under a guard of the polynomial library what the objects hold may be filed on this
    // thread, to be given back by it: they are destroyed here then.
    if (!ModuleMemoirePolynomes::gSortiesOuvertes()) platform::AbandonnerEnFond(std::move(contenu_));
    else contenu_.reset();
}

void CDemontage::Reserver(std::size_t formules, std::size_t objets) noexcept {
    if (!contenu_) return;
    try {
        contenu_->formules.reserve(contenu_->formules.size() + formules);
        contenu_->objets.reserve(contenu_->objets.size() + objets);
    } catch (const std::bad_alloc&) {
        // Each one kept asks for its room then.
    }
}

void CDemontage::GarderFormule(const CFormuleDifferee& f) noexcept {
    if (!contenu_ || !f) return;
    try {
        contenu_->formules.push_back(f);
    } catch (const std::bad_alloc&) {
    }
}

void CDemontage::Garder(std::shared_ptr<const void> objet) noexcept {
    if (!contenu_ || !objet) return;
    try {
        contenu_->objets.push_back(std::move(objet));
    } catch (const std::bad_alloc&) {
    }
}

void CDemontage::GarderFormules(const CLitteral& l) noexcept {
    if (!contenu_) return;
    GarderFormule(l.formule);
    Garder(l.formuleFraction.Contenu());
    Garder(l.formuleDefinition);
    if (const auto* c = dynamic_cast<const CLitteralComplexe*>(&l)) {
        Garder(c->fractionComplexe);
        for (const auto& partenaire : {c->leModule, c->argument}) {
            if (!partenaire) continue;
            GarderFormule(partenaire->formule);
            Garder(partenaire->formuleFraction.Contenu());
        }
    }
}

void CDemontage::Table(CListeLitteraux& table) {
    const auto n = static_cast<std::size_t>(table.Count());
    // A literal's formula and its two partners'; its fractions, definition and itself.
    Reserver(3 * n, 7 * n);
    for (int32_t i = 1; i <= table.Count(); ++i) {
        if (auto l = table.LitteralNumero(i)) {
            GarderFormules(*l);
            l->Reset();
            Garder(std::move(l));
        }
        platform::Cede();
    }
    table.Clear();
}
