#pragma once
// The formula editor control: a box in which the user types and edits a formula in
// two-dimensional form. It owns the formula editor, draws the formula from a vector
// picture of 1600 x 1600 pixels (the formula 10 pixels inside it) of which it shows a
// window as large as itself, blinks the caret, shows the selection, and tells its
// host how large the formula is and where to scroll. The Edit commands are handled
// here, once, while the control has the focus; Tab leaves the control. A copy that the
// editor refuses (its text would paste back as another formula) is said by the host,
// or else in the application's message panel.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formulas/CCurseurFormule2D.h"
#include "formulas/CEditeurFormule2D.h"
#include "formulas/CRectSelection2D.h"
#include "formulas/CTimerCurseur2D.h"
#include "formulas/IControleEditeurFormule2D.h"
#include "geometry/CRectangle.h"

class CElement2D;

namespace platform {
class Picture;
}

class CCanvasEditeurFormule2D : public QWidget, public IControleEditeurFormule2D {
public:
    static constexpr int kTailleImage = 1600;

    explicit CCanvasEditeurFormule2D(QWidget* parent = nullptr);
    ~CCanvasEditeurFormule2D() override;

    // Events to the host; an event without handler is skipped (a formula too long beeps).
    std::function<void(int32_t, int32_t)> AjustementScrollBars;
    std::function<void(int32_t)> ScrollHorizontalEn;
    std::function<void(int32_t)> ScrollVerticalEn;
    std::function<void()> FormuleTropLongue;
    // Copy or Cut refused the selection: the cause and how to mend it.
    std::function<void(const std::string&, const std::string&)> FormuleNonCopiee;
    static constexpr const char* kRienCopie = "Nothing was copied.";
    // Copy or Cut put the selection's text on the clipboard.
    std::function<void()> FormuleCopiee;
    // The formula changed (a key, a paste, a cut, a click that took a structure apart).
    std::function<void()> FormuleModifiee;

    // For the host.
    std::string TexteFormule() const;
    void ToutEffacer();
    void InsererTexte(const std::string& texte);
    void EnfoncerLaTouche(const std::string& touche);
    bool FormuleVide() const;
    bool FormuleDeDimensionsAcceptables() const;
    // Why the formula's text would not read back as the formula shown; nothing when it
    // would. A host takes the text only when there is nothing.
    CEditeurFormule2D::DefautTexte DefautTexteFormule() const { return editeurFormule->DefautTexteFormule(); }
    // Why the formula is no well-formed equation or formula definition; nothing when
    // it is. An empty part of a fraction, power or root that the cause names is framed
    // in red where it stands, until the formula changes.
    CEditeurFormule2D::DefautTexte DefautFormeFormule(bool equation);
    // The first number written with an exponent whose letter and digits spell a notation
    // that `estNotation` knows (2E1 when E1 is one), said with how to write the product.
    CEditeurFormule2D::DefautTexte DefautNombreAvantNotation(
        const std::function<bool(const std::string&)>& estNotation) const {
        return editeurFormule->DefautNombreAvantNotation(estNotation);
    }
    // The red frame of the empty part, in the control's pixels; none when none is shown.
    std::optional<QRect> MarquePartieVide() const;
    static constexpr QRgb kCouleurMarque = 0xFFE00000;
    // A new document element with the typeset drawing of a linear formula text, read as
    // the editor reads a text (a root written sqrt drawn as its sign).
    std::shared_ptr<CElement2D> ElementFormule2D(const std::string& texte) const;
    // The typeset line notation = formula of a definition, the notation drawn as a name.
    std::shared_ptr<CElement2D> ElementDefinition2D(const std::string& notation, const std::string& texteFormule) const;
    int32_t LargeurFormuleAffichee() const { return largeurFormule + 20; }
    int32_t HauteurFormuleAffichee() const { return hauteurFormule + 20; }
    void ScrollImage(int32_t h, int32_t v);
    void SetLargeurMaximumFormule(int32_t w) { largeurMaximumFormule = w; }
    void SetHauteurMaximumFormule(int32_t h) { hauteurMaximumFormule = h; }
    // The Edit commands ("EditCut", "EditCopy", "EditPaste", "EditSelectAll") that apply now.
    std::vector<std::string> Event_EnableMenuItems() const;
    bool _EditCopy_Action();
    bool _EditCut_Action();
    bool _EditPaste_Action();
    bool _EditSelectAll_Action();

    // For the editor.
    void Initialisation(const std::shared_ptr<platform::Group2D>& groupe, CEditeurFormule2D* editeur) override;
    void ImageModifiee(int32_t largeur, int32_t hauteur) override;
    void ActiverCurseur(const std::shared_ptr<CRectangle>& r) override;
    void DesactiverCurseur() override;
    void AfficherSelection(const std::shared_ptr<CRectangle>& r) override;
    void MasquerSelection(const std::shared_ptr<CRectangle>& r) override;
    int32_t GetLargeurMaximumFormule() const override { return largeurMaximumFormule; }
    int32_t GetHauteurMaximumFormule() const override { return hauteurMaximumFormule; }
    void DepassementDimensionsLimitesFormule() override;
    void CopieRefusee(const std::string& cause, const std::string& conseil) override;
    void TopTimer() override;

    CEditeurFormule2D* Editeur() const { return editeurFormule.get(); }
    const CCurseurFormule2D& Curseur() const { return *curseur2D; }
    const CRectSelection2D& Surlignage() const { return *selection2D; }
    const CTimerCurseur2D& Timer() const { return *timerCurseur; }
    int32_t XImage() const { return xImage; }
    int32_t YImage() const { return yImage; }

    QSize sizeHint() const override { return QSize(300, 80); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // The Edit command of a key, or "" when it is none.
    static std::string CommandeEdition(QKeyEvent* e);
    void Rafraichir(const CRectangle& r);
    // Raises FormuleModifiee when the editor redrew its formula since the last call.
    void Signaler();

    std::unique_ptr<CCurseurFormule2D> curseur2D;
    std::unique_ptr<CTimerCurseur2D> timerCurseur;
    std::unique_ptr<CRectSelection2D> selection2D;
    std::unique_ptr<CEditeurFormule2D> editeurFormule;
    std::shared_ptr<platform::Picture> image2D;
    int32_t xImage = 0;
    int32_t yImage = 0;
    bool aLeFocus = false;
    int32_t largeurFormule = 0;
    int32_t hauteurFormule = 0;
    int32_t largeurMaximumFormule = 0;
    int32_t hauteurMaximumFormule = 0;
    bool suivreSouris = false;
    bool modifiee = false;
    // The empty part framed in red, in the formula's coordinates.
    std::optional<CRectangle> partieVideMarquee;
};
