#include "app/ModuleCopiesDeSecours.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <new>
#include <thread>

#include "analysis/ModuleCalculSimulateur.h"
#include "app/CMarquot.h"
#include "app/FenetreRapport.h"
#include "app/FenetreZandrup.h"
#include "app/ModuleDialogues.h"
#include "core/FileTypesZandrup.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "platform/Cede.h"
#include "platform/Fichiers.h"
#include "platform/GardeBoiteAOutils.h"
#include "platform/Texte.h"

namespace ModuleCopiesDeSecours {

namespace {

// The window's thread, and the preferences folder, found at the start.
std::thread::id gFilFenetre;
std::string& DossierPreferences() {
    static std::string d;
    return d;
}
// The copies that the end wrote, for its window.
std::size_t gCopiesEcrites = 0;

constexpr std::size_t kTailleMaxListe = 1u << 20;

bool SurLeFilDeLaFenetre() { return qApp != nullptr && std::this_thread::get_id() == gFilFenetre; }

std::string TexteListe(const std::vector<Copie>& copies) {
    std::string t;
    for (const Copie& c : copies) t += c.genre + "\t" + c.copie + "\t" + c.original + "\t" + c.nom + "\n";
    return t;
}

void EcrireListe(const std::vector<Copie>& copies) {
    const std::string liste = gCheminListe();
    if (liste.empty()) return;
    if (copies.empty()) {
        QFile::remove(QString::fromStdString(liste));
        return;
    }
    platform::EnregistrerFichier(liste, TexteListe(copies));
}

// Writes the document with `ecrire` to a free copy beside its file, else in the
// preferences folder; the copy's path, or empty.
template <class Ecrire>
std::string EcrireCopie(const std::string& fichier, const std::string& nom, const platform::FileType& type,
                        Ecrire&& ecrire) {
    for (const std::string& dossier : {std::string(), DossierPreferences()}) {
        if (fichier.empty() && dossier.empty()) continue;
        const std::string chemin = gCheminCopie(fichier, nom, type, dossier);
        if (!chemin.empty() && ecrire(chemin)) return chemin;
    }
    return std::string();
}

// The name of a report window's document: its file's, or its title without the mark.
std::string NomRapport(const FenetreRapport& f) {
    if (!f.Fichier().empty()) return QFileInfo(QString::fromStdString(f.Fichier())).fileName().toStdString();
    return f.windowTitle().remove(QStringLiteral("[*]")).toStdString();
}

} // namespace

void Installer() {
    gFilFenetre = std::this_thread::get_id();
    DossierPreferences() = platform::DossierPreferences();
    platform::SecoursSansMemoire secours;
    secours.liberer = &gLiberer;
    secours.sauver = &gSauver;
    secours.dire = &gDire;
    platform::DefinirSecoursSansMemoire(secours);
}

std::string gCheminListe() {
    if (DossierPreferences().empty()) return std::string();
    return platform::CheminDans(DossierPreferences(), kNomListe);
}

std::string gCheminCopie(const std::string& fichier, const std::string& nom, const platform::FileType& type,
                         const std::string& dossier) {
    std::string base = nom;
    std::string ou = dossier;
    if (!fichier.empty()) {
        const QFileInfo info(QString::fromStdString(fichier));
        base = info.completeBaseName().toStdString();
        if (ou.empty()) ou = info.absolutePath().toStdString();
    }
    if (ou.empty() || base.empty()) return std::string();
    for (int k = 1; k < 1000; ++k) {
        const std::string numero = k == 1 ? std::string() : " " + std::to_string(k);
        const std::string chemin = platform::CheminDans(ou, base + kSuffixeCopie + numero + ")." + type.Extensions);
        if (chemin != fichier && !QFileInfo::exists(QString::fromStdString(chemin))) return chemin;
    }
    return std::string();
}

bool gLiberer() {
    // The results are the window's: they are given back on its thread, and not from
    // under a computation that works on them.
    if (!SurLeFilDeLaFenetre() || platform::CalculEnCours() || ModuleCalculSimulateur::ResolutionEnCours()) return false;
    CMarquot* pilote = CMarquot::GetPiloteActif();
    if (pilote == nullptr || !pilote->LeCircuitEstAllume()) return false;
    pilote->EteindreCircuit();
    return true;
}

void gSauver() {
    std::vector<Copie> copies;
    copies.reserve(16);
    auto garder = [&copies](const char* genre, std::string copie, std::string original, std::string nom) {
        if (!copie.empty()) copies.push_back({genre, std::move(copie), std::move(original), std::move(nom)});
    };
    // Each document on its own: one that the memory refuses leaves the others to be written.
    try {
        CMarquot* pilote = CMarquot::GetPiloteActif();
        if (pilote != nullptr && pilote->Fenetre() != nullptr && pilote->Fenetre()->EstModifiee()) {
            const std::string nom = pilote->NomDuDocument();
            garder("circuit",
                   EcrireCopie(pilote->Fichier(), nom, FileTypesZandrup::CircuitZandrup(),
                               [pilote](const std::string& c) { return pilote->EcrireCopieDeSecours(c); }),
                   pilote->Fichier(), nom);
        }
    } catch (const std::bad_alloc&) {
    }
    if (SurLeFilDeLaFenetre()) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            try {
                auto* f = dynamic_cast<FenetreRapport*>(w);
                if (f == nullptr || !f->Conteneur()->documentModifie()) continue;
                const std::string nom = NomRapport(*f);
                garder("report",
                       EcrireCopie(f->Fichier(), nom, FileTypesZandrup::RapportZandrup(),
                                   [f](const std::string& c) {
                                       const std::string texte = f->TexteFichier();
                                       return !texte.empty() && platform::EnregistrerFichier(c, texte);
                                   }),
                       f->Fichier(), nom);
            } catch (const std::bad_alloc&) {
            }
        }
    }
    gCopiesEcrites = copies.size();
    if (copies.empty()) return;
    // The copies of an earlier end that were not dealt with yet stay listed.
    try {
        std::vector<Copie> liste = gCopiesListees();
        liste.insert(liste.end(), copies.begin(), copies.end());
        EcrireListe(liste);
    } catch (const std::bad_alloc&) {
        EcrireListe(copies);
    }
}

void gDire() {
    if (!SurLeFilDeLaFenetre()) return;
    QMessageBox boite(ModuleDialogues::gParentDialogues());
    boite.setIcon(QMessageBox::Critical);
    boite.setText(gCopiesEcrites > 0 ? kFinAvecCopies : kFinSansCopie);
    boite.exec();
}

std::vector<Copie> gCopiesListees() {
    std::vector<Copie> copies;
    const std::string liste = gCheminListe();
    std::string texte;
    if (liste.empty() || !platform::LireFichier(liste, texte, kTailleMaxListe)) return copies;
    for (const std::string& ligne : platform::Split(texte, "\n")) {
        const std::vector<std::string> champs = platform::Split(ligne, "\t");
        if (champs.size() != 4 || (champs[0] != "circuit" && champs[0] != "report") || champs[1].empty()) continue;
        copies.push_back({champs[0], champs[1], champs[2], champs[3]});
    }
    return copies;
}

void gProposerReouverture(CMarquot* pilote) {
    const std::vector<Copie> copies = gCopiesListees();
    if (copies.empty()) return;
    std::vector<Copie> restantes;
    for (const Copie& c : copies) {
        if (!platform::FichierExiste(c.copie)) continue;
        QWidget* parent = ModuleDialogues::gParentDialogues();
        QMessageBox boite(parent);
        boite.setIcon(QMessageBox::Question);
        boite.setText(QString(kOffreReouverture).arg(QString::fromStdString(c.nom)));
        QPushButton* reouvrir = boite.addButton(kBoutonReouvrir, QMessageBox::AcceptRole);
        boite.addButton(kBoutonAbandonner, QMessageBox::DestructiveRole);
        boite.setDefaultButton(reouvrir);
        boite.exec();
        ModuleDialogues::gRamenerDevant(parent);
        if (boite.clickedButton() != reouvrir) {
            QFile::remove(QString::fromStdString(c.copie));
            continue;
        }
        bool repris = false;
        if (c.genre == "circuit") {
            FenetreZandrup* fenetre = pilote != nullptr ? pilote->Fenetre() : nullptr;
            // The document open now is asked about first, as before File > Open.
            if (pilote == nullptr || (fenetre != nullptr && !fenetre->EnregistrerAvantDeFermerEtValidation(false))) {
                restantes.push_back(c);
                continue;
            }
            repris = pilote->ReprendreCopieDeSecours(c.copie, c.original);
        } else if (FenetreRapport* f = FenetreRapport::ReprendreCopieDeSecours(c.copie, c.original)) {
            f->show();
            repris = true;
        }
        // A copy that does not read stays beside the document, for the user, unlisted.
        if (repris) QFile::remove(QString::fromStdString(c.copie));
    }
    EcrireListe(restantes);
}

} // namespace ModuleCopiesDeSecours
