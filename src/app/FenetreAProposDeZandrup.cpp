/*
 * Lays out the About dialog at fixed positions and makes two plain labels behave as links. The
 * dialog is the labels' event filter: a mouse press goes from eventFilter to the matching
 * MouseDown method, which asks the system to open the link and then recolours the label through
 * Colorer. OK closes the dialog through accept(), while keyPressEvent swallows Escape.
 */
#include "app/FenetreAProposDeZandrup.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "app/RessourcesZandrup.h"
#include "core/App.h"
#include "platform/Liens.h"

// The maker's support address and web site; a build may set its own.
#ifndef ZANDRUP_ADRESSE_SUPPORT
#define ZANDRUP_ADRESSE_SUPPORT "support@zandrup.org"
#endif
#ifndef ZANDRUP_SITE_WEB
#define ZANDRUP_SITE_WEB "https://www.zandrup.org/"
#endif

const std::string FenetreAProposDeZandrup::kAdresseSupport = ZANDRUP_ADRESSE_SUPPORT;
const std::string FenetreAProposDeZandrup::kSiteWeb = ZANDRUP_SITE_WEB;

namespace {

// The label belongs to its parent, which deletes it. Callers pass the horizontal alignment only;
// vertical centring is added here.
QLabel* Texte(QWidget* parent, const char* nom, const QString& t, int x, int y, int l, int h, Qt::Alignment a) {
    auto* w = new QLabel(t, parent);
    w->setObjectName(nom);
    w->setGeometry(x, y, l, h);
    w->setAlignment(a | Qt::AlignVCenter);
    return w;
}

} // namespace

FenetreAProposDeZandrup::FenetreAProposDeZandrup(QWidget* parent) : QDialog(parent) {
    setObjectName("fenetreAProposDeZandrup");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setFixedSize(327, 351);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* image = new QLabel(this);
    image->setObjectName("CanvasImageZandrup");
    image->setGeometry(74, 24, 184, 117);
    // The picture is cut to its top-left 184 x 117 pixels, exactly the label's size, so nothing is
    // scaled.
    image->setPixmap(RessourcesZandrup::Image("ImageFenetreAProposDe").copy(0, 0, 184, 117));

    Texte(this, "StaticTextDescriptifApplication", "Electrical circuits analysis and resolution", 31, 153, 276, 21,
          Qt::AlignHCenter);
    Texte(this, "StaticTextVersionApplication", QString::fromStdString("Version  " + App::GetVersionApplication()), 71,
          173, 185, 15, Qt::AlignHCenter);
    Texte(this, "StaticTextAuteur", "Zandrup developers", 31, 202, 121, 20, Qt::AlignRight);
    Texte(this, "StaticTextDateRealease", "December 2026", 179, 205, 121, 14, Qt::AlignLeft);
    StaticTextSiteFerolin = Texte(this, "StaticTextSiteFerolin", "Web site", 100, 242, 126, 20, Qt::AlignHCenter);
    StaticTextSupport = Texte(this, "StaticTextSupport", "Support", 107, 264, 112, 20, Qt::AlignHCenter);
    for (QLabel* lien : {StaticTextSiteFerolin, StaticTextSupport}) {
        QFont f = lien->font();
        f.setUnderline(true);
        lien->setFont(f);
        Colorer(lien, kCouleurLien);
        lien->installEventFilter(this);
    }
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("boutonOK");
    ok->setGeometry(129, 305, 69, 20);
    // OK is neither the default nor the cancel button: only a click closes the window.
    ok->setAutoDefault(false);
    ok->setDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// QLabel draws its text with the WindowText role. fromRgb ignores the alpha byte, so a plain
// 0xRRGGBB value gives an opaque colour: 0x0F0FFF becomes red 15, green 15, blue 255.
void FenetreAProposDeZandrup::Colorer(QLabel* lien, unsigned rgb) {
    QPalette p = lien->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgb(static_cast<QRgb>(rgb)));
    lien->setPalette(p);
}

// The label takes the visited colour whatever came of the opening. The two coordinates are not
// used.
bool FenetreAProposDeZandrup::StaticTextSupport_MouseDown(int, int) {
    // A failure of the system to open the link is not reported.
    platform::OuvrirLien("mailto:" + kAdresseSupport);
    Colorer(StaticTextSupport, kCouleurLienVisite);
    return false;
}

bool FenetreAProposDeZandrup::StaticTextSiteFerolin_MouseDown(int, int) {
    platform::OuvrirLien(kSiteWeb);
    Colorer(StaticTextSiteFerolin, kCouleurLienVisite);
    return false;
}

bool FenetreAProposDeZandrup::eventFilter(QObject* o, QEvent* e) {
    // The type is tested first because the cast below holds only for mouse events. Any mouse
    // button counts. The second press of a double click arrives as another event type, so a double
    // click opens the link once.
    if (e->type() == QEvent::MouseButtonPress && (o == StaticTextSupport || o == StaticTextSiteFerolin)) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        if (o == StaticTextSupport) StaticTextSupport_MouseDown(p.x(), p.y());
        else StaticTextSiteFerolin_MouseDown(p.x(), p.y());
        // True ends the event here; the label itself does not receive the press.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void FenetreAProposDeZandrup::keyPressEvent(QKeyEvent* e) {
    // No cancel button: Escape does not close the window.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    // Other keys keep QDialog's handling. Return finds no default button to press.
    QDialog::keyPressEvent(e);
}
