#pragma once
// The component-list panel under the schematic editor: the component list, and in
// the AC regime above it the common properties and the frequency strip; the help
// text of the cell under the mouse in its title band.
#include <cstdint>
#include <functional>
#include <memory>

#include "editor/CConteneurInstrument.h"

class CControleValeur;
class CListBoxNomenclature;
class CListBoxProprietesCommunes;
class CSchema;
class QLabel;

class ConteneurEditeurNomenclature : public CConteneurInstrument {
public:
    explicit ConteneurEditeurNomenclature(QWidget* parent = nullptr);
    int HauteurMinimum() const override { return 150; }
    void Event_Open(std::shared_ptr<CSchema> schema);
    void NouveauRegime(int32_t regime, std::shared_ptr<CSchema> schema);
    void MAJAffichage();
    int32_t Regime() const { return regime; }

    QLabel* StaticTextTagCellule = nullptr;
    CListBoxNomenclature* listBoxNomenclature = nullptr;
    CListBoxProprietesCommunes* ListBoxProprietesCommunes = nullptr;
    CControleValeur* controleFrequence = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Disposer();
    int32_t regime = 0;
};
