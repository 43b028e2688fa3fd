#pragma once
// The outline of a 2D document: its titles in reading order, by page and, on a
// page, from top to bottom. Each title's `indexTitre` is its place in the list, so
// the outline goes from a title to its place without a search; a per-page index
// gives the first title of each page.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/CElementTexte2D.h"

class CPremiersTitresDePageDoc2D;

class CPlanDoc2D {
public:
    CPlanDoc2D();
    virtual ~CPlanDoc2D();
    CPlanDoc2D(const CPlanDoc2D&) = delete;
    CPlanDoc2D& operator=(const CPlanDoc2D&) = delete;

    // The index of the last title standing before (page, y) in reading order, 0 when
    // none: a title at that place belongs right after it. A title whose top equals y
    // stands before the place.
    virtual int32_t IndexRubriqueALaPosition(int32_t page, double y) const;
    // Inserts a title at its place by page and top and gives it its index.
    virtual void AjouterTitre(const CElementTexte2DPtr& titre);
    virtual std::string ListingTitres() const;
    // Takes a title out and sets its index to 0; an element that is not one of this
    // outline's titles only has its index cleared.
    virtual void SupprimerTitre(const CElementTexte2DPtr& titre);
    // Puts the titles of the page back in top-to-bottom order after they moved.
    virtual void ActualisationTitresDeLaPage(int32_t page);
    virtual std::vector<CElementTexte2DPtr> TitresDeLaPage(int32_t page) const;
    // Before the document removes the page: its titles leave the outline.
    virtual void SuppressionPage(int32_t page);
    // Appends the titles one level down in the section of the title of that index
    // (0: the whole outline), with their index, level and whether sub-titles follow.
    virtual void TitresNonDeveloppesDeLaRubrique(int32_t index, std::vector<std::string>& textes,
                                                 std::vector<int32_t>& index_, std::vector<int32_t>& niveaux,
                                                 std::vector<bool>& sousTitres) const;
    virtual CElementTexte2DPtr GetTitre(int32_t index) const;
    // The title that governs the band from top to bottom of a page.
    virtual CElementTexte2DPtr PremierTitreDePageEntre(int32_t page, int32_t haut, int32_t bas) const;
    virtual bool EstVide() const { return titre.empty(); }
    // After the document inserted an empty page at that number.
    virtual void AjoutNouvellePage(int32_t page);
    // The page of the first title whose text equals the text (case ignored); 0 when none.
    virtual int32_t NumeroDePageDuTitre(const std::string& texte) const;

    int32_t NombreDeTitres() const { return static_cast<int32_t>(titre.size()); }
    const CPremiersTitresDePageDoc2D& PremiersTitresDePage() const { return *premiersTitresDePage; }

    // The number of pages of the document.
    int32_t nbPagesDoc = 0;

private:
    void Renumeroter(int32_t depuis);

    // Title i is titre[i - 1].
    std::vector<CElementTexte2DPtr> titre;
    std::unique_ptr<CPremiersTitresDePageDoc2D> premiersTitresDePage;
};

using CPlanDoc2DPtr = std::shared_ptr<CPlanDoc2D>;
