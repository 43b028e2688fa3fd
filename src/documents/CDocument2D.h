#pragma once
// A paged 2D document: pages of one common size holding freely placed picture and
// text elements, the set of all its elements, the outline of its titles and one
// text format per title level. The document is the one place where pages, element
// set and outline change together.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/IStreamObject.h"
#include "documents/CElementTexte2D.h"
#include "documents/CGroupeElements2D.h"
#include "documents/CPageDoc2D.h"
#include "documents/CPlanDoc2D.h"
#include "platform/Color.h"

class CCadre;
class CPoint;
class CFormatTexte;
class CObjectStream;

namespace platform {
class Group2D;
}

class CDocument2D : public IStreamObject {
public:
    // Limits of the page size of a new document.
    static constexpr int32_t kLargeurMin = 100, kLargeurMax = 2000;
    static constexpr int32_t kHauteurMin = 50, kHauteurMax = 10000;
    // Limit of the page size a record may hold (pictures of that size must stay drawable).
    static constexpr int32_t kTaillePageLue = 32767;

    // A document with one empty page of that size brought into the limits above, an
    // empty outline and the four default title formats.
    CDocument2D(int32_t largeur, int32_t hauteur);
    // Reads a document (the object factory's constructor) and rebuilds its element
    // set, page numbers and outline; nullptr gives a document without pages.
    explicit CDocument2D(CObjectStream* stream);
    ~CDocument2D() override = default;
    CDocument2D(const CDocument2D&) = delete;
    CDocument2D& operator=(const CDocument2D&) = delete;

    // Fits a picture element into page n (scaled down when larger than the page, never
    // enlarged) and places it at the point, which is brought into the page in place.
    // False, nothing changed, when n is out of range or the element cannot be made to
    // fit (a text element larger than the page, a frame without size).
    virtual bool AjouterElement(const CElement2DPtr& element, CPoint& point, int32_t n);
    virtual bool ContientUnPlan() const { return true; }
    virtual int32_t NombreDePages() const { return static_cast<int32_t>(page.size()); }
    virtual std::shared_ptr<platform::Group2D> RepresentationVectoriellePage(int32_t n) const;
    virtual int32_t LargeurDesPages() const { return largeurPage; }
    virtual int32_t HauteurDesPages() const { return hauteurPage; }
    // Inserts an empty page at n (below 1: first; beyond the last: appended).
    virtual void NouvellePage(int32_t n);
    // Removes page n with its elements and titles. The last page of a document is
    // never removed: false, nothing changed (also for n out of range).
    virtual bool SupprimerPage(int32_t n);
    virtual CElement2DPtr ElementAuPoint(const CPoint& p, int32_t n) const;
    // The elements of page n lying wholly inside the frame, in stacking order.
    virtual std::vector<CElement2DPtr> ElementsContenusDansRectangle(const CCadre* cadre, int32_t n) const;
    // Adds a text element lying inside page n as plain text (not a title).
    virtual bool AjouterElementTexte(const CElementTexte2DPtr& element, int32_t n);
    virtual void SupprimerElementsDansLaPage(const CGroupeElements2D& groupe, int32_t n);
    virtual void ChangementFormatPage(int32_t n, platform::Color fond, platform::Color bord);

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override { return "CDocument2D"; }

    virtual void AjouterTitre(const CElementTexte2DPtr& element, int32_t niveau);
    virtual void SupprimerTitre(const CElementTexte2DPtr& element);
    virtual std::string ListingTitresDuPlan() const;
    virtual void TitresDeplacesDansLaPage(int32_t n);
    virtual void ChangementNiveauTitre(const CElementTexte2DPtr& element, int32_t niveau);
    virtual CPlanDoc2D& GetPlan() { return *plan; }
    virtual const CPlanDoc2D& GetPlan() const { return *plan; }
    virtual CElementTexte2DPtr GetTitre(int32_t index) const;
    virtual void ConstructionFormatsTitresParDefaut();
    // A new copy of the level's format; missing levels up to a higher one are made
    // copies of the model (a null model stands for the default format).
    virtual std::shared_ptr<CFormatTexte> GetFormatTitre(int32_t niveau, const CFormatTexte* modele);
    virtual void ModificationFormatTitre(int32_t niveau, const CFormatTexte& format);
    virtual platform::Color GetCouleurTitre(int32_t niveau) const;
    virtual int32_t GetIDPage(int32_t n) const;
    // Adds every element of the group to page n as it stands; its titles join the outline.
    virtual void AjouterGroupe(const CGroupeElements2D* groupe, int32_t n);
    virtual bool EstVide() const;
    virtual std::shared_ptr<platform::Group2D> CopieRepresentationVectoriellePage(int32_t n) const;
    // A copy of page n's picture as it is printed: no mark of the editor (selection
    // frames, handles, highlights of text being edited); nullptr outside 1 to the
    // number of pages.
    virtual std::shared_ptr<platform::Group2D> CopieRepresentationImprimeePage(int32_t n) const;
    virtual bool PlanVide() const { return plan->EstVide(); }
    virtual int32_t NumeroDePageDuTitre(const std::string& texte) const { return plan->NumeroDePageDuTitre(texte); }

    int32_t NombreDeNiveauxDeTitre() const { return static_cast<int32_t>(formatTitre.size()); }
    const CGroupeElements2D& Elements() const { return *elements; }
    CPageDoc2DPtr Page(int32_t n) const { return EnPlage(n) ? page[static_cast<size_t>(n - 1)] : nullptr; }

private:
    bool EnPlage(int32_t n) const { return n >= 1 && n <= NombreDePages(); }
    // A text element placed outside the outline carries no title index or level.
    static void OterTitre(const CElement2DPtr& element);

    std::shared_ptr<CGroupeElements2D> elements;
    // Page i is page[i - 1].
    std::vector<CPageDoc2DPtr> page;
    int32_t largeurPage = 0;
    int32_t hauteurPage = 0;
    std::shared_ptr<CPlanDoc2D> plan;
    // The format of title level i is formatTitre[i - 1].
    std::vector<std::shared_ptr<CFormatTexte>> formatTitre;
};

using CDocument2DPtr = std::shared_ptr<CDocument2D>;
