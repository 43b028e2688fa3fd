#include "app/ModuleCopiesDeSecours.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <utility>

#include "analysis/CThreadResolution.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/CMarquot.h"
#include "app/FenetreRapport.h"
#include "app/FenetreZandrup.h"
#include "app/ModuleDialogues.h"
#include "core/FileTypesZandrup.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "platform/Cede.h"
#include "platform/Fatal.h"
#include "platform/Fichiers.h"
#include "platform/GardeBoiteAOutils.h"
#include "platform/Texte.h"

namespace ModuleCopiesDeSecours {

namespace {

// The preferences folder, found at the start (on the window's thread, which alone
// reads it afterwards).
std::string& DossierPreferences() {
    static std::string d;
    return d;
}
// The copies that the end wrote, for its window.
std::size_t gCopiesEcrites = 0;
// The ends that write copies: a failed check's, a lack of memory's.
std::atomic<bool> gFinErreur{false};
std::atomic<bool> gFinMemoire{false};

constexpr std::size_t kTailleMaxListe = 1u << 20;

bool SurLeFilDeLaFenetre() { return platform::FilDeLApplication(); }

std::string TexteListe(const std::vector<Copie>& copies) {
    std::string t;
    for (const Copie& c : copies)
        t += c.genre + "\t" + c.copie + "\t" + c.original + "\t" + c.nom + "\t" + c.cause + "\n";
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

// On the window's thread: every modified document written to its copy, then the list;
// the number of copies written. Each document on its own: one that the memory refuses,
// or whose writing fails a check, is given up and leaves the others to be written. No
// event runs meanwhile (the documents stay as they are, and no other end comes in).
std::size_t EcrireLesCopies(const char* cause) {
    platform::SansCede sansEvenements;
    platform::FatalThrown controles;
    platform::RefusLeves refus;
    std::vector<Copie> copies;
    try {
        copies.reserve(16);
    } catch (...) {
    }
    auto garder = [&copies, cause](const char* genre, std::string copie, std::string original, std::string nom) {
        if (!copie.empty()) copies.push_back({genre, std::move(copie), std::move(original), std::move(nom), cause});
    };
    try {
        CMarquot* pilote = CMarquot::GetPiloteActif();
        if (pilote != nullptr && pilote->Fenetre() != nullptr && pilote->Fenetre()->EstModifiee()) {
            const std::string nom = pilote->NomDuDocument();
            garder("circuit",
                   EcrireCopie(pilote->Fichier(), nom, FileTypesZandrup::CircuitZandrup(),
                               [pilote](const std::string& c) { return pilote->EcrireCopieDeSecours(c); }),
                   pilote->Fichier(), nom);
        }
    } catch (...) {
    }
    try {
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
            } catch (...) {
            }
        }
    } catch (...) {
    }
    if (copies.empty()) return 0;
    // The copies of an earlier end that were not dealt with yet stay listed.
    try {
        std::vector<Copie> liste = gCopiesListees();
        liste.insert(liste.end(), copies.begin(), copies.end());
        EcrireListe(liste);
    } catch (...) {
        try {
            EcrireListe(copies);
        } catch (...) {
        }
    }
    return copies.size();
}

// The request of a thread that is not the window's, and the window's thread's answer.
struct Demande {
    std::mutex verrou;
    std::condition_variable change;
    // The window's thread's object that takes requests up (null without one), and the
    // event that a request posts to it: made on the window's thread, which alone reads
    // it (the thread that asks makes nothing, however short the memory).
    QObject* serveur = nullptr;
    QEvent* evenement = nullptr;
    bool enAttente = false;
    // Asked by a resolution thread, which the window's thread waits for (below).
    bool duCalcul = false;
    bool prise = false;
    bool faite = false;
    const char* cause = nullptr;
    std::size_t ecrites = 0;
};
Demande& LaDemande() {
    static Demande d;
    return d;
}

const QEvent::Type kEvenementDemande = static_cast<QEvent::Type>(QEvent::registerEventType());

// On the window's thread, under the request's lock: the event of the next request.
void PreparerEvenement(Demande& d) {
    if (d.evenement != nullptr) return;
    try {
        d.evenement = new QEvent(kEvenementDemande);
    } catch (...) {
    }
}

// Whether the window's thread is between operations: in no computation, no yield, no
// call into the toolkit, no reading; the documents are then whole.
bool AuRepos() {
    return !platform::GardeBoiteAOutils::Active() && !platform::CalculEnCours() && !platform::CedeSuspendu() &&
           !ModuleCalculSimulateur::ResolutionEnCours();
}

// On the window's thread, the object that takes the requests up: at once when the
// thread is between operations, otherwise at the first look (every few milliseconds)
// that finds it so. A resolution thread's request is taken up at once: the window's
// thread then runs no operation but the wait for that thread (behind the waiting
// window, whose events leave the documents alone), and the thread, which waits for
// the copies, writes nothing meanwhile.
class Serveur : public QObject {
public:
    explicit Serveur(QObject* parent) : QObject(parent) {}
    ~Serveur() override {
        Demande& d = LaDemande();
        std::lock_guard<std::mutex> verrou(d.verrou);
        if (d.serveur != this) return;
        d.serveur = nullptr;
        delete d.evenement;
        d.evenement = nullptr;
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() != kEvenementDemande) return QObject::event(e);
        Servir();
        return true;
    }
    void timerEvent(QTimerEvent*) override { Servir(); }

private:
    void Servir() {
        Demande& d = LaDemande();
        const char* cause = nullptr;
        {
            std::lock_guard<std::mutex> verrou(d.verrou);
            PreparerEvenement(d);
            if (!d.enAttente || d.prise) {
                Arreter();
                return;
            }
            if (!d.duCalcul && !AuRepos()) {
                if (regard_ == 0) regard_ = startTimer(5);
                return;
            }
            d.prise = true;
            cause = d.cause;
        }
        d.change.notify_all();
        Arreter();
        const std::size_t ecrites = EcrireLesCopies(cause);
        {
            std::lock_guard<std::mutex> verrou(d.verrou);
            d.faite = true;
            d.ecrites = ecrites;
        }
        d.change.notify_all();
    }
    void Arreter() {
        if (regard_ != 0) killTimer(regard_);
        regard_ = 0;
    }
    int regard_ = 0;
};

// From a thread that is not the window's: the copies asked of the window's thread; the
// number written, 0 when it did not take the request up in time.
std::size_t DemanderLesCopies(const char* cause) {
    Demande& d = LaDemande();
    std::unique_lock<std::mutex> verrou(d.verrou);
    if (d.serveur == nullptr || d.evenement == nullptr || d.enAttente) return 0;
    d.enAttente = true;
    d.duCalcul = CThreadResolution::SurLeFil();
    d.prise = d.faite = false;
    d.cause = cause;
    d.ecrites = 0;
    bool postee = false;
    QEvent* evenement = std::exchange(d.evenement, nullptr);
    try {
        QCoreApplication::postEvent(d.serveur, evenement);
        postee = true;
    } catch (...) {
    }
    if (postee) d.change.wait_for(verrou, kDelaiFilDeLaFenetre, [&d] { return d.prise; });
    if (d.prise) d.change.wait_for(verrou, kDureeEcritureMax, [&d] { return d.faite; });
    d.enAttente = false;
    return d.faite ? d.ecrites : 0;
}

std::size_t Sauver(const char* cause) {
    if (SurLeFilDeLaFenetre()) return EcrireLesCopies(cause);
    return DemanderLesCopies(cause);
}

} // namespace

void Installer() {
    DossierPreferences() = platform::DossierPreferences();
    if (SurLeFilDeLaFenetre()) {
        Demande& d = LaDemande();
        std::lock_guard<std::mutex> verrou(d.verrou);
        if (d.serveur == nullptr) d.serveur = new Serveur(QCoreApplication::instance());
        PreparerEvenement(d);
    }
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
    // A failed check's end has written them, or is writing them on this very thread.
    if (gFinErreur.load()) return;
    gFinMemoire = true;
    const std::size_t ecrites = Sauver(kCauseMemoire);
    if (SurLeFilDeLaFenetre()) gCopiesEcrites = ecrites;
}

void gSauverApresErreur() {
    if (gFinMemoire.load() || gFinErreur.exchange(true)) return;
    Sauver(kCauseErreur);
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
        if (champs.size() < 4 || champs.size() > 5 || (champs[0] != "circuit" && champs[0] != "report") ||
            champs[1].empty())
            continue;
        // A list of an earlier build names no cause: its copies were a lack of memory's.
        const std::string cause = champs.size() == 5 && champs[4] == kCauseErreur ? kCauseErreur : kCauseMemoire;
        copies.push_back({champs[0], champs[1], champs[2], champs[3], cause});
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
        const char* offre = c.cause == kCauseErreur ? kOffreReouvertureErreur : kOffreReouverture;
        boite.setText(QString(offre).arg(QString::fromStdString(c.nom)));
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
