#pragma once
// The filter analysis of an AC circuit: the transfer function H = output voltage /
// input voltage that the AC solver leaves, split into (A + jB) / (C + jD) with A to D
// polynomials in the angular frequency, classified symbolically (nature and order),
// its characteristic quantities written as formulas over the circuit's literals with
// their linear formula texts, evaluated at the circuit's values, and handed out as
// snapshots. The analysis runs lazily, inside the algebra engine's claim. A change
// of value keeps it: only its numeric application is done again, unless the
// formulas the analysis chose depend on the values (a second-order low- or
// high-pass, by its damping), which are then chosen again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CPolynome.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "analysis/IAnalyseurFiltre.h"
#include "instruments/CFractionComplexeNumerique.h"
#include "instruments/CProprietesFiltre.h"

class CFractionComplexe;
class CLitteral;
class CLitteralComplexe;
class CSchemaAC;
struct CDonneesFiltre;

class CAnalyseurFiltre : public IAnalyseurFiltre {
public:
    // The schema must be given ("1003082").
    explicit CAnalyseurFiltre(std::shared_ptr<CSchemaAC> schema);
    ~CAnalyseurFiltre() override = default;
    CAnalyseurFiltre(const CAnalyseurFiltre&) = delete;
    CAnalyseurFiltre& operator=(const CAnalyseurFiltre&) = delete;

    virtual void AnalyseFiltre(const CDonneesFiltre& donnees);
    void Reset() override;
    virtual void InitialisationAnalyse();
    virtual void DeterminationNature();
    virtual void CalculFormulesCaracteristiques();
    virtual void FormulesPasseBas();
    virtual void FormulesPasseHaut();
    virtual void FormulesPasseBande();
    virtual void FormulesCoupeBande();
    virtual void FormulesDephaseur();
    virtual void FormulesAttenuateurCompense();
    virtual void FormulesDerivateur();
    virtual void FormulesIntegrateur();
    virtual void FormulesAmplificateur();
    // Analyses when out of date, then a new snapshot. While the algebra engine is
    // claimed elsewhere, the results of the last complete analysis are handed out
    // and the analysis is tried again on the next request.
    virtual std::shared_ptr<CProprietesFiltre> ProprietesFiltre(const CDonneesFiltre& donnees);
    virtual void ApplicationNumerique();
    void NotationOuValeurModifiee() override;
    void ValeurModifiee() override;

    std::shared_ptr<CLitteralComplexe> fonctionTransfert;
    bool filtreAnalyse = false;
    std::shared_ptr<CLitteral> Tmax;
    std::shared_ptr<CLitteral> pulsationTMax;
    std::shared_ptr<CLitteral> pulsationCoupure1;
    std::shared_ptr<CLitteral> pulsationCoupure2;
    int32_t nature = 0;
    int32_t ordre = 0;
    int32_t ordreNumerateur = 0;
    PPolynome fta;
    PPolynome ftb;
    PPolynome ftc;
    PPolynome ftd;
    bool nonConforme = false;
    std::shared_ptr<CLitteral> pulsationCaracteristique;
    std::string notationTensionEntree;
    std::string notationTensionSortie;
    std::string texteFormuleFonctionTransfertComplexe;
    std::shared_ptr<CLitteral> pulsation;
    std::shared_ptr<CSchemaAC> schema;
    std::vector<std::string> textesTmax;
    std::vector<std::string> textesFrequenceCoupure;
    std::string texteValeursFonctionDeTransfert;
    std::shared_ptr<CFractionComplexeNumerique> fonctionTransfertNumerique;
    double valeurFrequenceCentrale = 0.0;
    double valeurPhiMax = 0.0;
    double valeurPhiMin = 0.0;
    // True while the fields hold the results of a complete analysis (kept while the
    // engine is busy, cleared by Reset).
    bool resultatsDisponibles = false;
    // True when the last request found the algebra engine busy: the data wait for an
    // analysis, to be tried again once the engine is free.
    bool analyseEnAttente = false;
    // True after a change of value: the next request evaluates the analysis again.
    bool valeursModifiees = false;
    // True when the formulas of the last analysis were chosen by the circuit's values.
    bool formulesSelonValeurs = false;
    // True when the user stopped the last analysis, or the memory did not suffice for
    // it: none is tried again until a change of value, of notation or of data (or
    // Reset), or until the user asks for the description again.
    bool analyseArretee = false;
    // While analyseArretee holds: true when it was the user's stop, false when it was
    // the memory (which says so in the message panel).
    bool arretParUtilisateur = false;
    // True while the analysis runs on the resolution thread.
    bool analyseEnTache = false;
    // From this many terms in the four parts of the transfer function, the analysis
    // runs on the resolution thread (some tens of milliseconds and more).
    static inline int64_t termesAnalyseEnTache = 4000;
    // The products of the analysis multiply a sum out into at most this many pairs of
    // terms, as the solver expands its quotients: within it the formulas are the
    // builders' usual trees; a larger product (a quotient of two long coefficients,
    // mostly) stays one product of its factors.
    static inline int64_t limiteDeveloppements = CSystemeLineaireEquations::kLimiteQuotientsDeveloppes;
    // Called on the thread between the steps of an analysis run there (tests).
    static inline std::function<void()> etapeAnalyseEnTache;
    // What an analysis takes at its peak beyond what the circuit holds, in bytes a term
    // of the four parts of the transfer function. Measured in the window, from the press
    // to the instrument shown, beyond what the switch-on held once its free memory was
    // given back. An analysis whose text is written from the parts' forms: the 2 x 8, 2 x 9
    // and 2 x 10 strips, 68 thousand, 273 thousand and 1.09 million terms, 400 to 450, 350
    // to 380 and 450 to 480 (`octetsParTerme`). Priced so before anything is made; then,
    // when its nature's formulas are made from the coefficients' trees, priced again
    // before those are made: the 4 x 4 grid of resistors, 280 thousand terms, whose gain's
    // tree is made whole for its text, 1460 to 1560 (`octetsParTermeArbres`). An analysis
    // whose price is more than the process can still take is refused, as one the memory
    // could not hold.
    static inline double octetsParTerme = 520;
    static inline double octetsParTermeArbres = 1700;
    // The terms of the four parts and the price of the last analysis asked for, and what
    // the process could still take when it was checked (bytes; 0 when it was not asked
    // for, the price being small); 0 before any.
    int64_t termesAnalyse = 0;
    double prixAnalyse = 0;
    double disponibleAnalyse = 0;
    // The complete analyses and the evaluations again at new values done so far.
    int64_t analysesCompletes = 0;
    int64_t reevaluations = 0;

private:
    // The display settings the texts of the last analysis were written with.
    struct Affichage {
        int32_t chiffres = 0;
        bool degres = false;
        bool operator==(const Affichage&) const = default;
    };
    static Affichage AffichageCourant();
    static bool AnalyseLongue(const CFractionComplexe& f);
    static int64_t Termes(const CFractionComplexe& f);
    // What a stopped analysis, or one beyond the memory, leaves: nothing.
    void AbandonAnalyse(bool parUtilisateur);
    void FinAnalyse();
    // The last analysis went beyond the memory and said so in the message panel.
    bool manqueDeMemoireSignale = false;
    // The last snapshot handed out, handed out again while the thread analyses.
    std::shared_ptr<CProprietesFiltre> derniersResultats;
    Affichage affichageAnalyse;
    PExpAlg Omega() const;
    // Whether the polynomials keep coefficients in their forms (long ones): the formulas
    // over them are then kept as their recipes.
    bool CoefficientsLongs() const;
    // Whether the formulas of the nature found are made from the coefficients' trees.
    bool FormulesDesArbres() const;
    // Whether the process can still take the analysis's price (what it could take told
    // when the price is large enough to ask).
    bool PlacePourAnalyse();
    // The formulas of a first-order low-pass (or high-pass) over long coefficients.
    void PremierOrdreLong(bool passeBas);
    PExpAlg AmortissementSecondOrdre(const PExpAlg& c0, const PExpAlg& m, const PExpAlg& d1, double& vS);
    std::string TexteFrequence(double f) const;
    std::string LigneHmax(const std::string& egal, const std::string& fin) const;
};
