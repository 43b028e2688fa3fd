#pragma once
// For each page of a document that holds outline titles, the title that opens the
// page's run in the outline (the highest one on the page). An index the outline
// keeps in step with its titles and pages; never stored.
#include <cstdint>
#include <string>
#include <vector>

#include "documents/CElementTexte2D.h"
#include "platform/Dictionary.h"

class CPremiersTitresDePageDoc2D : public platform::OrderedDictionary<int32_t, CElementTexte2DPtr> {
public:
    CPremiersTitresDePageDoc2D() = default;
    virtual ~CPremiersTitresDePageDoc2D() = default;

    // The title has just joined the outline: it opens its page when the page had no
    // entry or when the recorded title stands strictly lower.
    virtual void NouveauTitreDansLaPage(const CElementTexte2DPtr& titre);
    virtual CElementTexte2DPtr GetTitre(int32_t page) const;
    // The title is about to leave the outline `titres` (line i is titres[i - 1]);
    // when it opens its page, the next title takes its place if it is on the same page.
    virtual void TitreSupprimeDansLaPage(const CElementTexte2DPtr& titre, const std::vector<CElementTexte2DPtr>& titres);
    virtual void SetPremierTitre(const CElementTexte2DPtr& titre);
    // The page is gone: its entry goes and the entries of later pages move down one.
    virtual void PageSupprimee(int32_t page);
    // A page was inserted at that number: the entries from it on move up one.
    virtual void NouvellePageAjoutee(int32_t page);
    virtual std::string Listing() const;
};
