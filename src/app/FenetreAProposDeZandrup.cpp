#include "app/FenetreAProposDeZandrup.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/RessourcesZandrup.h"
#include "core/App.h"

namespace {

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
    image->setPixmap(RessourcesZandrup::Image("ImageFenetreAProposDe").copy(0, 0, 184, 117));

    Texte(this, "StaticTextDescriptifApplication", "Electrical circuits analysis and resolution", 31, 153, 276, 21,
          Qt::AlignHCenter);
    Texte(this, "StaticTextVersionApplication", QString::fromStdString("Version  " + App::GetVersionApplication()), 71,
          173, 185, 15, Qt::AlignHCenter);
    Texte(this, "StaticTextAuteur", "Zandrup developers", 31, 202, 121, 20, Qt::AlignRight);
    Texte(this, "StaticTextDateRealease", "December 2026", 179, 205, 121, 14, Qt::AlignLeft);
    for (auto [nom, t, x, y, l] : {std::tuple{"StaticTextSiteFerolin", "Web site", 100, 242, 126},
                                   std::tuple{"StaticTextSupport", "Support", 107, 264, 112}}) {
        QLabel* lien = Texte(this, nom, t, x, y, l, 20, Qt::AlignHCenter);
        QFont f = lien->font();
        f.setUnderline(true);
        lien->setFont(f);
        lien->setStyleSheet("color: #0F0FFF");
    }
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("boutonOK");
    ok->setGeometry(129, 305, 69, 20);
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
