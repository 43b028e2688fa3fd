#pragma once
// The panel of the formula definitions instrument: the user's own quantities listed
// as typeset formulas (notation = formula), one under the other, in a scrollable
// picture; the plus button adds a definition, a double click edits one, the minus
// button or Backspace deletes the selected one. Adding and editing go through the
// definition dialog; the schema stores, renames or refuses.
#include <QLabel>
#include <QScrollBar>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "circuit/CDonneesGrandeur.h"
#include "editor/CConteneurInstrument.h"
#include "formulas/CEditeurGrandeur.h"

class CBoutonPalette;
class CSchema;

namespace platform {
class Picture;
}

class ConteneurEditeurGrandeur : public CConteneurInstrument, public IConteneurEditeurGrandeur {
    Q_OBJECT
public:
    explicit ConteneurEditeurGrandeur(std::shared_ptr<CSchema> schema, QWidget* parent = nullptr);
    ~ConteneurEditeurGrandeur() override;

    // IConteneurEditeurGrandeur
    IConteneurInstrument* Interface() override { return this; }
    void Reset() override;
    void NotationModifiee(const std::string& ancienne, const std::string& nouvelle) override;

    // CConteneurInstrument
    int HauteurMinimum() const override { return 50; }
    CConteneurInstrument* Panneau() override { return this; }
    bool EstAffiche() const override { return CConteneurInstrument::EstAffiche(); }
    void AttacherInstrument(CInstrument* i) override { instrument = i; }

    void AjouterNouvelleGrandeur();
    void SupprimerGrandeurSelectionnee();
    void ViderSelection();
    void NouvelleImage();
    void AjustementScrollBars();
    void EditerGrandeur(int32_t index);
    void SelectionnerGrandeur(int32_t index);
    int32_t IndexGrandeurALaPosition(int32_t x, int32_t y);

    // ---- handlers
    bool CanvasGrandeurs_MouseDown(int32_t x, int32_t y);
    bool CanvasGrandeurs_KeyDown(const std::string& touche);
    void boutonAideFormules_Action();

    const std::vector<CDonneesGrandeurPtr>& DonneesGrandeur() const { return donneesGrandeur; }
    int32_t IndexGrandeurSelectionnee() const { return indexGrandeurSelectionnee; }
    const std::shared_ptr<platform::Picture>& Image() const { return image2D; }

    // ---- controls
    QLabel* StaticTextTitre = nullptr;
    CBoutonPalette* boutonAjouterGrandeur = nullptr;
    CBoutonPalette* boutonSupprimerGrandeur = nullptr;
    QWidget* CanvasGrandeurs = nullptr;
    QScrollBar* ScrollBarGrandeursV = nullptr;
    QScrollBar* ScrollBarGrandeursH = nullptr;
    CBoutonPalette* boutonAideFormules = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void DisposerControles();
    void Dessiner();
    // The dialog on the record; True when it reports a change.
    bool Dialogue(CDonneesGrandeur& record);
    // The schema's answer to a refused record, shown in the message panel.
    static void MontrerRefus(const CDonneesGrandeur& record);
    // The record of the stored definition of that ID, freshly typeset; nullptr when none.
    CDonneesGrandeurPtr DefinitionStockee(int32_t id) const;

    std::shared_ptr<CSchema> schema;
    std::vector<CDonneesGrandeurPtr> donneesGrandeur;
    std::shared_ptr<platform::Picture> image2D;
    int32_t yCanvasDansImage = 0;
    int32_t xCanvasDansImage = 0;
    int32_t dateDernierClic = 0;
    int32_t indexGrandeurSelectionnee = 0;
    bool dialogueOuvert = false;
};
