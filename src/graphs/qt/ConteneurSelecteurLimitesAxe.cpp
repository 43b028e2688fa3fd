#include "graphs/qt/ConteneurSelecteurLimitesAxe.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>

#include <cmath>
#include <cstdlib>

#include "algebra/ModuleExpAlg.h"
#include "core/App.h"
#include "core/CPreferencesZandrup.h"
#include "editor/CMenuSelectionUnite.h"
#include "graphs/CAxe.h"
#include "graphs/CDonneesAxe.h"

namespace {

bool EnDegres(const CDonneesAxe& d) { return d.unite == "°"; }

int Chiffres() { return App::preferences ? App::preferences->nombreChiffresSignificatifs() : 3; }

} // namespace

ConteneurSelecteurLimitesAxe::ConteneurSelecteurLimitesAxe(QWidget* parent) : QWidget(parent) {
    setFixedSize(340, 74);
    StaticTextTitre = new QLabel("Limits", this);
    StaticTextTitre->setGeometry(20, 0, 300, 20);
    ListBoxLimites = new QTableWidget(0, 3, this);
    ListBoxLimites->setGeometry(20, 20, 300, 34);
    ListBoxLimites->horizontalHeader()->hide();
    ListBoxLimites->verticalHeader()->hide();
    ListBoxLimites->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Both rows stand whole inside the list, whatever the platform's font: they share
    // its inside height, in the interface font that this height was laid out for, so
    // that the list has nothing to scroll (a scroll to the Maximum row, when a cell
    // is edited or checked, would hide part of the Minimum row).
    QFont police = ListBoxLimites->font();
    if (!App::policeApplication.empty()) police.setFamily(QString::fromStdString(App::policeApplication));
    police.setPixelSize(12);
    ListBoxLimites->setFont(police);
    ListBoxLimites->verticalHeader()->setMinimumSectionSize(1);
    ListBoxLimites->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListBoxLimites->verticalHeader()->setDefaultSectionSize((ListBoxLimites->height() - 2 * ListBoxLimites->frameWidth()) / 2);
    ListBoxLimites->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxLimites->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxLimites->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBoxLimites->setEditTriggers(QAbstractItemView::AllEditTriggers);
    selecteurUnite = new QMenu(this);
    StaticTexteErreur = new QLabel(this);
    StaticTexteErreur->setGeometry(0, 54, 340, 20);
    StaticTexteErreur->setAlignment(Qt::AlignCenter);
    StaticTexteErreur->setStyleSheet("color: #FF0000;");
    connect(ListBoxLimites, &QTableWidget::cellClicked, this,
            [this](int l, int c) { ListBoxLimites_CellClick(l, c); });
    connect(selecteurUnite, &QMenu::triggered, this, [this](QAction* a) {
        if (auto* item = ListBoxLimites->item(ligneMenu, 2)) item->setText(a->text());
    });
    // A refusal on the error line holds while its cause does: each change of a cell
    // (a typed number, a chosen unit) checks the limits again.
    connect(ListBoxLimites, &QTableWidget::itemChanged, this, [this](QTableWidgetItem*) { Reexaminer(); });
}

void ConteneurSelecteurLimitesAxe::EcrireLignes(double minimum, double maximum) {
    const CDonneesAxe& d = *donneesAxe;
    ecritureLignes = true;
    const double valeurs[2] = {minimum, maximum};
    for (int ligne = 0; ligne < 2; ++ligne) {
        const double v = EnDegres(d) ? ModuleExpAlg::gConversionDegreEnRadian(valeurs[ligne]) : valeurs[ligne];
        const std::string texte = ModuleExpAlg::gConvertirValeurEnPropriete(v, Chiffres(), d.grandeur, d.unite);
        const auto tab = texte.find('\t');
        const std::string nombre = texte.substr(0, tab);
        const std::string unite = tab == std::string::npos ? "" : texte.substr(tab + 1);
        auto* c0 = new QTableWidgetItem(ligne == 0 ? "Minimum" : "Maximum");
        c0->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto* c2 = new QTableWidgetItem(QString::fromStdString(unite));
        c2->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        ListBoxLimites->setItem(ligne, 0, c0);
        ListBoxLimites->setItem(ligne, 1, new QTableWidgetItem(QString::fromStdString(nombre)));
        ListBoxLimites->setItem(ligne, 2, c2);
        // Read back from the cells, as the check reads them.
        nombresEcrits[ligne] = ListBoxLimites->item(ligne, 1)->text().toStdString();
        unitesEcrites[ligne] = c2->text().toStdString();
        limitesEcrites[ligne] = valeurs[ligne];
    }
    ecritureLignes = false;
}

void ConteneurSelecteurLimitesAxe::Initialisation(std::shared_ptr<CDonneesAxe> donnees) {
    ListBoxLimites->setRowCount(0);
    donneesAxe = std::move(donnees);
    if (!donneesAxe || donneesAxe->notation.empty()) {
        StaticTextTitre->setText("Limits");
        // No limits shown: nothing left for a message to be about.
        StaticTexteErreur->clear();
        return;
    }
    StaticTextTitre->setText(QString::fromStdString("Limits of " + donneesAxe->notation));
    ListBoxLimites->setRowCount(2);
    EcrireLignes(donneesAxe->valeurMinimum, donneesAxe->valeurMaximum);
    if (!donneesAxe->unite.empty()) {
        selecteurUnite->clear();
        for (const auto& t : CMenuSelectionUnite::Textes(donneesAxe->grandeur))
            selecteurUnite->addAction(QString::fromStdString(t));
    }
    // A message about the limits that were shown stays only while the new rows
    // still deserve it.
    Reexaminer();
}

bool ConteneurSelecteurLimitesAxe::ListBoxLimites_CellClick(int ligne, int colonne) {
    if (colonne != 2 || !donneesAxe || donneesAxe->unite.empty() || selecteurUnite->isEmpty()) return false;
    ligneMenu = ligne;
    selecteurUnite->popup(QCursor::pos());
    return false;
}

std::string ConteneurSelecteurLimitesAxe::Verdict(double& minimum, double& maximum) const {
    const CDonneesAxe& d = *donneesAxe;
    const int g = ModuleExpAlg::gGrandeurValide(d.grandeur) ? d.grandeur : 0;
    const double maxi = ModuleExpAlg::gValeurMaxGrandeur.empty() ? 1e300 : ModuleExpAlg::gValeurMaxGrandeur[g];
    const double mini = ModuleExpAlg::gValeurMinGrandeur.empty() ? 0 : ModuleExpAlg::gValeurMinGrandeur[g];
    const bool positif = !ModuleExpAlg::gGrandeurSaisieAValeursPositivesSeulement.empty() &&
                         ModuleExpAlg::gGrandeurSaisieAValeursPositivesSeulement[g];
    auto texte = [this](int l, int c) {
        auto* item = ListBoxLimites->item(l, c);
        return item ? item->text().toStdString() : std::string();
    };
    // A limit is read as the component list reads a value: a number, and after it a
    // prefix ("5m" with "V" is 5 mV), the unit, or both, standing for the unit cell's.
    // A row left as it was written is the limit written there, to its last digit (the
    // number as written with another prefix, that limit scaled): editing one limit
    // never rounds the other to the digits its row shows.
    bool formes[2], tenues[2];
    double tapees[2], v[2];
    for (int l = 0; l < 2; ++l) {
        tapees[l] = 0;
        tenues[l] = texte(l, 1) == nombresEcrits[l] && texte(l, 2) == unitesEcrites[l];
        const double ecrite = EnDegres(d) ? ModuleExpAlg::gConversionDegreEnRadian(limitesEcrites[l]) : limitesEcrites[l];
        formes[l] = ModuleExpAlg::gLireValeurEditee(g, texte(l, 1) + "\t" + texte(l, 2),
                                                    nombresEcrits[l] + "\t" + unitesEcrites[l], ecrite, tapees[l]);
        v[l] = !tenues[l] && std::fabs(tapees[l]) < mini ? 0 : tapees[l];
    }
    const char* messages[2] = {kMinimumIncorrect, kMaximumIncorrect};
    for (int l = 0; l < 2; ++l)
        if (!formes[l] || !std::isfinite(v[l]) || std::fabs(v[l]) > maxi || (positif && v[l] < 0)) return messages[l];
    // The order is judged on the limits as typed, before a magnitude too small for the
    // kind is taken as 0; equal limits are refused as well: a graph needs the minimum
    // below the maximum.
    if (!(tapees[0] < tapees[1])) return kOrdreIncorrect;
    minimum = v[0];
    maximum = v[1];
    // Limits in the right order that meet once rounded (both below the smallest
    // magnitude of the kind) leave nothing to draw.
    if (!(minimum < maximum)) return kEtendueTropPetite;
    // Limits closer than 1 % of the larger magnitude: the lower one moves down until
    // they are 1 % of it apart, the larger magnitude taken after the move. Above 0
    // the upper limit stays the larger one; at 0 or below, the lower limit is, and its
    // magnitude grows with the move: the span s must then reach 1 % of |maximum| + s.
    const double ecart = maximum > 0 ? 0.01 * maximum : 0.01 * -maximum / 0.99;
    if (maximum - minimum < ecart) minimum = maximum - ecart;
    // A limit left as written, and not moved by the rules, is stored as it was held
    // (in degrees too, without a conversion there and back).
    const bool minimumTenu = tenues[0] && minimum == tapees[0];
    const bool maximumTenu = tenues[1];
    if (EnDegres(d)) {
        minimum = ModuleExpAlg::gConversionRadianEnDegre(minimum);
        maximum = ModuleExpAlg::gConversionRadianEnDegre(maximum);
    }
    if (minimumTenu) minimum = limitesEcrites[0];
    if (maximumTenu) maximum = limitesEcrites[1];
    // Limits the graph could not take are refused here, never accepted: a span too
    // small for the scale to represent, or one beyond the largest number.
    if (!CAxe::LimitesAcceptables(minimum, maximum))
        return std::isfinite(maximum - minimum) ? kEtendueTropPetite : kEtendueTropGrande;
    if (std::fabs(EnDegres(d) ? ModuleExpAlg::gConversionDegreEnRadian(minimum) : minimum) > maxi ||
        (positif && minimum < 0))
        return kMinimumIncorrect;
    return "";
}

void ConteneurSelecteurLimitesAxe::Reexaminer() {
    // Only a message already shown is brought up to date: typing does not raise one.
    if (ecritureLignes || StaticTexteErreur->text().isEmpty()) return;
    if (!donneesAxe || ListBoxLimites->rowCount() < 2) {
        StaticTexteErreur->clear();
        return;
    }
    double minimum = 0, maximum = 0;
    StaticTexteErreur->setText(QString::fromStdString(Verdict(minimum, maximum)));
}

bool ConteneurSelecteurLimitesAxe::ActualisationDonnees() {
    if (!donneesAxe || ListBoxLimites->rowCount() < 2) return true;
    CDonneesAxe& d = *donneesAxe;
    double minimum = 0, maximum = 0;
    const std::string refus = Verdict(minimum, maximum);
    if (!refus.empty()) {
        StaticTexteErreur->setText(QString::fromStdString(refus));
        return false;
    }
    StaticTexteErreur->clear();
    d.modifiees = minimum != d.valeurMinimum || maximum != d.valeurMaximum;
    d.valeurMinimum = minimum;
    d.valeurMaximum = maximum;
    EcrireLignes(minimum, maximum);
    return true;
}
