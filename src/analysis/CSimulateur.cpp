#include "analysis/CSimulateur.h"

#include <new>

#include "analysis/CAnalyseur.h"
#include "analysis/CCircuit.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CSolutionAC.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/CStructure.h"
#include "analysis/IPiloteSimulateur.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "circuit/CSchema.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "platform/Cede.h"
#include "platform/GardeBoiteAOutils.h"
#include "platform/Thread.h"

namespace {
IPiloteSimulateur* Pilote(int32_t id) {
    return IPiloteSimulateur::GetPilote ? IPiloteSimulateur::GetPilote(id) : nullptr;
}
} // namespace

CSimulateur::CSimulateur(std::shared_ptr<CSchema> s, int32_t idPilote) : IDpilote(idPilote) {
    CAssertion::ObjetExistant(s, CodeAssertion::kPrecondition);
    schema = std::move(s);
    schema->SetSimulateur(this);
    ChaineDC();
    CAssertion::ObjetExistant(laStructure, CodeAssertion::kCreation);
    CAssertion::ObjetExistant(solution, CodeAssertion::kCreation);
    CAssertion::ObjetExistant(circuit, CodeAssertion::kCreation);
    CAssertion::ObjetExistant(analyseur, CodeAssertion::kCreation);
    CAssertion::ObjetExistant(solveur, CodeAssertion::kCreation);
}

CSimulateur::~CSimulateur() { Menage(); }

void CSimulateur::ChaineDC() {
    laStructure = std::make_shared<CStructure>(schema->IDSchema());
    solution = std::make_shared<CSolution>(schema->IDSchema(), laStructure);
    circuit = std::make_shared<CCircuit>(solution);
    analyseur = std::make_shared<CAnalyseur>();
    solveur = std::make_shared<CSolveur>();
    AppliquerAbandons();
}

void CSimulateur::AbandonsEnFond(bool enFond) {
    abandonsEnFond_ = enFond;
    AppliquerAbandons();
}

void CSimulateur::AppliquerAbandons() {
    if (laStructure) laStructure->abandonEnFond = abandonsEnFond_;
    if (solution) solution->abandonEnFond = abandonsEnFond_;
}

void CSimulateur::NouveauRegime(int32_t r, std::shared_ptr<CSchema> s) {
    regime = r;
    if (schema) schema->SetSimulateur(nullptr);
    schema.reset();
    CAssertion::ObjetExistant(s, CodeAssertion::kPrecondition);
    schema = std::move(s);
    schema->SetSimulateur(this);
    laStructure.reset();
    solution.reset();
    circuit.reset();
    analyseur.reset();
    solveur.reset();
    if (r == 0) {
        ChaineDC();
    } else {
        CAssertion::CodeCorrect(r == 1 && schema->Regime() == 1 && fabriqueChaineAC != nullptr,
                                CodeAssertion::kPrecondition);
        Chaine c = fabriqueChaineAC(schema);
        laStructure = c.structure;
        solution = c.solution;
        circuit = c.circuit;
        analyseur = c.analyseur;
        solveur = c.solveur;
        AppliquerAbandons();
    }
}

void CSimulateur::Reset() {
    solution->Reset();
    laStructure->Reset();
    schema->Reset();
}

void CSimulateur::Menage() {
    if (schema) schema->SetSimulateur(nullptr);
}

std::string CSimulateur::TestConformiteSchema() const { return schema->TestConformite(); }

bool CSimulateur::RegleResolutionEnTache() const {
    return laStructure->CalculsEnTache() && !solution->CalculeeSansInterruptionCalcul();
}

void CSimulateur::ResolutionCircuit() {
    // From the analysis to the outcome the GUI's timers and repaints keep off the
    // chain, and user input waits, even when it runs inline with yields.
    struct EnCours {
        bool& drapeau;
        explicit EnCours(bool& d) : drapeau(d) {
            drapeau = true;
            ModuleCalculSimulateur::DebutResolution();
        }
        ~EnCours() {
            ModuleCalculSimulateur::FinResolution();
            drapeau = false;
        }
    } enCours(resolutionEnCours_);
    // A timer or a repaint that the run's yields (or its wait) let in and that the
    // memory could not hold ends the run as one the memory could not hold.
    platform::CalculCedant calcul;
    try {
        analyseur->Analyse(*schema, *laStructure);
    } catch (const std::bad_alloc&) {
        // The analysis that the memory could not hold ends as a failed analysis, which
        // the solver records as any other, with the message of a run the memory could
        // not hold; the next switching on analyses again. Recorded whole however short
        // the memory is: a refusal here is served from the memory reserve.
        platform::GardeBoiteAOutils garde;
        analyseur->Reset();
        laStructure->ResetDonnees();
        laStructure->analysee = true;
        laStructure->correcte = false;
        laStructure->erreurAnalyse = CSolveur::kMemoireInsuffisante;
    }
    // The suite's outcome, written by the thread that runs it and read here once that
    // thread has ended.
    std::string echecSuite;
    bool suiteFaite = false;
    std::function<void()> suite;
    bool refusee = false;
    try {
        if (suiteResolution) {
            // The suite's failure is made before it runs: a suite whose own outcome the
            // memory cannot record ends as one the memory could not hold.
            echecSuite = CSolveur::kMemoireInsuffisante;
            suite = [this, &echecSuite, &suiteFaite] {
                if (!solution->CircuitEnFonctionnement()) return;
                suiteFaite = true;
                echecSuite = SuiteResolution();
            };
        }
        if (RegleResolutionEnTache()) {
            ModuleCalculSimulateur::gLancementCalculsResolution(solveur, laStructure, solution, circuit, suite);
        } else {
            solveur->Resolution(laStructure, solution, circuit.get());
            if (suite) suite();
        }
    } catch (const std::bad_alloc&) {
        // The run's failure, or its set-up's, could not be recorded: it is, below. The
        // resolution thread, when there was one, has ended by now.
        refusee = true;
    }
    // A run whose end the memory could not record ends as one the memory could not
    // hold: the next switch-on then finds a calculated solution to reset, not the data
    // of a run that never ended. Its results, when it solved, go with their filter data.
    if (refusee || calcul.Refusee() || ModuleCalculSimulateur::SansVerdict(*solution)) {
        platform::GardeBoiteAOutils garde;
        AbandonResultats(CSolveur::kMemoireInsuffisante);
    }
    // A suite that did not end takes the results with it: the circuit is as after a
    // solve that ended so.
    else if (suiteFaite && !echecSuite.empty() && solution->CircuitEnFonctionnement()) AbandonResultats(echecSuite);
}

std::string CSimulateur::SuiteResolution() {
    try {
        platform::ZoneArretable zone;
        // A Stop pressed as the solve ended, or during a suite too short to look at it,
        // is seen all the same: the suite looks at it before and after its work.
        platform::ArreterSiDemande();
        suiteResolution();
        platform::ArreterSiDemande();
        return std::string();
    } catch (const platform::ArretDemande&) {
        return CSolution::kCalculsInterrompus;
    } catch (const std::bad_alloc&) {
        return CSolveur::kMemoireInsuffisante;
    } catch (...) {
        try {
            return CSolveur::MessageEchecSurException();
        } catch (...) {
            return CSolveur::kMemoireInsuffisante;
        }
    }
}

void CSimulateur::AbandonResultats(const std::string& message) {
    // Given up whole however short the memory is (a refusal here is served from the
    // memory reserve): results left half given up, or without the message that says
    // why, would read as a circuit that is not solved for no reason.
    platform::GardeBoiteAOutils garde;
    // An AC circuit's filter data describe the results given up.
    if (auto ac = std::dynamic_pointer_cast<CCircuitAC>(circuit)) ac->StructureModifiee();
    solution->ResetDonnees();
    solution->calculee = true;
    solution->correcte = false;
    solution->erreurResolution = message;
}

void CSimulateur::NotificationModificationCircuit(bool modifie, bool resultatsEffaces, bool aoSature) {
    if (auto* p = Pilote(IDpilote)) p->CircuitModifie(modifie, resultatsEffaces, aoSature);
}

void CSimulateur::StructureModifiee(bool modifie) {
    if (auto ac = std::dynamic_pointer_cast<CCircuitAC>(circuit)) ac->StructureModifiee();
    if (!laStructure->analysee) {
        if (modifie) NotificationModificationCircuit(true, false, false);
        return;
    }
    if (solution->calculee) solution->Reset();
    laStructure->Reset();
    NotificationModificationCircuit(modifie, true, false);
}

void CSimulateur::SolutionModifiee(bool modifie) {
    // A changed set of notations (a user definition added or deleted) leaves the
    // analysed structure with the schema's literals of before, which the next run would
    // compute: the structure is analysed again. A stopped run counts as computed.
    if (modifie && laStructure->analysee) {
        const bool effaces = solution->calculee;
        if (effaces) solution->Reset();
        laStructure->Reset();
        NotificationModificationCircuit(true, effaces, false);
        return;
    }
    if (!solution->calculee) {
        if (modifie) NotificationModificationCircuit(true, false, false);
        return;
    }
    solution->Reset();
    NotificationModificationCircuit(modifie, true, false);
}

bool CSimulateur::RegleValeursEnTache() const {
    if (valeursEnTacheImposees) return *valeursEnTacheImposees;
    return laStructure->CalculsEnTache();
}

CSimulateur::IssueValeurs CSimulateur::ValeursNouvelles() {
    solution->InvaliderPointDeFonctionnement();
    if (!RegleValeursEnTache())
        return solution->CalculPointFonctionnement() ? IssueValeurs::Trouvee : IssueValeurs::SansEtat;
    // Every reading's fraction is valued again at the new values: on a large circuit as
    // long as a switch-on's own valuation, so on the resolution thread, behind the
    // waiting window and its Stop, as the switch-on was.
    // A timer or a repaint that the wait let in and that the memory could not hold ends
    // the valuation as one the memory could not hold.
    platform::CalculCedant cedant;
    IssueValeurs issue = IssueValeurs::SansEtat;
    try {
        ModuleCalculSimulateur::gLancementCalcul([this, &issue] {
            try {
                platform::ZoneArretable zone;
                platform::ArreterSiDemande();
                issue = solution->CalculPointFonctionnement() ? IssueValeurs::Trouvee : IssueValeurs::SansEtat;
                // A Stop pressed as the valuation ended is seen all the same.
                platform::ArreterSiDemande();
            } catch (const platform::ArretDemande&) {
                issue = IssueValeurs::Arretee;
            }
        });
    } catch (const std::bad_alloc&) {
        // The thread, its window or the valuation itself beyond the memory.
        issue = IssueValeurs::SansMemoire;
    }
    if (cedant.Refusee()) issue = IssueValeurs::SansMemoire;
    return issue;
}

void CSimulateur::ValeurNumeriqueModifiee(int32_t grandeur) {
    IPiloteSimulateur* pilote = Pilote(IDpilote);
    auto frequence = [pilote] {
        if (pilote) pilote->FrequenceModifiee(false);
    };
    if (auto ac = std::dynamic_pointer_cast<CCircuitAC>(circuit)) ac->ValeurNumeriqueModifiee(grandeur);
    if (solution->calculee && solution->correcte) {
        const IssueValeurs issue = ValeursNouvelles();
        if (issue == IssueValeurs::Arretee || issue == IssueValeurs::SansMemoire) {
            // Stopped, or beyond the memory: the circuit as after a switch-on that ended
            // so, the value kept; the next switch-on solves again.
            const std::string message =
                issue == IssueValeurs::Arretee ? CSolution::kCalculsInterrompus : CSolveur::kMemoireInsuffisante;
            AbandonResultats(message);
            if (pilote) pilote->ValeursAbandonnees(message);
            else NotificationModificationCircuit(false, true, false);
        } else if (issue == IssueValeurs::SansEtat) {
            auto solAC = std::dynamic_pointer_cast<CSolutionAC>(solution);
            const bool sature = solAC && solAC->UnAOEstSature();
            solution->Reset();
            laStructure->Reset();
            NotificationModificationCircuit(false, true, sature);
        } else if (grandeur == 22) {
            frequence();
        } else {
            NotificationModificationCircuit(false, false, false);
        }
    } else if (solution->calculee) {
        solution->Reset();
        laStructure->Reset();
        if (grandeur == 22) frequence();
        else NotificationModificationCircuit(false, true, false);
    } else if (grandeur == 22) {
        frequence();
    } else {
        NotificationModificationCircuit(false, false, false);
    }
}

void CSimulateur::NotationModifiee(const std::string& ancienne, const std::string& nouvelle) {
    if (auto ac = std::dynamic_pointer_cast<CCircuitAC>(circuit)) ac->NotationModifiee(ancienne, nouvelle);
    solution->NotationModifiee(ancienne, nouvelle);
    if (auto* p = Pilote(IDpilote)) p->NotationModifiee(ancienne, nouvelle);
}

void CSimulateur::AppliquerPreference(const std::string& cle) {
    schema->AppliquerPreference(cle);
    if (cle == "nombreChiffresSignificatifs" || cle == "anglesAffichesEnDegre")
        if (auto ac = std::dynamic_pointer_cast<CCircuitAC>(circuit)) ac->ValeurNumeriqueModifiee(0);
}

void CSimulateur::EcrireDonnees(CObjectStream& stream) {
    stream.WriteLong(regime);
    if (!stream.AnErrorOccurred()) schema->EcrireDonnees(stream);
}

void CSimulateur::LireDonnees(CObjectStream& stream) {
    regime = stream.ReadLong();
    if (!stream.AnErrorOccurred()) schema->LireDonnees(stream);
}

void CSimulateur::ExporterDonnees(CObjectStream& stream) {
    stream.WriteLong(regime);
    if (!stream.AnErrorOccurred()) schema->ExporterDonnees(stream);
}

void CSimulateur::ImporterDonnees(CObjectStream& stream, const CPosition* position) {
    // The imported data's regime is read and left aside: the document keeps its own.
    const int32_t regimeImporte = stream.ReadLong();
    (void)regimeImporte;
    if (!stream.AnErrorOccurred()) schema->ImporterDonnees(stream, position);
}
