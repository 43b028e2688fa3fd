#include "formulas/CEditeurFormule2D.h"

#include <algorithm>

#include "algebra/ModuleExpAlg.h"
#include "core/CAssertion.h"
#include "formulas/IControleEditeurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "geometry/CRectangle.h"
#include "platform/Beep.h"
#include "platform/Texte.h"

using namespace ModuleFormules2D;
using namespace ModuleFormules2D::TypeItemFormule;

namespace {

// The item numbers that lead from the top node down to f.
std::vector<int32_t> Chemin(const CFormule2D* f) {
    std::vector<int32_t> chemin;
    while (f && f->formuleParente) {
        chemin.push_back(f->formuleParente->IndexDe(f));
        f = f->formuleParente;
    }
    std::reverse(chemin.begin(), chemin.end());
    return chemin;
}

PFormule2D AuChemin(const PFormule2D& racine, const std::vector<int32_t>& chemin) {
    PFormule2D f = racine;
    for (int32_t k : chemin) f = f ? std::dynamic_pointer_cast<CFormule2D>(f->GetItem(k)) : nullptr;
    return f;
}

std::string FormeLue(const CFormule2D& f, int32_t premier, int32_t dernier);

// A part as its text gives it back: a numerator, denominator or radicand written bare
// without its outer pair (the reader drops it), a base written in an added pair with it.
std::string PartieLue(const CItemFormule2D& x) {
    const auto* p = dynamic_cast<const CFormule2D*>(&x);
    if (!p) return "?";
    const int32_t n = p->NombreItems();
    if (p->type == kBase) return p->EcriteSansParentheses() ? FormeLue(*p, 1, n) : "(" + FormeLue(*p, 1, n) + ")";
    if ((p->type == kNumerateur || p->type == kDenominateur || p->type == kRadicande) && p->EcriteSansParentheses())
        return FormeLue(*p, 2, n - 1);
    return FormeLue(*p, 1, n);
}

// The formula as far as its text keeps it: the leaves by their character (the
// complex-notation marker and the digits' placement are not written) and the nodes by
// their parts.
std::string FormeLue(const CFormule2D& f, int32_t premier, int32_t dernier) {
    std::string t;
    for (int32_t i = premier; i <= dernier; ++i) {
        const PItemFormule2D x = f.GetItem(i);
        if (!x->EstUneFormule()) {
            t += x->caractere;
            continue;
        }
        const auto& s = static_cast<const CFormule2D&>(*x);
        switch (s.type) {
        case kFraction: t += "F{" + PartieLue(*s.GetItem(1)) + "|" + PartieLue(*s.GetItem(3)) + "}"; break;
        case kPuissance: t += "P{" + PartieLue(*s.GetItem(1)) + "|" + PartieLue(*s.GetItem(3)) + "}"; break;
        case kRacine: t += "R{" + PartieLue(*s.GetItem(2)) + "}"; break;
        default: t += "S{" + FormeLue(s, 1, s.NombreItems()) + "}"; break;
        }
    }
    return t;
}

} // namespace

CEditeurFormule2D::CEditeurFormule2D(IControleEditeurFormule2D* controle) {
    selection = CSelectionDansFormule2D::NouvelleSelection(formule, 0);
    CAssertion::ObjetExistant(selection, "0505061");
    CAssertion::CodeCorrect(controle != nullptr, "29040610");
    canvasEditeur = controle;
    canvasEditeur->Initialisation(formule->SendRep2D(this), this);
    canvasEditeur->ActiverCurseur(curseur->Rectangle());
}

CEditeurFormule2D::CEditeurFormule2D(SansControle) {
    selection = CSelectionDansFormule2D::NouvelleSelection(formule, 0);
    CAssertion::ObjetExistant(selection, "0505061");
}

void CEditeurFormule2D::Menage() {
    canvasEditeur = nullptr;
    curseur->Reset();
    selection->Reset();
    formule->Menage();
}

// ------------------------------------------------------------ control calls

void CEditeurFormule2D::Rafraichir() {
    if (!canvasEditeur) return;
    canvasEditeur->ImageModifiee(formule->largeur, formule->Hauteur());
    canvasEditeur->ActiverCurseur(curseur->Rectangle());
}

void CEditeurFormule2D::Desactiver() {
    if (canvasEditeur) canvasEditeur->DesactiverCurseur();
}

void CEditeurFormule2D::Masquer(const std::shared_ptr<CRectangle>& r) {
    if (canvasEditeur) canvasEditeur->MasquerSelection(r);
}

void CEditeurFormule2D::Afficher(const std::shared_ptr<CRectangle>& r) {
    if (canvasEditeur) canvasEditeur->AfficherSelection(r);
}

void CEditeurFormule2D::Redessiner() {
    if (canvasEditeur) canvasEditeur->ImageModifiee(0, 0);
}

// ------------------------------------------------------------ keys and text

std::string CEditeurFormule2D::TexteFormule() const { return formule->Texte(); }

CFormule2D* CEditeurFormule2D::FormuleApresSuppression() const {
    if (signeSelectionne && formuleSigneSelectionne && formuleSigneSelectionne->formuleParente)
        return formuleSigneSelectionne->formuleParente;
    if (!selection->EstVide()) return selection->GetFormule().get();
    return curseur->GetFormule().get();
}

void CEditeurFormule2D::SuppressionAvantInsertion() {
    if (signeSelectionne) SuppressionSigneSelectionne();
    else if (!selection->EstVide()) SuppressionSelection();
}

void CEditeurFormule2D::AppliquerTouche(const std::string& t) {
    Desactiver();
    SuppressionAvantInsertion();
    InsererCaractere(t);
    Rafraichir();
}

void CEditeurFormule2D::AppliquerEffacement() {
    if (signeSelectionne) {
        SuppressionSigneSelectionne();
    } else if (!selection->EstVide()) {
        SuppressionSelection();
    } else {
        Desactiver();
        SuppressionItemAvantCurseur();
    }
    Rafraichir();
}

void CEditeurFormule2D::ToucheEnfoncee(const std::string& touche, bool option) {
    if (touche.empty()) return;
    const int c = platform::Asc(touche);
    if (c == 8 && !option) {
        // A removal that the text could not say is refused like any other key.
        if (Essayer([](CEditeurFormule2D& e) { e.AppliquerEffacement(); }, 0, 0) != Essai::Accepte) return;
        AppliquerEffacement();
        return;
    }
    const CFormule2D* cible = FormuleApresSuppression();
    const bool dansExposant = cible->type == kExposant;
    // A fraction or a root is taller than the one line that an exponent holds: refused
    // anywhere in one, also in the base of a power that it holds, as every refused key
    // is, without a sound.
    const bool structureHaute = touche == "/" || (c == 174 && option);
    if (structureHaute && cible->DansUnExposant()) return;
    std::string t;
    if (c == 174 && option) {
        t = kCaractereRacine;
    } else if (c == 169 && option) {
        t = kMarqueurNotationComplexe;
    } else if (c == static_cast<int>(kCaractereCurseurSuivant) || c == static_cast<int>(kCaractereCurseurPrecedent)) {
        t = platform::Chr(c);
    } else if (alphabet->Contient(touche) && !dansExposant) {
        t = touche;
    } else if (dansExposant && ModuleExpAlg::EstUnChiffre(touche) && platform::Len(touche) == 1) {
        t = touche;
    } else {
        return;
    }
    const int32_t maxW = canvasEditeur ? canvasEditeur->GetLargeurMaximumFormule() - 30 : 0;
    const int32_t maxH = canvasEditeur ? canvasEditeur->GetHauteurMaximumFormule() - 30 : 0;
    switch (Essayer([&t](CEditeurFormule2D& e) { e.AppliquerTouche(t); }, maxW, maxH)) {
    case Essai::TropGrand: canvasEditeur->DepassementDimensionsLimitesFormule(); return;
    case Essai::Infidele: return;
    case Essai::Accepte: break;
    }
    AppliquerTouche(t);
}

void CEditeurFormule2D::SuppressionItemAvantCurseur() {
    if (!curseur->ItemAvant()) return;
    PFormule2D f = curseur->GetFormule();
    const int32_t i = curseur->GetIndex();
    curseur->Reset();
    f->SupprimerItem(i);
    curseur->Set(f, i - 1);
}

void CEditeurFormule2D::AppliquerTexte(const PFormule2D& g) {
    Desactiver();
    SuppressionAvantInsertion();
    PFormule2D f = curseur->GetFormule();
    int32_t i = curseur->GetIndex();
    const int32_t n = g->NombreItems();
    for (int32_t k = 1; k <= n; ++k) {
        ++i;
        f->InsererItem(i, g->ExtraireItem(1));
    }
    CAssertion::CodeCorrect(CPositionDansFormule2D::PositionValide(f.get(), i), "0705061");
    curseur->Set(f, i);
    Rafraichir();
}

void CEditeurFormule2D::InsertionTexte(const std::string& texteDonne) {
    modificateurCaractere.clear();
    if (platform::Len(texteDonne) > kLongueurMaximumTexte) {
        if (canvasEditeur) canvasEditeur->DepassementDimensionsLimitesFormule();
        return;
    }
    const std::string texte = platform::ReplaceAll(texteDonne, "sqrt", kCaractereRacine);
    PFormule2D g = Formule2D(texte);
    if (!g || g->NombreItems() == 0) return;
    if (canvasEditeur) {
        const int32_t w = canvasEditeur->GetLargeurMaximumFormule();
        const int32_t h = canvasEditeur->GetHauteurMaximumFormule();
        if (g->largeur + formule->largeur > w - 30 || g->Hauteur() + formule->Hauteur() > h) {
            canvasEditeur->DepassementDimensionsLimitesFormule();
            g->Menage();
            return;
        }
    }
    // An exponent holds one line: a fraction or a root goes nowhere in it.
    if (FormuleApresSuppression()->DansUnExposant() && g->Hauteur() > kHauteurLigne) {
        platform::Beep();
        g->Menage();
        return;
    }
    // The text goes through the same test as typed keys: what it would leave must read
    // back as itself, so that no paste builds a formula that typing may not.
    const int32_t w = canvasEditeur ? canvasEditeur->GetLargeurMaximumFormule() - 30 : 0;
    const int32_t h = canvasEditeur ? canvasEditeur->GetHauteurMaximumFormule() : 0;
    auto essai = [&g](CEditeurFormule2D& e) {
        auto copie = std::static_pointer_cast<CFormule2D>(g->Cloner());
        e.AppliquerTexte(copie);
    };
    switch (Essayer(essai, w, h)) {
    case Essai::TropGrand:
        canvasEditeur->DepassementDimensionsLimitesFormule();
        g->Menage();
        return;
    case Essai::Infidele:
        platform::Beep();
        g->Menage();
        return;
    case Essai::Accepte: break;
    }
    AppliquerTexte(g);
    g->Menage();
}

bool CEditeurFormule2D::TexteFidele(const CFormule2D& f) {
    const std::string texte = f.Texte();
    PFormule2D relu = Formule2D(platform::ReplaceAll(texte, "sqrt", kCaractereRacine));
    const bool fidele = relu->Texte() == texte && FormeLue(*relu, 1, relu->NombreItems()) ==
                                                      FormeLue(f, 1, f.NombreItems());
    relu->Menage();
    return fidele;
}

CEditeurFormule2D::Essai CEditeurFormule2D::Essayer(const std::function<void(CEditeurFormule2D&)>& changement,
                                                    int32_t maxLargeur, int32_t maxHauteur) {
    CEditeurFormule2D essai{SansControle{}};
    essai.formule = std::static_pointer_cast<CFormule2D>(formule->Cloner());
    essai.curseur->Set(AuChemin(essai.formule, Chemin(curseur->GetFormule().get())), curseur->GetIndex());
    PFormule2D fs = AuChemin(essai.formule, Chemin(selection->GetFormule().get()));
    essai.selection->Set(fs, selection->GetIndex());
    essai.selection->SetFinSelection(selection->GetFinSelection());
    if (signeSelectionne && formuleSigneSelectionne) {
        essai.formuleSigneSelectionne = AuChemin(essai.formule, Chemin(formuleSigneSelectionne.get()));
        essai.signeSelectionne = essai.formuleSigneSelectionne->GetItem(formuleSigneSelectionne->IndexDe(signeSelectionne.get()));
    }
    essai.modificateurCaractere = modificateurCaractere;
    changement(essai);
    if (maxLargeur > 0 && (essai.formule->largeur > maxLargeur || essai.formule->Hauteur() > maxHauteur))
        return Essai::TropGrand;
    return essai.TexteFidele(*essai.formule) ? Essai::Accepte : Essai::Infidele;
}

void CEditeurFormule2D::ToutEffacer() {
    if (signeSelectionne) DeselectionnerSigne();
    if (!selection->EstVide()) {
        Masquer(selection->Rectangle());
        selection->Reset();
    }
    Desactiver();
    curseur->Reset();
    formule->Menage();
    formule = std::make_shared<CFormule2D>();
    CAssertion::ObjetExistant(formule, CodeAssertion::kCreation);
    curseur = CPositionDansFormule2D::NouvellePosition(formule, 0);
    CAssertion::ObjetExistant(curseur, "1205061");
    selection = CSelectionDansFormule2D::NouvelleSelection(formule, 0);
    CAssertion::ObjetExistant(selection, "1205062");
    if (canvasEditeur) {
        canvasEditeur->Initialisation(formule->SendRep2D(this), this);
        canvasEditeur->ActiverCurseur(curseur->Rectangle());
    }
}
