#pragma once
// The tool palette of the schematic editor: 24 picture buttons in two columns. It
// holds the canvas's current tool, tells whether a tool places a component and which
// class, zooms the canvas with its two push buttons, follows the drawing norm of the
// symbols and the regime of the document (AC changes the classes of some buttons and
// hides the transistor).
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Dictionary.h"

class CBoutonPalette;
class boutonPalette;
class CCanvasSchema;

class PaletteEditionSchema : public QWidget {
public:
    explicit PaletteEditionSchema(QWidget* parent = nullptr);

    void SetCanvas(CCanvasSchema* c) { canvas = c; }
    void Event_Open();
    void boutonPalette_Action(int index);
    void boutonPalette_Close(int index);
    void MAJNormeSchema(const std::string& norme);
    void MAJRegimeFonctionnement(int32_t r);
    void ResetOutil(int32_t numeroOutil);
    int32_t OutilSelectionne() const;
    void ValidationOutil(int32_t numeroOutil, bool actif);
    bool EstUnOutilBloc(int32_t numeroOutil) const;
    std::string ClassIDOutil(int32_t numeroOutil) const;
    CBoutonPalette* GetBouton(int32_t numeroOutil) const;
    CBoutonPalette* Bouton(int index) const;
    int32_t Regime() const { return regime; }
    int IndexBoutonSelectionne() const { return indexBoutonSelectionne; }
    int IndexBoutonPrecedent() const { return indexBoutonPrecedent; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Cliquer(int index);

    int32_t indexBoutonSelectionne = 0;
    int32_t indexBoutonPrecedent = 0;
    platform::OrderedDictionary<int32_t, int32_t> IndexBouton;
    int32_t nbBoutonsPalette = 0;
    int32_t regime = 0;
    std::vector<boutonPalette*> boutons;
    CCanvasSchema* canvas = nullptr;
    std::string norme = "normeEU";
};
