/*
 * Maps each page number to the title that opens the page, following the changes the outline
 * reports. A removal is resolved through the title's indexTitre, which must still be right at that
 * moment. Page insertions and removals shift the keys one by one, in an order that keeps entries
 * from overwriting each other.
 */
#include "documents/CPremiersTitresDePageDoc2D.h"

#include <algorithm>

#include "platform/Texte.h"

void CPremiersTitresDePageDoc2D::NouveauTitreDansLaPage(const CElementTexte2DPtr& titre) {
    if (!titre || !titre->EstUnTitre()) return;
    const int32_t p = titre->numeroPage;
    CElementTexte2DPtr premier = GetTitre(p);
    // On equal tops the recorded title stays, in agreement with the outline, which places the
    // newcomer after it.
    if (!premier || premier->Haut() > titre->Haut()) SetValue(p, titre);
}

CElementTexte2DPtr CPremiersTitresDePageDoc2D::GetTitre(int32_t page) const { return Lookup(page, nullptr); }

void CPremiersTitresDePageDoc2D::TitreSupprimeDansLaPage(const CElementTexte2DPtr& titre,
                                                          const std::vector<CElementTexte2DPtr>& titres) {
    if (!titre) return;
    const int32_t p = titre->numeroPage;
    if (GetTitre(p) != titre) return;
    const int32_t i = titre->indexTitre;
    // titres[i] is title i + 1: for i = 3 it is the fourth title. When i equals the size there is
    // no successor and the entry goes.
    if (i >= 1 && i < static_cast<int32_t>(titres.size()) && titres[static_cast<size_t>(i)]->numeroPage == p)
        SetValue(p, titres[static_cast<size_t>(i)]);
    else
        Remove(p);
}

void CPremiersTitresDePageDoc2D::SetPremierTitre(const CElementTexte2DPtr& titre) {
    if (titre) SetValue(titre->numeroPage, titre);
}

void CPremiersTitresDePageDoc2D::PageSupprimee(int32_t page) {
    if (HasKey(page)) Remove(page);
    // The keys are gathered first because the loop below changes the dictionary.
    std::vector<int32_t> cles;
    for (int32_t k : Keys())
        if (k > page) cles.push_back(k);
    std::sort(cles.begin(), cles.end());
    // Lowest first, so that place k - 1 is already free: after page 3 goes, 4 moves to 3, then 5
    // to 4.
    for (int32_t k : cles) {
        CElementTexte2DPtr t = GetTitre(k);
        Remove(k);
        SetValue(k - 1, t);
    }
}

void CPremiersTitresDePageDoc2D::NouvellePageAjoutee(int32_t page) {
    std::vector<int32_t> cles;
    for (int32_t k : Keys())
        if (k >= page) cles.push_back(k);
    std::sort(cles.begin(), cles.end());
    // Highest first: inserting page 3 moves 4 to 5 before 3 to 4, which would otherwise overwrite
    // the entry of page 4.
    for (auto it = cles.rbegin(); it != cles.rend(); ++it) {
        CElementTexte2DPtr t = GetTitre(*it);
        Remove(*it);
        SetValue(*it + 1, t);
    }
}

std::string CPremiersTitresDePageDoc2D::Listing() const {
    std::string r;
    // Lines follow the dictionary's order, which need not be page order.
    for (int i = 0; i < Count(); ++i) {
        const CElementTexte2DPtr& t = ValueAt(i);
        r += "page n\xC2\xB0 " + platform::TexteEntier(Key(i)) + " " + (t ? t->GetTexte() : std::string()) +
             platform::EndOfLine;
    }
    return r;
}
