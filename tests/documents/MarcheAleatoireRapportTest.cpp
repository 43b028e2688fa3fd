// A seeded random walk through the report view's real widgets: typing (ASCII and
// beyond, emoji included) into the canvas or the view's focused control, the editing
// keys, the Edit commands as the report window routes them (with random texts on the
// system clipboard), clicks, double clicks, Shift-clicks, wheel turns and drags on
// elements, handles, the empty page and outside it, drags out and drops (whole,
// damaged or foreign data), new and removed pages, new text elements, the format
// palette's controls, the outline, the page controls, the splitter, the scroll bars
// and the view's size. After every step no internal check was reached and the
// document, the selection, the edit and the outline are consistent; now and then the
// report is saved and read back (the copy writes the same bytes) and opened in a new
// view, as "Open" does, or a damaged copy of it is read (and opened when taken).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QImage>
#include <QWheelEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "CanvasDoc2DTestSupport.h"
#include "common/TestSupport.h"
#include "circuit/CPressePapierZandrup.h"
#include "documents/CCurseurTexte.h"
#include "documents/CPageDoc2D.h"
#include "documents/CPlanDoc2D.h"
#include "documents/ModuleEchangeDoc2D.h"
#include "documents/qt/CBoutonOutil.h"
#include "documents/qt/CListBoxPlanDoc2D.h"
#include "documents/qt/CPopupMenuPolice.h"
#include "documents/qt/CPopupMenuTaillePolice.h"
#include "documents/qt/CSelecteurCouleur.h"
#include "documents/qt/PaletteFormatDoc2D.h"
#include "geometry/CPoint.h"
#include "platform/Clipboard.h"
#include "platform/Texte.h"

using namespace doctest2d;
using canvastest::VueEnTest;

namespace {

// A system clipboard of the test's own for the walk, the system's back after it.
class PressePapierEnTest {
public:
    // Both hooks capture this, so the object has to stay where it was built for as long as they
    // are installed. What SetClipboardHooks returns is kept for the destructor to put back.
    PressePapierEnTest() {
        ancien_ = platform::SetClipboardHooks({[this] { return texte; }, [this](const std::string& t) { texte = t; }});
    }
    ~PressePapierEnTest() { platform::SetClipboardHooks(ancien_); }
    // The clipboard's content: the hooks read and write it, and CommandeEdition also sets it
    // directly before a paste.
    std::string texte;

private:
    platform::ClipboardHooks ancien_;
};

// Texts a user may type or put on the clipboard.
const std::vector<std::string> kCaracteres = {"a", "Z", "m", "W",  " ", "1", ".",           "-",
                                              "é", "Ω", "ß", "中", "😀", "€", "\xE2\x80\xAF"};
// Edge cases for typing and pasting: no text, each kind of line end, control bytes, a word of 300
// letters with no space to break at. The explicit length 10 (3 + 1 + 6) keeps the zero byte, where
// a plain literal would stop after "nul".
const std::vector<std::string> kTextesPressePapier = {
    "",
    "x",
    "Hello world",
    "é\rΩ 😀",
    "line one\nline two\r\nline three",
    "\t\ttabs\t",
    std::string(300, 'W'),
    "a very long paragraph of words that will have to wrap over several lines of the frame, and then some more "
    "words so that it also outgrows the page's height when the size is large enough to do so",
    std::string("nul\0inside", 10),
    "\x01\x02\x7F",
    "\r\r\r\r",
    "   ",
};

// One walk over one view at a time. Every random choice is drawn from rng, so adding, removing or
// reordering a draw changes the rest of the walk for every seed. The caller alternates Pas with
// checks of erreurEnregistrement and Incoherence.
class Marche {
public:
    // The internal clipboard is reached through Application() and outlives a walk, so it is
    // emptied first: otherwise a seed would start with what the previous one left. The colour
    // chooser answers by itself, with no colour one time in four, so no step waits for a person.
    explicit Marche(uint32_t graine) : rng(graine) {
        CPressePapierZandrup::Application()->Effacer();
        CSelecteurCouleur::selectColor = [this](platform::Color, QWidget*) -> std::optional<platform::Color> {
            if (Tirage(4) == 0) return std::nullopt;
            return platform::Color(static_cast<uint8_t>(Tirage(256)), static_cast<uint8_t>(Tirage(256)),
                                   static_cast<uint8_t>(Tirage(256)));
        };
        Ouvrir(DocumentDeDepart());
    }
    // The palette and the view go while the walk's hooks still stand. The colour chooser is then
    // reset because its lambda holds this, which is about to end. Deleting a null palette does
    // nothing.
    ~Marche() {
        delete PaletteFormatDoc2D::PaletteOuverte();
        vue.reset();
        CSelecteurCouleur::SelectColorParDefaut();
    }

    // One random step; its name goes to the history.
    void Pas() {
        // The limits are cumulative, so a step's share is the gap to the limit before it: typing
        // has 22 in 100, the mouse 64 - 42 = 22, and Disposition only k = 91. Changing one limit
        // changes the share of the next step too.
        const int k = Tirage(100);
        if (k < 22)
            Taper();
        else if (k < 34)
            ToucheEdition();
        else if (k < 42)
            CommandeEdition();
        else if (k < 64)
            Souris();
        else if (k < 68)
            Pages();
        else if (k < 73)
            Outils();
        else if (k < 83)
            Palette();
        else if (k < 88)
            Plan();
        else if (k < 91)
            Defilement();
        else if (k < 92)
            Disposition();
        else if (k < 95)
            ChampPage();
        else if (k < 96)
            Presse();
        else if (k < 98)
            Depot();
        else
            Enregistrer();
        // Delivers the events the step posted, so that the checks that follow see the view once
        // its deferred work is done.
        QApplication::processEvents();
    }

    // What is wrong with the document and the selection; empty when all holds.
    std::string Incoherence() {
        CDocument2D& d = vue->Doc();
        // Findings are gathered rather than returned at the first one, so a failure shows all that
        // broke together. Each null is reported and then stepped over.
        std::ostringstream o;
        const int32_t n = d.NombreDePages();
        const int32_t courante = vue->Vue().NumeroPageCourante();
        if (n < 1) o << "no page; ";
        if (courante < 1 || courante > n) o << "current page " << courante << " of " << n << "; ";
        int32_t total = 0;
        for (int32_t p = 1; p <= n; ++p) {
            auto page = d.Page(p);
            if (!page) {
                o << "page " << p << " missing; ";
                continue;
            }
            // Counted page by page, to be compared below with the document's own list: an element
            // held by just one of the two makes the totals differ.
            total += static_cast<int32_t>(page->element.size());
            for (const auto& e : page->element) {
                if (!e) {
                    o << "null element on page " << p << "; ";
                    continue;
                }
                // The page number is held twice, by the page's list and by the element itself; a
                // move between pages has to change both.
                if (e->numeroPage != p) o << "element " << e->GetID() << " numbered page " << e->numeroPage << "; ";
                // First half of a two-way check: an element marked selected must be in the
                // selection and on the current page. The loop over the selection below checks the
                // other way.
                if (e->EstSelectionne() && (p != courante || !vue->Canvas()->Selection().Element(e->GetID())))
                    o << "element " << e->GetID() << " marked selected outside the selection; ";
            }
        }
        int32_t titres = 0;
        for (const auto& e : d.Elements().Values())
            if (e && e->EstUnTitre()) ++titres;
        // Equal counts do not suffice: one title missing from the outline and one stale entry in
        // it would cancel out. The loop that follows therefore looks up each outline entry in the
        // report.
        if (titres != d.GetPlan().NombreDeTitres())
            o << titres << " title elements, " << d.GetPlan().NombreDeTitres() << " in the outline; ";
        for (int32_t i = 1; i <= d.GetPlan().NombreDeTitres(); ++i) {
            auto t = d.GetPlan().GetTitre(i);
            if (!t || !d.Elements().Element(t->GetID()) || !t->EstUnTitre())
                o << "outline title " << i << " not in the report; ";
        }
        if (total != d.Elements().Count())
            o << total << " elements on the pages, " << d.Elements().Count() << " listed; ";
        CSelection2D& s = vue->Canvas()->Selection();
        // Selected elements are numbered from 1 to Count(), like pages and outline titles, not
        // from 0.
        for (int k = 1; k <= s.Count(); ++k) {
            auto e = s.ElementNumero(k);
            if (!e || !e->EstSelectionne() || e->numeroPage != courante || !d.Elements().Element(e->GetID()))
                o << "selected element " << k << " not on the current page; ";
        }
        if (vue->Canvas()->EditionEnCours()) {
            auto e = vue->Canvas()->EditeurTexte().ElementEdite();
            if (!e || e->numeroPage != courante || !d.Elements().Element(e->GetID()))
                o << "edited text not on the page; ";
            // The caret may stand after the last character, so the length itself is a valid
            // position: a text of length 3 allows 0, 1, 2 and 3.
            const int32_t p = vue->Vue().CurseurTexte().positionDansTexte;
            if (e && (p < 0 || p > platform::Len(e->GetTexte())))
                o << "caret at " << p << " in a text of " << platform::Len(e->GetTexte()) << "; ";
            // Editing a text and selecting elements exclude each other, so the selection must be
            // empty for as long as an edit runs.
            if (s.Count() > 0) o << "a selection during an edit; ";
            CEditeurTexte2D& editeur = vue->Canvas()->EditeurTexte();
            // The editor holds a text of its own beside the element's; after each step the two
            // must be equal, or what is typed and what is recorded would part.
            if (e && editeur.texte != e->GetTexte()) o << "the editor's text is not the element's; ";
        }
        return o.str();
    }

    // Read by the test to describe a failure. Steps note an action before doing it, so the one
    // that fails is in the list. A step may add several entries (one per key typed) or none, so
    // entries are not step numbers.
    std::vector<std::string> historique;
    // Set by Enregistrer, which has no return value, and empty as long as every save has read back
    // to the same bytes. The test ends the walk once it is filled.
    std::string erreurEnregistrement;

private:
    // Gives 0 to n - 1, both included. n must be at least 1, since the distribution needs its
    // lower bound not to exceed the upper: callers test for empty lists or use std::max(1, ...).
    int Tirage(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    double Entre(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
    // Returns a reference into v, which must not be empty and must outlive the use made of the
    // result.
    template <typename T>
    const T& Parmi(const std::vector<T>& v) {
        return v[static_cast<size_t>(Tirage(static_cast<int>(v.size())))];
    }
    void Noter(const std::string& s) { historique.push_back(s); }

    // Page sizes run from 100 x 50 to 2000 x 10000, the same limits Enregistrer puts on a damaged
    // copy before opening it. The smallest are smaller than the elements placed on them.
    std::shared_ptr<CDocument2D> DocumentDeDepart() {
        static const std::vector<std::pair<int32_t, int32_t>> tailles = {
            {100, 50}, {120, 90}, {300, 300}, {400, 450}, {500, 600}, {600, 750}, {2000, 10000}};
        const auto [largeur, hauteur] = Parmi(tailles);
        auto d = std::make_shared<CDocument2D>(largeur, hauteur);
        CEditeurTexte2D editeur;
        if (auto t = editeur.CreerElementTexte("A first text on the page.", 200, 200, nullptr)) {
            t->DeplacerDe(20, 20);
            d->AjouterElementTexte(t, 1);
        }
        if (auto t = editeur.CreerElementTexte("Title", 150, 100, nullptr)) {
            t->DeplacerDe(40, 120);
            // The text enters the outline only once the page has taken it, so that the outline
            // never names a title the report lacks, which Incoherence would report.
            if (d->AjouterElementTexte(t, 1)) d->AjouterTitre(t, 1);
        }
        CPoint p(60, 200);
        // The result is not looked at: at (60, 200) the picture starts below the bottom of a 100 x
        // 50 page, and the walk goes on whether or not it was added.
        d->AjouterElement(Element(0, 0, 80, 50), p, 1);
        return d;
    }

    // The palette may stay open after the view it acts on is gone, as after the
    // report window is closed.
    void Ouvrir(std::shared_ptr<CDocument2D> d) {
        if (Tirage(2)) delete PaletteFormatDoc2D::PaletteOuverte();
        // The old view is destroyed before the new one is built. With the assignment alone,
        // make_unique would run first and two views would exist for a moment.
        vue.reset();
        vue = std::make_unique<VueEnTest>(std::move(d), ConteneurDoc2D::kRapport, 700, 600);
        vue->ticksParPression = 30;
        // A drag out of the canvas comes back as a drop at a random place of it.
        vue->Canvas()->executerDrag = [this](QDrag& drag) {
            // A drag with no data leaves the payload kept from an earlier one in place.
            if (!drag.mimeData()) return;
            // The bytes are kept before it is decided whether the drag is dropped, so Depot can
            // use them later either way. A drag that lacks the type drawn gives empty bytes, which
            // Depot replaces with random ones.
            chargeConnue =
                drag.mimeData()
                    ->data(Tirage(2) ? ModuleEchangeDoc2D::kTypeElementsPlaces : ModuleEchangeDoc2D::kTypeElement)
                    .toStdString();
            if (Tirage(2) == 0) return;
            const QPoint p = PointEcran(Point());
            vue->Canvas()->Event_DropObject(*drag.mimeData(), p.x(), p.y());
        };
    }

    // ---- points ----

    struct P {
        double x, y;
    };
    // In page coordinates. Of ten draws, four aim at an element, four at anywhere on the page, and
    // two at the page widened by 60 on each side: for a width of 500, x runs from -60 to 560. On a
    // page with no element the first four fall through to the whole page.
    P Point() {
        CDocument2D& d = vue->Doc();
        const double W = d.LargeurDesPages(), H = d.HauteurDesPages();
        auto page = d.Page(vue->Vue().NumeroPageCourante());
        const int k = Tirage(10);
        if (k < 4 && page && !page->element.empty()) {
            const auto& e = Parmi(page->element);
            if (Tirage(2) == 0)
                return {Entre(e->Gauche(), e->Gauche() + e->Largeur()), Entre(e->Haut(), e->Haut() + e->Hauteur())};
            // A handle: one of the corners.
            const double x = Tirage(2) ? e->Gauche() + 2 : e->Gauche() + e->Largeur() - 2;
            // x and y are drawn apart, so all four corners come up, 2 units inside the frame. An
            // element at (60, 200) of 80 x 50 gives x = 62 or 138 and y = 202 or 248.
            const double y = Tirage(2) ? e->Haut() + 2 : e->Haut() + e->Hauteur() - 2;
            return {x, y};
        }
        if (k < 8) return {Entre(0, W), Entre(0, H)};
        return {Entre(-60, W + 60), Entre(-60, H + 60)};
    }
    // Page coordinates to canvas pixels, which Qt's mouse, wheel and drop events need;
    // vue->Cliquer and the like are given page coordinates instead.
    QPoint PointEcran(P p) { return vue->Ecran(p.x, p.y); }

    // ---- steps ----

    // Keys go to the canvas, or to whichever control of the view has the focus.
    QWidget* Cible() {
        QWidget* f = QApplication::focusWidget();
        // The focus may be nowhere, or in another window such as the palette; then the key goes to
        // the canvas. isAncestorOf is false for the widget itself, hence the separate comparison
        // with the view.
        if (Tirage(2) && f && (f == &vue->Vue() || vue->Vue().isAncestorOf(f))) return f;
        return vue->Canvas();
    }

    void Taper() {
        // One time in five a long run of 20 to 79 keys, enough to make lines wrap; otherwise 1 to
        // 4.
        const int n = Tirage(5) == 0 ? 20 + Tirage(60) : 1 + Tirage(4);
        for (int i = 0; i < n; ++i) {
            const std::string c = Tirage(12) == 0 ? std::string("\r") : Parmi(kCaracteres);
            // Alt for one key in ten, Control for one in ten of the others, so 81 in 100 come with
            // no modifier.
            const Qt::KeyboardModifiers m =
                Tirage(10) == 0 ? Qt::AltModifier : (Tirage(10) == 0 ? Qt::ControlModifier : Qt::NoModifier);
            Noter("type " + c + (m == Qt::NoModifier ? "" : " with a modifier"));
            // Built by hand because many of the characters have no key of their own: the key code
            // is 0 and the character travels only in the event's text, read from UTF-8. Return
            // alone has both a code and a text.
            QKeyEvent appui(QEvent::KeyPress, c == "\r" ? Qt::Key_Return : 0, m, QString::fromStdString(c));
            // Chosen anew for each key, since the key before may have moved the focus; press and
            // release of one key still go to the same widget.
            QWidget* cible = Cible();
            QApplication::sendEvent(cible, &appui);
            QKeyEvent relache(QEvent::KeyRelease, c == "\r" ? Qt::Key_Return : 0, m, QString::fromStdString(c));
            QApplication::sendEvent(cible, &relache);
        }
    }

    void ToucheEdition() {
        static const std::vector<std::pair<Qt::Key, const char*>> touches = {
            {Qt::Key_Return, "Return"},       {Qt::Key_Enter, "Enter"},   {Qt::Key_Tab, "Tab"},
            {Qt::Key_Backspace, "Backspace"}, {Qt::Key_Delete, "Delete"}, {Qt::Key_Left, "Left"},
            {Qt::Key_Right, "Right"},         {Qt::Key_Up, "Up"},         {Qt::Key_Down, "Down"},
            {Qt::Key_Home, "Home"},           {Qt::Key_End, "End"},
        };
        const auto& [touche, nom] = Parmi(touches);
        const bool maj = Tirage(3) == 0;
        Noter(std::string(maj ? "Shift-" : "") + nom);
        QTest::keyClick(Cible(), touche, maj ? Qt::ShiftModifier : Qt::NoModifier);
    }

    // The Edit commands as the report window routes them, each only when enabled.
    void CommandeEdition() {
        // Read once, before the command. A command that is not enabled does nothing, yet its name
        // is still in the history.
        const auto actifs = vue->Vue().Event_EnableMenuItems();
        auto actif = [&](const char* nom) { return std::find(actifs.begin(), actifs.end(), nom) != actifs.end(); };
        CCanvasDoc2D* c = vue->Canvas();
        switch (Tirage(5)) {
        case 0:
            Noter("Select All");
            if (actif("EditSelectAll")) c->_EditSelectAll_Action();
            break;
        case 1:
            Noter("Cut");
            if (actif("EditCut")) c->_EditCut_Action();
            break;
        case 2:
            Noter("Copy");
            // The canvas is asked first, and the view gets the command only when the canvas
            // returns false. Paste takes the same route; Select All and Cut go to the canvas
            // alone.
            if (actif("EditCopy") && !c->_EditCopy_Action()) vue->Vue()._EditCopy_Action();
            break;
        case 3:
            Noter("Paste");
            if (actif("EditPaste") && !c->_EditPaste_Action()) vue->Vue()._EditPaste_Action();
            break;
        default: {
            // The text is replaced even when Paste is not enabled, and stays for later Paste
            // steps.
            presse.texte = Parmi(kTextesPressePapier);
            Noter("clipboard text of " + std::to_string(presse.texte.size()) + " bytes, then Paste");
            if (actif("EditPaste") && !c->_EditPaste_Action()) vue->Vue()._EditPaste_Action();
            break;
        }
        }
    }

    void Souris() {
        // No modifier is listed twice, so it comes two times in five and each other choice once in
        // five.
        const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::AltModifier,
                                              Qt::ControlModifier | Qt::AltModifier};
        const Qt::KeyboardModifiers m = mods[Tirage(5)];
        const P a = Point();
        std::ostringstream o;
        o << "(" << a.x << "," << a.y << ") mods " << m.toInt();
        switch (Tirage(6)) {
        case 4: {
            Noter("wheel " + o.str());
            const QPoint e = PointEcran(a);
            // An angle of 120 is one notch of a usual wheel, here up or down. The event needs the
            // place both in the canvas and on the screen.
            QWheelEvent w(QPointF(e), vue->Canvas()->mapToGlobal(QPointF(e)), QPoint(),
                          QPoint(0, Tirage(2) ? 120 : -120), Qt::NoButton, m, Qt::NoScrollPhase, false);
            QApplication::sendEvent(vue->Canvas(), &w);
            break;
        }
        case 5:
            Noter("right click " + o.str());
            QTest::mouseClick(vue->Canvas(), Qt::RightButton, m, PointEcran(a));
            break;
        case 0:
            Noter("click " + o.str());
            vue->Cliquer(a.x, a.y, m);
            break;
        case 1: {
            Noter("double click " + o.str());
            vue->Cliquer(a.x, a.y, m);
            const int32_t avant = vue->ticksParPression;
            // The second click follows after 0 to kTicksDoublePression - 1 ticks, short enough to
            // pair with the first. The former value is put back so that later clicks keep their
            // usual spacing.
            vue->ticksParPression = Tirage(CCanvasDoc2D::kTicksDoublePression);
            vue->Cliquer(a.x, a.y, m);
            vue->ticksParPression = avant;
            break;
        }
        default: {
            const P b = Point();
            std::ostringstream q;
            q << " to (" << b.x << "," << b.y << ")";
            Noter("drag " + o.str() + q.str());
            vue->Presser(a.x, a.y, m);
            const int pas = 1 + Tirage(4);
            // Evenly spaced moves, the last exactly on b, where the button is then released: from
            // x = 10 to 50 in 4 moves gives 20, 30, 40, 50. The division is done in double, so
            // short drags keep their fractions.
            for (int i = 1; i <= pas; ++i) vue->Glisser(a.x + (b.x - a.x) * i / pas, a.y + (b.y - a.y) * i / pas);
            vue->Relacher(b.x, b.y);
            break;
        }
        }
    }

    void Pages() {
        ConteneurDoc2D& v = vue->Vue();
        switch (Tirage(4)) {
        case 0:
            Noter("new page");
            v.NouvellePage();
            break;
        case 1:
            Noter("remove page");
            // The last page is never asked to go: the report must keep at least one, as
            // Incoherence checks.
            if (v.Document().NombreDePages() > 1) v.SupprimerPageCourante();
            break;
        default: {
            const int i = Tirage(2);
            Noter(i ? "next page" : "previous page");
            // 0 is the button for the previous page and 1 for the next; with no such button the
            // step only leaves its note.
            if (v.BoutonPage(i)) QTest::mouseClick(v.BoutonPage(i), Qt::LeftButton);
            break;
        }
        }
    }

    void Outils() {
        ConteneurDoc2D& v = vue->Vue();
        // The selection tool has three draws in six, the text tool two and the format button one.
        switch (Tirage(6)) {
        case 0:
        case 4:
        case 5:
            Noter("selection tool");
            QTest::mouseClick(v.BoutonOutil(0), Qt::LeftButton);
            break;
        case 1:
        case 2: {
            Noter("text tool, then a click");
            QTest::mouseClick(v.BoutonOutil(1), Qt::LeftButton);
            const P a = Point();
            vue->Cliquer(a.x, a.y);
            break;
        }
        default:
            Noter("format button");
            QTest::mouseClick(v.BoutonFormat(), Qt::LeftButton);
            break;
        }
    }

    void Palette() {
        // Looked up at each step and never kept, as the palette may have been closed by a step or
        // deleted by Ouvrir. With none open, this step only asks for one, and later steps use its
        // controls.
        PaletteFormatDoc2D* p = PaletteFormatDoc2D::PaletteOuverte();
        if (!p) {
            Noter("format button");
            QTest::mouseClick(vue->Vue().BoutonFormat(), Qt::LeftButton);
            return;
        }
        // Clicks near the left edge, on the box itself. The default place is the widget's centre,
        // which in a wide check box can lie past the label, where a click changes nothing.
        auto cocher = [](QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2)); };
        auto menu = [&](QComboBox* m) {
            // Sets the choice without opening the list. An empty menu is skipped, since Tirage
            // needs at least 1; drawing the entry already shown changes nothing.
            if (m->isEnabled() && m->count() > 0) m->setCurrentIndex(Tirage(m->count()));
        };
        auto couleur = [](CSelecteurCouleur* s) {
            if (s->isEnabled()) QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() / 2, s->height() / 2));
        };
        switch (Tirage(14)) {
        case 0:
            Noter("font");
            menu(p->PopupMenuPolice);
            break;
        case 1:
        case 2:
            Noter("size");
            menu(p->PopupMenuTaillePolice);
            break;
        case 3:
            Noter("alignment");
            menu(p->PopupMenuAlignement);
            break;
        case 4:
            Noter("bold");
            cocher(p->CheckBoxGras);
            break;
        case 5:
            Noter("italic");
            cocher(p->CheckBoxItalique);
            break;
        case 6:
            Noter("underline");
            cocher(p->CheckBoxSouligne);
            break;
        case 7:
            Noter("title");
            cocher(p->CheckBoxTitre);
            break;
        case 8:
            Noter("level down");
            QTest::mouseClick(p->BevelButtonNiveauInferieur, Qt::LeftButton);
            break;
        case 9:
            Noter("level up");
            QTest::mouseClick(p->BevelButtonNiveauSuperieur, Qt::LeftButton);
            break;
        case 10:
            Noter("text colour");
            couleur(p->selecteurCouleurTexte);
            break;
        case 11:
            Noter("element colours, transparency");
            // Transparency comes half the time, the element's background and border colours a
            // quarter each.
            Tirage(2) ? couleur(Tirage(2) ? p->selecteurCouleurFondElement : p->selecteurCouleurBordElement)
                      : cocher(p->CheckBoxTransparence);
            break;
        case 12:
            Noter("page colours");
            couleur(Tirage(2) ? p->selecteurCouleurFondPage : p->selecteurCouleurBordPage);
            break;
        default:
            Noter("close the palette");
            p->close();
            break;
        }
    }

    void Plan() {
        ConteneurDoc2D& v = vue->Vue();
        // A hidden outline can only be shown; a shown one is hidden one time in four, and its rows
        // are used otherwise.
        if (Tirage(4) == 0 || !v.PlanAffiche()) {
            Noter("outline button");
            QTest::mouseClick(v.BoutonPlan(), Qt::LeftButton);
            return;
        }
        CListBoxPlanDoc2D* l = v.ListBoxPlan();
        if (!l || l->count() == 0) return;
        const int r = Tirage(l->count());
        // The rectangle is in the viewport's coordinates, so the clicks below go to viewport() and
        // not to the list.
        const QRect rect = l->visualItemRect(l->item(r));
        // One time in three the click falls in the first kMarge + 40 pixels of the row, the left
        // margin and what follows it; otherwise anywhere along its width. std::max keeps the draw
        // valid for a row with no width.
        const int x = Tirage(3) == 0 ? rect.left() + Tirage(CListBoxPlanDoc2D::kMarge + 40)
                                     : rect.left() + Tirage(std::max(1, rect.width()));
        const QPoint a(x, rect.center().y());
        Noter("outline row " + std::to_string(r) + " at " + std::to_string(x));
        if (Tirage(4) == 0)
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, a);
        else
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, a);
    }

    void Defilement() {
        QScrollBar* b = Tirage(2) ? vue->Vue().ScrollBarDocV() : vue->Vue().ScrollBarDocH();
        if (!b) return;
        // Both ends of the range can be drawn: for 0 to 50 the draw is among 51 values. A bar with
        // nothing to scroll gives its minimum.
        const int valeur = b->minimum() + Tirage(std::max(1, b->maximum() - b->minimum() + 1));
        Noter("scroll to " + std::to_string(valeur));
        b->setValue(valeur);
    }

    // The window resized, or the splitter beside the outline dragged.
    void Disposition() {
        ConteneurDoc2D& v = vue->Vue();
        QWidget* s = v.SeparateurVerticalDoc();
        if (Tirage(2) && s && s->isVisible()) {
            // From -200 to 200 pixels, so the splitter is also pulled further than the room on
            // either side may allow.
            const int dx = Tirage(401) - 200;
            Noter("splitter by " + std::to_string(dx));
            const QPoint a(s->width() / 2, s->height() / 2);
            QTest::mousePress(s, Qt::LeftButton, {}, a);
            // A move has no button as its cause but carries the left one as held, which is what
            // marks it as a drag; hence an event built by hand between press and release.
            QMouseEvent e(QEvent::MouseMove, QPointF(a + QPoint(dx, 0)), s->mapToGlobal(QPointF(a + QPoint(dx, 0))),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(s, &e);
            QTest::mouseRelease(s, Qt::LeftButton, {}, a + QPoint(dx, 0));
            return;
        }
        const int l = 150 + Tirage(900), h = 100 + Tirage(800);
        Noter("view resized to " + std::to_string(l) + "x" + std::to_string(h));
        v.resize(l, h);
    }

    void ChampPage() {
        QLineEdit* champ = vue->Vue().EditFieldNumeroPage();
        if (!champ) return;
        // Pages that may exist, numbers below and above the range, text that is no number,
        // nothing, and 2147483648, one more than a 32-bit signed page number can hold.
        static const std::vector<std::string> textes = {"1", "2", "0", "99", "-1", "x", "", "2147483648"};
        const std::string t = Parmi(textes);
        Noter("page field " + t);
        // Selecting all and pressing Backspace clears the field first, so the text typed stands
        // alone. With the empty text, Return is pressed in an empty field.
        champ->selectAll();
        QTest::keyClick(champ, Qt::Key_Backspace);
        QTest::keyClicks(champ, QString::fromStdString(t));
        QTest::keyClick(champ, Qt::Key_Return);
    }

    // The internal clipboard as another window leaves it: a component's text or nothing.
    void Presse() {
        // This clipboard is apart from the system one in presse: what is stored here stays for
        // later Paste steps until something replaces or empties it.
        if (Tirage(2)) {
            Noter("component properties on the clipboard");
            CPressePapierZandrup::Application()->StockerProprietesComposant(Parmi(kTextesPressePapier));
        } else {
            Noter("clipboard emptied");
            CPressePapierZandrup::Application()->Effacer();
        }
    }

    // A drop from outside: a payload dragged out earlier, whole, cut or altered, random
    // bytes in our types, a text or a picture.
    void Depot() {
        auto* donnees = new QMimeData;
        std::string octets = chargeConnue;
        // With a payload known, random bytes come one time in three; a cut, an altered and a whole
        // payload share the rest equally, two in nine each. With none known, the bytes are always
        // random, from 0 to 199 of them.
        if (octets.empty() || Tirage(3) == 0) {
            octets.clear();
            for (int i = Tirage(200); i > 0; --i) octets += static_cast<char>(Tirage(256));
        } else if (Tirage(3) == 0) {
            // The length kept runs from 0 to the full size, so a cut can also leave nothing or
            // everything.
            octets = octets.substr(0, static_cast<size_t>(Tirage(static_cast<int>(octets.size()) + 1)));
        } else if (Tirage(2) == 0) {
            octets[static_cast<size_t>(Tirage(static_cast<int>(octets.size())))] = static_cast<char>(Tirage(256));
        }
        switch (Tirage(4)) {
        case 0: donnees->setData(ModuleEchangeDoc2D::kTypeElementsPlaces, QByteArray::fromStdString(octets)); break;
        case 1: donnees->setData(ModuleEchangeDoc2D::kTypeElement, QByteArray::fromStdString(octets)); break;
        case 2: donnees->setText(QString::fromStdString(Parmi(kTextesPressePapier))); break;
        default: {
            QImage image(1 + Tirage(900), 1 + Tirage(900), QImage::Format_RGB32);
            image.fill(Qt::blue);
            donnees->setImageData(image);
            break;
        }
        }
        // The byte count is that of the payload prepared above, even when a text or a picture is
        // dropped in its place; the formats tell which it was.
        Noter("drop of " + donnees->formats().join(",").toStdString() + ", " + std::to_string(octets.size()) +
              " bytes");
        QDropEvent depot(QPointF(PointEcran(Point())), Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
        // sendEvent returns once the drop is handled. The event does not own its data, so the data
        // is deleted only afterwards.
        QApplication::sendEvent(vue->Canvas(), &depot);
        delete donnees;
    }

    // Save as the report window does, read back, and sometimes open the copy.
    void Enregistrer() {
        Noter("save");
        // Empties the selection in the live view too, so the walk goes on from here with nothing
        // selected.
        vue->Canvas()->ViderLaSelection();
        const std::string octets = Enregistrement(vue->Doc());
        auto relu = ModuleDocuments::LireDocument(octets);
        if (!relu) {
            erreurEnregistrement = "the saved report does not read back";
            return;
        }
        // Comparing bytes covers everything the record holds, with no list of fields to keep up to
        // date: whatever is lost or changed in reading shows up when written again.
        if (Enregistrement(*relu) != octets) {
            erreurEnregistrement = "the report read back writes other bytes";
            return;
        }
        switch (Tirage(3)) {
        case 0:
            Noter("reopen");
            // From here the walk goes on with the report that was read, so a fault in reading can
            // also show in later steps.
            Ouvrir(relu);
            break;
        case 1: {
            // A damaged copy of the file: refused whole, or read into a report that
            // opens like any other when its page size is one a view takes.
            std::string abime = octets;
            // One to three changes, each a byte replaced, 1 to 8 bytes removed or 1 to 4 copies of
            // a byte inserted. The loop stops once nothing is left, as there would be no position
            // to draw. A removal that runs past the end stops there.
            for (int i = 1 + Tirage(3); i > 0 && !abime.empty(); --i) {
                const size_t k = static_cast<size_t>(Tirage(static_cast<int>(abime.size())));
                switch (Tirage(3)) {
                case 0: abime[k] = static_cast<char>(Tirage(256)); break;
                case 1: abime.erase(k, static_cast<size_t>(1 + Tirage(8))); break;
                default: abime.insert(k, static_cast<size_t>(1 + Tirage(4)), static_cast<char>(Tirage(256))); break;
                }
            }
            Noter("read a damaged copy");
            auto d = ModuleDocuments::LireDocument(abime);
            // A null result means the copy was refused, which is a valid outcome. The limits are
            // the extremes of DocumentDeDepart's sizes; a report outside them has been read but is
            // not opened.
            if (d && d->LargeurDesPages() >= 100 && d->LargeurDesPages() <= 2000 && d->HauteurDesPages() >= 50 &&
                d->HauteurDesPages() <= 10000 && d->NombreDePages() >= 1) {
                Noter("open the damaged copy");
                Ouvrir(d);
            }
            break;
        }
        default: break;
        }
    }

    std::mt19937 rng;
    // Bytes of the last drag out, kept across Ouvrir, so data from one report can be dropped into
    // another.
    std::string chargeConnue;
    PressePapierEnTest presse;
    // Declared last, so it is built after the generator and the clipboard it works with and would
    // be destroyed before them.
    std::unique_ptr<VueEnTest> vue;
};

class MarcheAleatoireRapportTest : public ::testing::Test {
protected:
    void SetUp() override { Installer(); }
};

// The last 12 entries: with 20 the loop starts at 8. The size is tested before the subtraction
// because it is unsigned, and 5 - 12 would wrap to a huge index.
std::string Fin(const std::vector<std::string>& h) {
    std::string s;
    for (size_t i = h.size() > 12 ? h.size() - 12 : 0; i < h.size(); ++i) s += "\n  " + h[i];
    return s;
}

TEST_F(MarcheAleatoireRapportTest, NoInputReachesAnInternalCheckAndTheReportStaysConsistent) {
    // At most 60 x 150 = 9000 steps. The seed is the whole input of a walk, so the seed named in a
    // failure is enough to run it again.
    constexpr uint32_t kGraines = 60;
    constexpr int kPas = 150;
    for (uint32_t graine = 1; graine <= kGraines; ++graine) {
        std::string echec;
        {
            // The inner block ends the walk, and with it the view and the hooks, before the
            // assertion below can leave the test; echec is declared outside so as to outlive it.
            Marche m(graine);
            for (int pas = 0; pas < kPas && echec.empty(); ++pas) {
                // Runs the step and gives the code of the internal check it reached, or "none".
                // The document is examined only when no check was reached and no save failed, so
                // the first cause is the one reported.
                const std::string code = testsupport::CodeEchec([&] { m.Pas(); });
                if (code != "none")
                    echec = "internal check " + code;
                else if (!m.erreurEnregistrement.empty())
                    echec = m.erreurEnregistrement;
                else if (const std::string i = m.Incoherence(); !i.empty())
                    echec = i;
                if (!echec.empty())
                    echec = "step " + std::to_string(pas) + ": " + echec + "; last steps:" + Fin(m.historique);
            }
        }
        // The first seed to fail ends the test, since ASSERT returns from it; the seeds after it
        // are not run.
        ASSERT_TRUE(echec.empty()) << "seed " << graine << ", " << echec;
    }
}

}   // namespace
