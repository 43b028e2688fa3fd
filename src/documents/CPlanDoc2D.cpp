/*
 * Holds the titles sorted by page and then by top, along with two things derived from that order:
 * each title's indexTitre and the table of first titles per page. A lookup takes the page's first
 * title from the table, jumps to its place through indexTitre and walks on from there. Each change
 * must therefore leave the list, the indexes and the table in agreement before the next lookup.
 * When titles move on a page, ActualisationTitresDeLaPage has to run to restore the order the
 * other methods count on.
 */
#include "documents/CPlanDoc2D.h"

#include <algorithm>
#include <climits>

#include "core/CAssertion.h"
#include "documents/CPremiersTitresDePageDoc2D.h"
#include "platform/Texte.h"

CPlanDoc2D::CPlanDoc2D() : premiersTitresDePage(std::make_unique<CPremiersTitresDePageDoc2D>()) {
    CAssertion::ObjetExistant(premiersTitresDePage, CodeAssertion::kCreation);
}

CPlanDoc2D::~CPlanDoc2D() = default;

void CPlanDoc2D::Renumeroter(int32_t depuis) {
    // Titles before `depuis` are left alone, and a start beyond the last title does nothing, so
    // callers need no test when they change the end of the list.
    for (int32_t j = std::max(depuis, 1); j <= NombreDeTitres(); ++j) titre[static_cast<size_t>(j - 1)]->indexTitre = j;
}

CElementTexte2DPtr CPlanDoc2D::GetTitre(int32_t index) const {
    if (index < 1 || index > NombreDeTitres()) return nullptr;
    return titre[static_cast<size_t>(index - 1)];
}

int32_t CPlanDoc2D::IndexRubriqueALaPosition(int32_t page, double y) const {
    const int32_t n = NombreDeTitres();
    CElementTexte2DPtr premier = premiersTitresDePage->GetTitre(page);
    if (!premier) {
        // On a page without titles, the next page that has one gives the answer. With titles 1 and
        // 2 on page 1 and title 3 on page 4, a place on page 2 finds title 3 and returns 2. The
        // search stops at nbPagesDoc, so that count must follow the document.
        for (int32_t p = page + 1; p <= nbPagesDoc; ++p)
            if (CElementTexte2DPtr suivant = premiersTitresDePage->GetTitre(p)) return suivant->indexTitre - 1;
        return n;
    }
    if (y < premier->Haut()) return premier->indexTitre - 1;
    // The page's first title is already known to stand before the place. With tops 50, 120 and 200
    // at indexes 4, 5 and 6, y = 120 passes title 5, stops at title 6 and returns 5.
    for (int32_t j = premier->indexTitre + 1; j <= n; ++j) {
        const CElementTexte2DPtr& t = titre[static_cast<size_t>(j - 1)];
        if (t->numeroPage > page || y < t->Haut()) return j - 1;
    }
    return n;
}

void CPlanDoc2D::AjouterTitre(const CElementTexte2DPtr& t) {
    if (!t) return;
    // Tops are compared as they are, so that the place found agrees with the page's
    // first title, which is chosen by the same comparison.
    const int32_t k = IndexRubriqueALaPosition(t->numeroPage, t->Haut());
    // k titles stand before the new one. For k = 2 it becomes title 3, and the former title 3 is
    // renumbered from 4 on.
    t->indexTitre = k + 1;
    titre.insert(titre.begin() + k, t);
    Renumeroter(k + 2);
    premiersTitresDePage->NouveauTitreDansLaPage(t);
}

void CPlanDoc2D::SupprimerTitre(const CElementTexte2DPtr& t) {
    if (!t || !t->EstUnTitre()) return;
    // An index that does not lead back to the element is no place of this outline:
    // the element is looked for, and when it is not a title here its index is cleared.
    if (GetTitre(t->indexTitre) != t) {
        auto it = std::find(titre.begin(), titre.end(), t);
        if (it == titre.end()) {
            t->indexTitre = 0;
            return;
        }
        t->indexTitre = static_cast<int32_t>(it - titre.begin()) + 1;
    }
    // Must come before the index is cleared and the title erased: the table uses indexTitre and
    // the unchanged list to find the successor.
    premiersTitresDePage->TitreSupprimeDansLaPage(t, titre);
    const int32_t i = t->indexTitre;
    t->indexTitre = 0;
    titre.erase(titre.begin() + (i - 1));
    // After the erase, the following title occupies place i, so renumbering starts there and not
    // one further.
    Renumeroter(i);
}

void CPlanDoc2D::ActualisationTitresDeLaPage(int32_t page) {
    CElementTexte2DPtr premier = premiersTitresDePage->GetTitre(page);
    if (!premier) return;
    const int32_t s = premier->indexTitre;
    std::vector<CElementTexte2DPtr> suite;
    // The page's titles are still adjacent even when their tops are out of order, because moving
    // them on the page does not change the list.
    for (int32_t j = s; j <= NombreDeTitres() && titre[static_cast<size_t>(j - 1)]->numeroPage == page; ++j)
        suite.push_back(titre[static_cast<size_t>(j - 1)]);
    if (suite.size() < 2) return;
    // Titles with equal tops keep their relative order. The sorted run goes back into the same
    // places: with s = 3 and tops 90, 40, 60, places 3 to 5 receive 40, 60, 90, and no other title
    // changes index.
    std::stable_sort(suite.begin(), suite.end(),
                     [](const CElementTexte2DPtr& a, const CElementTexte2DPtr& b) { return a->Haut() < b->Haut(); });
    for (size_t m = 0; m < suite.size(); ++m) {
        titre[static_cast<size_t>(s - 1) + m] = suite[m];
        suite[m]->indexTitre = s + static_cast<int32_t>(m);
    }
    // Another title may now be the highest, and the table must name it, as lookups start from
    // there.
    premiersTitresDePage->SetPremierTitre(suite.front());
}

std::vector<CElementTexte2DPtr> CPlanDoc2D::TitresDeLaPage(int32_t page) const {
    std::vector<CElementTexte2DPtr> r;
    CElementTexte2DPtr premier = premiersTitresDePage->GetTitre(page);
    if (!premier) return r;
    for (int32_t j = premier->indexTitre; j <= NombreDeTitres() && titre[static_cast<size_t>(j - 1)]->numeroPage == page;
         ++j)
        r.push_back(titre[static_cast<size_t>(j - 1)]);
    return r;
}

void CPlanDoc2D::AjoutNouvellePage(int32_t page) {
    // An empty page adds no title, so the list stays as it is and only the table's keys shift. The
    // titles' own numeroPage is not updated here.
    premiersTitresDePage->NouvellePageAjoutee(page);
    ++nbPagesDoc;
}

void CPlanDoc2D::SuppressionPage(int32_t page) {
    if (CElementTexte2DPtr premier = premiersTitresDePage->GetTitre(page)) {
        const int32_t s = premier->indexTitre;
        // The titles leave the document with their page; their indexes are cleared so
        // that none of them can name a title of this outline later.
        while (s <= NombreDeTitres() && titre[static_cast<size_t>(s - 1)]->numeroPage == page) {
            titre[static_cast<size_t>(s - 1)]->indexTitre = 0;
            titre.erase(titre.begin() + (s - 1));
        }
        Renumeroter(s);
    }
    // Last, because the page's entry was needed above to find where its titles begin.
    premiersTitresDePage->PageSupprimee(page);
    --nbPagesDoc;
}

void CPlanDoc2D::TitresNonDeveloppesDeLaRubrique(int32_t index, std::vector<std::string>& textes,
                                                 std::vector<int32_t>& indexes, std::vector<int32_t>& niveaux,
                                                 std::vector<bool>& sousTitres) const {
    const int32_t n = NombreDeTitres();
    if (index < 0 || index > n) return;
    // Index 0 stands for a level above all titles of level 1 or more, so the section is then the
    // whole outline.
    const int32_t niveauRubrique = index == 0 ? 0 : titre[static_cast<size_t>(index - 1)]->niveauTitre;
    // The smallest level met so far in the section; a title deeper than it is skipped as a
    // sub-title. For the title of index 1 and levels 1, 3, 2, 3, 2, titles 2, 3 and 5 are
    // appended: title 2 comes before any shallower one, while title 4 lies under title 3.
    int32_t plusHaut = INT32_MAX;
    for (int32_t j = index + 1; j <= n; ++j) {
        const int32_t lev = titre[static_cast<size_t>(j - 1)]->niveauTitre;
        // A title of the same level or a higher rank opens another section.
        if (lev <= niveauRubrique) break;
        if (lev <= plusHaut) {
            textes.push_back(titre[static_cast<size_t>(j - 1)]->GetTexte());
            indexes.push_back(j);
            niveaux.push_back(lev);
            // titre[j] is title j + 1, the one right after the title being listed.
            sousTitres.push_back(j < n && titre[static_cast<size_t>(j)]->niveauTitre > lev);
        }
        if (lev < plusHaut) plusHaut = lev;
    }
}

CElementTexte2DPtr CPlanDoc2D::PremierTitreDePageEntre(int32_t page, int32_t haut, int32_t bas) const {
    const int32_t n = NombreDeTitres();
    if (n == 0) return nullptr;
    const int32_t k = IndexRubriqueALaPosition(page, haut);
    if (k == 0) return titre.front();
    // Beyond this test both titre[k - 1] and titre[k] exist.
    if (k == n) return titre.back();
    const CElementTexte2DPtr& t = titre[static_cast<size_t>(k - 1)];
    // Title k stands at or above haut, so on this page the test holds only when its top equals
    // haut. Otherwise, for a band from 100 to 400, a next title at 150 on the page is returned,
    // while one at 450 leaves title k in charge.
    if (t->numeroPage == page && t->Haut() >= haut) return t;
    // The next title governs the band only when it stands in it, on this very page.
    const CElementTexte2DPtr& u = titre[static_cast<size_t>(k)];
    if (u->numeroPage == page && u->Haut() <= bas) return u;
    return t;
}

int32_t CPlanDoc2D::NumeroDePageDuTitre(const std::string& texte) const {
    for (const CElementTexte2DPtr& t : titre)
        if (platform::TexteEgal(t->GetTexte(), texte)) return t->numeroPage;
    return 0;
}

std::string CPlanDoc2D::ListingTitres() const {
    std::string r;
    for (const CElementTexte2DPtr& t : titre) r += t->GetTexte() + platform::EndOfLine;
    return r;
}
