#pragma once
// The panel of the equivalent-dipole instrument, in both regimes: the two pole menus,
// the equivalent-circuit button and the Thevenin/Norton toggle at the top; below them
// either the model document in a read-only document view or a message in a read-only
// text field at the same place. The panel computes nothing itself: it hands the two
// chosen names to the modeller, keeps the result code and displays.
#include <QMenu>

#include <array>
#include <cstdint>
#include <string>

#include "documents/qt/FenetreDoc2D.h"
#include "editor/CConteneurInstrument.h"
#include "instruments/IConteneurDipole.h"

class CBoutonPalette;
class CBoutonTheveninNorton;
class CModeliseurDipole;
class ConteneurDoc2D;
class QLabel;
class QPlainTextEdit;
class QToolButton;

class ConteneurDipoleEquivalent : public CConteneurInstrument, public IConteneurDipole, public FenetreDoc2D {
public:
    explicit ConteneurDipoleEquivalent(CModeliseurDipole& modeliseur, QWidget* parent = nullptr);
    ~ConteneurDipoleEquivalent() override;

    static constexpr int kHauteurMinimum = 180;
    static constexpr const char* kDeuxPoles = "To define circuit terminals, insert two point names in the drawing.";
    static constexpr const char* kUnPole = "To define circuit terminals, insert another point name in the drawing.";
    static constexpr const char* kPolesEgaux = "Select different terminals names";
    static constexpr const char* kCliquer = "Click equivalent circuit button to see the model.";
    static constexpr const char* kAffichageImpossible = "Sorry, impossible to display the results";

    // CConteneurInstrument
    int HauteurMinimum() const override { return kHauteurMinimum; }
    CConteneurInstrument* Panneau() override { return this; }
    bool EstAffiche() const override { return CConteneurInstrument::EstAffiche(); }
    void AttacherInstrument(CInstrument* i) override { instrument = i; }

    // IConteneurDipole
    void StructureSchemaModifiee(bool polesModifies) override;
    void MAJAffichage() override;
    void ChangementNomPole(const std::string& ancien, const std::string& nouveau) override;

    // FenetreDoc2D
    void DimensionsLimitesConteneurDocModifiees() override;

    void DeterminationModele();
    bool VerificationNomsPolesChoisisAcceptables();
    void AjustementHauteur();
    void InitialisationNomsPoles();
    void boutonNomPole_Action(int index);
    void BoutonSchemaEquivalent_Action();
    void boutonTypeModele_Action();

    CModeliseurDipole* Modeliseur() const;

    std::string messageUtilisateur;
    int32_t resultatModelisation = 0;
    int32_t nombrePoles = 0;

    // The controls.
    QLabel* StaticTextTitre = nullptr;
    QLabel* StaticTextBornesDipole = nullptr;
    std::array<QToolButton*, 2> boutonNomPole{nullptr, nullptr};
    std::array<QMenu*, 2> menuNomPole{nullptr, nullptr};
    // The selected row of each menu (MenuValue), -1 for none.
    std::array<int, 2> rangeeChoisie{-1, -1};
    ConteneurDoc2D* ConteneurDocModele = nullptr;
    QPlainTextEdit* EditFieldMessage = nullptr;
    CBoutonPalette* BoutonSchemaEquivalent = nullptr;
    CBoutonTheveninNorton* boutonTypeModele = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void RemplirMenu(int index, const std::vector<std::string>& noms);
    void AfficherMessage();
};
