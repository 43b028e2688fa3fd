// The document view's operations on the elements of its current page: Copy, Paste
// and "Paste image", the pasting of an element, a picture, a text or a group, the
// new empty text element of the text tool, the removal of elements and the look-ups
// of the canvas's gestures.
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "circuit/CPressePapierZandrup.h"
#include "core/CAssertion.h"
#include "documents/CCurseurTexte.h"
#include "documents/CDocument2D.h"
#include "documents/CFormatTexte.h"
#include "documents/ModuleDocuments.h"
#include "documents/ModuleEchangeDoc2D.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "geometry/CCadre.h"
#include "geometry/CPoint.h"
#include "platform/Clipboard.h"
#include "platform/Picture.h"

int32_t ConteneurDoc2D::IDpageSourcePressePapier = 0;

// ---- Edit commands ----

bool ConteneurDoc2D::_EditCopy_Action() {
    canvasDoc->CopierSelectionDansPressePapier();
    IDpageSourcePressePapier = doc2D->GetIDPage(numeroPageCourante);
    return true;
}

bool ConteneurDoc2D::_EditPaste_Action() {
    auto& presse = CPressePapierZandrup::Application();
    if (presse->DonneesDisponibles(2)) {
        if (auto e = ModuleEchangeDoc2D::gElementDuGroupeSchema(presse->ElementsSchema(), presse->EchelleGroupe()))
            if (!CollerElement2D(e, nullptr)) AvertirRefus(ModuleEchangeDoc2D::kMessageElementTropGrand);
    } else if (presse->DonneesDisponibles(3)) {
        CollerGroupeElements2D(ModuleDocuments::LireGroupe(presse->ElementsDoc2D()));
    } else if (presse->DonneesDisponibles(4)) {
        CollerTexte(presse->RestituerProprietesComposant(), nullptr);
    }
    return true;
}

bool ConteneurDoc2D::_EditPasteImage_Action() {
    if (platform::ClipboardPictureAvailable()) CollerImage(platform::ClipboardPicture(), nullptr);
    return true;
}

// ---- pasting ----

void ConteneurDoc2D::AvertirRefus(const char* texte) {
    if (canvasDoc->messageRefus) canvasDoc->messageRefus(texte);
}

bool ConteneurDoc2D::CollerElement2D(const CElement2DPtr& element, CPoint* point) {
    if (!element) return false;
    // Its frame holds all its drawing shows, so that nothing of it is cut at the page's edges.
    element->AjustementCadreAuDessin();
    auto cadre = element->GetCadre();
    CPoint p;
    if (point) {
        p = *point;
    } else {
        p = canvasDoc->DernierPointCliqueDansImage();
        p.DeplacerDe(-cadre->largeur() / 2, -cadre->hauteur() / 2);
    }
    if (!doc2D->AjouterElement(element, p, numeroPageCourante)) return false;
    SetDocumentModifie(true);
    canvasDoc->update();
    return true;
}

void ConteneurDoc2D::CollerImage(const std::shared_ptr<platform::Picture>& image, CPoint* point) {
    if (!image) return;
    auto element = std::make_shared<CElement2D>(*image);
    CAssertion::ObjetExistant(element, CodeAssertion::kCreation);
    CPoint p;
    if (point) {
        p = *point;
    } else {
        p = canvasDoc->DernierPointCliqueDansImage();
        p.DeplacerDe(-element->Largeur() / 2, -element->Hauteur() / 2);
    }
    if (!doc2D->AjouterElement(element, p, numeroPageCourante)) {
        AvertirRefus(ModuleEchangeDoc2D::kMessageElementTropGrand);
        return;
    }
    SetDocumentModifie(true);
    canvasDoc->update();
}

void ConteneurDoc2D::CollerTexte(const std::string& texte, CPoint* point) {
    if (texte.empty()) return;
    const int32_t W = doc2D->LargeurDesPages(), H = doc2D->HauteurDesPages();
    // While a text is edited no text element is made, and nothing is said; otherwise a
    // text that cannot be laid out within the page is refused with a word.
    if (canvasDoc->EditionEnCours()) return;
    auto element = canvasDoc->CreerElementTexte(texte, W, H);
    if (!element) {
        AvertirRefus(ModuleEchangeDoc2D::kMessageElementTropGrand);
        return;
    }
    auto cadre = element->GetCadre();
    CPoint p = point ? *point : canvasDoc->DernierPointCliqueDansImage();
    p.DeplacerDe(-cadre->largeur() / 2, -cadre->hauteur() / 2);
    if (p.x + cadre->largeur() <= W) {
        if (p.x < 0) p.x = 0;
    } else {
        p.x = W - cadre->largeur();
    }
    if (p.y + cadre->hauteur() <= H) {
        if (p.y < 0) p.y = 0;
    } else {
        p.y = H - cadre->hauteur();
    }
    element->DeplacerDe(p);
    // Only a text that is added changes the report.
    if (!doc2D->AjouterElementTexte(element, numeroPageCourante)) {
        AvertirRefus(ModuleEchangeDoc2D::kMessageElementTropGrand);
        return;
    }
    canvasDoc->update();
    SetDocumentModifie(true);
}

void ConteneurDoc2D::CollerGroupeElements2D(const std::shared_ptr<CGroupeElements2D>& groupe) {
    if (!groupe || groupe->Count() == 0) return;
    for (const CElement2DPtr& e : groupe->Values())
        if (e) e->AjustementCadreAuDessin();
    const double W = doc2D->LargeurDesPages(), H = doc2D->HauteurDesPages();
    auto F = groupe->Cadre();
    if (!F) return;
    if (W < F->largeur() || H < F->hauteur()) {
        // One element (a graph copied from a panel wider than the page) is pasted as any
        // element is: scaled down into the page. Several cannot be scaled as one; the
        // user is told rather than left with nothing.
        if (groupe->Count() == 1 && CollerElement2D(groupe->ElementNumero(1), nullptr)) {
            canvasDoc->NouvelleSelection(*groupe);
            canvasDoc->update();
        } else {
            AvertirRefus(groupe->Count() == 1 ? ModuleEchangeDoc2D::kMessageElementTropGrand
                                              : ModuleEchangeDoc2D::kMessageGroupeTropGrand);
        }
        return;
    }
    double dx = 0, dy = 0;
    if (doc2D->GetIDPage(numeroPageCourante) == IDpageSourcePressePapier) {
        if (F->droit() + 10 <= W) dx = 10;
        else if (F->gauche() >= 10) dx = -10;
        if (F->bas() + 10 <= H) dy = 10;
        else if (F->haut() >= 10) dy = -10;
    }
    F->DeplacerDe(dx, dy);
    // A group that fits the page is brought into it, on every page and in every
    // document: a part left outside could never be seen or reached.
    if (F->gauche() < 0) dx -= F->gauche();
    else if (F->droit() > W) dx -= F->droit() - W;
    if (F->haut() < 0) dy -= F->haut();
    else if (F->bas() > H) dy -= F->bas() - H;
    if (dx != 0 || dy != 0) {
        auto d = std::make_shared<CPoint>(dx, dy);
        CAssertion::ObjetExistant(d, CodeAssertion::kCreation);
        groupe->DeplacerDe(*d);
    }
    doc2D->AjouterGroupe(groupe.get(), numeroPageCourante);
    canvasDoc->NouvelleSelection(*groupe);
    canvasDoc->update();
    if (groupe->ContientUnTitre()) {
        ReconstruirePlan();
        MAJSelectionListBox();
    }
    SetDocumentModifie(true);
}

CElementTexte2DPtr ConteneurDoc2D::NouvelElementTexte(int32_t x, int32_t y) {
    const int32_t W = doc2D->LargeurDesPages(), H = doc2D->HauteurDesPages();
    // Off the page: no text.
    if (x < 0 || y < 0 || x > W || y > H) return nullptr;
    const int32_t largeur = std::min(250, W - x);
    const int32_t hauteur = std::min(50, H - y);
    if (largeur < 25 || hauteur < 15) return nullptr;
    // The frame holds at least its first line, so that what is typed shows.
    const CFormatTexte defaut;
    const int32_t ligne = defaut.HauteurLigne() + 2 * defaut.marge;
    auto element = std::make_shared<CElementTexte2D>(x, y, largeur, std::max(hauteur, ligne));
    CAssertion::ObjetExistant(element, CodeAssertion::kCreation);
    // The first line starts on its baseline at the point, so the frame begins above
    // and left of it: near the top or left edge the frame is moved into the page, the
    // text starting as near the point as it can.
    auto cadre = element->GetCadre();
    const double dx = std::max(0.0, -cadre->gauche()), dy = std::max(0.0, -cadre->haut());
    if (dx > 0 || dy > 0) {
        if (cadre->droit() + dx > W || cadre->bas() + dy > H) return nullptr;
        element->DeplacerDe(dx, dy);
    }
    if (!doc2D->AjouterElementTexte(element, numeroPageCourante)) return nullptr;
    SetDocumentModifie(true);
    return element;
}

void ConteneurDoc2D::SuppressionElementsDansPageCourante(const CGroupeElements2D& groupe) {
    const bool titre = groupe.ContientUnTitre();
    doc2D->SupprimerElementsDansLaPage(groupe, numeroPageCourante);
    if (titre) ReconstruirePlan();
    SetDocumentModifie(true);
}

CElement2DPtr ConteneurDoc2D::ElementAuPoint(const CPoint& p) const {
    return doc2D->ElementAuPoint(p, numeroPageCourante);
}

std::vector<CElement2DPtr> ConteneurDoc2D::ElementsContenusDansRectangle(const CCadre& cadre) const {
    return doc2D->ElementsContenusDansRectangle(&cadre, numeroPageCourante);
}

void ConteneurDoc2D::TitresDeplaces() {
    doc2D->TitresDeplacesDansLaPage(numeroPageCourante);
    ReconstruirePlan();
    MAJSelectionListBox();
    SetDocumentModifie(true);
}

