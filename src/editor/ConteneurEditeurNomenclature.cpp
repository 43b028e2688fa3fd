/*
 * Links a component list, a list of common properties and a frequency strip by callbacks, and lays
 * them out again on a resize or a regime change. An edit in either list marks the panel's data as
 * modified. The frequency goes both ways: the strip hands a new value or a decade step to the
 * common properties, which report a changed frequency back for the strip to show. Regime 1 is the
 * layout with all three; in the others the component list takes the whole height.
 */
#include "editor/ConteneurEditeurNomenclature.h"

#include <QLabel>

#include "circuit/CSchemaAC.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "editor/CControleValeur.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/CListBoxProprietesCommunes.h"

namespace {

// The help text is in the interface font, 2 points smaller in a panel narrower than 372 pixels.
void TaillerTexteAide(QLabel& texte, int largeurPanneau) {
    QFont police(QString::fromStdString(App::Police().empty() ? std::string("Arial") : App::Police()));
    // A size of 0 or less counts as not set and falls back to 12.
    const int taille = App::TaillePolice() > 0 ? App::TaillePolice() : 12;
    police.setPixelSize(largeurPanneau >= 372 ? taille : taille - 2);
    texte.setFont(police);
}

} // namespace

ConteneurEditeurNomenclature::ConteneurEditeurNomenclature(QWidget* parent) : CConteneurInstrument(parent) {
    setObjectName("ConteneurEditeurNomenclature");
    aUneBarreDeTitre = true;
    resize(310, 300);
    StaticTextTagCellule = new QLabel(this);
    StaticTextTagCellule->setObjectName("StaticTextTagCellule");
    StaticTextTagCellule->setAlignment(Qt::AlignCenter);
    StaticTextTagCellule->setGeometry(10, 6, 290, 15);
    listBoxNomenclature = new CListBoxNomenclature(this);
    listBoxNomenclature->setGeometry(5, 26, 300, 268);
    ListBoxProprietesCommunes = new CListBoxProprietesCommunes(this);
    // Same top as the component list, so it stays hidden until regime 1, when Disposer moves the
    // list down.
    ListBoxProprietesCommunes->setGeometry(5, 26, 300, 34);
    ListBoxProprietesCommunes->hide();
    controleFrequence = new CControleValeur(this);
    controleFrequence->setFocusPolicy(Qt::NoFocus);
    controleFrequence->setGeometry(5, 60, 300, 20);
    controleFrequence->hide();
    listBoxNomenclature->surTagCellule = [this](const std::string& t) {
        StaticTextTagCellule->setText(QString::fromStdString(t));
    };
    auto modifie = [this] { SetDonneesModifiees(true); };
    listBoxNomenclature->surDonneesModifiees = modifie;
    ListBoxProprietesCommunes->surDonneesModifiees = modifie;
    ListBoxProprietesCommunes->FrequenceModifiee = [this](double f) { controleFrequence->SetValeur(f); };
    controleFrequence->ValeurModifiee = [this](double f) { ListBoxProprietesCommunes->SaisirValeurFrequence(f); };
    // The zones move the frequency held by a decade, its digits kept.
    controleFrequence->DecadeModifiee = [this](int32_t d) { ListBoxProprietesCommunes->DecalerFrequence(d); };
}

void ConteneurEditeurNomenclature::Event_Open(std::shared_ptr<CSchema> schema) {
    // From 0, a following NouveauRegime(1) counts as a change and sets the strip from the new
    // schema's frequency.
    regime = 0;
    TaillerTexteAide(*StaticTextTagCellule, width());
    listBoxNomenclature->Event_Open(std::move(schema));
}

void ConteneurEditeurNomenclature::Disposer() {
    // The properties' own top, 26 since the constructor, serves as the top of both layouts.
    const int haut = ListBoxProprietesCommunes->y();
    const int largeur = std::max(0, width() - 10);
    ListBoxProprietesCommunes->setGeometry(5, haut, largeur, ListBoxProprietesCommunes->height());
    StaticTextTagCellule->setGeometry(10, 6, std::max(0, width() - 20), 15);
    TaillerTexteAide(*StaticTextTagCellule, width());
    if (regime == 1) {
        // With the properties at 26 and 34 high, the strip starts at 60 and the list at 80; a
        // panel 300 high leaves the list 300 - 80 - 4 = 216 pixels.
        const int bas = haut + ListBoxProprietesCommunes->height();
        controleFrequence->setGeometry(5, bas, largeur, 20);
        listBoxNomenclature->setGeometry(5, bas + 20, largeur, std::max(0, height() - (bas + 20) - 4));
        controleFrequence->NouvelleImage();
    } else {
        listBoxNomenclature->setGeometry(5, haut, largeur, std::max(0, height() - haut - 4));
    }
}

void ConteneurEditeurNomenclature::resizeEvent(QResizeEvent*) { Disposer(); }

void ConteneurEditeurNomenclature::NouveauRegime(int32_t r, std::shared_ptr<CSchema> schema) {
    // Done before the test below, since the schema may be another one even when the regime is the
    // same.
    listBoxNomenclature->NouveauRegime(r, schema);
    ListBoxProprietesCommunes->NouveauRegime(r, schema);
    if (r == regime) return;
    regime = r;
    if (r == 1) {
        CAssertion::CodeCorrect(std::dynamic_pointer_cast<CSchemaAC>(schema) != nullptr, "0305081");
        ListBoxProprietesCommunes->show();
        controleFrequence->show();
        Disposer();
        // The cast is tested again so that a schema of another kind is not dereferenced should the
        // assertion return.
        if (auto ac = std::dynamic_pointer_cast<CSchemaAC>(schema)) controleFrequence->SetValeur(ac->ValeurFrequence());
    } else {
        ListBoxProprietesCommunes->hide();
        controleFrequence->hide();
        Disposer();
    }
}

void ConteneurEditeurNomenclature::MAJAffichage() {
    listBoxNomenclature->MAJAffichage();
    // In AC, shown or not yet (a window not yet on screen), the common properties too.
    if (regime == 1) {
        ListBoxProprietesCommunes->MAJAffichageFrequence();
        ListBoxProprietesCommunes->MAJAffichageReferencePhases();
    }
}
