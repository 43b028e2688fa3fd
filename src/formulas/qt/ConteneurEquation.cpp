/*
 * Runs the panel in which an equation is typed, completed from two insertion menus and submitted
 * to a checker, whose verdict appears in a text field. The editor reports its size, scrolling,
 * refusals and changes through callbacks set in the constructor, and the scroll bars send their
 * positions back to it. While a check runs, verificationEnCours blocks input to the editor, and
 * requests to activate, deactivate or close the panel are noted and carried out after the verdict.
 * Passing messages borrow the result field and give its text back when their cause has ended.
 */
#include "formulas/qt/ConteneurEquation.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTimer>

#include "algebra/CListeLitteraux.h"
#include "algebra/ModuleExpAlgNotationsTexte.h"
#include "analysis/CCircuit.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPilote.h"
#include "editor/CBoutonPalette.h"
#include "formulas/CCorrection.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "platform/Beep.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

namespace {

// The panel size for which DisposerControles is written; it spreads any extra width over the
// controls.
constexpr int kLargeurDessin = 410;
constexpr int kHauteurDessin = 280;
// The marker is the character U+00A9 in UTF-8, the same one that the code-point loops below write
// and test as 0xA9.
const char* const kMarqueur = "\xC2\xA9";

// The pictures of the check mark, the help symbol and the eraser, on white.
QPixmap ImageBouton(int genre) {
    // The genre codes are 0 for the check mark, 1 for help and any other value, 2 in this panel,
    // for the eraser. NouveauBouton and ImageEtat take the same codes.
    QPixmap p(30, 30);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing, true);
    switch (genre) {
    case 0: {  // check mark
        QPainterPath c;
        c.moveTo(6, 16);
        c.lineTo(12, 23);
        c.lineTo(25, 7);
        g.setPen(QPen(QColor(0, 140, 40), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPath(c);
        break;
    }
    case 1: {  // help symbol
        g.setPen(QPen(QColor(40, 80, 160), 2));
        g.drawEllipse(QRectF(4, 4, 22, 22));
        QFont f = g.font();
        f.setBold(true);
        f.setPixelSize(16);
        g.setFont(f);
        g.drawText(QRect(4, 4, 22, 22), Qt::AlignCenter, "?");
        break;
    }
    default: {  // eraser
        // With the origin moved to the middle and the axes turned, the eraser is two upright
        // rectangles that meet at x = 3 and together span -11 to 11.
        g.translate(15, 15);
        g.rotate(-35);
        g.setPen(QPen(QColor(90, 90, 90), 1.2));
        g.setBrush(QColor(240, 150, 160));
        g.drawRect(QRectF(-11, -5, 14, 10));
        g.setBrush(QColor(150, 170, 230));
        g.drawRect(QRectF(3, -5, 8, 10));
        break;
    }
    }
    return p;
}

// The picture of a disabled button: the same, faded.
QPixmap ImageEtat(int genre, bool actif) {
    const QPixmap image = ImageBouton(genre);
    if (actif) return image;
    QPixmap p(image.size());
    p.fill(Qt::white);
    QPainter g(&p);
    g.setOpacity(0.3);
    g.drawPixmap(0, 0, image);
    return p;
}

// The picture and the enabled state are set from the same flag. ActiverControles has to keep the
// two in step afterwards.
CBoutonPalette* NouveauBouton(QWidget* parent, int genre, int x, int y, const char* aide, bool actif) {
    auto* b = new CBoutonPalette(parent);
    b->comportement = 0;
    b->Event_Open();
    b->setFixedSize(30, 30);
    b->SetImage(ImageEtat(genre, actif));
    b->move(x, y);
    b->setToolTip(aide);
    b->setEnabled(actif);
    return b;
}

// Tells whether a character can belong to a notation, for the test of its neighbours in
// MarquerNotations. Characters beyond ASCII count, so a Greek or accented letter does, but the
// marker is excluded first because 0xA9 would otherwise pass as one of them.
bool EstAlphanumerique(char32_t c) {
    if (c == 0xA9) return false;
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c > 0x7F;
}

} // namespace

// ----------------------------------------------------------------- insertion buttons

ConteneurEquation::boutonMenuInsertion::boutonMenuInsertion(int32_t i, QWidget* parent)
    : QToolButton(parent), index(i) {
    // Without focus of its own, the button leaves the caret in the editor when it is clicked.
    setFocusPolicy(Qt::NoFocus);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);
    menu = new QMenu(this);
    setMenu(menu);
    QObject::connect(menu, &QMenu::triggered, this, [this](QAction* a) {
        // Action is tested at each choice because the panel assigns it only after construction. It
        // receives the button's index and the text of the chosen entry.
        if (Action) Action(index, a->text().toStdString());
    });
}

void ConteneurEquation::boutonMenuInsertion::AjouterLigne(const std::string& texte) {
    menu->addAction(QString::fromStdString(texte));
}

void ConteneurEquation::boutonMenuInsertion::ViderMenu() { menu->clear(); }

// ----------------------------------------------------------------- the panel

ConteneurEquation::ConteneurEquation(CVerificateurEquation& verificateur, QWidget* parent)
    : CConteneurInstrument(parent) {
    // Set first, because ResultatAffiche, called further down, reads the checker through this
    // pointer.
    instrument = &verificateur;
    // Qt holds back the resize event of a hidden widget until it is shown. Staying hidden until
    // the last line keeps resizeEvent from running while the controls it places do not exist yet.
    hide();
    resize(kLargeurDessin, kHauteurDessin);
    QFont police(QString::fromStdString(App::Police().empty() ? "Arial" : App::Police()));
    police.setPixelSize(App::TaillePolice() > 0 ? App::TaillePolice() : 12);

    StaticTextEquation = new QLabel("Equation", this);
    StaticTextEquation->setObjectName("StaticTextEquation");
    StaticTextEquation->setAlignment(Qt::AlignCenter);
    StaticTextEquation->setFont(police);

    canvasEditeurFormule = new CCanvasEditeurFormule2D(this);
    canvasEditeurFormule->setObjectName("canvasEditeurFormule");
    canvasEditeurFormule->AjustementScrollBars = [this](int32_t w, int32_t h) {
        canvasEditeurFormule_AjustementScrollBars(w, h);
    };
    canvasEditeurFormule->ScrollHorizontalEn = [this](int32_t x) { canvasEditeurFormule_ScrollHorizontalEn(x); };
    canvasEditeurFormule->ScrollVerticalEn = [this](int32_t y) { canvasEditeurFormule_ScrollVerticalEn(y); };
    canvasEditeurFormule->FormuleTropLongue = [this] { canvasEditeurFormule_FormuleTropLongue(); };
    canvasEditeurFormule->FormuleNonCopiee = [this](const std::string& cause, const std::string& conseil) {
        canvasEditeurFormule_FormuleNonCopiee(cause, conseil);
    };
    canvasEditeurFormule->FormuleCopiee = [this] { canvasEditeurFormule_FormuleCopiee(); };
    canvasEditeurFormule->FormuleModifiee = [this] { canvasEditeurFormule_FormuleModifiee(); };
    // The filter lets the panel hold back keys and mouse events meant for the editor during a
    // check.
    canvasEditeurFormule->installEventFilter(this);

    auto barre = [this](Qt::Orientation o, const char* nom) {
        auto* b = new QScrollBar(o, this);
        b->setObjectName(nom);
        b->setRange(0, 100);
        b->setValue(0);
        b->setSingleStep(1);
        b->setPageStep(20);
        // A dragged slider reports its value only on release, so the formula does not move during
        // the drag.
        b->setTracking(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        QObject::connect(b, &QScrollBar::valueChanged, this, [this] { ScrollBarFormule_ValueChanged(); });
        return b;
    };
    ScrollBarFormuleV = barre(Qt::Vertical, "ScrollBarFormuleV");
    ScrollBarFormuleH = barre(Qt::Horizontal, "ScrollBarFormuleH");

    EditFieldResultat = new QPlainTextEdit(this);
    EditFieldResultat->setObjectName("EditFieldResultat");
    EditFieldResultat->setReadOnly(true);
    EditFieldResultat->setFrameShape(QFrame::NoFrame);
    EditFieldResultat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditFieldResultat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditFieldResultat->setFocusPolicy(Qt::NoFocus);
    EditFieldResultat->setFont(police);
    QPalette pal = EditFieldResultat->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    EditFieldResultat->setPalette(pal);
    EditFieldResultat->setPlainText(
        "- type an equation in the box above.\n- use the keyboard arrow keys to move the cursor.\n"
        "- check to see if the equation is correct by clicking the check mark symbol");

    // The check and eraser buttons start disabled, like the two menus, until Activation enables
    // them. Help is available from the start.
    boutonVerificationEquation = NouveauBouton(this, 0, 264, 34, "Verify equation", false);
    boutonVerificationEquation->setObjectName("boutonVerificationEquation");
    boutonAideEquation = NouveauBouton(this, 1, 203, 34, "Help", true);
    boutonAideEquation->setObjectName("boutonAideEquation");
    boutonGommeEquation = NouveauBouton(this, 2, 142, 34, "Erase equation", false);
    boutonGommeEquation->setObjectName("boutonGommeEquation");
    boutonVerificationEquation->Action = [this] { boutonVerificationEquation_Action(); };
    boutonAideEquation->Action = [this] { boutonAideEquation_Action(); };
    boutonGommeEquation->Action = [this] { boutonGommeEquation_Action(); };

    const char* legendes[2] = {"var", "op"};
    const char* aides[2] = {"Insert a variable", "Insert an operator"};
    // Button 0 holds the variables and button 1 the operators; boutonMenuInsertion_Action tells
    // them apart by this index.
    for (int32_t k = 0; k < 2; ++k) {
        auto* b = new boutonMenuInsertion(k, this);
        b->setObjectName(k == 0 ? "boutonMenuInsertion0" : "boutonMenuInsertion1");
        b->setText(legendes[k]);
        b->setToolTip(aides[k]);
        b->setGeometry(k == 0 ? 15 : 68, 37, 39, 22);
        b->setEnabled(false);
        b->Action = [this](int32_t i, const std::string& l) { boutonMenuInsertion_Action(i, l); };
        boutonMenu[k] = b;
    }

    // The panel's own opening.
    caseFermetureVisible = true;
    aUneBarreDeTitre = true;
    if (!ResultatAffiche()) {
        // Without a result field the editor takes over its room: it grows from 95 to 190 pixels,
        // and the horizontal bar moves from y = 164 to 259, still inside the panel's 280.
        hauteurCedee = 95;
        EditFieldResultat->hide();
        boutonVerificationEquation->hide();
        boutonAideEquation->hide();
    }
    // The operators do not depend on the circuit, so this menu is filled once, while Activation
    // refills the menu of variables.
    for (const auto& o : platform::Split(kOperateurs, ",")) {
        boutonMenu[1]->AjouterLigne(o);
        platform::Cede();
    }
    DisposerControles();
    canvasEditeurFormule->setFocus();
    show();
}

ConteneurEquation::~ConteneurEquation() = default;

// Gives nullptr when no instrument is attached or when it is no checker, so callers test the
// result.
CVerificateurEquation* ConteneurEquation::Verificateur() const {
    return dynamic_cast<CVerificateurEquation*>(instrument);
}

// A panel without a checker counts as one that shows results.
bool ConteneurEquation::ResultatAffiche() const {
    const CVerificateurEquation* v = Verificateur();
    return v == nullptr || v->ModeAffichageResultat();
}

// Places the controls by the panel's width. Only the result field follows the height; the editor's
// height changes through hauteurCedee alone.
void ConteneurEquation::DisposerControles() {
    const int w = width(), h = height();
    const int dw = w - kLargeurDessin;
    const int d = hauteurCedee;
    StaticTextEquation->setGeometry(112, 4, std::max(0, 186 + dw), 20);
    canvasEditeurFormule->setGeometry(15, 69, std::max(0, 376 + dw), 95 + d);
    ScrollBarFormuleV->setGeometry(389 + dw, 69, 16, 95 + d);
    ScrollBarFormuleH->setGeometry(15, 164 + d, std::max(0, 374 + dw), 16);
    EditFieldResultat->setGeometry(15, 180, std::max(0, 376 + dw), std::max(0, h - 185));
}

void ConteneurEquation::resizeEvent(QResizeEvent* e) {
    CConteneurInstrument::resizeEvent(e);
    DisposerControles();
    // The formula keeps its size, but the part of it that fits in the editor has changed.
    AjustementScrollsBar();
}

bool ConteneurEquation::eventFilter(QObject* o, QEvent* e) {
    // Nothing of the user reaches the editor while a check runs.
    if (verificationEnCours) {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            // Returning true drops the event. Painting and timers are not in the list, so the
            // editor is still drawn during the check.
            return true;
        default:
            break;
        }
    }
    return CConteneurInstrument::eventFilter(o, e);
}

// Help is left out, so it stays usable while the panel is inactive. The pictures are set again
// because the faded look is drawn, not derived from the enabled state.
void ConteneurEquation::ActiverControles(bool oui) {
    for (auto* b : boutonMenu) b->setEnabled(oui);
    boutonGommeEquation->setEnabled(oui);
    boutonVerificationEquation->setEnabled(oui);
    boutonGommeEquation->SetImage(ImageEtat(2, oui));
    boutonVerificationEquation->SetImage(ImageEtat(0, oui));
    canvasEditeurFormule->setEnabled(oui);
    EditFieldResultat->setEnabled(oui);
}

// Fills the menu of variables and opens the controls to the user. It may be called again while
// active: the menu is emptied first, so no name appears twice.
void ConteneurEquation::Activation(const std::vector<std::string>& notations) {
    if (verificationEnCours) {
        // Each request noted during a check cancels the opposite one, so the last one asked is
        // what takes effect.
        activationDemandee = notations;
        desactivationDemandee = false;
        return;
    }
    boutonMenu[0]->ViderMenu();
    for (const auto& n : notations) {
        boutonMenu[0]->AjouterLigne(n);
        platform::Cede();
    }
    ActiverControles(true);
    canvasEditeurFormule->setFocus();
    actif = true;
}

void ConteneurEquation::Desactivation() {
    if (verificationEnCours) {
        desactivationDemandee = true;
        activationDemandee.reset();
        return;
    }
    if (actif) {
        // Writing the result also drops a passing message, so erasing the formula below cannot
        // bring an older text back into the field.
        if (ResultatAffiche()) EcrireResultat("");
        ActiverControles(false);
        canvasEditeurFormule->ToutEffacer();
    }
    actif = false;
}

// Rewrites the typed equation with the new name by erasing it and inserting the changed text. When
// the rename does not touch the text, the editor is left alone and the caret keeps its place.
void ConteneurEquation::NotationModifiee(const std::string& ancienne, const std::string& nouvelle) {
    if (verificationEnCours || canvasEditeurFormule->FormuleVide()) return;
    const std::string avant = canvasEditeurFormule->TexteFormule();
    const std::string apres = ModuleExpAlg::gRenommerNotationDansTexte(avant, ancienne, nouvelle);
    if (apres == avant) return;
    canvasEditeurFormule->ToutEffacer();
    canvasEditeurFormule->InsererTexte(apres);
    // A longer name that the editor cannot hold leaves the equation as it was typed.
    if (canvasEditeurFormule->FormuleVide()) canvasEditeurFormule->InsererTexte(avant);
}

// Returning true holds the closing back. The request is kept, and the end of the check carries it
// out.
bool ConteneurEquation::AnnulerFermetureConteneur() {
    if (!verificationEnCours) return false;
    fermetureDemandee = true;
    return true;
}

std::string ConteneurEquation::TexteEquationMisEnForme(const std::string& texte) const {
    const CVerificateurEquation* v = Verificateur();
    if (v == nullptr) return texte;
    return MarquerNotations(texte, v->NotationsGrandeursComplexes());
}

// Puts the marker before each occurrence of the given notations. An occurrence in the same case is
// marked wherever it stands; one in another case only when it stands alone, and it then takes the
// notation's spelling. With V1 in the list, v1+R becomes ©V1+R, aV1 becomes a©V1, and av1 stays as
// it is.
std::string ConteneurEquation::MarquerNotations(const std::string& texte, const std::vector<std::string>& notations) {
    if (notations.empty()) return texte;
    std::vector<char32_t> t = platform::CodePoints(texte);
    for (const auto& notation : notations) {
        const std::vector<char32_t> n = platform::CodePoints(notation);
        // An empty notation would match everywhere without moving i forward, and the loop would
        // not end.
        if (n.empty()) continue;
        std::vector<char32_t> r;
        size_t i = 0;
        while (i < t.size()) {
            bool trouve = i + n.size() <= t.size();
            // exact stays true only while each character also agrees in case.
            bool exact = trouve;
            for (size_t k = 0; trouve && k < n.size(); ++k) {
                // Letters are compared without case first; the difference in case is only noted,
                // since it decides later whether the place must stand alone.
                if (platform::FoldCase(t[i + k]) != platform::FoldCase(n[k])) trouve = false;
                else if (t[i + k] != n[k]) exact = false;
            }
            // An occurrence in another case is rewritten only where it stands alone:
            // inside a longer notation it would change that notation's text.
            // (a marker already written does not end the notation it stands in)
            size_t apres = i + n.size();
            while (apres < t.size() && t[apres] == 0xA9) ++apres;
            const bool seul = (i == 0 || !EstAlphanumerique(t[i - 1])) &&
                              (apres >= t.size() || !EstAlphanumerique(t[apres]));
            if (trouve && (exact || seul)) {
                r.push_back(0xA9);
                // The notation's own spelling is copied, not the one typed, which corrects the
                // case.
                r.insert(r.end(), n.begin(), n.end());
                i += n.size();
            } else {
                r.push_back(t[i]);
                ++i;
            }
        }
        // The next notation is searched in the text already marked, which is why markers can pile
        // up.
        t = std::move(r);
        platform::Cede();
    }
    std::string resultat = platform::FromCodePoints(t);
    const std::string double_ = std::string(kMarqueur) + kMarqueur;
    // Two notations that begin at the same place leave two markers: V1 then V12 turn V12 into ©V12
    // and then ©©V12. One replacement pass makes two markers out of three, so it is repeated until
    // no pair is left.
    while (resultat.find(double_) != std::string::npos)
        resultat = platform::ReplaceAllExact(resultat, double_, kMarqueur);
    return resultat;
}

// Checks the equation in steps: look for a defect in the text, the form and the numbers, show the
// marked equation, run the check, then carry out what was asked meanwhile. The first defect found
// ends the action with its cause and advice, and the checker is not called.
void ConteneurEquation::boutonVerificationEquation_Action() {
    CVerificateurEquation* v = Verificateur();
    if (v == nullptr || verificationEnCours) return;
    // What is judged is what the editor shows, and only a well-formed equation: a
    // formula whose text would read back as another, or that is no single equality
    // with its brackets paired, is not checked, and the student is told what to mend.
    CEditeurFormule2D::DefautTexte defaut = canvasEditeurFormule->DefautTexteFormule();
    if (!defaut.Existe()) defaut = canvasEditeurFormule->DefautFormeFormule(true);
    if (!defaut.Existe()) {
        // A number with an exponent is one number: 2E1 is 20 even where E1 is a
        // quantity of the circuit, and the student is told so before any verdict. The
        // circuit's table is looked up without yielding: nothing runs before the check.
        const std::shared_ptr<CListeLitteraux> litteraux = v->Circuit()->Litteraux();
        if (litteraux)
            defaut = canvasEditeurFormule->DefautNombreAvantNotation(
                [&litteraux](const std::string& n) { return litteraux->Contient(n); });
    }
    if (defaut.Existe()) {
        AfficherDefautTexte(defaut.cause + "\n" + ConseilIci(defaut));
        return;
    }
    // Read before the editor is refilled, because the checker receives this text without markers;
    // the marked one is only for display.
    const std::string texte = canvasEditeurFormule->TexteFormule();
    const std::string marque = TexteEquationMisEnForme(texte);
    // The marked equation replaces the typed one only when it fits the editor.
    bool tropLongue = false;
    // The panel's handler is set aside during the trial, so a marked equation that is too long
    // sets a local flag instead of showing a message and beeping. It is put back below, before the
    // local flag goes out of scope.
    auto signal = std::move(canvasEditeurFormule->FormuleTropLongue);
    canvasEditeurFormule->FormuleTropLongue = [&tropLongue] { tropLongue = true; };
    canvasEditeurFormule->ToutEffacer();
    canvasEditeurFormule->InsererTexte(marque);
    if (tropLongue) {
        tropLongue = false;
        canvasEditeurFormule->ToutEffacer();
        // The markers made the equation too long, so the typed text goes back in.
        canvasEditeurFormule->InsererTexte(texte);
    }
    canvasEditeurFormule->FormuleTropLongue = std::move(signal);

    verificationEnCours = true;
    std::shared_ptr<CCorrection> verdict;
    {
        // The destructor clears the flag when the block ends, also when the checker throws. The
        // block ends before the noted requests are handled, because Activation and Desactivation
        // would only note them again while the flag is set.
        struct Fin {
            bool& enCours;
            ~Fin() { enCours = false; }
        } fin{verificationEnCours};
        verdict = v->VerificationEquation(texte);
    }
    // Without a verdict the field keeps its text.
    if (verdict) EcrireResultat(verdict->annotation + "\n" + verdict->conseil);

    // What was asked during the check.
    if (desactivationDemandee) {
        desactivationDemandee = false;
        Desactivation();
    } else if (activationDemandee) {
        // The list is moved out and the request cleared before the call, so the same request is
        // not served twice.
        auto notations = std::move(*activationDemandee);
        activationDemandee.reset();
        Activation(notations);
    }
    if (fermetureDemandee) {
        fermetureDemandee = false;
        // The closing waits for the event loop, so the panel is not closed while its own button's
        // action is still running.
        QTimer::singleShot(0, this, [this] { Fermeture(); });
    }
}

void ConteneurEquation::boutonAideEquation_Action() { App::AfficherAideZandrup("Equations"); }

void ConteneurEquation::boutonGommeEquation_Action() {
    if (verificationEnCours) return;
    canvasEditeurFormule->ToutEffacer();
}

void ConteneurEquation::boutonMenuInsertion_Action(int32_t index, const std::string& ligne) {
    if (verificationEnCours || ligne.empty()) return;
    // A variable goes in as text, an operator as if its key had been pressed.
    if (index == 0) canvasEditeurFormule->InsererTexte(ligne);
    else canvasEditeurFormule->EnfoncerLaTouche(ligne);
    // Gives the caret back to the editor after the menu, so that typing can go on.
    canvasEditeurFormule->setFocus();
}

// Shows a bar only when the formula exceeds the editor in that direction, and limits it to the
// hidden part: a width of 520 in an editor 376 wide gives a maximum of 144. Lowering a maximum
// below the bar's value moves the value, and through its signal the picture too.
void ConteneurEquation::canvasEditeurFormule_AjustementScrollBars(int32_t w, int32_t h) {
    const int largeur = canvasEditeurFormule->width();
    const int hauteur = canvasEditeurFormule->height();
    ScrollBarFormuleH->setVisible(largeur < w);
    ScrollBarFormuleH->setMaximum(largeur < w ? w - largeur : 0);
    ScrollBarFormuleV->setVisible(hauteur < h);
    ScrollBarFormuleV->setMaximum(hauteur < h ? h - hauteur : 0);
}

void ConteneurEquation::AjustementScrollsBar() {
    canvasEditeurFormule_AjustementScrollBars(canvasEditeurFormule->LargeurFormuleAffichee(),
                                              canvasEditeurFormule->HauteurFormuleAffichee());
}

// Moving the bar is enough: its valueChanged signal calls ScrollBarFormule_ValueChanged, which
// scrolls the picture. Qt clamps a value beyond the maximum, so the range has to be adjusted
// beforehand.
void ConteneurEquation::canvasEditeurFormule_ScrollHorizontalEn(int32_t x) { ScrollBarFormuleH->setValue(x); }

void ConteneurEquation::canvasEditeurFormule_ScrollVerticalEn(int32_t y) { ScrollBarFormuleV->setValue(y); }

void ConteneurEquation::canvasEditeurFormule_FormuleTropLongue() {
    AfficherMessagePassager(kTropLongue);
    platform::Beep();
}

void ConteneurEquation::canvasEditeurFormule_FormuleNonCopiee(const std::string& cause, const std::string& conseil) {
    const std::string message = std::string(CCanvasEditeurFormule2D::kRienCopie) + " " + cause + "\n" +
                                ConseilIci({cause, conseil});
    // With a result field the message is a passing one and the earlier text returns later;
    // otherwise it goes to the message panel.
    if (ResultatAffiche()) AfficherMessagePassager(message);
    else AfficherDefautTexte(message);
}

// A copy that succeeds ends the message left by one that was refused.
void ConteneurEquation::canvasEditeurFormule_FormuleCopiee() { FinMessagePassager(); }

void ConteneurEquation::canvasEditeurFormule_FormuleModifiee() {
    // The message stays while the text is still the one it was shown for. A redraw that leaves the
    // text unchanged does not remove it.
    if (messagePassager && canvasEditeurFormule->TexteFormule() != texteAuMessage) FinMessagePassager();
}

std::string ConteneurEquation::ConseilIci(const CEditeurFormule2D::DefautTexte& d) {
    // The checker refuses every root: the advice on the letters sqrt names what works here.
    if (d.cause == CEditeurFormule2D::kLettresRacine) return CEditeurFormule2D::kConseilLettresRacineEquation;
    return d.conseil;
}

void ConteneurEquation::EcrireResultat(const std::string& texte) {
    // The new text replaces whatever the field held, so no earlier text may be restored over it.
    messagePassager = false;
    EditFieldResultat->setPlainText(QString::fromStdString(texte));
}

void ConteneurEquation::AfficherMessagePassager(const std::string& message) {
    // What the field held before comes back when the message's cause has ended.
    if (!messagePassager) texteAvantMessage = EditFieldResultat->toPlainText();
    // A second message in a row skips the saving above. If the instructions were shown, then two
    // messages, the instructions come back and not the first message.
    messagePassager = true;
    // Kept so that canvasEditeurFormule_FormuleModifiee can tell a real change of the text from a
    // mere redraw.
    texteAuMessage = canvasEditeurFormule->TexteFormule();
    EditFieldResultat->setPlainText(QString::fromStdString(message));
}

// Does nothing when no passing message is shown, so a verdict written in the meantime stays.
void ConteneurEquation::FinMessagePassager() {
    if (!messagePassager) return;
    messagePassager = false;
    EditFieldResultat->setPlainText(texteAvantMessage);
}

void ConteneurEquation::AfficherDefautTexte(const std::string& message) {
    // In the result field, where the verdicts go; a panel that shows no result says it
    // in the message panel.
    if (ResultatAffiche()) EcrireResultat(message);
    else if (CPilote* p = App::GetPiloteActif()) p->AfficherMessage(message, 2, false);
}

void ConteneurEquation::ScrollBarFormule_ValueChanged() {
    // Either bar's signal sends both positions, because ScrollImage takes the two together.
    canvasEditeurFormule->ScrollImage(ScrollBarFormuleH->value(), ScrollBarFormuleV->value());
}
