/*
 * Decides whether the applied state can satisfy the laws of every node and mesh, reusing what
 * earlier states have shown. The constructor lays out, for each law, where its branches' numbers
 * sit in a 64-bit key. Each test then settles the branches first and records their properties in
 * `courantes_`, from which Verdict builds the laws' keys, so the laws cannot be asked before. The
 * tables are matched to the structure's branches, nodes and meshes by index: those lists must keep
 * their size and order while this object is in use.
 */
#include "analysis/CCompatibiliteEtats.h"

#include <algorithm>

#include "analysis/CBranche.h"
#include "analysis/CCaracteristiqueGrandeur.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CMaille.h"
#include "analysis/CStructure.h"

namespace {

bool Memes(const std::unique_ptr<CCaracteristiqueGrandeur>& a, const std::unique_ptr<CCaracteristiqueGrandeur>& b) {
    // Two absent characteristics are alike; one absent and one present are not.
    if (!a || !b) return !a && !b;
    return a->valeur == b->valeur && a->parametree == b->parametree;
}

// Every field the test reads.
bool Memes(const CProprietesGrandeur& a, const CProprietesGrandeur& b) {
    // A field read by the laws but left out here would give two different properties the same
    // number, and one would be served the other's verdict.
    return Memes(a.constante, b.constante) && Memes(a.limiteInf, b.limiteInf) && Memes(a.limiteSup, b.limiteSup) &&
           Memes(a.phase, b.phase) && a.jamaisVerifiees == b.jamaisVerifiees &&
           a.toujoursVerifees == b.toujoursVerifees &&
           a.verifieesPourValeursCourantes == b.verifieesPourValeursCourantes && a.estUneEquation == b.estUneEquation;
}

} // namespace

CCompatibiliteEtats::CCompatibiliteEtats(CStructure& structure,
                                         const std::vector<std::shared_ptr<CDipoleModele>>& multiEtat)
    : structure_(structure), locaux_(structure, multiEtat) {
    branches_.resize(structure.branche.size());
    courantes_.assign(structure.branche.size(), nullptr);
    // The groups come before the calls to Partie below, which size the keys from them.
    for (std::size_t i = 0; i < branches_.size(); ++i) branches_[i].groupe = locaux_.DeBranche(i);
    for (const auto& n : structure.noeud) {
        std::vector<const CBranche*> bs;
        for (std::size_t j = 0; j < n->dipole.size(); ++j)
            if (n->dipole[j] && n->EntreeCompteDansLoiDesNoeuds(j)) bs.push_back(n->dipole[j]->branche);
        noeuds_.push_back(Partie(bs));
    }
    for (const auto& m : structure.mailleCircuit) {
        std::vector<const CBranche*> bs;
        for (const auto& b : m->branche) bs.push_back(b.get());
        mailles_.push_back(Partie(bs));
    }
}

CCompatibiliteEtats::PartieLoi CCompatibiliteEtats::Partie(const std::vector<const CBranche*>& branches) const {
    // A branch of m multi-state models has fewer than 4^m property values of each
    // kind: 2m bits of the key hold its number.
    PartieLoi p;
    int decalage = 0;
    for (const CBranche* b : branches) {
        const int i = locaux_.Position(b);
        if (i < 0) {
            // A branch without a position has no number to put in a key, so the whole law is made
            // again each time.
            p.memorisable = false;
            continue;
        }
        const int bits = 2 * static_cast<int>(branches_[static_cast<std::size_t>(i)].groupe.size());
        // A branch without multi-state models does not vary and takes no room. Groups of 1, 0 and
        // 2 models take 2, 0 and 4 bits: the first goes at offset 0, the third at offset 2, and
        // the key uses 6 bits.
        if (bits == 0) continue;
        if (std::find_if(p.branches.begin(), p.branches.end(), [i](const auto& x) { return x.first == i; }) !=
            p.branches.end())
            continue;
        p.branches.emplace_back(i, decalage);
        decalage += bits;
    }
    // Exactly 64 bits still fit, that is 32 models in all; a 33rd would need 66.
    if (decalage > 64) p.memorisable = false;
    return p;
}

uint64_t CCompatibiliteEtats::Numero(std::vector<CProprietesGrandeurPtr>& connues, const CProprietesGrandeurPtr& p) {
    if (!p) return 0;
    for (std::size_t k = 0; k < connues.size(); ++k)
        if (Memes(*connues[k], *p)) return k;
    // The list only grows, so a number keeps its meaning in the keys already stored. Values met in
    // the order A, B, A get 0, 1, 0.
    connues.push_back(p);
    return connues.size() - 1;
}

template <typename F>
CCompatibiliteEtats::Loi CCompatibiliteEtats::Verdict(PartieLoi& partie, bool intensites, F faire) const {
    if (!partie.memorisable) return faire();
    uint64_t cle = 0;
    for (const auto& [i, decalage] : partie.branches) {
        const Proprietes* p = courantes_[static_cast<std::size_t>(i)];
        // A branch whose state had no key has no numbers, and its laws are made directly.
        if (!p) return faire();
        // Number 1 at offset 0 and number 2 at offset 2 give 1 + 8 = 9. A law with no varying
        // branch always has key 0, so it is made once.
        cle |= (intensites ? p->numeroI : p->numeroU) << decalage;
    }
    if (partie.dernier && partie.derniere == cle) return *partie.dernier;
    auto it = partie.vu.find(cle);
    if (it == partie.vu.end()) {
        // A full table still answers the keys it holds. The verdict made here is not stored, and
        // the last key and verdict stay a matching pair.
        if (partie.vu.size() >= kVerdictsGardes) return faire();
        it = partie.vu.emplace(cle, faire()).first;
    }
    partie.derniere = cle;
    // The pointer stays good while the map grows: an unordered_map does not move its elements on
    // rehash, and none is erased.
    partie.dernier = &it->second;
    return it->second;
}

bool CCompatibiliteEtats::CompatibleAvecEtatCircuit(bool& possiblePourValeursCourantes) {
    for (std::size_t i = 0; i < branches_.size(); ++i) {
        CBranche& b = *structure_.branche[i];
        auto& partie = branches_[i];
        // Cleared first, so that a branch without a key does not leave an earlier state's numbers
        // to the laws.
        courantes_[i] = nullptr;
        uint64_t cle = 0;
        const bool memorisable = CEtatsLocaux::Cle(partie.groupe, cle);
        const Proprietes* p = nullptr;
        if (memorisable) {
            if (partie.dernier && partie.derniere == cle) {
                p = partie.dernier;
            } else if (const auto it = partie.vu.find(cle); it != partie.vu.end()) {
                p = &it->second;
            }
        }
        bool etablies = false;
        if (p) {
            // The kept properties are put back on the branch because a law that has to be made
            // reads them there, not in this table.
            if (b.proprietesIntensite != p->intensite) b.proprietesIntensite = p->intensite;
            if (b.proprietesTension != p->tension) b.proprietesTension = p->tension;
            etablies = p->etablies;
        } else {
            etablies = b.ProprietesIntensiteTensionEtablies();
            if (memorisable) {
                // A failure is kept too. Its numbers stay 0 and are not read, since the test
                // returns before any law is asked.
                Proprietes n{etablies, b.proprietesIntensite, b.proprietesTension};
                if (etablies) {
                    n.numeroI = Numero(partie.intensites, n.intensite);
                    n.numeroU = Numero(partie.tensions, n.tension);
                }
                p = &partie.vu.emplace(cle, std::move(n)).first->second;
            }
        }
        if (p) {
            partie.derniere = cle;
            partie.dernier = p;
        }
        // Leaves `possiblePourValeursCourantes` as the caller passed it.
        if (!etablies) return false;
        courantes_[i] = p;
    }
    possiblePourValeursCourantes = true;
    for (std::size_t k = 0; k < noeuds_.size(); ++k) {
        const CEquipotentielle& n = *structure_.noeud[k];
        // `true` builds the key from the current numbers; the meshes pass `false` for the voltage
        // numbers. The lambda runs only when no kept verdict serves.
        const Loi l = Verdict(noeuds_[k], true, [&n] {
            Loi v;
            v.jamais = !CStructure::LoiDesNoeudsPossible(n, v.possible);
            return v;
        });
        if (l.jamais) return false;
        // One law that is not possible at the present values makes the flag false for good, but
        // the remaining laws are still asked, as one of them may rule the state out altogether.
        possiblePourValeursCourantes = possiblePourValeursCourantes && l.possible;
    }
    for (std::size_t k = 0; k < mailles_.size(); ++k) {
        const CMaille& m = *structure_.mailleCircuit[k];
        const Loi l = Verdict(mailles_[k], false, [&m] {
            Loi v;
            v.jamais = !CStructure::LoiDesMaillesPossible(m, v.possible);
            return v;
        });
        if (l.jamais) return false;
        possiblePourValeursCourantes = possiblePourValeursCourantes && l.possible;
    }
    return true;
}
