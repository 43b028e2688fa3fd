/*
 * Puts a notation on one graph axis and edits its limits, writing straight into a record shared
 * with the caller. Initialisation has to come first, since it hands over the record, the menu's
 * notations and the tables looked up for them. A press on the notation strip reaches the event
 * filter, which opens the menu; the text chosen there changes the record, resets its limits,
 * reloads the limits selector and ends in the callback. DonneesCorrectes is for the end of the
 * edit, when the selector gives its verdict.
 */
#include "graphs/qt/ConteneurDefinitionAxe.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>

#include "graphs/CDonneesAxe.h"
#include "graphs/ModuleCourbes.h"
#include "graphs/qt/ConteneurSelecteurLimitesAxe.h"
#include "platform/Beep.h"
#include "platform/Texte.h"
#include "platform/GardeBoiteAOutils.h"

namespace {
const QColor kCouleurTitre(0x21, 0x81, 0xAA);
}

ConteneurDefinitionAxe::ConteneurDefinitionAxe(QWidget* parent) : QWidget(parent) {
    setFixedSize(340, 125);
    StaticTextTitreAxe = new QLabel(this);
    StaticTextTitreAxe->setGeometry(20, 4, 300, 20);
    StaticTextTitreAxe->setAlignment(Qt::AlignCenter);
    QFont f = StaticTextTitreAxe->font();
    f.setBold(true);
    f.setItalic(true);
    StaticTextTitreAxe->setFont(f);
    StaticTextTitreAxe->setStyleSheet("color: #2181AA;");
    StaticTextNotation = new QLabel("Notation", this);
    StaticTextNotation->setGeometry(20, 26, 61, 20);
    CanvasNotationChoisie = new QWidget(this);
    CanvasNotationChoisie->setGeometry(86, 26, 234, 20);
    // The strip is a bare QWidget: its painting, hover colour and mouse press are all handled in
    // eventFilter, so without this line it would stay blank and dead.
    CanvasNotationChoisie->installEventFilter(this);
    CanvasNotationChoisie->setAttribute(Qt::WA_Hover, true);
    menuNotationAxe = new QMenu(this);
    // The action's text is all that is passed on, and it then serves as the key into grandeurs and
    // unites, so menu entries must be the notations themselves.
    connect(menuNotationAxe, &QMenu::triggered, this,
            [this](QAction* a) { menuNotationAxe_Action(a->text().toStdString()); });
    SelecteurLimitesAxe = new ConteneurSelecteurLimitesAxe(this);
    SelecteurLimitesAxe->move(0, 51);
}

// A missing record and an empty notation both give the placeholder, so the strip keeps some width
// to click on.
std::string ConteneurDefinitionAxe::TexteChoisi() const {
    return donneesAxe && !donneesAxe->notation.empty() ? donneesAxe->notation : kSansNotation;
}

void ConteneurDefinitionAxe::DimensionnerChoix() {
    // The 6 extra pixels match the 3-pixel left margin used when painting, plus as much on the
    // right. The panel's edge is the cap: with the strip at x = 86 in a width of 340, a 40-pixel
    // text gives 46, a 300-pixel one 254.
    const int largeur = CanvasNotationChoisie->fontMetrics().horizontalAdvance(QString::fromStdString(TexteChoisi()));
    CanvasNotationChoisie->resize(std::min(largeur + 6, width() - CanvasNotationChoisie->x()), 20);
    CanvasNotationChoisie->update();
}

void ConteneurDefinitionAxe::Initialisation(std::shared_ptr<CDonneesAxe> donnees, std::vector<std::string> notations,
                                            platform::Dictionary<int32_t> grandeursNotations,
                                            platform::Dictionary<std::string> unitesNotations) {
    donneesAxe = std::move(donnees);
    notationUtilisable = std::move(notations);
    grandeurs = std::move(grandeursNotations);
    unites = std::move(unitesNotations);
    // Without a record the title falls back to the horizontal axis.
    const int32_t type = donneesAxe ? donneesAxe->typeAxe : ModuleCourbes::Horizontal;
    StaticTextTitreAxe->setText(type == ModuleCourbes::Vertical    ? "Vertical axis"
                                : type == ModuleCourbes::Parametre ? "Parameter"
                                                                   : "Horizontal axis");
    DimensionnerChoix();
    SelecteurLimitesAxe->Initialisation(donneesAxe);
}

void ConteneurDefinitionAxe::CanvasNotationChoisie_MouseDown() {
    menuNotationAxe->clear();
    if (notationUtilisable.empty()) {
        platform::Beep();
        return;
    }
    for (const auto& n : notationUtilisable) menuNotationAxe->addAction(QString::fromStdString(n));
    // popup returns at once; the choice comes later through the triggered signal.
    menuNotationAxe->popup(QCursor::pos());
}

void ConteneurDefinitionAxe::menuNotationAxe_Action(const std::string& texte) {
    // Choosing the current notation again stops here, so limits already edited are not replaced by
    // the defaults.
    if (!donneesAxe || platform::TexteEgal(texte, donneesAxe->notation)) return;
    CDonneesAxe& d = *donneesAxe;
    d.notation = texte;
    d.grandeur = grandeurs.Lookup(texte, 0);
    d.unite = unites.Lookup(texte, std::string());
    // The quantity and unit must be in the record before its default limits are set, and the
    // selector is reloaded after that to show them.
    d.SetValeurLimitesParDefaut();
    SelecteurLimitesAxe->Initialisation(donneesAxe);
    d.modifiees = true;
    DimensionnerChoix();
    // Called last, so the listener finds the record complete and already marked.
    if (NotationAxeModifee) NotationAxeModifee();
}

bool ConteneurDefinitionAxe::DonneesCorrectes() {
    if (!donneesAxe || donneesAxe->notation.empty()) return true;
    // The selector may rewrite the flag, so the earlier value is merged back: a new notation
    // (true) followed by untouched limits (false) still leaves true.
    const bool avant = donneesAxe->modifiees;
    const bool correct = SelecteurLimitesAxe->ActualisationDonnees();
    donneesAxe->modifiees = avant || donneesAxe->modifiees;
    return correct;
}

void ConteneurDefinitionAxe::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    QPainter g(this);
    g.setPen(kCouleurTitre);
    // drawRect's outline reaches one pixel beyond the size it is given; without the -1 the right
    // and bottom edges would fall outside the widget.
    g.drawRect(0, 0, width() - 1, height() - 1);
}

bool ConteneurDefinitionAxe::eventFilter(QObject* o, QEvent* e) {
    if (o != CanvasNotationChoisie) return QWidget::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::Enter:
        canvasNotationSurvole = true;
        CanvasNotationChoisie->update();
        break;
    case QEvent::Leave:
        canvasNotationSurvole = false;
        CanvasNotationChoisie->update();
        break;
    case QEvent::MouseButtonPress:
        CanvasNotationChoisie_MouseDown();
        return true;
    case QEvent::Paint: {
        if (!donneesAxe) return true;
        QPainter g(CanvasNotationChoisie);
        const QRect r = CanvasNotationChoisie->rect();
        g.fillRect(r, canvasNotationSurvole ? QColor(0xFF, 0xDD, 0x00) : Qt::white);
        g.setPen(QColor(0x88, 0x88, 0x88));
        g.drawRect(r.adjusted(0, 0, -1, -1));
        g.setPen(Qt::black);
        // drawText takes the baseline, so adding the ascent leaves the text's top 3 pixels below
        // the edge.
        g.drawText(3, g.fontMetrics().ascent() + 3, QString::fromStdString(TexteChoisi()));
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(o, e);
}
